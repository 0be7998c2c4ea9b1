// The engine's per-step dispatch against a plain loop of virtual calls doing
// the same work: 1,000 objects, one component each with a per-step call.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"

namespace {

constexpr int kObjects = 1000;

struct Work {
  float value = 0;
  void Step(float dt) { value += dt * 0.5f; }
};

// Two kinds of each, so that the baseline's calls stay truly virtual.
template <int Kind>
class Stepper : public eng::Component {
 public:
  Work work;
  void FixedUpdate() override { work.Step(eng::Time::deltaTime() * Kind); }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Step(float dt) = 0;
};
template <int Kind>
struct PlainStepper : PlainBase {
  Work work;
  void Step(float dt) override { work.Step(dt * Kind); }
};

void BM_EngineStepOf1000Objects(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < kObjects; ++i) {
    eng::Object& o = engine.CreateObject("o");
    if (i % 2) {
      o.AddComponent<Stepper<1>>();
    } else {
      o.AddComponent<Stepper<2>>();
    }
  }
  engine.RunFrame(0.02f);
  for (auto _ : state) engine.RunFrame(0.02f);  // exactly one step per frame
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineStepOf1000Objects);

void BM_PlainLoopOf1000VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kObjects; ++i) {
    if (i % 2) {
      objects.push_back(std::make_unique<PlainStepper<1>>());
    } else {
      objects.push_back(std::make_unique<PlainStepper<2>>());
    }
  }
  for (auto _ : state) {
    for (auto& o : objects) o->Step(0.02f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainLoopOf1000VirtualCalls);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "BM_EngineStepOf1000Objects", "BM_PlainLoopOf1000VirtualCalls",
                                    "engine step of 1,000 objects / 1,000 plain virtual calls");
}
