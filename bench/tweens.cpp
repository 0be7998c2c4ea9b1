// The tween phase with 500 running tweens against a plain loop doing the same
// writes: 500 transforms moved along a line, and 500 floats set through a
// setter. The tweens loop forever, so every iteration advances all 500.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 500;
// One step of a 60 Hz frame, so a 2 s leg of a move takes about 120 advances and a 1.5 s float run
// about 90.
constexpr float kFrame = 1.0f / 60;

void BM_TweenPhaseOf500Moves(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    eng::Object& o = engine.CreateObject("o");
    eng::tween::Move(o.transform(), eng::Vector3{static_cast<float>(i), 1, 2}, 2.0f)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutQuad);
  }
  eng::TweenModule& tweens = engine.Module<eng::TweenModule>();
  // One advance runs before the timed loop, so any work a tween does just once, on its first step,
  // stays out of the figure.
  tweens.OnAdvance(kFrame, kFrame);
  for (auto _ : state) tweens.OnAdvance(kFrame, kFrame);
  // Counts tween updates rather than frames: items per second is 500 times the iterations per
  // second.
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPhaseOf500Moves);

// The same moves written by hand: the work the tween phase cannot avoid.
void BM_PlainLoopOf500Moves(benchmark::State& state) {
  eng::Engine engine;
  struct Move {
    eng::Transform* transform;
    eng::Vector3 start, end;
    // Grows for the whole run without wrapping, hence double: floats near 524288 s are 1/16 s
    // apart, and adding 1/60 would no longer change one.
    double elapsed;
  };
  std::vector<Move> moves;
  for (int i = 0; i < kTweens; ++i) {
    eng::Object& o = engine.CreateObject("o");
    // The vector borrows the transforms; the engine is declared first and so is destroyed after
    // it.
    moves.push_back({&o.transform(), eng::Vector3{0, 0, 0}, eng::Vector3{static_cast<float>(i), 1, 2}, 0});
  }
  for (auto _ : state) {
    for (Move& m : moves) {
      m.elapsed += kFrame;
      // At 2.5 s elapsed, loop is 1 and t = (2.5 - 2) / 2 = 0.25; an odd loop runs backwards, so t
      // becomes 0.75.
      const double loop = std::floor(m.elapsed / 2.0);
      float t = static_cast<float>((m.elapsed - loop * 2.0) / 2.0);
      if (static_cast<long>(loop) % 2 == 1) t = 1 - t;
      m.transform->SetPosition(eng::LerpUnclamped(m.start, m.end, eng::Evaluate(eng::Ease::InOutQuad, t)));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoopOf500Moves);

void BM_TweenPhaseOf500FloatSetters(benchmark::State& state) {
  eng::Engine engine;
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    // The getter and setter keep this address, so `values` has its full size from the start and
    // must not grow while they are in use.
    float* v = &values[static_cast<std::size_t>(i)];
    eng::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.5f).SetLoops(-1);
  }
  eng::TweenModule& tweens = engine.Module<eng::TweenModule>();
  tweens.OnAdvance(kFrame, kFrame);
  for (auto _ : state) {
    tweens.OnAdvance(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPhaseOf500FloatSetters);

void BM_PlainLoopOf500FloatSetters(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  std::vector<std::function<void(float)>> setters;
  std::vector<double> elapsed(kTweens, 0.0);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    // Held as std::function, so the plain loop also pays an indirect call for each write.
    setters.emplace_back([v](float x) { *v = x; });
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < setters.size(); ++i) {
      elapsed[i] += kFrame;
      // fmod starts each run again at 0 instead of turning back: 2.0 s elapsed leaves 0.5, and t =
      // 0.5 / 1.5, about 0.33.
      const float t = static_cast<float>(std::fmod(elapsed[i], 1.5) / 1.5);
      setters[i](eng::LerpUnclamped(0.0f, 1.0f, eng::Evaluate(eng::kDefaultEase, t)));
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoopOf500FloatSetters);

// A whole headless frame with the 500 moves, for the absolute cost in context.
void BM_EngineFrameWith500Moves(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    eng::Object& o = engine.CreateObject("o");
    eng::tween::Move(o.transform(), eng::Vector3{static_cast<float>(i), 1, 2}, 2.0f).SetLoops(-1, eng::LoopType::Yoyo);
  }
  engine.RunFrame(kFrame);
  for (auto _ : state) engine.RunFrame(kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_EngineFrameWith500Moves);

}  // namespace

BENCHMARK_MAIN();
