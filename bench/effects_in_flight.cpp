// Weapon effects in flight among a fight: 60 pellets of the gun's volley
// effect (ManyRemoteEffect, the real "Effect/Weapon/WUZIEffect" template:
// each pellet moves and casts its ray every physics step) flying from the
// field's camera into 200 hunting enemies (the enemy frame's fight,
// bench/support/enemy_field.h), against a plain loop that moves 60
// transforms as far and casts the same rays, in the same fight.
//
// Each timed iteration is one engine frame of one 0.02 s step. Three cases:
//   Fight          the 200 enemies alone;
//   FightAndVolleys the same, with 4 volleys spawned a frame, each flying
//                  0.3 s and going back to its pool then: 60 in flight;
//   FightAndPlain  the same, with 60 plain transforms moved and 60 rays cast
//                  a frame.
// The enemies dominate a frame, so what is compared is each case's cost
// over the bare fight: (volleys - fight) / (plain - fight), printed at the
// end with the volleys' absolute cost per frame. The enemies cannot die
// (their hp is out of reach of the pellets' power of 1).
#include <benchmark/benchmark.h>

#include <any>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"
#include "effects/effect_args.h"
#include "effects/effect_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "foundation/pool_base.h"
#include "foundation/pool_sub.h"

namespace {

constexpr int kEnemies = 200;
constexpr int kSpawnsPerFrame = 2;   // as a wave brings them in
constexpr int kWarmFrames = 250;     // every enemy has found the role by then
constexpr int kVolleysPerFrame = 4;  // 0.3 s of flight: 60 in flight
constexpr float kFlyTime = 0.3f;     // the template's flight
constexpr float kSpeed = 100;        // metres a second, the template's
constexpr int kInFlight = 60;
const char* const kVolley = "Effect/Weapon/WUZIEffect";
const char* const kHit = "Effect/Weapon/WUZIHitEffect";  // what a pellet shows where it hits

// The fight of the enemy frame, with the weapon at the field's camera.
struct Battle {
  Battle() {
    const std::vector<std::string> names = benchsupport::SpawnOrder(kEnemies);
    if (!field.OpenLevel(names)) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (EnemyBase* enemy = field.Spawn(names[i])) live.push_back(enemy);
      if (i % kSpawnsPerFrame == kSpawnsPerFrame - 1) Frame();
    }
    for (EnemyBase* e : live) e->currectHp = INT_MAX / 2;
    for (int i = 0; i < kWarmFrames; ++i) Frame();
    eng::Object* camera = field.engine.MainCamera();
    if (!camera) return;
    weapon = &camera->transform();
    // The weapon's pools, as the role's weapon set-up makes them.
    PoolBase::Instance().RegisterNewPool(kVolley, kInFlight);
    PoolBase::Instance().RegisterNewPool(kHit, kInFlight);
    volleys = PoolBase::Instance().GetPool("WUZIEffect");
    ok = volleys && PoolBase::Instance().GetPool("WUZIHitEffect") && live.size() == names.size();
  }

  void Frame() {
    field.WalkRole();
    field.engine.RunFrame(benchsupport::kStep);
  }

  EffectArgs Args() const {
    EffectArgs args;
    args.weaponTransform = eng::Ref<eng::Transform>(weapon);
    args.playerTransform = eng::Ref<eng::Transform>(&field.role->transform());
    args.power = 1;
    args.recycleTime = kFlyTime;
    args.effectName = "WUZI";
    return args;
  }

  benchsupport::EnemyField field;
  std::vector<EnemyBase*> live;
  eng::Transform* weapon = nullptr;
  std::shared_ptr<PoolSub> volleys;
  bool ok = false;
};

void Fight(benchmark::State& state) {
  Battle fight;
  if (!fight.ok) return state.SkipWithError("the field or the level did not set up");
  fight.field.ListenToLog();
  for (auto _ : state) fight.Frame();
  fight.field.ReportLog(state);
}
BENCHMARK(Fight)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void FightAndVolleys(benchmark::State& state) {
  Battle fight;
  if (!fight.ok) return state.SkipWithError("the field or the level did not set up");
  // The flights under way before the timing starts.
  for (int i = 0; i < kInFlight / kVolleysPerFrame; ++i) {
    for (int v = 0; v < kVolleysPerFrame; ++v) fight.volleys->Spawn(std::any(fight.Args()));
    fight.Frame();
  }
  fight.field.ListenToLog();
  for (auto _ : state) {
    for (int v = 0; v < kVolleysPerFrame; ++v) fight.volleys->Spawn(std::any(fight.Args()));
    fight.Frame();
  }
  fight.field.ReportLog(state);
}
BENCHMARK(FightAndVolleys)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A pellet without the effect: a transform flying along the camera's view,
// its step's ray cast, back at the start when its flight is over.
struct PlainPellet {
  eng::Transform* at;
  float flown;
};

void FightAndPlain(benchmark::State& state) {
  Battle fight;
  if (!fight.ok) return state.SkipWithError("the field or the level did not set up");
  const int mask = EffectBase::ShotLayerMask();
  const eng::Vector3 start = fight.weapon->position(), ahead = fight.weapon->forward();
  std::vector<PlainPellet> pellets;
  for (int i = 0; i < kInFlight; ++i) {
    eng::Object& o = fight.field.engine.CreateObject("pellet");
    o.transform().SetPosition(start);
    pellets.push_back({&o.transform(), kFlyTime * static_cast<float>(i % (kInFlight / kVolleysPerFrame)) /
                                           (kInFlight / kVolleysPerFrame)});
  }
  const float step = kSpeed * benchsupport::kStep;
  fight.field.ListenToLog();
  for (auto _ : state) {
    for (PlainPellet& p : pellets) {
      eng::RaycastHit hit;
      benchmark::DoNotOptimize(eng::Physics::Raycast(p.at->position(), ahead, step, mask, hit));
      p.flown += benchsupport::kStep;
      p.at->SetPosition(p.flown >= kFlyTime ? start : p.at->position() + ahead * step);
      if (p.flown >= kFlyTime) p.flown = 0;
    }
    fight.Frame();
  }
  fight.field.ReportLog(state);
}
BENCHMARK(FightAndPlain)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatios(
      argc, argv,
      {benchsupport::Ratio{"FightAndVolleys", "FightAndPlain",
                           "60 pellets in flight / 60 plain moves and rays, over the fight", 1.0, "Fight"}});
}
