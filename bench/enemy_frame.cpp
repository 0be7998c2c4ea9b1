// The enemy frame: 200 (and 60) melee enemies of the level spawner hunting
// one player role that stands still in the middle of an 80 m field with
// walls, carving crates and a ramp (bench/support/enemy_field.h). They find
// the role, chase it through the crowd, surround it and attack; a trickle of
// hits from outside (one every fourth frame, every eighth of them a
// tendon-breaking one) keeps some health bars showing and some buffs ticking,
// as a fight would. Nobody dies: the role cannot be hurt, the enemies lose
// one hit point a hit.
//
// Each timed iteration is one engine frame of one 0.02 s physics step, the
// hit of that frame included. Two figures come out of each run:
// - the whole frame (engine.RunFrame plus the hit), against dtCrowd::update
//   alone on 200 (60) agents chasing the same point on the same carved mesh
//   in the same run: the ratio printed at the end;
// - the enemies' game logic in absolute time, against the 2 ms budget: the
//   counter "logic_ms" (mean per frame) and "logic_max_ms" (worst frame);
//   "frame_max_ms" is the worst whole frame (a frame that waited for the
//   disk would show there); "first_hit_ms", "hit_ms" and "hit_max_ms" time
//   the hits: the first loads the health bar's template, the others show a
//   free bar or make one more.
//
// How the game logic is taken apart from the crowd: the engine has no
// per-phase timing, so the benchmark brackets the phases of the frame
// (docs/engine.md, "The frame") with probes of its own. A component made
// before the level's pool is the first of the per-step and per-frame lists,
// so its FixedUpdate and Update stamp the start of the enemies' calls; engine
// modules of the lowest and highest order stamp the start and end of each
// module phase, and modules at orders 150 and 250 split the advance phase
// after the animators (100) and after the navigation agents (200). Then:
//   logic    = the per-step calls (every FixedUpdate: the decision loops,
//              buffs, searches, attack starts, pushes)
//            + the per-frame calls and sequences (markers, bars, removals)
//            + the animators' advance (the enemies' animators and their
//              clip events: the cone attacks and the growls)
//            + the tweens (the bars' fills and fades)
//            + the late calls
//            + the hit of the frame (EnemyBase::DoDamage);
//   crowd    = the navigation agents' advance (dtCrowd plus moving the
//              objects), apart; physics = the physics module's step, apart.
// The role is made before the probe, so its own tick is not counted; nor are
// sequences waiting for the next step or the end of the frame, nor the
// end-of-frame destruction (this fight has neither).
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"
#include "engine/base/engine_module.h"
#include "engine/core/component.h"
#include "engine/navigation/detail/navigation_world_impl.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 100;  // the search runs every 15th frame: every enemy hunts by then
constexpr int kFrames = 1500;     // 30 s of the hunt: the approach, the crush round the role, the blows
constexpr int kHitEvery = 4;
constexpr float kBudgetMs = 2.0f;

// Where in the frame a probe stands.
enum Point { kStepCalls, kStepModules, kStepEnd, kFrameCalls, kAdvance, kAnimated, kWalked, kAdvanced, kRender, kNone };

// The phases summed over the timed frames, in seconds.
struct Phases {
  double stepCalls = 0, physics = 0, frameCalls = 0, animators = 0, crowd = 0, tweens = 0, late = 0, hits = 0;
  double Logic() const { return stepCalls + frameCalls + animators + tweens + late + hits; }
};

class PhaseClock {
 public:
  void Stamp(Point p) {
    if (p == kNone) return;
    const Clock::time_point now = Clock::now();
    switch (p) {
      case kStepModules:
        sums.stepCalls += Since(kStepCalls, now);
        break;
      case kStepEnd:
        sums.physics += Since(kStepModules, now);
        break;
      case kAdvance:
        sums.frameCalls += Since(kFrameCalls, now);
        break;
      case kAnimated:
        sums.animators += Since(kAdvance, now);
        break;
      case kWalked:
        sums.crowd += Since(kAnimated, now);
        break;
      case kAdvanced:
        sums.tweens += Since(kWalked, now);
        break;
      case kRender:
        sums.late += Since(kAdvanced, now);
        break;
      default:
        break;
    }
    at_[p] = now;
  }
  void Reset() { sums = {}; }

