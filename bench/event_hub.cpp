// A hub send to three listeners against calling three std::functions that do
// the same work, in the same run. Also counts heap allocations per send: a send
// must make none (the values go into the records made at registration). A
// send by literal name is held against the typed send, and adding then
// removing 400, 4,000 or 16,000 listeners (in shuffled order) is held per
// listener against 400: the hub's work per listener is the same at every
// size, but at 16,000 the records outgrow the caches and the allocator's free
// lists grow long, and the time per listener rises with them.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/base/delegate.h"
#include "foundation/event_id.h"
#include "foundation/kv_event_center.h"

namespace {

std::atomic<long> allocations{0};

// Google Benchmark calls each function several times: a fresh hub for each call
// keeps earlier calls' listeners out of the measurement.
struct BenchHub : KvEventCenter {};

constexpr kv::EventId<"BenchHub_0i", int> kBenchEvent{};
constexpr kv::EventId<"BenchHub_0s", std::string> kBenchTextEvent{};

void StdFunctions(benchmark::State& state) {
  long sink = 0;
  std::vector<std::function<void(int)>> listeners;
  for (int k = 1; k <= 3; ++k) listeners.emplace_back([&sink, k](int v) { sink += v * k; });
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const auto& listener : listeners) listener(value);
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(StdFunctions)->Repetitions(5)->ReportAggregatesOnly(true);

void HubSend(benchmark::State& state) {
  long sink = 0;
  BenchHub hub;
  for (int k = 1; k <= 3; ++k) hub.AddListener(kBenchEvent, [&sink, k](int v) { sink += v * k; });
  int value = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    ++value;
    hub.SendEvent(kBenchEvent, value);
    benchmark::DoNotOptimize(sink);
  }
  state.counters["allocs_per_send"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(HubSend)->Repetitions(5)->ReportAggregatesOnly(true);

// The same send by literal name: hashed and compared on every send.
void HubSendByName(benchmark::State& state) {
  long sink = 0;
  BenchHub hub;
  for (int k = 1; k <= 3; ++k) hub.AddListener(kBenchEvent, [&sink, k](int v) { sink += v * k; });
  int value = 0;
  for (auto _ : state) {
    ++value;
    hub.SendEvent<int>("BenchHub_0i", value);
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(HubSendByName)->Repetitions(5)->ReportAggregatesOnly(true);

// Text payloads, short (inside the small-string buffer) and long. Stored by
// assignment, the text reuses the record's buffer; the listeners take their
// value by copy, so only a long text allocates, once per listener.
void HubSendText(benchmark::State& state) {
  std::size_t sink = 0;
  BenchHub hub;
  for (int k = 1; k <= 3; ++k) {
    hub.AddListener(kBenchTextEvent, [&sink](const std::string& s) { sink += s.size(); });
  }
  const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
  hub.SendEvent(kBenchTextEvent, text);  // the records' buffers grow once
  const long before = allocations.load();
  for (auto _ : state) {
    hub.SendEvent(kBenchTextEvent, text);
    benchmark::DoNotOptimize(sink);
  }
  state.counters["allocs_per_send"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(HubSendText)->Arg(12)->Arg(60);

// A manager with a handler, as game code registers them.
struct Watcher {
  long seen = 0;
  void OnValue(int v) { seen += v; }
};

void AddAndRemoveListeners(benchmark::State& state, int count) {
  std::vector<Watcher> watchers(static_cast<std::size_t>(count));
  std::vector<std::size_t> order(watchers.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937(7u));
  BenchHub hub;
  for (auto _ : state) {
    for (Watcher& w : watchers) hub.AddListener(kBenchEvent, &w, &Watcher::OnValue);
    for (std::size_t i : order) hub.RemoveListener(kBenchEvent, &watchers[i], &Watcher::OnValue);
  }
}

constexpr int kListenerCounts[] = {400, 4000, 16000};

std::string AddAndRemoveName(int count) { return "AddAndRemoveListeners_" + std::to_string(count); }


}  // namespace

// Counts every allocation. new and delete stay out of line: once inlined into a
// caller, g++ 12 takes the malloc/free pair for a new/delete mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  std::vector<benchsupport::Ratio> ratios{{"HubSend", "StdFunctions", "hub send / three std::function calls"},
                                          {"HubSendByName", "HubSend", "send by literal name / typed send"}};
  for (int count : kListenerCounts) {
    benchmark::RegisterBenchmark(AddAndRemoveName(count).c_str(),
                                 [count](benchmark::State& s) { AddAndRemoveListeners(s, count); })
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    if (count != kListenerCounts[0]) {
      ratios.push_back({AddAndRemoveName(count), AddAndRemoveName(kListenerCounts[0]),
                        "per listener, " + std::to_string(count) + " listeners / " +
                            std::to_string(kListenerCounts[0]),
                        static_cast<double>(count) / kListenerCounts[0]});
    }
  }
  return benchsupport::RunWithRatios(argc, argv, std::move(ratios));
}
