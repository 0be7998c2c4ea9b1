// Weapon effects in flight among a fight: 60 pellets of the gun's volley
// effect (ManyRemoteEffect, the real "Effect/Weapon/WUZIEffect" template:
// each pellet moves and casts its ray every physics step) flying from the
// field's camera into 200 hunting enemies (the enemy frame's fight,
// bench/support/enemy_field.h), against a plain loop in the same fight that
// moves 60 transforms as far each step and casts the same rays.
//
// The enemies cost far more than either, and a fight's frames vary, so the
// whole frame is not what is timed: each case times only its own work in
// the frame. Its objects are made between two probe components, and the
// engine calls the components of each step and frame in the order they
// were made, so the time from the first probe's call to the second's is
// theirs: for the volleys every pellet's step and what the hits show (the
// pools are made whole beforehand, so no copy is made after the second
// probe), for the plain case the loop's component. Four volleys are spawned
// a frame, each back in its pool after its 0.3 s of flight: 60 in flight.
// The spawns themselves (the gun's firing) are timed apart ("spawn_us").
// Each iteration is one engine frame of one 0.02 s step; the time is the
// bracketed part ("manual time"). The enemies cannot die (their hp is out
// of reach of the pellets' power of 1).
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"
#include "effects/effect_args.h"
#include "effects/effect_base.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "foundation/pool_base.h"
#include "foundation/pool_sub.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEnemies = 200;
constexpr int kSpawnsPerFrame = 2;   // as a wave brings them in
constexpr int kWarmFrames = 250;     // every enemy has found the role by then
constexpr int kVolleysPerFrame = 4;  // 0.3 s of flight: 60 in flight
constexpr float kFlyTime = 0.3f;     // the template's flight
constexpr float kSpeed = 100;        // metres a second, the template's
constexpr int kInFlight = 60;
constexpr int kCopies = 2 * kInFlight;  // made whole beforehand: none is made while timed
const char* const kVolley = "Effect/Weapon/WUZIEffect";
const char* const kHit = "Effect/Weapon/WUZIHitEffect";  // what a pellet shows where it hits

// The time between the two probes' calls, summed over a frame's steps and
// its frame calls.
struct Bracket {
  Clock::time_point start;
  double seconds = 0;
};
Bracket* g_bracket = nullptr;

class OpenProbe : public eng::Component {
 public:
  void FixedUpdate() override { g_bracket->start = Clock::now(); }
  void Update() override { g_bracket->start = Clock::now(); }
  void LateUpdate() override { g_bracket->start = Clock::now(); }
};

class CloseProbe : public eng::Component {
 public:
  void FixedUpdate() override { Close(); }
  void Update() override { Close(); }
  void LateUpdate() override { Close(); }

 private:
  static void Close() { g_bracket->seconds += std::chrono::duration<double>(Clock::now() - g_bracket->start).count(); }
};

// A pellet without the effect: a transform flying along the camera's view,
// its step's ray cast, back at the start when its flight is over.
class PlainPellets : public eng::Component {
 public:
  void Aim(const eng::Transform& from) {
    start_ = from.position();
    ahead_ = from.forward();
    for (int i = 0; i < kInFlight; ++i) {
      eng::Object& o = engine().CreateObject("pellet");
      o.transform().SetPosition(start_);
      // Spread over the flight, as four volleys a frame would be.
      flown_.push_back(kFlyTime * static_cast<float>(i / kVolleysPerFrame) / (kInFlight / kVolleysPerFrame));
      pellets_.push_back(&o.transform());
    }
  }
  void FixedUpdate() override {
    const float dt = eng::Time::fixedDeltaTime(), step = kSpeed * dt;
    for (std::size_t i = 0; i < pellets_.size(); ++i) {
      eng::Transform& at = *pellets_[i];
      eng::RaycastHit hit;
      benchmark::DoNotOptimize(eng::Physics::Raycast(at.position(), ahead_, step, mask_, hit));
      flown_[i] += dt;
      if (flown_[i] >= kFlyTime) {
        flown_[i] = 0;
        at.SetPosition(start_);
      } else {
        at.SetPosition(at.position() + ahead_ * step);
      }
    }
  }

 private:
  int mask_ = EffectBase::ShotLayerMask();
  eng::Vector3 start_{}, ahead_{};
  std::vector<eng::Transform*> pellets_;
  std::vector<float> flown_;
};

// The fight of the enemy frame, with the weapon at the field's camera and
// the opening probe made; the case's objects come next, then Close.
struct Battle {
  Battle() {
    g_bracket = &bracket;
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
    field.engine.CreateObject("OpenProbe").AddComponent<OpenProbe>();
    ok = live.size() == names.size();
  }
  ~Battle() { g_bracket = nullptr; }

  void Close() { field.engine.CreateObject("CloseProbe").AddComponent<CloseProbe>(); }

  // One frame; the bracketed seconds of it.
  double Frame() {
    bracket.seconds = 0;
    field.WalkRole();
    field.engine.RunFrame(benchsupport::kStep);
    return bracket.seconds;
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

  Bracket bracket;
  benchsupport::EnemyField field;
  std::vector<EnemyBase*> live;
  eng::Transform* weapon = nullptr;
  bool ok = false;
};

void Volleys(benchmark::State& state) {
  Battle fight;
  // The weapon's pools, as the role's weapon set-up makes them.
  PoolBase::Instance().RegisterNewPool(kVolley, kCopies);
  PoolBase::Instance().RegisterNewPool(kHit, kCopies);
  const std::shared_ptr<PoolSub> volleys = PoolBase::Instance().GetPool("WUZIEffect");
  fight.Close();
  if (!fight.ok || !volleys) return state.SkipWithError("the field, the level or the pools did not set up");
  const std::size_t copies = volleys->m_Objects.size();
  auto fire = [&] {
    for (int v = 0; v < kVolleysPerFrame; ++v) volleys->Spawn(std::any(fight.Args()));
  };
  // The flights under way before the timing starts.
  for (int i = 0; i < kInFlight / kVolleysPerFrame; ++i) {
    fire();
    fight.Frame();
  }
  fight.field.ListenToLog();
  double spawning = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    fire();
    spawning += std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(fight.Frame());
  }
  state.counters["spawn_us"] = benchmark::Counter(spawning * 1e6 / static_cast<double>(state.iterations()));
  // Every copy back or out, none made while timed.
  state.counters["free_copies"] = benchmark::Counter(static_cast<double>(volleys->m_Objects.size()));
  if (copies < static_cast<std::size_t>(kInFlight)) state.SkipWithError("the pool was not made whole");
  fight.field.ReportLog(state);
}
BENCHMARK(Volleys)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void PlainMovesAndRays(benchmark::State& state) {
  Battle fight;
  eng::Object& holder = fight.field.engine.CreateObject("PlainPellets");
  if (fight.weapon) holder.AddComponent<PlainPellets>().Aim(*fight.weapon);
  fight.Close();
  if (!fight.ok) return state.SkipWithError("the field or the level did not set up");
  fight.field.ListenToLog();
  for (auto _ : state) state.SetIterationTime(fight.Frame());
  fight.field.ReportLog(state);
}
BENCHMARK(PlainMovesAndRays)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "Volleys", "PlainMovesAndRays",
                                    "60 pellets in flight / 60 plain moves and rays, per frame among 200 enemies");
}
