// 1,000 closest-hit ray casts through the engine's query against Bullet's own
// btCollisionWorld::rayTest on the same world, in the same run: the test
// arena and 60, 240 or 960 enemy capsules, rays from shoulder height in
// random directions. Before each batch of rays every capsule takes a step, as
// enemies do every frame: the engine's side moves their transforms and its
// first query places them; Bullet's side moves its objects itself. The
// engine's query also checks its arguments, filters by layer and names the
// collider hit. Its cost must not grow with the colliders that did not move
// since the last query.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/detail/physics_body.h"
#include "engine/physics/physics_world.h"
#include "tests/support/test_arena.h"

namespace {

constexpr int kRays = 1000;
constexpr float kRayLength = 100.0f;
constexpr int kCounts[] = {60, 240, 960};

struct Scene {
  eng::Engine engine;
  testsupport::Arena arena = testsupport::BuildArena(engine);
  int mask = 0;
  std::vector<eng::CapsuleCollider*> enemies;
  std::vector<eng::Vector3> origins, directions;
  std::vector<btVector3> from, to;
  int frame = 0;

  explicit Scene(int count) {
    engine.tagsAndLayers().SetLayerName(9, "L_Enemy");
    mask = engine.tagsAndLayers().GetMask({"L_Enemy", "L_SceneCollider"});
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> across(-55.0f, 55.0f), turn(0.0f, 6.2831853f), tilt(-0.3f, 0.1f);
    for (int i = 0; i < count; ++i) {
      eng::Object& o = engine.CreateObject("enemy");
      o.SetLayer(9);
      o.transform().SetPosition({across(random), 1.0f, across(random)});
      enemies.push_back(&o.AddComponent<eng::CapsuleCollider>());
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

  // Every enemy steps 5 cm back or forth along x, alternating each frame.
  float Step() { return (++frame % 2 == 0) ? 0.05f : -0.05f; }
};

void EngineRaycast(benchmark::State& state, Scene& scene) {
  eng::PhysicsWorld& physics = scene.engine.Module<eng::PhysicsWorld>();
  int hits = 0;
  for (auto _ : state) {
    const float step = scene.Step();
    for (eng::CapsuleCollider* enemy : scene.enemies) enemy->transform().Translate({step, 0, 0}, eng::Space::World);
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
  std::vector<btCollisionObject*> objects;
  for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
    btCollisionObject* object = world.getCollisionObjectArray()[i];
    if (object->getBroadphaseHandle()->m_collisionFilterGroup && object->getCollisionShape()->getShapeType() ==
                                                                      CAPSULE_SHAPE_PROXYTYPE) {
      objects.push_back(object);
    }
  }
  int hits = 0;
  for (auto _ : state) {
    const btVector3 step(scene.Step(), 0, 0);
    for (btCollisionObject* object : objects) {
      object->getWorldTransform().getOrigin() += step;
      world.updateSingleAabb(object);
    }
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
  std::vector<std::unique_ptr<Scene>> scenes;
  std::vector<benchsupport::Ratio> ratios;
  for (int count : kCounts) {
    Scene& scene = *scenes.emplace_back(std::make_unique<Scene>(count));
    const std::string engineName = "EngineRaycast_" + std::to_string(count);
    const std::string bulletName = "BulletRayTest_" + std::to_string(count);
    benchmark::RegisterBenchmark(engineName.c_str(), [&scene](benchmark::State& s) { EngineRaycast(s, scene); })
        ->Repetitions(7)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(bulletName.c_str(), [&scene](benchmark::State& s) { BulletRayTest(s, scene); })
        ->Repetitions(7)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
    ratios.push_back({engineName, bulletName,
                      "engine Raycast / btCollisionWorld::rayTest, 1,000 rays among " + std::to_string(count) +
                          " moving capsules"});
  }
  return benchsupport::RunWithRatios(argc, argv, std::move(ratios));
}
