// The in-level panels as a player sees them, against committed goldens: the
// pause panel, the survival results, the revive offer, the shop and the
// level-up chooser, each in Chinese and in English, made from its real block
// under a 1334 x 750 canvas, opened through its own operations with fixed
// figures and drawn off-screen over a plain background (no world, so the
// pictures depend on the panels alone). Half size is compared and stored.
//
// After a deliberate change to a panel's looks, regenerate the goldens:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_hud --gtest_filter='PanelsGolden.*'
// and open each tests/golden/panel_*.png before committing it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "hud/accounts.h"
#include "hud/level_options.h"
#include "hud/level_up.h"
#include "hud/revive_dead.h"
#include "hud/shop_ui.h"
#include "level/auto_mat_buy_button.h"
#include "tests/hud/shop_fixture.h"
#include "tests/support/panel_golden.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kShrink = 2;

class PanelsGolden : public shoptest::PanelLevel {
 protected:
  PanelsGolden() {
    engine.device().SetScreenSize(kWidth, kHeight);
    eng::CanvasScaler& scaler = *canvas->GetComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {kWidth, kHeight};
    scaler.matchWidthOrHeight = 1;
    testsupport::PlainBackgroundCamera(engine, eng::Color{0.18f, 0.22f, 0.2f, 1});
    RecorderCenter::Instance().AddGold(4000);  // enough to buy, the revive's gems short
    RecorderCenter::Instance().AddGem(40);
  }

  void Check(const std::string& name, const std::function<eng::Object&()>& open) {
    const testsupport::PanelGoldenShot shot{kWidth, kHeight, kShrink, "panel_", [](eng::SystemLanguage l) { Speak(l); },
                                            [this](float seconds) { RunSeconds(seconds); }};
    testsupport::CheckPanelGoldens(engine, shot, name, open);
  }
};

TEST_F(PanelsGolden, PausePanel) {
  Check("pause", [this]() -> eng::Object& {
    LevelOptions& options = Panel<LevelOptions>("LevelOptions");
    options.Init("1001", root, nullptr);
    engine.SetTimeScale(0);
    options.object().SetActive(true);
    options.Open();
    return options.object();
  });
}

TEST_F(PanelsGolden, SurvivalResults) {
  Check("results", [this]() -> eng::Object& {
    Accounts& results = Panel<Accounts>("Accounts");
    results.Init(nullptr);
    engine.SetTimeScale(0);
    results.ShowLevel(9000, 3, 0);
    return results.object();
  });
}

TEST_F(PanelsGolden, ReviveOffer) {
  Check("revive", [this]() -> eng::Object& {
    ReviveDead& revive = Panel<ReviveDead>("ReviveDead");
    revive.Init(root, role);
    engine.SetTimeScale(0);
    revive.Dead(0);
    return revive.object();
  });
}

TEST_F(PanelsGolden, Shop) {
  Check("shop", [this]() -> eng::Object& {
    ShopUI& shop = Panel<ShopUI>("Shop");
    shop.Init(root);
    engine.SetTimeScale(0);
    shop.OpenShop();
    return shop.object();
  });
}

TEST_F(PanelsGolden, LevelUpChooser) {
  AutoMatBuyButton& machine = engine.CreateObject("AutoMatBuyButton").AddComponent<AutoMatBuyButton>();
  Check("levelup", [&]() -> eng::Object& {
    KvRandomUtil::Instance().SetSeed(7);  // the same two offers each time
    LevelUp& chooser = Panel<LevelUp>("LevelUp");
    chooser.Init(root, role, nullptr, nullptr, &machine, nullptr, nullptr);
    engine.SetTimeScale(0);
    chooser.Show();
    return chooser.object();
  });
}

}  // namespace
