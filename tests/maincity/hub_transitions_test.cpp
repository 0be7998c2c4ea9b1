// The hub's panel transitions on the real template in the real scene: each
// handler swaps the rows and plays its sound in its own frame, moves the
// camera, shows its panel and hides the one it leaves at their times; a
// handler called while another transition runs is ignored; the launch
// sequence changes the stage 2.1 s after the press.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include <string>

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/maincity/hub_fixture.h"

namespace {

using hubtest::Hub;

constexpr float kBefore = 0.03f;  // a little before a step's time
constexpr float kAfter = 0.08f;   // after it, with a frame of slack for each wait before it

struct Case {
  const char* name;  // the panel's block, as the log names it
  std::function<void(UIMainCity&)> open, close;
  int openSound, closeSound;  // -1: none
  const char* openPose;       // the camera's viewpoint after the open; nullptr: it stays
  float openPoseAt;
  const char* closePose;
  float closePoseAt;
  const char* panel;  // the object the open shows
  float panelOnAt, openTotal, closeTotal;
  bool goldKept;  // the purse bar stays on screen while the panel is up
};

const Case kCases[] = {
    {"Options", [](UIMainCity& v) { v.OptionsOnClick(); }, [](UIMainCity& v) { v.ExitOptionOnClick(); }, 21, 20,
     nullptr, 0, nullptr, 0, "Options", 0, 0.5f, 0.3f, false},
    {"SelectRole", [](UIMainCity& v) { v.SelectRoleOnClick(); }, [](UIMainCity& v) { v.ExitSecltRole(); }, 19, 18,
     "Role", 0.2f, "Idle", 0.1f, "SelectRole", 0.2f, 0.7f, 0.6f, false},
    {"SelectWeapon", [](UIMainCity& v) { v.SelectWeaponOnClick(1); }, [](UIMainCity& v) { v.ExitSelectWeaponClick(); },
     25, -1, "Weapon", 0.3f, "Idle", 0.15f, "SelectWeapon", 0.5f, 1.0f, 0.65f, true},
    {"SelectMap", [](UIMainCity& v) { v.SelectMapOnClick(); }, [](UIMainCity& v) { v.ExitSelectMapOnClick(); }, 5, 4,
     nullptr, 0, nullptr, 0, "SelectMap", 0.6f, 0.9f, 0.6f, false},
    {"SelectDefMap", [](UIMainCity& v) { v.SelectDefMapOnClick(); }, [](UIMainCity& v) { v.ExitSelectDefMapOnClick(); },
     5, 4, nullptr, 0, nullptr, 0, "SelectDefMap", 0.6f, 0.9f, 0.6f, false},
    {"SelectFilm", [](UIMainCity& v) { v.SelectFilmOnClick(); }, [](UIMainCity& v) { v.ExitSelectFilmOnClick(); }, 5, 4,
     nullptr, 0, nullptr, 0, "SelectFilm", 0.6f, 0.9f, 0.6f, false},
    {"BossChallenge", [](UIMainCity& v) { v.BossChallengeOnClick(); },
     [](UIMainCity& v) { v.ExitBossChallengeIeOnClick(); }, 5, 4, nullptr, 0, nullptr, 0, "BossChallenge", 0.6f, 0.9f,
     0.6f, false},
    {"MoneyTask", [](UIMainCity& v) { v.OpenMoneyTask(); }, [](UIMainCity& v) { v.ExitMoeyTaskOnClick(); }, 23, 22,
     nullptr, 0, nullptr, 0, "MoneyTask", 0.4f, 0.7f, 0.6f, true},
    {"Title", [](UIMainCity& v) { v.TitleOnClick(); }, [](UIMainCity& v) { v.CloseTitlOnClick(); }, 3, 2, "Title", 0.3f,
     "Idle", 0.3f, "Title", 0.3f, 1.0f, 0.8f, false},
    {"EnemyTitle", [](UIMainCity& v) { v.EnemyTitleOnClick(); }, [](UIMainCity& v) { v.CloseEnemyOnClick(); }, 1, 0,
     "Enemy", 0.2f, "Idle", 0.3f, "EnemyTitle", 0.2f, 1.1f, 0.8f, true},
    {"Social", [](UIMainCity& v) { v.OpenSocial(); }, [](UIMainCity& v) { v.CloseSocialOnClick(); }, -1, -1, nullptr, 0,
     nullptr, 0, "PropagandaWindow", 0, 0.3f, 0.3f, true},
};

// Checks at their times after a handler, run in time order on the hub's clock.
class Timeline {
 public:
  explicit Timeline(Hub& hub) : hub_(hub) {}
  void At(float t, std::function<void()> check) { checks_.push_back({t, std::move(check)}); }
  void Run() {
    std::stable_sort(checks_.begin(), checks_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int done = 0;  // frames run, counted whole so that rounding does not add up
    for (auto& [t, check] : checks_) {
      const int frames = static_cast<int>(t / hubtest::kFrame + 0.5f);
      if (frames > done) hub_.engine.RunFrames(frames - done, hubtest::kFrame);
      done = std::max(done, frames);
      check();
    }
  }

 private:
  Hub& hub_;
  std::vector<std::pair<float, std::function<void()>>> checks_;
};

TEST(HubTransitions, EachPanelOpensAndClosesOnItsTimes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Hub hub;
    ASSERT_TRUE(hub.view);
    UIMainCity& v = *hub.view;
    hub.RunSeconds(0.6f);  // the entry's tweens are in
    eng::LogCapture log;
    const std::string opened = std::string("UIMainCity: opened ") + c.name;
    const std::string closed = std::string("UIMainCity: closed ") + c.name;

    // The open: the rows swap and the sound plays in the handler's frame.
    c.open(v);
    EXPECT_TRUE(Hub::AllInteractable(v.oneBtns, false));
    EXPECT_TRUE(Hub::AllInteractable(v.twoBtns, true));
    if (c.openSound >= 0) {
      EXPECT_TRUE(hub.Sounds(c.openSound));
    }
    EXPECT_TRUE(Hub::Shown(v.mainCityUIPanel));
    Timeline open(hub);
    if (c.openPose) {
      open.At(c.openPoseAt - kBefore, [&] { EXPECT_NE(hub.CameraPose(), c.openPose); });
      open.At(c.openPoseAt + kAfter, [&] { EXPECT_EQ(hub.CameraPose(), c.openPose); });
    }
    if (c.panelOnAt > kBefore) open.At(c.panelOnAt - kBefore, [&] { EXPECT_FALSE(hub.Shown(c.panel)); });
    open.At(c.panelOnAt + kAfter, [&] { EXPECT_TRUE(hub.Shown(c.panel)); });
    open.At(c.openTotal - kBefore, [&] {
      EXPECT_TRUE(Hub::Shown(v.mainCityUIPanel));
      EXPECT_FALSE(log.Contains(opened));
    });
    open.At(c.openTotal + kAfter, [&] {
      EXPECT_FALSE(Hub::Shown(v.mainCityUIPanel));
      EXPECT_EQ(Hub::Shown(v.goldAni), c.goldKept);
      EXPECT_TRUE(log.Contains(opened));
      EXPECT_EQ(v.runningTransition(), "");
    });
    open.Run();

    // The close: the rows swap back at once, the main panel returns.
    c.close(v);
    EXPECT_TRUE(Hub::AllInteractable(v.oneBtns, true));
    EXPECT_TRUE(Hub::AllInteractable(v.twoBtns, false));
    if (c.closeSound >= 0) {
      EXPECT_TRUE(hub.Sounds(c.closeSound));
    }
    Timeline close(hub);
    if (c.closePose) {
      close.At(c.closePoseAt - kBefore, [&] { EXPECT_EQ(hub.CameraPose(), c.openPose); });
      close.At(c.closePoseAt + kAfter, [&] { EXPECT_EQ(hub.CameraPose(), c.closePose); });
    }
    close.At(c.closeTotal - kBefore, [&] {
      EXPECT_TRUE(hub.Shown(c.panel));
      EXPECT_FALSE(log.Contains(closed));
    });
    close.At(c.closeTotal + kAfter, [&] {
      EXPECT_FALSE(hub.Shown(c.panel));
      EXPECT_TRUE(Hub::Shown(v.mainCityUIPanel));
      EXPECT_TRUE(Hub::Shown(v.goldAni));
      EXPECT_TRUE(log.Contains(closed));
    });
    close.Run();
  }
}

TEST(HubTransitions, StartAndBackSwapTheStartAndMainPanels) {
  Hub hub({0});
  ASSERT_TRUE(hub.view);
  UIMainCity& v = *hub.view;
  v.StartOnClick();
  EXPECT_FALSE(v.startBtn->interactable);
  EXPECT_TRUE(Hub::AllInteractable(v.oneBtns, true));
  EXPECT_TRUE(v.mainSound->isStart);
  EXPECT_TRUE(hub.Sounds(17));
  hub.RunSeconds(0.5f - kBefore);
  EXPECT_EQ(hub.CameraPose(), "Opening");
  hub.RunSeconds(kBefore + kAfter);
  EXPECT_EQ(hub.CameraPose(), "Idle");
  hub.RunSeconds(0.7f - kBefore - kAfter - kBefore);
  EXPECT_TRUE(Hub::Shown(v.startPanelUI));
  EXPECT_FALSE(Hub::Shown(v.mainCityUIPanel));
  hub.RunSeconds(kBefore + kAfter);
  EXPECT_FALSE(Hub::Shown(v.startPanelUI));
  EXPECT_TRUE(Hub::Shown(v.mainCityUIPanel));
  EXPECT_TRUE(Hub::Shown(v.goldAni));

  // Back shows the title again in the form of the current language.
  DataCenter::Instance().m_UserArgs.language = "Chinese";
  v.BackOnClick();
  EXPECT_TRUE(v.startBtn->interactable);
  EXPECT_TRUE(Hub::AllInteractable(v.oneBtns, false));
  EXPECT_TRUE(hub.Sounds(16));
  hub.RunSeconds(0.5f + kAfter);
  EXPECT_EQ(hub.CameraPose(), "Opening");
  hub.RunSeconds(0.7f);
  EXPECT_TRUE(Hub::Shown(v.startPanelUI));
  EXPECT_FALSE(Hub::Shown(v.mainCityUIPanel));
  EXPECT_FALSE(Hub::Shown(v.goldAni));
  EXPECT_TRUE(Hub::Shown(v.headNameChinese));
  EXPECT_FALSE(Hub::Shown(v.headNameEnglish));
}

TEST(HubTransitions, TheBestiaryOpensAndClosesTheBookFirst) {
  Hub hub;
  ASSERT_TRUE(hub.view);
  const MainCityPoses* cover = hub.engine.FindWithTag("T_Oil")->GetComponent<MainCityPoses>();
  ASSERT_TRUE(cover);
  hub.view->EnemyTitleOnClick();
  hub.engine.RunFrame(hubtest::kFrame);
  EXPECT_EQ(cover->current, "Open");
  EXPECT_NE(hub.CameraPose(), "Enemy");
  hub.RunSeconds(1.3f);
  hub.view->CloseEnemyOnClick();
  hub.engine.RunFrame(hubtest::kFrame);
  EXPECT_EQ(cover->current, "Closed");
}

// A close pressed while the open still runs used to run beside it: the
// open's last steps then hid the main panel the close had brought back.
TEST(HubTransitions, AHandlerCalledWhileATransitionRunsIsIgnored) {
  Hub hub;
  ASSERT_TRUE(hub.view);
  UIMainCity& v = *hub.view;
  hub.RunSeconds(0.6f);
  eng::LogCapture log;
  v.SelectRoleOnClick();
  hub.RunSeconds(0.1f);
  v.ExitSecltRole();
  v.OptionsOnClick();
  EXPECT_EQ(log.Count("ignored while open SelectRole runs"), 2u);
  EXPECT_TRUE(Hub::AllInteractable(v.twoBtns, true));
  hub.RunSeconds(0.7f);
  EXPECT_TRUE(Hub::Shown(v.selectRoleUIPanel));
  EXPECT_FALSE(Hub::Shown(v.mainCityUIPanel));
  EXPECT_FALSE(Hub::Shown(v.optionsUIPanel));
  // Once the open has ended the close goes through.
  v.ExitSecltRole();
  hub.RunSeconds(0.7f);
  EXPECT_TRUE(Hub::Shown(v.mainCityUIPanel));
  EXPECT_FALSE(Hub::Shown(v.selectRoleUIPanel));
  EXPECT_TRUE(Hub::AllInteractable(v.oneBtns, true));
}

TEST(HubTransitions, TheLaunchChangesTheStageTwoPointOneSecondsAfterThePress) {
  Hub hub;
  ASSERT_TRUE(hub.view);
  UIMainCity& v = *hub.view;
  hub.RunSeconds(0.6f);
  int stage = 0;
  float at = -1, clock = 0;
  KvEventCenter::Instance().AddListener(ev::ChangeScene_0i, [&](int id) {
    stage = id;
    at = clock;
  });
  v.StartSequence(v.LaunchSequence());
  v.SelectRoleOnClick();  // no transition while a fight starts
  EXPECT_FALSE(Hub::AllInteractable(v.twoBtns, true));
  for (; clock < 2.3f && stage == 0; clock += hubtest::kFrame) {
    if (std::abs(clock - (0.2f - kBefore)) < 0.01f) {
      EXPECT_NE(hub.CameraPose(), "Level");
    }
    if (std::abs(clock - (0.2f + kAfter)) < 0.01f) {
      EXPECT_EQ(hub.CameraPose(), "Level");
    }
    hub.engine.RunFrame(hubtest::kFrame);
  }
  EXPECT_EQ(stage, 666);
  EXPECT_NEAR(at, 2.1f, 0.07f);
  EXPECT_FALSE(v.launching());
}

}  // namespace

namespace {

// The back buttons of the blocks (the promotion window's own close): each
// closes its panel, by pointer and, where it has the key, by Esc.
TEST(HubTransitions, EveryPanelsBackButtonClosesIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Hub hub;
    ASSERT_TRUE(hub.view);
    hub.RunSeconds(0.6f);
    c.open(*hub.view);
    hub.RunSeconds(c.openTotal + 0.1f);
    const std::string back = std::string(c.panel) + (std::string(c.name) == "Social" ? "/Close" : "/Back");
    eng::Button* button = hub.At(back)->GetComponent<eng::Button>();
    ASSERT_TRUE(button);
    button->Press();
    hub.RunSeconds(c.closeTotal + 0.1f);
    EXPECT_FALSE(hub.Shown(c.panel));
    EXPECT_TRUE(Hub::Shown(hub.view->mainCityUIPanel));
  }
}

}  // namespace
