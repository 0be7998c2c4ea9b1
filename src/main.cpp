// The duskfront program: reads its options, opens the user's data folder,
// starts the engine on the built content, registers every folder's
// components, loads the start scene and runs the frame loop.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "app/shell/fight_aid.h"
#include "app/shell/fight_extras.h"
#include "app/shell/hub_spy.h"
#include "app/shell/net_options_aid.h"
#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/platform/command_line.h"
#include "engine/render/render_module.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "foundation/kv_random_util.h"
#include "hud/ui_level.h"
#include "net/net_report.h"

namespace {

std::filesystem::path ProgramFolder(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

// Headless runs step a fixed 1/60 s a frame, as fast as they can (with
// --realtime, as long as each really took, at most 60 a second); windowed
// runs follow the wall clock and sleep to the target frame rate. The host
// application's message (--host-message) arrives after the first frame, once
// the start scene's root has started and listens, as it does on a phone.
void RunLoop(eng::Engine& engine, const eng::LaunchOptions& options) {
  using Clock = std::chrono::steady_clock;
  constexpr float kHeadlessFrame = 1.0f / 60.0f;
  auto last = Clock::now();
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (engine.device().quitRequested()) break;
    if (frame == 1 && options.hostMessage) engine.device().SetHostMessage(*options.hostMessage);
    if (options.headless && !options.realtime) {
      // Game time runs far ahead of the wall clock here: a background scene
      // read must not decide in which frame a load completes.
      while (eng::Scenes().HasBackgroundReads()) std::this_thread::sleep_for(std::chrono::microseconds(100));
      engine.RunFrame(kHeadlessFrame);
      continue;
    }
    int fps = options.headless ? 60 : engine.device().targetFrameRate();
    auto budget = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
    auto now = Clock::now();
    if (now - last < budget) std::this_thread::sleep_for(budget - (now - last));
    now = Clock::now();
    engine.RunFrame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  FightExtras extras = TakeFightExtras(args);
  eng::ParseResult parsed = eng::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "duskfront: %s\n%s", parsed.error.c_str(), eng::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(eng::UsageText().c_str(), stdout);
    std::fputs(FightExtrasUsage().c_str(), stdout);
    return 0;
  }
  const eng::LaunchOptions& options = parsed.options;

  eng::EngineConfig config;
  config.assetsRoot = ProgramFolder(argv[0]) / "assets";
  eng::Engine engine(config);
  eng::LaunchOptions deviceOptions = options;
  deviceOptions.hostMessage.reset();  // delivered by the loop instead
  engine.device().ApplyLaunchOptions(deviceOptions);
  const std::filesystem::path data = engine.device().persistentDataFolder();
  eng::Log::SetFile(data / "duskfront.log");
  // Read whole before anything else: a bad script ends the run before frame 1
  // with the one error that names its line, and leaves the stored data alone.
  std::optional<eng::InputScript> script;
  if (!options.inputScript.empty()) {
    eng::InputScriptReadResult read = eng::ReadInputScript(options.inputScript);
    if (!read.error.empty()) {
      eng::Log::Error(read.error);
      return 1;
    }
    script = std::move(read.script);
  }
  engine.UsePrefs(eng::Prefs::Open(data / "prefs.db"));
  eng::Log::Info("duskfront starting; data folder " + data.string());
  for (const std::string& error : extras.errors) eng::Log::Error(error);
  if (extras.seed) {
    engine.random().Seed(static_cast<std::uint32_t>(*extras.seed));
    KvRandomUtil::Instance().SetSeed(*extras.seed);
  }
  if (options.fight.empty() && (extras.god || extras.hour))
    eng::Log::Error(std::string(extras.god ? "--god" : "--hour") + " is an aid of --fight; without it nothing uses it");

  RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  if (!options.netReport.empty()) NetReporter::Open(options.netReport);
  // Before the start scene: its lobby object takes the ports as it loads.
  {
    eng::Object& holder = engine.CreateObject("NetOptionsAid");
    std::optional<eng::LinkConditions> link;
    if (options.netSim) {
      link = eng::LinkConditions{options.netSim->latencySeconds, options.netSim->jitterSeconds, options.netSim->lossRate};
    }
    holder.AddComponent<NetOptionsAid>().Use(eng::ApplyNetOptions(options), link);
  }
  if (!eng::Scenes().LoadScene(0)) {
    std::fprintf(stderr, "duskfront: the start scene cannot be loaded from %s\n", config.assetsRoot.c_str());
    return 1;
  }
  // Pictures in a window (off-screen by itself when there is no display), sound
  // and input events; none of them when headless.
  if (!options.headless) {
    engine.Module<eng::RenderModule>().Open();
    engine.Module<eng::InputModule>().UseSdlEvents();
    engine.Module<eng::AudioModule>().OpenDevice();
  }
  // --fight: the aid takes the fight over from the main city and starts the
  // script once the role stands there.
  if (!options.fight.empty()) {
    eng::Object& holder = engine.CreateObject("FightAid");
    FightAid& aid = holder.AddComponent<FightAid>();
    aid.scene = options.fight;
    aid.role = options.fightRole;
    aid.weapons = options.fightWeapons;
    for (const auto& [name, count] : options.fightEnemies) aid.enemies.push_back({name, count});
    aid.waves = options.fightWaves;
    aid.born = options.fightBorn;
    aid.mode = options.fightMode;
    aid.trace = options.fightTrace;
    aid.seed = extras.seed;
    aid.god = extras.god;
    aid.hour = extras.hour;
    aid.script = std::move(script);
    script.reset();
  }
  // A script without --fight plays the main city: the hub spy logs the hub's
  // events with their frames from the first one (a stage change asked for,
  // the stored gold), for the checks to time.
  if (script) {
    eng::Object& spy = engine.CreateObject("HubSpy");
    spy.MarkPersistent();
    // --fight-trace here traces the role of a network match.
    spy.AddComponent<HubSpy>().trace = options.fightTrace;
  }
  if (script) engine.Module<eng::InputScriptPlayer>().Play(std::move(*script));
  RunLoop(engine, options);
  // A run that stops with a level still up ends that level.
  if (eng::Ref<UILevel> level = UILevel::instance()) level->ExitLevel();
  engine.Module<eng::InputScriptPlayer>().LogSummary();  // nothing when no script played
  if (engine.Module<eng::InputScriptPlayer>().failed()) {
    std::fprintf(stderr, "duskfront: the input script waited in vain; see %s\n", (data / "duskfront.log").c_str());
    return 1;
  }
  // Headless runs draw their last frame off-screen for this one picture.
  if (!options.screenshot.empty() && !engine.Module<eng::RenderModule>().CaptureScreenshot(options.screenshot)) {
    std::fprintf(stderr, "duskfront: no screenshot written to %s\n", options.screenshot.c_str());
    return 1;
  }

  // The launcher has logged which table failed and asked to quit.
  if (DataCenter::HasInstance() && DataCenter::Instance().initFailure) {
    std::fprintf(stderr, "duskfront: the configuration tables did not load; see %s\n",
                 (data / "duskfront.log").c_str());
    return 1;
  }
  return 0;
}
