// The battle HUD's share of a fight frame: the whole level root made from
// "Textures/UI/Prefabs/UILevel_IphoneX" (the build's assets) and set up for
// the survival level "1001" in a small scene (a stand-in role with two
// weapons, ten enemies in front of it, a camera; no map), in full play:
// the drink, drug and weapon-switch cool-downs running (each pressed again
// as soon as it opens), the three bars and the crosshair tweening, 8
// floating message lines, 10 critical-hit markers on the enemies, the kill
// score's pulse, the small map following the walking role, and three
// fingers down (the move stick, the look area, the fire button), dragging.
// A frame is the engine's whole step (component updates, tweens, input,
// layout) and the canvases' draw lists; nothing is drawn.
//
// HudFrame times that frame; PlainFrame times the same scene with, in place
// of the HUD, plain widgets on one canvas and a hand-written loop making
// the writes the HUD makes (the same texts, fill amounts, positions and
// colours). The ratio is what the HUD's components, tweens and template
// cost over the bare writes. HudInstantiate times making the template and
// its set-up for the level, and destroying it again.
//
// Counters: "frame_max_ms", the worst timed frame; "log_lines", the lines
// logged while timed (the label shows the first).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "actors/weapon_mgr.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "bench/support/enemy_field.h"
#include "bench/support/ratio_reporter.h"
#include "effects/hp_manager.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/singleton_reset.h"
#include "hud/change_weapon_ui.h"
#include "hud/drink_ui.h"
#include "hud/drug_and_food_ui.h"
#include "hud/messag_info_params.h"
#include "hud/ui_level.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = benchsupport::kStep;
constexpr const char* kTemplate = "Textures/UI/Prefabs/UILevel_IphoneX";
constexpr const char* kLevel = "1001";
constexpr int kMessages = 8;
constexpr int kEnemies = 10;
constexpr int kMessageFrames = 100;  // a message lives 1.9 s and is sent again every 2 s
constexpr float kMessageSeconds = 1.9f;
constexpr int kCritFrames = 50;  // a marker's second
constexpr int kKillFrames = 30;  // a kill every 0.6 s pulses the score
constexpr int kWarmFrames = 60;
constexpr int kFrames = 3000;  // 60 s: every cool-down and message runs its course many times

// The fingers and where they go down (screen pixels, y up).
constexpr int kStickFinger = 1, kLookFinger = 2, kFireFinger = 3;
const eng::Vector2 kStickAt{200, 200}, kLookAt{820, 420}, kFireAt{1174, 170};

// What both sides write on a frame, so that they make the same writes.
struct FrameValues {
  float hp, vit, hunger, spread;
  eng::Vector2 stick, look;
  eng::Vector3 rolePos;
};

FrameValues ValuesAt(int frame) {
  const float t = static_cast<float>(frame) * kStep;
  FrameValues v;
  v.hp = 0.6f + 0.3f * std::sin(t * 1.3f);
  v.vit = 0.5f + 0.4f * std::sin(t * 0.7f);
  v.hunger = 0.8f - 0.1f * std::sin(t * 0.2f);
  v.spread = 10 + 8 * std::sin(t * 3.0f);
  v.stick = kStickAt + eng::Vector2{40 * std::cos(t), 40 * std::sin(t)};
  v.look = kLookAt + eng::Vector2{60 * std::sin(t * 0.5f), 20 * std::sin(t)};
  v.rolePos = {5 * std::cos(t * 0.2f), 0, 5 * std::sin(t * 0.2f)};
  return v;
}

