// An engine on a throw-away copy of the game's built content, with the game's
// components registered and every singleton made afresh, so each test starts
// the game as a fresh run would. Test listeners on the hub
// belong to a persistent probe object: they die with the test's engine.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/shell/all_components.h"
#include "app/data/rewarded_video_ad.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "foundation/kv_event_center.h"
#include "foundation/mvc.h"
#include "foundation/pool_base.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/temp_folder.h"

namespace shelltest {

// Holds the test's hub listeners; a persistent object, so scene changes keep it.
class Probe : public eng::Component {};

// The built content; the sounds, which no test here changes, are linked
// rather than copied.
inline void CopyBuiltContent(const std::filesystem::path& to) {
  const std::filesystem::path from = DUSKFRONT_TEST_ASSETS;
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (entry.path().filename() == "Audio") {
      if (!std::filesystem::is_symlink(to / "Audio")) std::filesystem::create_directory_symlink(entry.path(), to / "Audio");
      continue;
    }
    std::filesystem::copy(entry.path(), to / entry.path().filename(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
}

inline eng::EngineConfig ConfigFor(const std::filesystem::path& assets) {
  CopyBuiltContent(assets);
  eng::EngineConfig config;
  config.assetsRoot = assets;
  return config;
}

class ShellTest : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  ShellTest() : engine(ConfigFor(assets.path())) {
    eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
    RegisterAllComponents(registry);

    eng::Object& holder = engine.CreateObject("TestProbe");
    holder.MarkPersistent();
    probe = holder.AddComponent<Probe>();
  }

  // Pooled copies are objects of this test's engine.
  ~ShellTest() override { PoolBase::Instance().RemoveAll(); }

  // A listener that lives as long as this test's engine.
  template <kv::FixedString N, class... Ts, class F>
  void Listen(kv::EventId<N, Ts...> id, F&& callback) {
    KvEventCenter::Instance().AddListener<Ts...>(
        id.name, eng::Delegate<void(Ts...)>::Owned(*probe, std::forward<F>(callback)));
  }

  // Frames of `dt` until `done`; false after `maxFrames`. Like the headless
  // program, each frame first waits for the background scene reads, so a
  // load completes in the same frame on every run.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      while (eng::Scenes().HasBackgroundReads()) std::this_thread::sleep_for(std::chrono::microseconds(100));
      engine.RunFrame(dt);
    }
    return done();
  }
  bool RunUntilScene(int buildIndex, int maxFrames = 3000) {
    return RunUntil([&] { return eng::Scenes().activeSceneIndex() == buildIndex; }, maxFrames);
  }

  // Asks for the start scene and runs its first frame: the root starts, the
  // launcher's start runs the start-up chain up to the logo request.
  void StartGame() {
    ASSERT_TRUE(eng::Scenes().LoadScene(0));
    engine.RunFrame(1.0f / 60.0f);
  }

  // Writes a file into the content, relative to its root.
  void WriteContent(const std::string& relativePath, const std::string& text) {
    std::filesystem::path file = assets.path() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteBytes(file, text);
  }

  testsupport::TempFolder assets;
  eng::Engine engine;
  eng::LogCapture log;
  eng::Ref<Probe> probe;
};

}  // namespace shelltest
