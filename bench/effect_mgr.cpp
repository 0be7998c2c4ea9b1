// The common-effects manager's physics step with 100 effects in use, against
// a plain loop doing the same timing work over 100 structs (count each time
// down, gather the ones that are due into a scratch list), in the same run.
// Two pairs:
// - Steady: no effect is due; the gap is the manager's items, each on the
//   heap behind a shared pointer, and its call through the step list.
// - Churn: ten ids last 0.2 s to 2 s; every effect that is due is recycled
//   and another taken, ids in turn, the same way on both sides. The manager
//   also hides, parks, shows and parents the objects (engine work the plain
//   loop has no counterpart for), so this ratio is the larger.
#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "effects/effect_mgr.h"
#include "engine/core/engine.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_processor.h"
#include "foundation/singleton_reset.h"

namespace {

constexpr int kEffects = 100;
constexpr int kIds = 10;
constexpr float kStep = 0.02f;
float RecycleTimeOf(int id, bool churn) { return churn ? kStep * static_cast<float>(10 * (id + 1)) : 1e9f; }

class Assets {
 public:
  Assets() : root_(std::filesystem::temp_directory_path() / ("duskfront-bench-effects-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Effect/Common");
    std::ofstream(root_ / "Effect/Common/Spark.prefab") << R"({"components": []})";
  }
  ~Assets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

struct PlainEffect {
  int id = 0;
  float recycleTime = 0;
};

void PlainTimingLoop(benchmark::State& state, bool churn) {
  std::vector<PlainEffect> inUse, due;
  std::deque<PlainEffect> cached;
  for (int i = 0; i < kEffects; ++i) inUse.push_back({i % kIds, RecycleTimeOf(i % kIds, churn)});
  int next = 0;
  for (auto _ : state) {
    due.clear();
    for (PlainEffect& e : inUse) {
      e.recycleTime -= kStep;
      if (e.recycleTime <= 0) due.push_back(e);
    }
    std::erase_if(inUse, [](const PlainEffect& e) { return e.recycleTime <= 0; });
    for (const PlainEffect& e : due) cached.push_back(e);
    for (std::size_t i = 0; i < due.size(); ++i) {
      PlainEffect e = cached.front();
      cached.pop_front();
      e.id = next++ % kIds;
      e.recycleTime = RecycleTimeOf(e.id, churn);
      inUse.push_back(e);
    }
    benchmark::DoNotOptimize(inUse.data());
  }
}

void EffectMgrStep(benchmark::State& state, bool churn) {
  kv::ResetAllSingletons();
  Assets assets;
  eng::Engine engine(eng::EngineConfig{assets.root()});
  EffectMgr& mgr = EffectMgr::Instance();
  mgr.Init();
  std::vector<std::string> ids;
  for (int i = 0; i < kIds; ++i) {
    ids.push_back("Spark" + std::to_string(i));
    mgr.commonEftCfgDic[ids.back()] = CommonEffect{"Spark", "Effect\\Common\\", "", RecycleTimeOf(i, churn)};
  }
  KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
  eng::Object& holder = engine.CreateObject("Holder");
  for (int i = 0; i < kEffects; ++i) {
    if (!mgr.PlayCommonEft(ids[i % kIds], holder.transform())->EftGo) {
      state.SkipWithError("the effect did not load");
      return;
    }
  }
  KvProcessor& processor = KvProcessor::Instance();
  int next = 0;
  for (auto _ : state) {
    const std::size_t before = mgr.inUse().size();
    processor.TickPhysics(kStep);
    for (std::size_t i = mgr.inUse().size(); i < before; ++i) mgr.PlayCommonEft(ids[next++ % kIds], holder.transform());
    benchmark::DoNotOptimize(mgr.inUse().data());
  }
  KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
  kv::ResetAllSingletons();
}

void BM_PlainTimingLoop(benchmark::State& state) { PlainTimingLoop(state, false); }
void BM_EffectMgrStep(benchmark::State& state) { EffectMgrStep(state, false); }
void BM_PlainTimingLoopChurn(benchmark::State& state) { PlainTimingLoop(state, true); }
void BM_EffectMgrStepChurn(benchmark::State& state) { EffectMgrStep(state, true); }
BENCHMARK(BM_PlainTimingLoop)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EffectMgrStep)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainTimingLoopChurn)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EffectMgrStepChurn)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatios(
      argc, argv,
      {{"BM_EffectMgrStep", "BM_PlainTimingLoop", "EffectMgr step / plain timing loop, steady"},
       {"BM_EffectMgrStepChurn", "BM_PlainTimingLoopChurn", "EffectMgr step / plain timing loop, churn"}});
}