// The scene both sides share: an engine on the build's assets, the managers
// and tables, the camera, the stand-in role (two weapons, plenty of
// consumables, it cannot die) and ten enemies 8 m in front of it.
struct SmallScene {
  SmallScene() : engine(benchsupport::BuiltAssetsConfig()) {
    kv::ResetAllSingletons();
    eng::Log::SetStderrEnabled(false);
    logListener_ = eng::Log::AddCallback([this](eng::LogLevel, std::string_view line) {
      if (logLines++ == 0) firstLogLine = line;
    });
    engine.device().SetScreenSize(1334, 750);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    input = &engine.Module<eng::InputModule>().UseTestSource();
    benchsupport::InitSurvivalFight(kLevel);
    DataCenter& data = DataCenter::Instance();
    data.m_UserArgs.language = "English";
    ready = data.DataInited;

    eng::Object& eye = engine.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 1.6f, -2});
    eye.AddComponent<eng::Camera>();

    role = &engine.CreateObject("C10001").AddComponent<RoleBase>();
    first = &Weapon("WUZI", 0.1f);
    second = &Weapon("DBS", 0.9f);
    role->currectWeapon = eng::Ref<WeaponBase>(first);
    role->SetDrinkNum(1000000);
    role->SetDrugNum(1000000);
    role->SetFoodNum(1000000);
    role->StartInvincible();
    // The first-person gun's view hears the shots in the game; it is not
    // part of the HUD, and an event no one hears is an error logged each time.
    KvEventCenter::Instance().AddListener(ev::FpsShot, [] {});
    KvEventCenter::Instance().AddListener(ev::FpsReload, [] {});
    for (int i = 0; i < kEnemies; ++i) {
      eng::Object& e = engine.CreateObject("Enemy" + std::to_string(i));
      e.transform().SetPosition({static_cast<float>(i - kEnemies / 2), 0, 8});
      e.AddComponent<EnemyBase>().currectHp = 100;
      enemies.push_back(&e);
    }
  }
  ~SmallScene() { eng::Log::RemoveCallback(logListener_); }
  SmallScene(const SmallScene&) = delete;
  SmallScene& operator=(const SmallScene&) = delete;

  WeaponBase& Weapon(const std::string& name, float interval) {
    WeaponBase& w = engine.CreateObject(name).AddComponent<WeaponBase>();
    w.transform().SetParent(&role->transform(), false);
    w.staticInfo.name = name;
    w.staticInfo.speed = interval;
    w.staticInfo.effectType = 1;  // no shot effect to spawn
    w.CurClip = w.MaxClip = 1000000;
    w.CurAmmo = w.MaxAmmo = 1000000;
    return w;
  }

  void PressFingers() {
    input->Press(kStickFinger, kStickAt);
    input->Press(kLookFinger, kLookAt);
    input->Press(kFireFinger, kFireAt);
  }

  // One frame: the engine's step and the canvases' draw lists.
  void Frame() {
    engine.RunFrame(kStep);
    benchmark::DoNotOptimize(engine.Module<eng::UiSystem>().BuildDrawLists());
  }

  eng::Engine engine;
  eng::TestInputSource* input = nullptr;
  RoleBase* role = nullptr;
  WeaponBase* first = nullptr;
  WeaponBase* second = nullptr;
  std::vector<eng::Object*> enemies;
  bool ready = false;
  int logLines = 0;
  std::string firstLogLine;

 private:
  int logListener_ = 0;
};

// The level root on the small scene, set up for the level as the fight
// stage does, handed over to play.
struct HudFight : SmallScene {
  HudFight() {
    for (eng::Object* top : engine.RootObjects()) scene_.insert(top);
    const auto view = eng::LoadTemplate(kTemplate);
    root = view ? eng::Instantiate(*view).GetComponent<UILevel>() : nullptr;
    if (!ready || !root) {
      ready = false;
      return;
    }
    root->TheMainPlayer = eng::Ref<RoleBase>(role);
    root->InitLevel(kLevel);
    KvEventCenter::Instance().SendEvent(ev::InitWeaponUI_0o_1o, eng::Ref<WeaponBase>(first),
                                        eng::Ref<WeaponBase>(second));
    engine.RunFrames(kWarmFrames, kStep);  // the crosshair shows 0.5 s in
    // The set-up put the level's world in too (spawners and their first
    // enemies and pick-ups, the vending machines, the lights): they are no
    // part of the HUD and go; the map cameras the small map moves stay.
    for (eng::Object* top : engine.RootObjects()) {
      const bool map = top->name().find("MapCamera") != std::string::npos;
      if (!map && !scene_.count(top) && top != &root->object()) top->SetActive(false);
    }
    engine.RunFrames(kWarmFrames, kStep);
    ready = root->drinkUI && root->drugUI1 && root->changeWeapon;
  }

  // The names of the widgets under the fingers, as pressed.
  bool FingersOnTheirWidgets() {
    eng::UiSystem& ui = engine.Module<eng::UiSystem>();
    ui.Layout();
    const auto under = [&ui](const eng::Vector2& at, const std::string& widget) {
      for (const eng::Object* o = ui.Raycast(at); o;) {
        if (o->name() == widget) return true;
        const eng::Transform* up = o->transform().parent();
        o = up ? &up->object() : nullptr;
      }
      return false;
    };
    return under(kStickAt, "MoveJoystick") && under(kLookAt, "ScreenDragArea") && under(kFireAt, "ShotButton");
  }

