// A small scene for the results panel: the built block "Level/Accounts" and
// the built tables, a scripted video provider, a recording leaderboard,
// screen and share sheet, and the clock driven by hand. One scene per case, so tables
// of cases each start from a fresh store.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/scripted_rewarded_video.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hud/accounts.h"
#include "tests/support/fresh_singletons.h"

namespace resultstest {

struct RecordingPlatform : ResultsPlatform {
  void ReportScore(const std::string& board, std::int64_t score) override {
    reports.push_back(board + "=" + std::to_string(score));
  }
  bool CaptureScreen(const std::string& file) override {
    captures.push_back(file);
    if (!screenWritable) return false;
    std::ofstream(file) << "png";
    return true;
  }
  void Share(const std::string& file, const std::string& subject, const std::string& text) override {
    shares.push_back(file + "|" + subject + "|" + text);
  }
  std::vector<std::string> reports;
  std::vector<std::string> shares;
  std::vector<std::string> captures;
  bool screenWritable = true;
};

inline eng::EngineConfig AssetsConfig() {
  eng::EngineConfig config;
  config.assetsRoot = DUSKFRONT_TEST_ASSETS;
  return config;
}

class ResultsScene : protected testsupport::FreshSingletons {
 public:
  explicit ResultsScene(const std::string& level, eng::SystemLanguage language = eng::SystemLanguage::English)
      : engine(AssetsConfig()) {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    DataCenter::Instance().Init();
    Language::Instance().Init(DataCenter::Instance().languageList, language);
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    engine.Module<eng::RewardedVideoService>().SetProvider(ads);
    log.Clear();  // what the tables said; the panel's lines start here
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/Level/Accounts");
    if (!tmpl) return;
    root = &eng::Instantiate(*tmpl);
    panel = root->GetComponent<Accounts>();
    if (!panel) return;
    panel->platform = platform;
  }

  // The level root's part: Init, then the panel opens at time scale 0.
  Accounts& Ready() {
    panel->Init(nullptr);
    eng::Time::SetTimeScale(0);
    return *panel;
  }

  void RunRealSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60) + 1, 1 / 60.0f); }

  eng::Object& At(const std::string& path) const {
    eng::Transform* found = root->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->object();
  }
  std::string TextAt(const std::string& path) const { return At(path).GetComponent<eng::Text>()->text; }
  bool ShownAt(const std::string& path) const { return At(path).activeInHierarchy(); }
  bool LeaveInteractable() const {
    return At("Frame/Buttons/GoManCityBtn").GetComponent<eng::Button>()->interactable;
  }

  RecorderCenter& records() const { return RecorderCenter::Instance(); }

  eng::LogCapture log;
  eng::Engine engine;
  std::shared_ptr<eng::ScriptedRewardedVideoProvider> ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
  std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
  eng::Object* root = nullptr;
  Accounts* panel = nullptr;
};

}  // namespace resultstest
