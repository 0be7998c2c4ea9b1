// One enemy spawn of the level spawner and its return to the pool, against a
// bare take and return of the same enemy from the same pool with the same
// arguments, in the same run (bench/support/enemy_field.h: the generated
// melee template "30001" on the game's enemy field, spawned at the born
// points in turn, the role standing 4 to 15 m from them).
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
#include <memory>
#include <string>

#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"
#include "foundation/pool_sub.h"

namespace {

constexpr int kSpawnsPerFrame = 64;
const std::string kMonster = "30001";

void SpawnAndReturn(benchmark::State& state) {
  benchsupport::EnemyField field;
  if (!field.OpenLevel({kMonster})) return state.SkipWithError("the field or the level did not set up");
  PoolBase& pools = PoolBase::Instance();
  field.engine.RunFrame(benchsupport::kStep);
  field.ListenToLog();
  int spawns = 0;
  for (auto _ : state) {
    EnemyBase* enemy = field.Spawn(kMonster);
    if (!enemy) return state.SkipWithError("the spawn was refused");
    if (!enemy->enemyController->roleTarget) return state.SkipWithError("the spawned enemy did not find the role");
    enemy->SubNumber();
    pools.SubUnSpawn(kMonster, eng::Ref<eng::Object>(&enemy->object()));
    if (++spawns % kSpawnsPerFrame == 0) field.engine.RunFrame(benchsupport::kStep);
  }
  if (field.factory->currectOrdinaryEnemyNumber != 0) state.SkipWithError("the live count did not come back to 0");
  field.ReportLog(state);
}
BENCHMARK(SpawnAndReturn)->Repetitions(5)->ReportAggregatesOnly(true);

void PoolTakeAndReturn(benchmark::State& state) {
  benchsupport::EnemyField field;
  if (!field.OpenLevel({kMonster})) return state.SkipWithError("the field or the level did not set up");
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(kMonster);
  if (!pool) return state.SkipWithError("the level made no pool");
  const std::any args = field.factory->enemyInitInfoDic[kMonster];
  const eng::Object* point = field.factory->enemyBormPoint.front()->NextPoint();
  if (!point) return state.SkipWithError("the born point has no position");
  field.engine.RunFrame(benchsupport::kStep);
  field.ListenToLog();
  int takes = 0;
  for (auto _ : state) {
    eng::Ref<eng::Object> copy = pool->Spawn(args, &point->transform());
    benchmark::DoNotOptimize(copy.get());
    pool->Unspawn(copy);
    if (++takes % kSpawnsPerFrame == 0) field.engine.RunFrame(benchsupport::kStep);
  }
  field.ReportLog(state);
}
BENCHMARK(PoolTakeAndReturn)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "SpawnAndReturn", "PoolTakeAndReturn",
                                    "one spawn and return of an enemy / pool take and return");
}