  void Step(int frame) {
    const FrameValues v = ValuesAt(frame);
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.SendEvent(ev::UpdateHp_0f, v.hp);
    hub.SendEvent(ev::UpdateVit_0f, v.vit);
    hub.SendEvent(ev::UpdateHunger_0f, v.hunger);
    hub.SendEvent(ev::EnlargeCorssHairBody_0i_1b, static_cast<int>(v.spread), false);
    root->drinkUI->Tap();  // each a no-op while its cool-down runs
    root->drugUI1->Tap();
    root->changeWeapon->ChangeWeapon();
    if (frame % kMessageFrames == 0) {
      for (int i = 0; i < kMessages; ++i) {
        hub.SendEvent(ev::ShowMessage_0o,
                      std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(), "GetFood", std::to_string(i),
                                                         kMessageSeconds, eng::Color{1, 0.8f, 0.2f, 1}, 0));
      }
    }
    if (frame % kCritFrames == 0) {
      for (eng::Object* e : enemies) {
        hub.SendEvent(ev::ShowCrit_0p_1v_2f, eng::Ref<eng::Transform>(&e->transform()), eng::Vector3{0, 2, 0},
                      1.5f);
      }
    }
    if (frame % kKillFrames == 0) hub.SendEvent(ev::AddKillNumber_0i, 1 + frame / kKillFrames % 9);
    role->transform().SetPosition(v.rolePos);
    input->Move(kStickFinger, v.stick);
    input->Move(kLookFinger, v.look);
    Frame();
  }

  UILevel* root = nullptr;

 private:
  std::set<eng::Object*> scene_;  // the small scene's own objects
};

// The same writes by hand on plain widgets of one canvas: three bars, three
// cool-down fills, four crosshair arms, 8 message lines rising and fading,
// 10 markers, the score, the map's picture and the stick's knob.
struct PlainFight : SmallScene {
  PlainFight() {
    eng::Object& c = engine.CreateObject("Canvas");
    c.AddComponent<eng::RectTransform>();
    c.AddComponent<eng::Canvas>();
    c.AddComponent<eng::CanvasScaler>();
    canvas = &c;
    for (eng::Image*& bar : bars) bar = &ImageAt({300, 700}, {300, 20});
    for (eng::Image*& fill : coolDowns) fill = &ImageAt({600, 90}, {100, 100});
    for (eng::Image*& arm : arms) arm = &ImageAt({667, 375}, {6, 24});
    for (eng::Text*& line : lines) line = &TextAt({667, 300}, {400, 40});
    for (eng::Text*& marker : markers) marker = &TextAt({667, 400}, {120, 40});
    score = &TextAt({667, 690}, {200, 40});
    map = &ImageAt({1211, 655}, {150, 150});
    knob = &ImageAt(kStickAt, {80, 80});
    engine.RunFrames(kWarmFrames, kStep);
  }

  eng::RectTransform& Widget(const eng::Vector2& at, const eng::Vector2& size) {
    eng::Object& o = engine.CreateObject("widget");
    o.transform().SetParent(&canvas->transform(), false);
    eng::RectTransform& rt = eng::EnsureRectTransform(o);
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
  }
  eng::Image& ImageAt(const eng::Vector2& at, const eng::Vector2& size) {
    eng::Image& image = Widget(at, size).object().AddComponent<eng::Image>();
    image.type = eng::ImageType::Filled;
    return image;
  }
  eng::Text& TextAt(const eng::Vector2& at, const eng::Vector2& size) {
    eng::Text& text = Widget(at, size).object().AddComponent<eng::Text>();
    text.fontSize = 26;
    return text;
  }

