// The enemy frame: 200 (and 60) live enemies of the generated kinds, spawned
// by the scene's spawner on the game's enemy field (Tests/EnemyField, with
// the game's tables; bench/support/enemy_field.h), hunting one player role
// that walks a slow loop across the field: mostly melee of every ordinary
// kind, some shooters, lobbers and blasters. They find the role, chase it
// (the melee kinds and the shooters set a new destination every 20th frame,
// the lobbers and blasters every step, so the paths are planned again as the
// role walks on), catch up, surround it and attack; a trickle of hits from
// outside (one every fourth frame, every eighth of them a tendon-breaking
// one) keeps some health bars showing and some buffs ticking, as a fight
// would. Nobody dies: the role cannot be hurt, the enemies lose one hit
// point a hit.
//
// The enemies come in two a frame, as a wave brings them, each at the next
// born point; the role walks on while they come and for 5 s more, by which
// time every enemy has found it.
//
// Each timed iteration is one engine frame of one 0.02 s physics step, the
// hit of that frame included. Two figures come out of each run:
// - the whole frame (engine.RunFrame plus the hit), against dtCrowd::update
//   alone on 200 (60) agents of the same kinds' settings from the same born
//   positions chasing the same walk on the same mesh in the same run: the
//   ratio printed at the end (see BareCrowd for what it holds); "in_crowd"
//   is how many agents the crowd held on average;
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
//            + the tweens (the bars' fills and fades, the lobbed balls)
//            + the late calls
//            + the hit of the frame (EnemyBase::DoDamage);
//   crowd    = the navigation agents' advance (dtCrowd plus moving the
//              objects), apart; physics = the physics module's step and the
//              placing of the colliders the crowd moved (see StartProbe),
//              apart.
// (The engine's crowd holds only the agents that are enabled: an enemy takes
// its agent out while it attacks. The bare crowd keeps every agent walking.)
// The role is made before the probe, so its own tick is not counted; nor are
// sequences waiting for the next step or the end of the frame, nor the
// end-of-frame destruction (this fight has neither). "blows" counts the
// hits that reached the role, "shakes" the camera shakes asked for.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"
#include "enemies/ai_enemy_a.h"
#include "engine/base/engine_module.h"
#include "engine/core/component.h"
#include "engine/navigation/detail/navigation_world_impl.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "foundation/pool_base.h"
#include "foundation/pool_sub.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSpawnsPerFrame = 2;  // as a wave brings them in
constexpr int kWarmFrames = 250;    // 5 s after the last spawn: every enemy hunts by then
constexpr int kFrames = 1500;       // 30 s of the hunt: the chases, the crush round the role, the blows
constexpr int kChasePeriod = 20;    // the melee kinds' destination refresh
constexpr int kHitEvery = 4;
constexpr float kBudgetMs = 2.0f;

// Where in the frame a probe stands.
enum Point { kStepSync, kStepCalls, kStepModules, kStepEnd, kFrameCalls, kAdvance, kAnimated, kWalked, kAdvanced, kRender, kNone };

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
      case kStepCalls:
        sums.physics += Since(kStepSync, now);
        break;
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

// First in the per-step and per-frame lists of everything timed. The first
// physics query of a step places every collider that moved since the last
// one (those the crowd moved in the frame before): the probe has that done
// ahead, as physics, so that it does not fall to whichever enemy asks first.
class StartProbe : public eng::Component {
 public:
  void FixedUpdate() override {
    Stamp(kStepSync);
    engine().Module<eng::PhysicsWorld>().SyncTransforms();
    Stamp(kStepCalls);
  }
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

// How many agents the crowd holds, sampled every 50th frame (a count every
// frame would weigh on the frames it times).
class CrowdSize {
 public:
  template <class Count>
  void Sample(int frame, Count count) {
    if (frame % 50 != 0) return;
    sum_ += static_cast<double>(count());
    ++samples_;
  }
  double Mean() const { return samples_ > 0 ? sum_ / samples_ : 0; }

 private:
  double sum_ = 0;
  int samples_ = 0;
};

// The fight before the timing: the spawns, two a frame, then the warm-up.
// False when an enemy refused its spawn.
bool BringIn(benchsupport::EnemyField& field, const std::vector<std::string>& names, std::vector<EnemyBase*>& live) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (EnemyBase* enemy = field.Spawn(names[i])) live.push_back(enemy);
    if (i % kSpawnsPerFrame == kSpawnsPerFrame - 1 || i + 1 == names.size()) {
      field.WalkRole();
      field.engine.RunFrame(benchsupport::kStep);
    }
  }
  for (int i = 0; i < kWarmFrames; ++i) {
    field.WalkRole();
    field.engine.RunFrame(benchsupport::kStep);
  }
  return live.size() == names.size();
}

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
  const std::vector<std::string> names = benchsupport::SpawnOrder(enemies);
  if (!field.OpenLevel(names)) {
    g_clock = nullptr;
    return state.SkipWithError("the field or the level did not set up");
  }
  std::vector<EnemyBase*> live;
  if (!BringIn(field, names, live)) {
    g_clock = nullptr;
    return state.SkipWithError("an enemy refused its spawn");
  }
  const int huntingAtStart = benchsupport::Hunting(live);
  clock.Reset();
  field.ListenToLog();
  field.role->blows = 0;
  field.shakes->shakes = 0;
  int frame = 0;
  double worst = 0, worstFrame = 0, firstHit = 0, worstHit = 0;
  int hits = 0;
  CrowdSize size;
  for (auto _ : state) {
    field.WalkRole();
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
    size.Sample(frame, [&] {
      return std::count_if(live.begin(), live.end(), [](const EnemyBase* e) {
        return e->enemyController->enemyNav && e->enemyController->enemyNav->isOnNavMesh();
      });
    });
  }
  g_clock = nullptr;
  int alive = 0;
  for (const EnemyBase* enemy : live) alive += enemy->IsLife() ? 1 : 0;
  if (alive != enemies) return state.SkipWithError("an enemy died: the frame would not be of live enemies");
  if (huntingAtStart != enemies) return state.SkipWithError("an enemy had not found the role when the timing began");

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
  state.counters["in_crowd"] = benchmark::Counter(size.Mean());
  state.counters["shakes"] = benchmark::Counter(field.shakes->shakes);
  state.counters["hunting"] = benchmark::Counter(benchsupport::Hunting(live));
  field.ReportLog(state);
}

