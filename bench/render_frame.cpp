// What a drawn frame costs with Mesa's software renderer, off-screen at the
// game's 1334 x 750: 300 lit primitives in fog under a HUD of Chinese and
// Latin text. Absolute figures (this is pixels, there is no library to
// compare against); the baseline in the same run is an empty frame (clear,
// resolve, finish), and the same scene on the null backend shows what the
// scene costs the engine when nothing draws.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr int kPrimitives = 300;

bool OpenOffscreen(eng::Engine& engine, int quality) {
  // No display wanted, whatever the machine has.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine.device().SetQualityLevel(quality);
  return engine.Module<eng::RenderModule>().Open({eng::RenderOutput::Offscreen, 1334, 750, "bench"});
}

void AddCamera(eng::Engine& engine) {
  eng::Object& o = engine.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition({0, 8, -18});
  o.transform().LookAt({0, 0, 6});
  auto& camera = o.AddComponent<eng::Camera>();
  camera.clearFlags = eng::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.45f, 0.55f, 0.7f, 1};
}

void AddScene(eng::Engine& engine) {
  eng::RenderSettings& s = engine.Module<eng::RenderModule>().settings();
  s.fog = true;
  s.fogStartDistance = 10;
  s.fogEndDistance = 60;
  s.ambientLight = {0.25f, 0.25f, 0.3f, 1};
  auto light = [&](eng::LightType type, eng::Vector3 at, eng::Vector3 euler, eng::Color c) {
    eng::Object& o = engine.CreateObject("Light");
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    auto& l = o.AddComponent<eng::Light>();
    l.type = type;
    l.color = c;
    l.range = 12;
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

void AddHud(eng::Engine& engine) {
  eng::Object& hud = engine.CreateObject("Hud");
  hud.AddComponent<eng::Canvas>();
  hud.AddComponent<eng::CanvasScaler>();
  auto widget = [&](const std::string& name, eng::Vector2 anchor, eng::Vector2 at, eng::Vector2 size) -> eng::Object& {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&hud.transform(), false);
    auto& rt = eng::EnsureRectTransform(o);
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return o;
  };
  const char* lines[] = {"生命 HP 100/100", "第3波 Wave 3", "金币 Gold 12345", "弹药 Ammo 30/120", "击杀 Kills 57",
                         "时间 06:42", "<color=#ff4040>警告</color> Warning", "任务：守住基地", "等级 Lv 12",
                         "经验 EXP 3400/5000"};
  int i = 0;
  for (const char* text : lines) {
    const bool left = i % 2 == 0;
    eng::Object& panel = widget("Panel", {left ? 0.0f : 1.0f, 1}, {left ? 20.0f : -20.0f, -20.0f - 60.0f * static_cast<float>(i / 2)},
                                {300, 50});
    panel.AddComponent<eng::Image>().color = {0, 0, 0, 0.5f};
    auto& t = widget("Text", {left ? 0.0f : 1.0f, 1}, {left ? 30.0f : -30.0f, -25.0f - 60.0f * static_cast<float>(i / 2)},
                     {280, 40})
                  .AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = 26;
    ++i;
  }
  widget("CrossHair", {0.5f, 0.5f}, {0, 0}, {40, 40}).AddComponent<eng::Image>().color = {1, 1, 1, 0.8f};
}

// Mean wall time of a drawn frame, for the ratio against the baseline.
double MeanFrameMs(eng::Engine& engine, int frames) {
  auto start = std::chrono::steady_clock::now();
  engine.RunFrames(frames, 1.0f / 60);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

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
