// One enemy spawn of the level spawner and its return to the pool, against a
// bare take and return of the same enemy from the same pool with the same
// arguments, in the same run (bench/support/enemy_field.h: the melee enemy
// "30001" on the hunting ground, the role 10 m from the born point).
//
// The spawn is EnemyFactoryManager::SpawnCounted: the pool's take (whose
// notification runs EnemyBase::OnSpawn and the controller's
// InitController), the born point, the random facing, the target search
// (a sphere overlap that finds the role and starts the chase), the three
// callback subscriptions, the enemy manager's list and the live counts. The
// return is the removal of a body: EnemyBase::SubNumber (the spawner hears
// of it, the counts go down, the manager's list lets go), then the pool's
// SubUnSpawn. The enemies' configuration rows (EnemyBase::InitInfo) are read
// once, when the level sets the spawner up, not at each spawn.
//
// Both loops run a frame every 64 spawns, as a game would: the engine tidies
// its lists of components at frame boundaries, and the agents the spawns
// enabled leave the crowd again.
#include <benchmark/benchmark.h>

#include <any>
#include <string>

#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"

namespace {

constexpr int kSpawnsPerFrame = 64;
const eng::Vector3 kBornAt{10, 0, 0};

void SpawnAndReturn(benchmark::State& state) {
  benchsupport::EnemyField field;
  if (!field.OpenLevel({kBornAt})) return state.SkipWithError("the field or the level did not set up");
  PoolBase& pools = PoolBase::Instance();
  field.engine.RunFrame(benchsupport::kStep);
  field.logLines = 0;
  int spawns = 0;
  for (auto _ : state) {
    EnemyBase* enemy = field.Spawn();
    if (!enemy) return state.SkipWithError("the spawn was refused");
    enemy->SubNumber();
    pools.SubUnSpawn(benchsupport::kMonster, eng::Ref<eng::Object>(&enemy->object()));
    if (++spawns % kSpawnsPerFrame == 0) field.engine.RunFrame(benchsupport::kStep);
  }
  if (field.factory->currectOrdinaryEnemyNumber != 0) state.SkipWithError("the live count did not come back to 0");
  state.counters["log_lines"] = benchmark::Counter(field.logLines);
}
BENCHMARK(SpawnAndReturn)->Repetitions(5)->ReportAggregatesOnly(true);

void PoolTakeAndReturn(benchmark::State& state) {
  benchsupport::EnemyField field;
  if (!field.OpenLevel({kBornAt})) return state.SkipWithError("the field or the level did not set up");
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(benchsupport::kMonster);
  if (!pool) return state.SkipWithError("the level made no pool");
  const std::any args = field.factory->enemyInitInfoDic[benchsupport::kMonster];
  eng::Object& point = field.engine.CreateObject("Point");
  point.transform().SetPosition(kBornAt);
  field.engine.RunFrame(benchsupport::kStep);
  field.logLines = 0;
  int takes = 0;
  for (auto _ : state) {
    eng::Ref<eng::Object> copy = pool->Spawn(args, &point.transform());
    benchmark::DoNotOptimize(copy.get());
    pool->Unspawn(copy);
    if (++takes % kSpawnsPerFrame == 0) field.engine.RunFrame(benchsupport::kStep);
  }
  state.counters["log_lines"] = benchmark::Counter(field.logLines);
}
BENCHMARK(PoolTakeAndReturn)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "SpawnAndReturn", "PoolTakeAndReturn",
                                    "one spawn and return of an enemy / pool take and return");
}
