// What the render benchmarks share: an off-screen backend at the game's
// 1334 x 750 on Mesa's software renderer, a camera, the HUD of ten labels
// over half-transparent panels, and the mean wall time of drawn frames.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace benchsupport {

// The level a new player draws at: the first start stores graphics preset 1,
// which the game's presets (0, 1, 2 on levels 2, 3, 4) turn into level 3.
constexpr int kDefaultQualityLevel = 3;

inline bool OpenOffscreen(eng::Engine& engine, int quality) {
  // No display wanted, whatever the machine has.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine.device().SetQualityLevel(quality);
  return engine.Module<eng::RenderModule>().Open({eng::RenderOutput::Offscreen, 1334, 750, "bench"});
}

inline eng::Camera& AddCamera(eng::Engine& engine, eng::Vector3 at, eng::Vector3 target) {
  eng::Object& o = engine.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition(at);
  o.transform().LookAt(target);
  auto& camera = o.AddComponent<eng::Camera>();
  camera.clearFlags = eng::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.45f, 0.55f, 0.7f, 1};
  return camera;
}

inline void AddLight(eng::Engine& engine, eng::LightType type, eng::Vector3 at, eng::Vector3 euler, eng::Color color,
                     float range) {
  eng::Object& o = engine.CreateObject("Light");
  o.transform().SetPosition(at);
  o.transform().SetEulerAngles(euler);
  auto& light = o.AddComponent<eng::Light>();
  light.type = type;
  light.color = color;
  light.range = range;
}

// A widget of the canvas `hud`, anchored and pivoted at `anchor`.
inline eng::Object& AddWidget(eng::Engine& engine, eng::Object& hud, const std::string& name, eng::Vector2 anchor,
                              eng::Vector2 at, eng::Vector2 size) {
  eng::Object& o = engine.CreateObject(name);
  o.transform().SetParent(&hud.transform(), false);
  auto& rt = eng::EnsureRectTransform(o);
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.anchoredPosition = at;
  rt.sizeDelta = size;
  return o;
}

// Ten labels of Chinese and Latin text on dark panels down both sides, and a cross hair.
inline eng::Object& AddHud(eng::Engine& engine) {
  eng::Object& hud = engine.CreateObject("Hud");
  hud.AddComponent<eng::Canvas>();
  hud.AddComponent<eng::CanvasScaler>();
  const char* lines[] = {"生命 HP 100/100", "第3波 Wave 3", "金币 Gold 12345", "弹药 Ammo 30/120", "击杀 Kills 57",
                         "时间 06:42", "<color=#ff4040>警告</color> Warning", "任务：守住基地", "等级 Lv 12",
                         "经验 EXP 3400/5000"};
  int i = 0;
  for (const char* text : lines) {
    const bool left = i % 2 == 0;
    const float x = left ? 0.0f : 1.0f, row = 60.0f * static_cast<float>(i / 2);
    AddWidget(engine, hud, "Panel", {x, 1}, {left ? 20.0f : -20.0f, -20.0f - row}, {300, 50})
        .AddComponent<eng::Image>()
        .color = {0, 0, 0, 0.5f};
    auto& t = AddWidget(engine, hud, "Text", {x, 1}, {left ? 30.0f : -30.0f, -25.0f - row}, {280, 40})
                  .AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = 26;
    ++i;
  }
  AddWidget(engine, hud, "CrossHair", {0.5f, 0.5f}, {0, 0}, {40, 40}).AddComponent<eng::Image>().color = {1, 1, 1, 0.8f};
  return hud;
}

// Mean wall time of `frames` drawn frames.
inline double MeanFrameMs(eng::Engine& engine, int frames) {
  auto start = std::chrono::steady_clock::now();
  engine.RunFrames(frames, 1.0f / 60);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

}  // namespace benchsupport
