// A crowd of 100 agents crossing a 120 m map with crates, pillars and carving
// obstacles: our frame (engine.RunFrame, agents advancing with their objects)
// against dtCrowd::update alone on an equivalent crowd on the same mesh, in
// the same run. Both crowds turn round every 10 s of game time, so they keep
// walking for as long as the benchmark runs.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/navigation/detail/navigation_world_impl.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"

namespace {

constexpr int kAgents = 100;
constexpr float kDt = 0.02f;
constexpr int kTurnEvery = 500;  // frames
// Both sides simulate the same frames: the cost of a crowd step depends on
// how bunched the agents are, which changes along the walk.
constexpr int kFrames = 1500;

eng::NavGeometry Map() {
  eng::NavGeometry g;
  g.AddBox({{0, -0.5f, 0}, {60, 0.5f, 60}});
  g.AddBox({{0, 2, 60.5f}, {61, 2, 0.5f}});
  g.AddBox({{0, 2, -60.5f}, {61, 2, 0.5f}});
  g.AddBox({{60.5f, 2, 0}, {0.5f, 2, 60}});
  g.AddBox({{-60.5f, 2, 0}, {0.5f, 2, 60}});
  // Pillars and crates across the middle band, where the crowd passes.
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 4; ++j) {
      const float x = -40.0f + static_cast<float>(i) * 16.0f;
      const float z = -18.0f + static_cast<float>(j) * 12.0f;
      g.AddBox({{x, 1.5f, z}, {1.0f + static_cast<float>(j % 2), 1.5f, 1.0f}, eng::Euler(0, 15.0f * i, 0)});
    }
  }
  return g;
}

// Carving obstacles: barrels and a defence tower in the crowd's way.
void PlaceObstacles(eng::Engine& engine) {
  for (int i = 0; i < 10; ++i) {
    eng::Object& o = engine.CreateObject("Barrel");
    o.transform().SetPosition({-36.0f + static_cast<float>(i) * 8.0f, 0.6f, 2.0f + static_cast<float>(i % 3) * 3.0f});
    eng::NavMeshObstacle& obstacle = o.AddComponent<eng::NavMeshObstacle>();
    obstacle.shape = eng::NavObstacleShape::Cylinder;
    obstacle.radius = 0.4f;
    obstacle.height = 1.2f;
    obstacle.carving = true;
  }
  eng::Object& tower = engine.CreateObject("Tower");
  tower.transform().SetPosition({0, 2, -6});
  eng::NavMeshObstacle& obstacle = tower.AddComponent<eng::NavMeshObstacle>();
  obstacle.size = {3, 4, 3};
  obstacle.carving = true;
}

// Two ends of each agent's walk: a grid in the south, its mirror in the north.
eng::Vector3 End(int agent, bool north) {
  const float x = -45.0f + static_cast<float>(agent % 10) * 10.0f;
  const float z = -45.0f + static_cast<float>(agent / 10) * 1.5f;
  return {x, 0, north ? -z : z};
}

// A built world with its obstacles carved, in its own engine.
struct World {
  eng::Engine engine;
  eng::NavigationWorld& nav = engine.Module<eng::NavigationWorld>();
  World() {
    eng::Log::SetStderrEnabled(false);
    PlaceObstacles(engine);
    nav.BuildFromGeometry(Map());
  }
};

void OurFrame(benchmark::State& state) {
  World world;
  std::vector<eng::NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    eng::Object& o = world.engine.CreateObject("Zombie");
    o.transform().SetPosition(End(i, false));
    agents.push_back(&o.AddComponent<eng::NavMeshAgent>());
  }
  int frame = 0;
  bool north = true;
  for (int i = 0; i < kAgents; ++i) agents[static_cast<std::size_t>(i)]->SetDestination(End(i, north));
  for (int warm = 0; warm < 50; ++warm) world.engine.RunFrame(kDt);
  for (auto _ : state) {
    if (++frame % kTurnEvery == 0) {
      north = !north;
      for (int i = 0; i < kAgents; ++i) agents[static_cast<std::size_t>(i)]->SetDestination(End(i, north));
    }
    world.engine.RunFrame(kDt);
  }
  state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(OurFrame)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void DetourCrowdUpdate(benchmark::State& state) {
  World world;  // the same mesh, carved by the same obstacles; no agents of ours
  eng::detail::NavigationState& inside = eng::detail::StateOf(world.nav);
  std::unique_ptr<dtCrowd, eng::detail::CrowdFree> crowd(dtAllocCrowd());
  crowd->init(eng::detail::kInitialCrowd, 0.5f, &inside.tiles->mesh());
  const dtCrowdAgentParams params = eng::detail::CrowdParams(0.5f, 2.0f, 8.0f, 3.5f);
  auto request = [&](int agent, const eng::Vector3& goal) {
    eng::Vector3 point;
    dtPolyRef ref;
    if (inside.Project(goal, eng::detail::kDestinationExtents, point, ref)) {
      crowd->requestMoveTarget(agent, ref, &point.x);
    }
  };
  for (int i = 0; i < kAgents; ++i) {
    const eng::Vector3 start = End(i, false);
    crowd->addAgent(&start.x, &params);
  }
  bool north = true;
  int frame = 0;
  for (int i = 0; i < kAgents; ++i) request(i, End(i, north));
  for (int warm = 0; warm < 50; ++warm) crowd->update(kDt, nullptr);
  for (auto _ : state) {
    if (++frame % kTurnEvery == 0) {
      north = !north;
      for (int i = 0; i < kAgents; ++i) request(i, End(i, north));
    }
    crowd->update(kDt, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(DetourCrowdUpdate)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);


}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "OurFrame", "DetourCrowdUpdate", "our frame / dtCrowd::update, 100 agents");
}
