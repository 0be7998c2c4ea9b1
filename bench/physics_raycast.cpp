// 1,000 closest-hit ray casts through the engine's query against Bullet's own
// btCollisionWorld::rayTest on the same world, in the same run: the test
// arena and 60 enemy capsules, rays from shoulder height in random directions.
// The engine's query also moves colliders whose transforms changed, checks
// its arguments, filters by layer and names the collider hit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/physics_world.h"
#include "tests/support/test_arena.h"

namespace {

constexpr int kRays = 1000;
constexpr int kEnemies = 60;
constexpr float kRayLength = 100.0f;

struct Scene {
  eng::Engine engine;
  testsupport::Arena arena = testsupport::BuildArena(engine);
  int mask = 0;
  std::vector<eng::Vector3> origins, directions;
  std::vector<btVector3> from, to;

  Scene() {
    engine.tagsAndLayers().SetLayerName(9, "L_Enemy");
    mask = engine.tagsAndLayers().GetMask({"L_Enemy", "L_SceneCollider"});
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> across(-55.0f, 55.0f), turn(0.0f, 6.2831853f), tilt(-0.3f, 0.1f);
    for (int i = 0; i < kEnemies; ++i) {
      eng::Object& o = engine.CreateObject("enemy");
      o.SetLayer(9);
      o.transform().SetPosition({across(random), 1.0f, across(random)});
      o.AddComponent<eng::CapsuleCollider>();
    }
    for (int i = 0; i < kRays; ++i) {
      float a = turn(random);
      eng::Vector3 o{across(random), 1.5f, across(random)};
      eng::Vector3 d = glm::normalize(eng::Vector3{std::sin(a), tilt(random), std::cos(a)});
      origins.push_back(o);
      directions.push_back(d);
      from.push_back(eng::detail::ToBt(o));
      to.push_back(eng::detail::ToBt(o + d * kRayLength));
    }
    engine.RunFrame(0.02f);
  }
};

void EngineRaycast(benchmark::State& state, Scene& scene) {
  eng::PhysicsWorld& physics = scene.engine.Module<eng::PhysicsWorld>();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRays; ++i) {
      eng::RaycastHit hit;
      hits += physics.Raycast(scene.origins[i], scene.directions[i], kRayLength, scene.mask, hit) ? 1 : 0;
      benchmark::DoNotOptimize(hit);
    }
  }
  state.counters["hits_per_1000"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BulletRayTest(benchmark::State& state, Scene& scene) {
  btDiscreteDynamicsWorld& world = eng::detail::BulletWorldOf(scene.engine.Module<eng::PhysicsWorld>());
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRays; ++i) {
      btCollisionWorld::ClosestRayResultCallback ray(scene.from[i], scene.to[i]);
      world.rayTest(scene.from[i], scene.to[i], ray);
      hits += ray.hasHit() ? 1 : 0;
      benchmark::DoNotOptimize(ray.m_closestHitFraction);
    }
  }
  state.counters["hits_per_1000"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}


}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetStderrEnabled(false);
  Scene scene;
  benchmark::RegisterBenchmark("EngineRaycast", [&scene](benchmark::State& s) { EngineRaycast(s, scene); })
      ->Repetitions(7)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BulletRayTest", [&scene](benchmark::State& s) { BulletRayTest(s, scene); })
      ->Repetitions(7)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMicrosecond);
  return benchsupport::RunWithRatio(argc, argv, "EngineRaycast", "BulletRayTest", "engine Raycast / btCollisionWorld::rayTest, 1,000 rays");
}