  void Step(int frame) {
    const FrameValues v = ValuesAt(frame);
    const float t = static_cast<float>(frame) * kStep;
    bars[0]->SetFillAmount(v.hp);
    bars[1]->SetFillAmount(v.vit);
    bars[2]->SetFillAmount(v.hunger);
    coolDowns[0]->SetFillAmount(1 - std::fmod(t, 5.0f) / 5);
    coolDowns[1]->SetFillAmount(1 - std::fmod(t, 5.0f) / 5);
    coolDowns[2]->SetFillAmount(1 - std::fmod(t, 6.0f) / 6);
    const eng::Vector2 out[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    for (std::size_t i = 0; i < arms.size(); ++i) {
      arms[i]->rectTransform().anchoredPosition = eng::Vector2{667, 375} + out[i] * (10 + v.spread);
    }
    const float messageAge = static_cast<float>(frame % kMessageFrames) * kStep / kMessageSeconds;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (frame % kMessageFrames == 0) lines[i]->SetText("Food +" + std::to_string(i));
      lines[i]->rectTransform().anchoredPosition = {667, 300 + 250 * messageAge * messageAge};
      lines[i]->color = {1, 0.8f, 0.2f, 1 - std::min(messageAge, 1.0f)};
    }
    for (std::size_t i = 0; i < markers.size(); ++i) {
      if (frame % kCritFrames == 0) markers[i]->SetText("CRIT");
      markers[i]->rectTransform().anchoredPosition = {500 + 30 * static_cast<float>(i) - 40 * v.rolePos.x, 400};
    }
    if (frame % kKillFrames == 0) {
      kills += 1 + frame / kKillFrames % 9;
      score->SetText(std::to_string(kills));
    }
    const float pulse = 1 + 0.2f * std::max(0.0f, 1 - static_cast<float>(frame % kKillFrames) / 10);
    score->transform().SetLocalScale({pulse, pulse, 1});
    map->rectTransform().anchoredPosition = eng::Vector2{1211, 655} - eng::Vector2{v.rolePos.x, v.rolePos.z};
    knob->rectTransform().anchoredPosition = v.stick;
    role->transform().SetPosition(v.rolePos);
    input->Move(kStickFinger, v.stick);
    input->Move(kLookFinger, v.look);
    Frame();
  }

  eng::Object* canvas = nullptr;
  std::array<eng::Image*, 3> bars{};
  std::array<eng::Image*, 3> coolDowns{};
  std::array<eng::Image*, 4> arms{};
  std::array<eng::Text*, kMessages> lines{};
  std::array<eng::Text*, kEnemies> markers{};
  eng::Text* score = nullptr;
  eng::Image* map = nullptr;
  eng::Image* knob = nullptr;
  long long kills = 0;
};

template <class Fight>
void TimeFrames(benchmark::State& state, Fight& fight) {
  fight.PressFingers();
  fight.Frame();
  fight.logLines = 0;
  fight.firstLogLine.clear();
  double worst = 0;
  int frame = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    fight.Step(frame++);
    worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["frame_max_ms"] = benchmark::Counter(1e3 * worst);
  state.counters["log_lines"] = benchmark::Counter(fight.logLines);
  if (fight.logLines > 0) state.SetLabel("logged while timed: " + fight.firstLogLine);
}

void HudFrame(benchmark::State& state) {
  HudFight fight;
  if (!fight.ready) return state.SkipWithError("the level root or its controls did not set up");
  if (!fight.FingersOnTheirWidgets()) return state.SkipWithError("a finger would miss its widget");
  TimeFrames(state, fight);
}

void PlainFrame(benchmark::State& state) {
  PlainFight fight;
  if (!fight.ready) return state.SkipWithError("the tables did not load");
  TimeFrames(state, fight);
}

void HudInstantiate(benchmark::State& state) {
  SmallScene scene;
  const auto view = eng::LoadTemplate(kTemplate);
  if (!scene.ready || !view) return state.SkipWithError("no tables or no level root template");
  for (auto _ : state) {
    UILevel* root = eng::Instantiate(*view).GetComponent<UILevel>();
    if (!root) return state.SkipWithError("the template holds no level root");
    root->TheMainPlayer = eng::Ref<RoleBase>(scene.role);
    root->InitLevel(kLevel);
    scene.engine.RunFrame(kStep);  // the set-up's first frame: Start, the hand-over
    state.PauseTiming();
    scene.engine.Destroy(root->object());
    scene.engine.RunFrame(kStep);
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* name : {"HudFrame", "PlainFrame"}) {
    benchmark::RegisterBenchmark(name, std::string(name) == "HudFrame" ? HudFrame : PlainFrame)
        ->Iterations(kFrames)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("HudInstantiate", HudInstantiate)->Unit(benchmark::kMillisecond)->Iterations(20);
  std::vector<benchsupport::Ratio> ratios;
  for (bool cpu : {false, true}) {
    benchsupport::Ratio ratio{"HudFrame", "PlainFrame", "a fight frame of the level root's HUD / plain widget writes"};
    ratio.difference = true;
    ratio.cpu = cpu;
    ratios.push_back(ratio);
  }
  return benchsupport::RunWithRatios(argc, argv, std::move(ratios));
}
