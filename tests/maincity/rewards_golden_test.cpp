// The reward panels as a player sees them, against committed goldens: the
// bounty task, the video TV's panel and the daily sign-in, each in Chinese
// and in English, made from its real block under a 1334 x 750 canvas, opened
// through its own operations on fixed records and drawn off-screen over a
// plain background. Half size is compared and stored.
//
// After a deliberate change to a panel's looks, regenerate the goldens:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_maincity --gtest_filter='RewardsGolden.*'
// and open each tests/golden/maincity_*.png before committing it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "maincity/look_ad.h"
#include "maincity/money_task.h"
#include "maincity/sign_in.h"
#include "tests/maincity/rewards_fixture.h"
#include "tests/support/panel_golden.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kShrink = 2;

class RewardsGolden : public rewardstest::RewardsHub {
 protected:
  RewardsGolden() {
    engine.device().SetScreenSize(kWidth, kHeight);
    eng::CanvasScaler& scaler = *canvas->GetComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {kWidth, kHeight};
    scaler.matchWidthOrHeight = 1;
    testsupport::PlainBackgroundCamera(engine, eng::Color{0.18f, 0.22f, 0.2f, 1});
    Store().SetInt("Gold", 4000);
    Store().SetMoneyTaskTargetName("30004");
    Store().SetMoneyTaskTargetNumber(50);
    Store().SetMoneyTaskTargetRate(12);
    Store().SetMoneyTaskMoneyNumber(60);
  }

  void Check(const std::string& name, const std::function<eng::Object&()>& open) {
    const testsupport::PanelGoldenShot shot{kWidth, kHeight, kShrink, "maincity_", [](eng::SystemLanguage l) { Speak(l); },
                                            [this](float seconds) { RunSeconds(seconds); }};
    testsupport::CheckPanelGoldens(engine, shot, name, open);
  }
};

TEST_F(RewardsGolden, BountyTask) {
  Check("moneytask", [this]() -> eng::Object& {
    MoneyTask& task = Panel<MoneyTask>("MoneyTask");
    task.Init(nullptr);
    task.Open();
    return task.object();
  });
}

TEST_F(RewardsGolden, VideoTv) {
  Check("lookad", [this]() -> eng::Object& {
    LookAd& tv = Panel<LookAd>("LookAd");
    tv.Init();
    tv.Open();
    return tv.object();
  });
}

TEST_F(RewardsGolden, DailySignIn) {
  Store().SetInt("SingInTimes", 2);
  Store().SetString("SingInday", "20260304");
  Check("signin", [this]() -> eng::Object& {
    SignIn& signIn = Panel<SignIn>("SignIn");
    signIn.Init();
    signIn.object().SetActive(true);
    signIn.GetTimeSD("2026-03-05 12:00:00");
    return signIn.object();
  });
}

}  // namespace