  Phases sums;

 private:
  double Since(Point p, Clock::time_point now) const { return std::chrono::duration<double>(now - at_[p]).count(); }
  Clock::time_point at_[kNone]{};
};

PhaseClock* g_clock = nullptr;

void Stamp(Point p) {
  if (g_clock) g_clock->Stamp(p);
}

// First in the per-step and per-frame lists of everything timed.
class StartProbe : public eng::Component {
 public:
  void FixedUpdate() override { Stamp(kStepCalls); }
  void Update() override { Stamp(kFrameCalls); }
};

template <int Order, Point AtStep, Point AtAdvance, Point AtRender>
class ModuleProbe : public eng::EngineModule {
 public:
  using eng::EngineModule::EngineModule;
  int order() const override { return Order; }
  void OnPhysicsStep(float) override { Stamp(AtStep); }
  void OnAdvance(float, float) override { Stamp(AtAdvance); }
  void OnRender() override { Stamp(AtRender); }
};
using FirstProbe = ModuleProbe<INT_MIN, kStepModules, kAdvance, kRender>;
using AfterAnimators = ModuleProbe<150, kNone, kAnimated, kNone>;
using AfterAgents = ModuleProbe<250, kNone, kWalked, kNone>;
using LastProbe = ModuleProbe<INT_MAX, kStepEnd, kAdvanced, kNone>;

void EnemyFrame(benchmark::State& state, int enemies) {
  benchsupport::EnemyField field;
  eng::Engine& engine = field.engine;
  PhaseClock clock;
  g_clock = &clock;
  engine.CreateObject("PhaseProbe").AddComponent<StartProbe>();
  engine.Module<FirstProbe>();
  engine.Module<AfterAnimators>();
  engine.Module<AfterAgents>();
  engine.Module<LastProbe>();
  if (!field.OpenLevel(benchsupport::EnemyStarts(enemies))) {
    g_clock = nullptr;
    return state.SkipWithError("the field or the level did not set up");
  }
  std::vector<EnemyBase*> live;
  for (int i = 0; i < enemies; ++i) {
    if (EnemyBase* enemy = field.Spawn()) live.push_back(enemy);
  }
  if (static_cast<int>(live.size()) != enemies) {
    g_clock = nullptr;
    return state.SkipWithError("an enemy refused its spawn");
  }
  engine.RunFrames(kWarmFrames, benchsupport::kStep);
  clock.Reset();
  field.logLines = 0;
  field.role->blows = 0;
  int frame = 0;
  double worst = 0, worstFrame = 0, firstHit = 0, worstHit = 0;
  int hits = 0;
  for (auto _ : state) {
    const double before = clock.sums.Logic();
    const Clock::time_point frameStart = Clock::now();
    if (++frame % kHitEvery == 0) {
      EnemyBase& hit = *live[static_cast<std::size_t>(frame / kHitEvery) % live.size()];
      const int attackType = frame % (8 * kHitEvery) == 0 ? EnemyBase::kBrokenTendonAttack : 0;
      const Clock::time_point start = Clock::now();
      hit.DoDamage(1, 0, nullptr, 0, 0, false, attackType);
      const double took = std::chrono::duration<double>(Clock::now() - start).count();
      if (hits++ == 0) {
        firstHit = took;
      } else {
        worstHit = std::max(worstHit, took);
      }
      clock.sums.hits += took;
    }
    engine.RunFrame(benchsupport::kStep);
    worst = std::max(worst, clock.sums.Logic() - before);
    worstFrame = std::max(worstFrame, std::chrono::duration<double>(Clock::now() - frameStart).count());
  }
  g_clock = nullptr;
  int alive = 0;
  for (const EnemyBase* enemy : live) alive += enemy->IsLife() ? 1 : 0;
  if (alive != enemies) return state.SkipWithError("an enemy died: the frame would not be of live enemies");

  const double frames = static_cast<double>(state.iterations());
  const Phases& s = clock.sums;
  auto ms = [frames](double seconds) { return benchmark::Counter(1e3 * seconds / frames); };
  state.counters["logic_ms"] = ms(s.Logic());
  state.counters["logic_max_ms"] = benchmark::Counter(1e3 * worst);
  state.counters["frame_max_ms"] = benchmark::Counter(1e3 * worstFrame);
  state.counters["budget_used"] = benchmark::Counter(1e3 * s.Logic() / frames / kBudgetMs);
  state.counters["step_calls_ms"] = ms(s.stepCalls);
  state.counters["frame_calls_ms"] = ms(s.frameCalls);
  state.counters["animators_ms"] = ms(s.animators);
  state.counters["tweens_late_ms"] = ms(s.tweens + s.late);
  state.counters["crowd_ms"] = ms(s.crowd);
  state.counters["physics_ms"] = ms(s.physics);
  // The first hit of the fight loads the bar template (it reads the disk);
  // a later one may make a new bar; most rebind a free one.
  state.counters["first_hit_ms"] = benchmark::Counter(1e3 * firstHit);
  state.counters["hit_ms"] = benchmark::Counter(hits > 0 ? 1e3 * s.hits / hits : 0);
  state.counters["hit_max_ms"] = benchmark::Counter(1e3 * worstHit);
  state.counters["blows"] = benchmark::Counter(field.role->blows);
  state.counters["log_lines"] = benchmark::Counter(field.logLines);
}

