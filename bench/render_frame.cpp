// What a drawn frame costs with Mesa's software renderer, off-screen at the
// game's 1334 x 750: 300 lit primitives in fog under a HUD of Chinese and
// Latin text. Absolute figures (this is pixels, there is no library to
// compare against); the baseline in the same run is an empty frame (clear,
// resolve, finish), and the same scene on the null backend shows what the
// scene costs the engine when nothing draws.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/offscreen_frame.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"

namespace {

using benchsupport::MeanFrameMs;
using benchsupport::OpenOffscreen;

constexpr int kPrimitives = 300;

void AddCamera(eng::Engine& engine) { benchsupport::AddCamera(engine, {0, 8, -18}, {0, 0, 6}); }

void AddScene(eng::Engine& engine) {
  eng::RenderSettings& s = engine.Module<eng::RenderModule>().settings();
  s.fog = true;
  s.fogStartDistance = 10;
  s.fogEndDistance = 60;
  s.ambientLight = {0.25f, 0.25f, 0.3f, 1};
  auto light = [&](eng::LightType type, eng::Vector3 at, eng::Vector3 euler, eng::Color c) {
    benchsupport::AddLight(engine, type, at, euler, c, 12);
  };
  light(eng::LightType::Directional, {}, {50, -30, 0}, {1, 0.95f, 0.85f, 1});
  light(eng::LightType::Point, {-6, 2, 4}, {}, {1, 0.4f, 0.2f, 1});
  light(eng::LightType::Point, {6, 2, 10}, {}, {0.3f, 0.8f, 1, 1});
  eng::Object& floor = engine.CreateObject("Floor");
  floor.transform().SetLocalScale({6, 1, 6});
  floor.AddComponent<eng::MeshRenderer>().primitive = eng::PrimitiveType::Plane;
  const eng::PrimitiveType kinds[] = {eng::PrimitiveType::Cube, eng::PrimitiveType::Sphere, eng::PrimitiveType::Capsule};
  for (int i = 0; i < kPrimitives; ++i) {
    eng::Object& o = engine.CreateObject("Prop");
    o.transform().SetPosition({static_cast<float>(i % 20) * 1.6f - 15, 0.6f, static_cast<float>(i / 20) * 1.8f - 2});
    o.transform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    auto& mesh = o.AddComponent<eng::MeshRenderer>();
    mesh.primitive = kinds[i % 3];
    mesh.material().color = {0.3f + 0.002f * static_cast<float>(i), 0.6f, 0.4f, 1};
    if (i % 10 == 0) {
      mesh.material().SetShader("Custom/DDRimLightSurfSingle");
      mesh.material().rimColor = {1, 0.2f, 0.1f, 1};
    }
  }
}

void AddHud(eng::Engine& engine) { benchsupport::AddHud(engine); }

void BM_EmptyFrameOffscreen(benchmark::State& state) {
  eng::Engine engine;
  if (!OpenOffscreen(engine, static_cast<int>(state.range(0)))) {
    state.SkipWithError("no off-screen OpenGL here");
    return;
  }
  AddCamera(engine);
  engine.RunFrames(5, 1.0f / 60);
  for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrameOffscreen)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Frame300PrimitivesAndHudOffscreen(benchmark::State& state) {
  const int quality = static_cast<int>(state.range(0));
  double emptyMs = 0;
  {
    eng::Engine empty;
    if (!OpenOffscreen(empty, quality)) {
      state.SkipWithError("no off-screen OpenGL here");
      return;
    }
    AddCamera(empty);
    empty.RunFrames(5, 1.0f / 60);
    emptyMs = MeanFrameMs(empty, 30);
  }
  eng::Engine engine;
  OpenOffscreen(engine, quality);
  AddCamera(engine);
  AddScene(engine);
  AddHud(engine);
  engine.RunFrames(5, 1.0f / 60);  // glyphs rasterised, meshes uploaded
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.RunFrame(1.0f / 60);
  const double frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  const eng::RenderStats& stats = engine.Module<eng::RenderModule>().stats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["meshesDrawn"] = stats.meshesDrawn;
  state.counters["glyphs"] = stats.glyphsDrawn;
  state.counters["emptyFrameMs"] = emptyMs;
  state.counters["xEmptyFrame"] = frameMs / emptyMs;
}
BENCHMARK(BM_Frame300PrimitivesAndHudOffscreen)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene with nothing attached: the render phase returns at once.
void BM_Frame300PrimitivesAndHudNullBackend(benchmark::State& state) {
  eng::Engine engine;
  AddCamera(engine);
  AddScene(engine);
  AddHud(engine);
  engine.RunFrames(5, 1.0f / 60);
  for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_Frame300PrimitivesAndHudNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
