// The level's own logic in one physics step of a survival fight on the 400 m
// map "1004": the map loaded from the build's assets with its navigation
// mesh, the level root made from its template and set up for the level as
// the fight stage does (the clock, the enemy, pick-up, oil and airdrop
// spawners, the vending machines and the buy button), and 200 live enemies:
// those the level's start passes bring and, up to 200, the level's ordinary
// and elite kinds spawned through its own spawner and sent after the player
// role (invincible, standing at the birth point). The clock runs from the
// set-up, so the timed 30 s take in its first hour: its airdrop attempt
// (an enemy pass, capped, when none is due) and its oil pass.
//
// LevelStep_200 times that step; LevelOff_200 times the same fight with
// the level's logic switched off when the timing begins (the clock stopped,
// every component of a level type disabled), the enemies, the role and the
// engine stepping as before. Both bring the enemies in and warm up alike,
// so their fights are the same when the timing starts. The ratio is what
// the level adds, printed by wall time and by CPU time (the machine is
// shared), each with the difference, the level's cost per step. The
// iteration time of LevelStep_200 is the whole game-logic frame: no
// rendering, one physics step a frame.
//
// Counters: "step_max_ms", the worst timed frame; "hours", the clock's
// hours during the timing; "level_off", the components switched off;
// "log_lines", the lines logged while timed (the label shows the first).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "actors/role_base.h"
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
#include "engine/core/network_id.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "foundation/singleton_reset.h"
#include "hud/ui_level.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_mgr.h"
#include "level/level_components.h"
#include "level/time_system_ui.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = benchsupport::kStep;
constexpr const char* kMap = "1004";
constexpr int kEnemies = 200;
constexpr int kSpawnsPerFrame = 2;  // as a wave brings them in
constexpr int kWarmFrames = 250;
constexpr int kFrames = 1500;  // 30 s: with the 7 s before, the clock's first hour falls in it

// The fight on the map, set up as the fight stage and the level root do.
struct LevelFight {
  LevelFight() : engine(benchsupport::BuiltAssetsConfig()), levelTypes_(engine) {
    kv::ResetAllSingletons();
    eng::Log::SetStderrEnabled(false);
    logListener_ = eng::Log::AddCallback([this](eng::LogLevel, std::string_view line) {
      if (logLines++ == 0) firstLogLine = line;
    });
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    // A registry of the level's types alone tells a level component apart.
    RegisterLevelComponents(levelTypes_);
    KvRandomUtil::Instance().SetSeed(7);
    engine.random().Seed(7);
    benchsupport::InitSurvivalFight(kMap);
    DataCenter& data = DataCenter::Instance();
    data.m_UserArgs.equWeapon = {"WUZI", "DBS"};
    data.m_UserArgs.OptionSound = 1;
    if (!data.DataInited || !eng::Scenes().LoadScene(kMap)) return;
    engine.RunFrame(kStep);
    if (eng::Scenes().activeSceneName() != kMap) return;
    engine.CreateObject("ProcessorTicks").AddComponent<benchsupport::ProcessorTicks>();
    const auto view = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
    root = view ? eng::Instantiate(*view).GetComponent<UILevel>() : nullptr;
    if (!root) return;
    root->InitLevel(kMap);
    KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
    clock = root->timeSystemUI.get();
    role = root->TheMainPlayer.get();
    factory = clock ? clock->enemyFactoryMgr.get() : nullptr;
    if (!clock || !role || !factory || factory->enemyBormPoint.empty()) return;
    role->StartInvincible();
    // The battle HUD's stamina and hunger bars hear the role; they are not
    // built yet, and an event no one hears is an error logged every time.
    KvEventCenter::Instance().AddListener(ev::UpdateVit_0f, [](float) {});
    KvEventCenter::Instance().AddListener(ev::UpdateHunger_0f, [](float) {});
    KvEventCenter::Instance().AddListener(ev::netUI_UpdateHunger, [](float, eng::NetworkInstanceId) {});
    for (const auto& [name, args] : factory->enemyInitInfoDic) {
      if (args.eType == MonsterType::Ordinary || args.eType == MonsterType::Elite) kinds.push_back(name);
    }
    ready = !kinds.empty();
  }
  ~LevelFight() {
    eng::Log::RemoveCallback(logListener_);
    PoolBase::Instance().RemoveAll();
  }
  LevelFight(const LevelFight&) = delete;
  LevelFight& operator=(const LevelFight&) = delete;