// dtCrowd::update alone on the agents the enemies' crowd holds: an agent
// per enemy with its template's agent settings, added at the same born
// positions at the same pace, sent after the walking role as the enemies
// send theirs (every 20th frame; the lobbers and blasters every step). As
// an enemy takes its agent out to attack, an agent within its kind's attack
// range of the role leaves the crowd, and joins again once out of range
// when its kind next sends it after the role.
void BareCrowd(benchmark::State& state, int agents) {
  benchsupport::EnemyField field;
  const std::vector<std::string> names = benchsupport::SpawnOrder(agents);
  if (!field.OpenLevel(names)) return state.SkipWithError("the field or the level did not set up");
  eng::detail::NavigationState& inside = eng::detail::StateOf(field.engine.Module<eng::NavigationWorld>());
  if (!inside.tiles) return state.SkipWithError("the scene left no navigation mesh");
  struct Kind {
    dtCrowdAgentParams params;
    float range;
    bool everyStep;
  };
  std::map<std::string, Kind> kinds;
  float widest = 0.5f;
  for (const std::string& name : names) {
    if (kinds.contains(name)) continue;
    const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(name);
    const eng::Object* copy = pool && !pool->m_Objects.empty() ? pool->m_Objects[0].get() : nullptr;
    const eng::NavMeshAgent* a = copy ? copy->GetComponent<eng::NavMeshAgent>() : nullptr;
    if (!a) return state.SkipWithError("a pooled enemy has no agent");
    kinds[name] = {eng::detail::CrowdParams(a->radius, a->height, a->acceleration, a->speed),
                   field.factory->enemyInitInfoDic[name].AttackRange, !copy->GetComponent<AI_Enemy_A>()};
    widest = std::max(widest, a->radius);
  }
  std::unique_ptr<dtCrowd, eng::detail::CrowdFree> crowd(dtAllocCrowd());
  crowd->init(std::max(agents, eng::detail::kInitialCrowd), widest, &inside.tiles->mesh());
  struct Walker {
    const Kind* kind;
    int index;  // in the crowd; -1 while out of it
    eng::Vector3 at;
  };
  std::vector<Walker> walkers;
  int frame = 0;
  // One step: the role's walk, each agent in or out of the crowd and sent
  // after the role as its enemy would be, then the crowd's update.
  auto step = [&] {
    ++frame;
    const eng::Vector3 role = benchsupport::RoleAt(frame);
    eng::Vector3 goal;
    dtPolyRef goalRef;
    if (!inside.Project(role, eng::detail::kDestinationExtents, goal, goalRef)) return false;
    const bool refresh = frame % kChasePeriod == 0;
    for (Walker& w : walkers) {
      if (w.index >= 0) w.at = eng::Vector3(crowd->getAgent(w.index)->npos[0], crowd->getAgent(w.index)->npos[1],
                                            crowd->getAgent(w.index)->npos[2]);
      const bool inRange = eng::Distance(w.at, role) <= w.kind->range;
      const bool sent = refresh || w.kind->everyStep;
      if (w.index >= 0 && inRange) {
        crowd->removeAgent(w.index);
        w.index = -1;
      } else if (w.index < 0 && !inRange && sent) {
        w.index = crowd->addAgent(&w.at.x, &w.kind->params);
      }
      if (w.index >= 0 && sent) crowd->requestMoveTarget(w.index, goalRef, &goal.x);
    }
    crowd->update(benchsupport::kStep, nullptr);
    return true;
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& born = field.factory->enemyBormPoint[i % field.factory->enemyBormPoint.size()];
    const eng::Object* at = born ? born->NextPoint() : nullptr;
    eng::Vector3 point;
    dtPolyRef ref;
    if (!at || !inside.Project(at->transform().position(), eng::detail::kDestinationExtents, point, ref)) {
      return state.SkipWithError("a born position is off the mesh");
    }
    // Out of the crowd until its kind next sends it, as a spawned enemy waits
    // for its first destination.
    walkers.push_back({&kinds[names[i]], -1, point});
    if ((i % kSpawnsPerFrame == kSpawnsPerFrame - 1 || i + 1 == names.size()) && !step()) {
      return state.SkipWithError("the role walked off the mesh");
    }
  }
  for (int warm = 0; warm < kWarmFrames; ++warm) {
    if (!step()) return state.SkipWithError("the role walked off the mesh");
  }
  CrowdSize size;
  for (auto _ : state) {
    if (!step()) return state.SkipWithError("the role walked off the mesh");
    size.Sample(frame, [&] {
      return std::count_if(walkers.begin(), walkers.end(), [](const Walker& w) { return w.index >= 0; });
    });
    benchmark::ClobberMemory();
  }
  state.counters["in_crowd"] = benchmark::Counter(size.Mean());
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
