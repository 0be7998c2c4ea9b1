// The main city's costs, headless, on the build's assets. HubEntry times an
// entry of the hub: the view template "Textures/UI/Prefabs/UIMainCityX"
// made in the loaded scene "MainCity" and its Init (every panel's set-up,
// the showcases, the quality object), with the first frame after it; the
// view and what Init added to the scene are removed again untimed.
// HubFrame times an idle frame of the hub on its main panel (the scene, its
// walkers and the view with its tweens settled); SceneFrame the same scene
// without the view. Their ratio is what the view costs an idle frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "bench/support/ratio_reporter.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "foundation/singleton_reset.h"
#include "hud/quality.h"
#include "maincity/main_role_prefab.h"
#include "maincity/main_weapon_prefab.h"
#include "maincity/object_rotate.h"
#include "maincity/ui_main_city.h"

namespace {

constexpr float kStep = 0.02f;
constexpr const char* kTemplate = "Textures/UI/Prefabs/UIMainCityX";

// The scene "MainCity" loaded, the game's tables in, a later entry (the
// main panel), sounds on.
struct City {
  City() {
    kv::ResetAllSingletons();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{DUSKFRONT_BUILD_ASSETS_DIR, kStep});
    engine->device().SetScreenSize(1334, 750);
    RegisterAllComponents(engine->Module<eng::ComponentRegistry>());
    DataCenter& data = DataCenter::Instance();
    data.Init();
    data.m_UserArgs.playTimes = 1;
    data.m_UserArgs.OptionSound = 1;
    data.m_UserArgs.equWeapon = {"WUZI", "DBS"};
    data.m_UserArgs.currectRole = "C10001";
    ready = data.DataInited && eng::Scenes().LoadScene("MainCity");
    engine->RunFrame(kStep);
  }
  ~City() { engine.reset(); }

  UIMainCity* Enter(const eng::ObjectTemplate& view) {
    UIMainCity* city = eng::Instantiate(view).GetComponent<UIMainCity>();
    if (city) city->Init();
    return city;
  }
  // Takes the view and what its Init added to the scene away again.
  void Leave(UIMainCity& city) {
    for (const char* tag : {"T_MainCityRolePoint", "T_MainCityWeaponPoint"}) {
      eng::Object* point = engine->FindWithTag(tag);
      if (!point) continue;
      if (auto* spin = point->GetComponent<ObjectRotate>()) engine->Destroy(*spin);
      if (auto* role = point->GetComponent<MainRolePrefab>()) engine->Destroy(*role);
      if (auto* weapon = point->GetComponent<MainWeaponPrefab>()) engine->Destroy(*weapon);
    }
    if (city.qua) engine->Destroy(city.qua->object());
    engine->Destroy(city.object());
    engine->RunFrame(kStep);
  }

  std::unique_ptr<eng::Engine> engine;
  bool ready = false;
};

void HubEntry(benchmark::State& state) {
  City city;
  const auto view = eng::LoadTemplate(kTemplate);
  if (!city.ready || !view) return state.SkipWithError("no tables, no scene or no view template");
  for (auto _ : state) {
    UIMainCity* hub = city.Enter(*view);
    if (!hub) return state.SkipWithError("the template holds no UIMainCity");
    city.engine->RunFrame(kStep);
    state.PauseTiming();
    city.Leave(*hub);
    state.ResumeTiming();
  }
}

void IdleFrames(benchmark::State& state, bool withView) {
  City city;
  const auto view = eng::LoadTemplate(kTemplate);
  if (!city.ready || !view) return state.SkipWithError("no tables, no scene or no view template");
  if (withView && !city.Enter(*view)) return state.SkipWithError("the template holds no UIMainCity");
  city.engine->RunFrames(150, kStep);  // the entry's tweens settle, the walkers reach their meals
  for (auto _ : state) city.engine->RunFrame(kStep);
}

void HubFrame(benchmark::State& state) { IdleFrames(state, true); }
void SceneFrame(benchmark::State& state) { IdleFrames(state, false); }

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetStderrEnabled(false);
  benchmark::RegisterBenchmark("HubEntry", HubEntry)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
      ->ReportAggregatesOnly(true);
  for (const char* name : {"HubFrame", "SceneFrame"}) {
    benchmark::RegisterBenchmark(name, std::string(name) == "HubFrame" ? HubFrame : SceneFrame)
        ->Iterations(2000)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  }
  std::vector<benchsupport::Ratio> ratios;
  for (bool cpu : {false, true}) {
    benchsupport::Ratio ratio{"HubFrame", "SceneFrame", "an idle hub frame with the view / the scene alone"};
    ratio.difference = true;
    ratio.cpu = cpu;
    ratios.push_back(ratio);
  }
  return benchsupport::RunWithRatios(argc, argv, std::move(ratios));
}