  // The enemies up to 200, two a frame at the born points in turn, the
  // kinds in turn, each sent after the role; then the warm-up. False when
  // one refused.
  bool BringIn() {
    std::vector<EnemyBase*> live;
    const int points = static_cast<int>(factory->enemyBormPoint.size());
    // The level's start passes have brought some already.
    const int before = static_cast<int>(EnemyMgr::Instance().enemyList.size());
    for (int i = 0; i < kEnemies - before; ++i) {
      const std::string& name = kinds[static_cast<std::size_t>(i) % kinds.size()];
      if (EnemyBase* enemy = factory->SpawnCounted(i % points, name, &role->object())) live.push_back(enemy);
      if (i % kSpawnsPerFrame == kSpawnsPerFrame - 1) engine.RunFrame(kStep);
    }
    engine.RunFrames(kWarmFrames, kStep);
    for (const eng::Ref<EnemyBase>& e : EnemyMgr::Instance().enemyList) {
      if (e) enemies.push_back(e.get());
    }
    return static_cast<int>(live.size()) == kEnemies - before && static_cast<int>(enemies.size()) == kEnemies;
  }

  // The clock stopped and every component of a level type disabled; the
  // count of those switched off.
  int SwitchLevelOff() {
    clock->StopTime();
    int off = 0;
    for (eng::Object* top : engine.RootObjects()) {
      for (eng::Component* c : top->GetComponentsInChildren<eng::Component>(true)) {
        if (!c->enabled() || !levelTypes_.FindType(*c)) continue;
        c->SetEnabled(false);
        ++off;
      }
    }
    return off;
  }

  int Alive() const {
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const EnemyBase* e) { return e->IsLife(); }));
  }

  eng::Engine engine;
  UILevel* root = nullptr;
  TimeSystemUI* clock = nullptr;
  RoleBase* role = nullptr;
  EnemyFactoryManager* factory = nullptr;
  std::vector<std::string> kinds;
  std::vector<EnemyBase*> enemies;
  bool ready = false;
  int logLines = 0;
  std::string firstLogLine;

 private:
  eng::ComponentRegistry levelTypes_;
  int logListener_ = 0;
};

void LevelStep(benchmark::State& state, bool levelOn) {
  LevelFight fight;
  if (!fight.ready) return state.SkipWithError("the map, the level root or its spawner did not set up");
  if (!fight.BringIn()) return state.SkipWithError("an enemy refused its spawn");
  const int off = levelOn ? 0 : fight.SwitchLevelOff();
  const int hoursBefore = fight.clock->GetSumHours();
  fight.logLines = 0;
  fight.firstLogLine.clear();
  double worst = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    fight.engine.RunFrame(kStep);
    worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
  }
  if (fight.Alive() != kEnemies) return state.SkipWithError("an enemy died: the steps would not be of 200 live enemies");
  state.counters["step_max_ms"] = benchmark::Counter(1e3 * worst);
  state.counters["hours"] = benchmark::Counter(fight.clock->GetSumHours() - hoursBefore);
  state.counters["level_off"] = benchmark::Counter(off);
  state.counters["log_lines"] = benchmark::Counter(fight.logLines);
  if (fight.logLines > 0) state.SetLabel("logged while timed: " + fight.firstLogLine);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string on = "LevelStep_" + std::to_string(kEnemies);
  const std::string off = "LevelOff_" + std::to_string(kEnemies);
  for (const auto& [name, levelOn] : {std::pair{on, true}, std::pair{off, false}}) {
    benchmark::RegisterBenchmark(name.c_str(), [levelOn](benchmark::State& s) { LevelStep(s, levelOn); })
        ->Iterations(kFrames)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  }
  // Wall time as the other programs report it, and CPU time, which a
  // loaded machine disturbs less; each with the level's cost per step.
  std::vector<benchsupport::Ratio> ratios;
  for (bool cpu : {false, true}) {
    benchsupport::Ratio ratio{on, off, "a step with the level's logic / without, 200 enemies on 1004"};
    ratio.difference = true;
    ratio.cpu = cpu;
    ratios.push_back(ratio);
  }
  return benchsupport::RunWithRatios(argc, argv, std::move(ratios));
}