// dtCrowd::update alone: `agents` agents with the enemies' settings from the
// same starts, all chasing the role's place, on the same carved mesh.
void BareCrowd(benchmark::State& state, int agents) {
  eng::Engine engine;
  eng::Log::SetStderrEnabled(false);
  benchsupport::PlaceField(engine);
  if (!benchsupport::BuildFieldMesh(engine)) return state.SkipWithError("the field's mesh did not build");
  eng::detail::NavigationState& inside = eng::detail::StateOf(engine.Module<eng::NavigationWorld>());
  std::unique_ptr<dtCrowd, eng::detail::CrowdFree> crowd(dtAllocCrowd());
  crowd->init(std::max(agents, eng::detail::kInitialCrowd), 0.5f, &inside.tiles->mesh());
  const MonsterArgs row = benchsupport::MonsterRow();
  const dtCrowdAgentParams params = eng::detail::CrowdParams(0.5f, 2.0f, 8.0f, row.MoveSpeed * 0.1f);
  for (const eng::Vector3& start : benchsupport::EnemyStarts(agents)) {
    eng::Vector3 point;
    dtPolyRef ref;
    if (!inside.Project(start, eng::detail::kDestinationExtents, point, ref)) continue;
    crowd->addAgent(&point.x, &params);
  }
  if (crowd->getAgentCount() < agents) return state.SkipWithError("an agent found no mesh");
  eng::Vector3 goal;
  dtPolyRef goalRef;
  if (!inside.Project({0, 0, 0}, eng::detail::kDestinationExtents, goal, goalRef)) {
    return state.SkipWithError("the role's place is off the mesh");
  }
  for (int i = 0; i < agents; ++i) crowd->requestMoveTarget(i, goalRef, &goal.x);
  for (int warm = 0; warm < kWarmFrames; ++warm) crowd->update(benchsupport::kStep, nullptr);
  for (auto _ : state) {
    crowd->update(benchsupport::kStep, nullptr);
    benchmark::ClobberMemory();
  }
}

constexpr int kSizes[] = {200, 60};

std::string Name(const char* what, int n) { return std::string(what) + "_" + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchsupport::Ratio> ratios;
  for (int n : kSizes) {
    benchmark::RegisterBenchmark(Name("EnemyFrame", n).c_str(), [n](benchmark::State& s) { EnemyFrame(s, n); })
        ->Iterations(kFrames)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name("BareCrowd", n).c_str(), [n](benchmark::State& s) { BareCrowd(s, n); })
        ->Iterations(kFrames)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
    ratios.push_back({Name("EnemyFrame", n), Name("BareCrowd", n),
                      "enemy frame / dtCrowd::update, " + std::to_string(n) + " enemies"});
  }
  return benchsupport::RunWithRatios(argc, argv, std::move(ratios));
}
