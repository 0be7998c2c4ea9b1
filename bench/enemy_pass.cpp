// The clock's hourly enemy pass of the level spawner, run from an empty
// level until the ordinary cap is reached, and every enemy back in its pool,
// against as many bare takes and returns of the same enemy from the same
// pool, in the same run (bench/support/enemy_field.h: the generated melee
// template "30001" on the game's enemy field).
//
// A pass is EnemyFactoryManager::CreateEnemy: per born point the player
// query (a sphere overlap on the player layer), the odds rolls, the row
// draw among the eligible rows, the spawn with its subscriptions and the
// live counts, the social extras, and the pass's log line. The odds always
// roll and the role stands far from every born point, so each pass spawns
// until the single-player cap of 30 is full; the last pass finds it full.
// The returns are the removal of each body (EnemyBase::SubNumber, the
// counts go down) and the pool's SubUnSpawn.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"
#include "foundation/pool_sub.h"
#include "level/enemy_mgr.h"

namespace {

const std::string kMonster = "30001";
constexpr int kCap = 30;

bool OpenFarFromTheRole(benchsupport::EnemyField& field) {
  if (!field.OpenLevel(std::vector<std::string>(kCap, kMonster))) return false;
  // Out of every born point's reach, so no point is skipped.
  field.role->transform().SetPosition({1000, 0, 1000});
  EnemyFactoryManager& factory = *field.factory;
  factory.ordinaryOdds = 100;
  factory.eliteOdds = factory.bossOdds = factory.speciaOdds = 0;
  factory.ordinaryEnemyMaxNumber = kCap;
  return true;
}

void PassesToTheCap(benchmark::State& state) {
  benchsupport::EnemyField field;
  if (!OpenFarFromTheRole(field)) return state.SkipWithError("the field or the level did not set up");
  EnemyFactoryManager& factory = *field.factory;
  PoolBase& pools = PoolBase::Instance();
  field.engine.RunFrame(benchsupport::kStep);
  field.ListenToLog();
  int passes = 0;
  for (auto _ : state) {
    int guard = 0;
    while (factory.currectOrdinaryEnemyNumber < kCap && ++guard < 1000) factory.CreateEnemy(5);
    factory.CreateEnemy(5);
    passes += guard + 1;
    if (factory.currectOrdinaryEnemyNumber != kCap) return state.SkipWithError("the passes did not reach the cap");
    const std::vector<eng::Ref<EnemyBase>> live = EnemyMgr::Instance().enemyList;
    for (const eng::Ref<EnemyBase>& enemy : live) {
      enemy->SubNumber();
      pools.SubUnSpawn(kMonster, eng::Ref<eng::Object>(&enemy->object()));
    }
    field.engine.RunFrame(benchsupport::kStep);
  }
  if (factory.currectOrdinaryEnemyNumber != 0) state.SkipWithError("the live count did not come back to 0");
  state.counters["passes"] = benchmark::Counter(passes, benchmark::Counter::kAvgIterations);
  // One log line per pass is the pass's own.
  state.counters["log_lines"] = benchmark::Counter(field.logLines - passes);
}
BENCHMARK(PassesToTheCap)->Repetitions(5)->ReportAggregatesOnly(true);

void PoolTakesToTheCap(benchmark::State& state) {
  benchsupport::EnemyField field;
  if (!OpenFarFromTheRole(field)) return state.SkipWithError("the field or the level did not set up");
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(kMonster);
  if (!pool) return state.SkipWithError("the level made no pool");
  const std::any args = field.factory->enemyInitInfoDic[kMonster];
  const eng::Object* point = field.factory->enemyBormPoint.front()->NextPoint();
  if (!point) return state.SkipWithError("the born point has no position");
  field.engine.RunFrame(benchsupport::kStep);
  field.ListenToLog();
  std::vector<eng::Ref<eng::Object>> taken;
  for (auto _ : state) {
    for (int i = 0; i < kCap; ++i) taken.push_back(pool->Spawn(args, &point->transform()));
    for (const eng::Ref<eng::Object>& copy : taken) pool->Unspawn(copy);
    taken.clear();
    field.engine.RunFrame(benchsupport::kStep);
  }
  field.ReportLog(state);
}
BENCHMARK(PoolTakesToTheCap)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "PassesToTheCap", "PoolTakesToTheCap",
                                    "enemy passes up to the cap of 30 / as many bare pool takes");
}
