// The duskfront program: reads its options, opens the user's data folder,
// starts the engine on the built content and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/command_line.h"

namespace {

std::filesystem::path ProgramFolder(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

// Headless runs step a fixed 1/60 s a frame, as fast as they can; windowed
// runs follow the wall clock and sleep to the target frame rate.
int RunLoop(eng::Engine& engine, const eng::LaunchOptions& options) {
  using Clock = std::chrono::steady_clock;
  constexpr float kHeadlessFrame = 1.0f / 60.0f;
  auto last = Clock::now();
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (engine.device().quitRequested()) break;
    if (options.headless) {
      engine.RunFrame(kHeadlessFrame);
      continue;
    }
    int fps = engine.device().targetFrameRate();
    auto budget = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
    auto now = Clock::now();
    if (now - last < budget) std::this_thread::sleep_for(budget - (now - last));
    now = Clock::now();
    engine.RunFrame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  eng::ParseResult parsed = eng::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "duskfront: %s\n%s", parsed.error.c_str(), eng::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(eng::UsageText().c_str(), stdout);
    return 0;
  }
  const eng::LaunchOptions& options = parsed.options;

  eng::EngineConfig config;
  config.assetsRoot = ProgramFolder(argv[0]) / "assets";
  eng::Engine engine(config);
  engine.device().ApplyLaunchOptions(options);
  const std::filesystem::path data = engine.device().persistentDataFolder();
  eng::Log::SetFile(data / "duskfront.log");
  engine.UsePrefs(eng::Prefs::Open(data / "prefs.db"));
  eng::Log::Info("duskfront starting; data folder " + data.string());
  return RunLoop(engine, options);
}
