// A per-frame tick of KvProcessor against the plain loop over std::function it
// replaces, with 100 entries bound to an object's method. The gap is the cost
// of re-reading the length, checking each target and keeping the running
// entry alive while it may change the list.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "foundation/kv_processor.h"

namespace {

constexpr int kEntries = 100;

struct Counter {
  void Tick(float step) { total += step; }
  float total = 0;
};

void BM_PlainFunctionLoop(benchmark::State& state) {
  Counter counter;
  std::vector<std::function<void(float)>> list;
  for (int i = 0; i < kEntries; ++i) list.emplace_back([&counter](float step) { counter.Tick(step); });
  for (auto _ : state) {
    for (const auto& entry : list) entry(0.016f);
    benchmark::DoNotOptimize(counter.total);
  }
}
BENCHMARK(BM_PlainFunctionLoop)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_KvProcessorTickFrame(benchmark::State& state) {
  Counter counter;
  KvProcessor processor;
  for (int i = 0; i < kEntries; ++i) processor.RegisterUpdate(KvProcessor::Callback::Bind(&counter, &Counter::Tick));
  for (auto _ : state) {
    processor.TickFrame(0.016f);
    benchmark::DoNotOptimize(counter.total);
  }
}
BENCHMARK(BM_KvProcessorTickFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "BM_KvProcessorTickFrame", "BM_PlainFunctionLoop",
                                    "KvProcessor tick / plain std::function loop");
}
