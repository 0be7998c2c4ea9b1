// The weapon effect base against the engine work it stands on, in the same
// run; the two ratios are printed at the end.
//
// Spawn: a weapon effect taken from its pool with fresh shot arguments (the
// base spawn: placed at the weapon, aimed by the screen centre's ray,
// named, its recycle timer started) and given back, against a bare take and
// return of a copy without components plus the one ray.
//
// Area damage: EffectBase::DoDamage over 11 enemy colliders (the split, the
// tags, a critical roll per enemy) against the sphere query and 11 direct
// enemy hits of the same power.
#include <benchmark/benchmark.h>

#include <any>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "effects/effect_args.h"
#include "effects/effect_base.h"
#include "effects/effects_components.h"
#include "enemies/enemy_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "foundation/pool_base.h"
#include "foundation/singleton_reset.h"

namespace {

// Four benchmarks form two pairs, and each pair times a full effect path against a hand-written
// version of the engine calls beneath it. Each benchmark call builds its own Fight before the
// timed loop, so both halves of a pair start from the same scene and no state passes between them.
// A Fight that fails its setup check skips the benchmark instead of timing a wrong scene. The main
// function then names the pairs, and the reporter divides their times.
constexpr int kTakesPerFrame = 64;
constexpr float kFrame = 0.02f;
constexpr int kEnemies = 11;
constexpr float kBlastRadius = 3;
constexpr float kAimDistance = 1000;

// The two prefabs differ only in the EffectBase component, so the spawn pair isolates what that
// component adds. The process id in the folder name keeps two runs at the same time from sharing
// or deleting each other's files.
class Assets {
 public:
  Assets() : root_(std::filesystem::temp_directory_path() / ("duskfront-bench-effects-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Effect/Weapon");
    std::ofstream(root_ / "Effect/Weapon/AKEffect.prefab")
        << R"({"active": false, "components": [{"type": "EffectBase"}], "children": [{"name": "Trail"}]})";
    std::ofstream(root_ / "Effect/Weapon/BareEffect.prefab") << R"({"active": false, "children": [{"name": "Trail"}]})";
  }
  ~Assets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// A camera at the origin looking along +z, a weapon beside it, a wall and
// eleven enemies in a cluster 10 m ahead.
struct Fight {
  Fight() : engine(eng::EngineConfig{assets.root()}) {
    // Fights follow one another in one process, so whatever the last one left in the singletons is
    // cleared before the pools are registered.
    kv::ResetAllSingletons();
    // Must come before the pools are registered: AKEffect.prefab names its component only by the
    // string "EffectBase".
    RegisterEffectsComponents(engine.Module<eng::ComponentRegistry>());
    engine.tagsAndLayers().SetLayerName(8, "L_SceneCollider");
    engine.tagsAndLayers().SetLayerName(9, "L_Enemy");
    engine.tagsAndLayers().AddTag("T_Enemy");
    engine.tagsAndLayers().AddTag("T_Collider");
    eng::Object& cam = engine.CreateObject("camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>();
    weapon = &engine.CreateObject("weapon").transform();
    weapon->SetPosition({0.3f, -0.3f, 0.5f});
    eng::Object& wall = engine.CreateObject("wall");
    wall.transform().SetPosition({0, 0, 40});
    wall.SetLayer(8);
    wall.SetTag("T_Collider");
    wall.AddComponent<eng::BoxCollider>().SetSize({40, 10, 1});
    for (int i = 0; i < kEnemies; ++i) {
      eng::Object& o = engine.CreateObject("enemy" + std::to_string(i));
      // With 11 enemies, i - 5 runs from -5 to 5, so x runs from -2.0 to 2.0. The outermost
      // centres are 2 m from the blast point, inside its 3 m radius, and boxes 0.3 wide at 0.4
      // spacing do not overlap.
      o.transform().SetPosition({0.4f * static_cast<float>(i - kEnemies / 2), 0, 10});
      o.SetLayer(9);
      o.SetTag("T_Enemy");
      o.AddComponent<eng::BoxCollider>().SetSize({0.3f, 2, 0.3f});
      EnemyBase& enemy = o.AddComponent<EnemyBase>();
      // Over a billion points, so that hits of power 1 do not kill anyone during a run; AllAlive
      // checks this afterwards.
      enemy.currectHp = INT_MAX / 2;
      enemy.monsterArgs.Hp = INT_MAX / 2;
      enemies.push_back(&enemy);
    }
    PoolBase::Instance().RegisterNewPool("Effect/Weapon/AKEffect", 2);
    PoolBase::Instance().RegisterNewPool("Effect/Weapon/BareEffect", 2);
    // Pools are registered by asset path but fetched by its last part.
    effectPool = PoolBase::Instance().GetPool("AKEffect");
    barePool = PoolBase::Instance().GetPool("BareEffect");
    blast = &engine.CreateObject("blast").AddComponent<EffectBase>();
    blast->transform().SetPosition({0, 0, 10});
    // This effect is not taken from a pool, so its shot arguments are set by hand.
    blast->effectArgs = Args();
    // Exactly 11 colliders must be found: the wall, 30 m behind the blast point, has to stay out
    // of the count.
    ok = effectPool && barePool && eng::Physics::OverlapSphere({0, 0, 10}, kBlastRadius).size() == kEnemies;
  }
  // The body runs before the members are destroyed, so the pools are emptied while the engine
  // still exists.
  ~Fight() { PoolBase::Instance().RemoveAll(); }

  EffectArgs Args() const {
    EffectArgs args;
    args.weaponTransform = eng::Ref<eng::Transform>(weapon);
    args.power = 1;
    args.critRate = 0;
    args.recycleTime = 0.5f;
    args.effectName = "AK";
    args.wallop = 0;
    return args;
  }
  bool AllAlive() const {
    for (const EnemyBase* e : enemies) {
      if (!e->IsLife()) return false;
    }
    return true;
  }

  // Declared before the engine because the engine is built from its root; in reverse order, the
  // folder is deleted only after the engine is gone.
  Assets assets;
  eng::Engine engine;
  eng::Transform* weapon = nullptr;
  std::vector<EnemyBase*> enemies;
  std::shared_ptr<PoolSub> effectPool, barePool;
  EffectBase* blast = nullptr;
  bool ok = false;
};

void EffectSpawn(benchmark::State& state) {
  Fight fight;
  if (!fight.ok) return state.SkipWithError("the fight did not set up");
  int takes = 0;
  for (auto _ : state) {
    eng::Ref<eng::Object> copy = fight.effectPool->Spawn(std::any(fight.Args()));
    benchmark::DoNotOptimize(copy->transform().rotation());
    fight.effectPool->Unspawn(copy);
    // One frame per 64 takes, inside the timed loop. BareTakeAndRay does the same, so both sides
    // of the ratio carry this cost.
    if (++takes % kTakesPerFrame == 0) fight.engine.RunFrame(kFrame);
  }
}
BENCHMARK(EffectSpawn)->Repetitions(5)->ReportAggregatesOnly(true);

void BareTakeAndRay(benchmark::State& state) {
  Fight fight;
  if (!fight.ok) return state.SkipWithError("the fight did not set up");
  const int mask = fight.engine.tagsAndLayers().GetMask({"L_Enemy", "L_SceneCollider"});
  const eng::Transform& camera = fight.engine.MainCamera()->transform();
  int takes = 0;
  for (auto _ : state) {
    // The copy has no component to read the arguments, but building and passing them keeps that
    // cost equal to EffectSpawn's.
    eng::Ref<eng::Object> copy = fight.barePool->Spawn(std::any(fight.Args()));
    eng::RaycastHit hit;
    benchmark::DoNotOptimize(
        eng::Physics::Raycast(camera.position(), camera.forward(), kAimDistance, mask, hit));
    benchmark::DoNotOptimize(hit.point);
    fight.barePool->Unspawn(copy);
    if (++takes % kTakesPerFrame == 0) fight.engine.RunFrame(kFrame);
  }
}
BENCHMARK(BareTakeAndRay)->Repetitions(5)->ReportAggregatesOnly(true);

void AreaDamage(benchmark::State& state) {
  Fight fight;
  if (!fight.ok) return state.SkipWithError("the fight did not set up");
  for (auto _ : state) fight.blast->DoDamage(fight.blast->transform(), kBlastRadius);
  // Checked after the loop, since a death would have changed the work being timed; the error
  // discards the result.
  if (!fight.AllAlive()) state.SkipWithError("an enemy died");
}
BENCHMARK(AreaDamage)->Repetitions(5)->ReportAggregatesOnly(true);

void OverlapAndDirectHits(benchmark::State& state) {
  Fight fight;
  if (!fight.ok) return state.SkipWithError("the fight did not set up");
  const int mask = fight.engine.tagsAndLayers().GetMask({"L_Enemy"});
  eng::Transform* from = &fight.blast->transform();
  for (auto _ : state) {
    const std::vector<eng::Collider*> found = eng::Physics::OverlapSphere(from->position(), kBlastRadius, mask);
    benchmark::DoNotOptimize(found.data());
    // Hits go to the stored enemies, not to the colliders just found, so the step from collider to
    // enemy stays out of the baseline. The first argument, 1, matches the power in Args.
    for (EnemyBase* e : fight.enemies) e->DoDamage(1, 0, from, 0, 0, false, 0);
  }
  if (!fight.AllAlive()) state.SkipWithError("an enemy died");
}
BENCHMARK(OverlapAndDirectHits)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The first two strings of each ratio must equal the benchmark function names. A pair with a name
// that did not run, for instance because of a filter, prints no ratio. Medians of 300 ns and 100
// ns would print 3.00x.
int main(int argc, char** argv) {
  return benchsupport::RunWithRatios(
      argc, argv,
      {benchsupport::Ratio{"EffectSpawn", "BareTakeAndRay", "weapon effect spawn / bare pool take, return and ray"},
       benchsupport::Ratio{"AreaDamage", "OverlapAndDirectHits",
                           "area damage over 11 enemies / sphere query and 11 direct hits"}});
}
