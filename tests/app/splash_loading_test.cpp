// The splash and the loading screen on a hand-driven clock: when the splash
// asks for the main city and fades its logo, when the loading screen starts
// its background load and how long it holds the finished load back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/shell/ui_loading1.h"
#include "app/shell/ui_logo.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "tests/app/shell_fixture.h"

namespace shelltest {
namespace {

// Drives the splash and the loading screen frame by frame and measures their waits on the engine's
// own clock. The splash tests build its objects by hand, set the fields before the first frame
// starts the component, and watch the hub for the scene request. The loading tests create the
// screen in a fixture, begin with the hub event or a load set up by hand, and follow that load
// until its scene becomes active. At 0.02 s a frame, 50 frames make one second, and time limits
// are widened by a few frames because events fall on frame boundaries.
constexpr float kFrame = 0.02f;

TEST_F(ShellTest, TheSplashAsksForTheMainCityThreeSecondsAfterItStartsWithTheLogoFadedFromHalfPastTwo) {
  eng::Object& splash = engine.CreateObject("UILogo");
  eng::Object& first = engine.CreateObject("Logo1");
  eng::Object& second = engine.CreateObject("Logo2");
  first.transform().SetParent(&splash.transform(), false);
  second.transform().SetParent(&splash.transform(), false);
  // AddComponent does not start the splash yet, so the fields can still be filled in before the
  // first RunFrame.
  UILogo& logo = splash.AddComponent<UILogo>();
  logo.logo1 = first;
  logo.logo2 = second;
  logo.endColor = eng::Color{0.2f, 0.4f, 0.6f, 0.5f};

  std::optional<float> asked;
  Listen(ev::ChangeScene_0i, [&](int id) {
    EXPECT_EQ(id, 3);
    asked = engine.time().time;
  });

  // The clock is read after this frame, so the waits are measured from the splash's start, not
  // from the engine's.
  engine.RunFrame(kFrame);  // the splash starts
  const float started = engine.time().time;
  std::optional<float> faded;
  // The limit of five seconds ends the loop if no request comes; the check on `asked` then fails
  // instead of the test hanging.
  while (!asked && engine.time().time < started + 5) {
    engine.RunFrame(kFrame);
    // Only the first match is kept. The comparison is exact, so the fade must land on endColor
    // itself and not merely near it.
    if (!faded && logo.logo1Color == logo.endColor) faded = engine.time().time - started;
    EXPECT_FALSE(second.activeSelf()) << "the second picture stays hidden";
    EXPECT_TRUE(first.activeSelf());
  }

  ASSERT_TRUE(asked);
  // The small allowance absorbs rounding from adding up many steps of 0.02; the upper limit of two
  // frames allows a request as late as 3.04 s.
  EXPECT_GE(*asked - started, 3.0f - 1e-4f);
  EXPECT_LE(*asked - started, 3.0f + 2 * kFrame);
  // The tween library advances a tween in the frame that starts it, so the
  // fade may end one frame before the wait beside it does.
  ASSERT_TRUE(faded);
  // One frame early gives 2.48 s and two frames late 2.54 s as the limits for the end of the fade.
  EXPECT_GE(*faded, 2.5f - kFrame - 1e-4f);
  EXPECT_LE(*faded, 2.5f + 2 * kFrame);
}

TEST_F(ShellTest, TheFadeTintsEveryWidgetOfTheFirstLogoFromItsAuthoredColour) {
  eng::Object& splash = engine.CreateObject("UILogo");
  eng::Object& first = engine.CreateObject("Logo1");
  eng::Object& title = engine.CreateObject("Title");
  first.transform().SetParent(&splash.transform(), false);
  title.transform().SetParent(&first.transform(), false);
  auto& panel = first.AddComponent<eng::Image>();
  panel.color = eng::Color{0.5f, 0.2f, 0.1f, 1};
  auto& text = title.AddComponent<eng::Text>();
  text.color = eng::Color{1, 1, 1, 1};
  // logo2 is left unset here: the fade has to work with the first picture alone.
  UILogo& logo = splash.AddComponent<UILogo>();
  logo.logo1 = first;
  logo.endColor = eng::Color{0, 0, 0, 1};

  engine.RunFrame(kFrame);
  EXPECT_EQ(panel.color, (eng::Color{0.5f, 0.2f, 0.1f, 1})) << "untouched before the fade";
  logo.SetLogo1Color(eng::Color{0.5f, 0.5f, 0.5f, 1});
  // The tint is multiplied into the authored colour channel by channel: 0.5 × 0.5 = 0.25, 0.2 ×
  // 0.5 = 0.1 and 0.1 × 0.5 = 0.05, with alpha staying 1. The white text below simply takes on the
  // tint.
  EXPECT_EQ(panel.color, (eng::Color{0.25f, 0.1f, 0.05f, 1}));
  EXPECT_EQ(text.color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  // 200 frames are four seconds, well past the end of the fade. A black endColor turns any
  // authored colour black, so both widgets must end up equal.
  engine.RunUntil([&] { return logo.logo1Color == logo.endColor; }, 200, kFrame);
  EXPECT_EQ(panel.color, eng::Color::Black());
  EXPECT_EQ(text.color, eng::Color::Black());
}

TEST(LoadPercent, TheHeldProgressShowsAHundredAndLittleLessShowsNinetyNine) {
  struct Case {
    float progress;
    int percent;
  };
  // The values fit progress / 0.9 × 100 rounded up: 0.5 gives 55.6 and shows 56, 0.893 gives 99.2
  // and already shows 100. Nothing is capped, so 1.0 shows 112.
  const Case cases[] = {{0.0f, 0}, {0.5f, 56}, {0.89f, 99}, {0.893f, 100}, {0.9f, 100}, {1.0f, 112}};
  for (const Case& c : cases) EXPECT_EQ(UILoading1::LoadPercent(c.progress), c.percent) << c.progress;
}

class LoadingScreen : public ShellTest {
 protected:
  LoadingScreen() {
    WriteContent("LogCfg.txt", "1");  // channel 0 on: the screen's log lines show
    // The tests begin with the tables ready; the one that needs them absent clears the flag
    // itself.
    if (!DataCenter::Instance().DataInited) DataCenter::Instance().Init();
    loading = engine.CreateObject("UILoading1").AddComponent<UILoading1>();
  }
  // Frames until the held load has read its scene (on a worker thread).
  void RunUntilHeld() {
    // With activation held back, progress stops at 0.9, so that value means "read and waiting".
    // The pointer is tested first because the load may not have begun.
    ASSERT_TRUE(RunUntil([&] { return loading->async && loading->async->progress() >= 0.9f; }, 3000, kFrame));
  }
  // A Ref goes empty when its object is destroyed, which is how a test sees that the screen has
  // gone.
  eng::Ref<UILoading1> loading;
};

TEST_F(LoadingScreen, WithTheTablesLoadedTheSceneLoadBeginsAtTheEndOfTheNextFrameAndHoldsTwoSeconds) {
  KvEventCenter::Instance().SendEvent(ev::LoadSceneSync_0i, 3);
  // The event only notes the request; the load exists after the next frame.
  EXPECT_FALSE(loading->async);
  engine.RunFrame(kFrame);
  ASSERT_TRUE(loading->async);
  EXPECT_EQ(loading->async->scene().buildIndex, 3);

  RunUntilHeld();
  const float ready = engine.time().time;
  ASSERT_TRUE(RunUntilScene(3));
  const float switched = engine.time().time;
  EXPECT_GE(switched - ready, 2.0f - 1e-4f) << "never sooner than 2 s after the load is ready";
  // Four frames of slack allow a switch up to 2.08 s after the load was ready.
  EXPECT_LE(switched - ready, 2.0f + 4 * kFrame);
  EXPECT_EQ(log.Count("---------场景异步加载完毕---------"), 1u);
  EXPECT_FALSE(loading) << "the loading screen went with its scene";
}

TEST_F(LoadingScreen, WithoutTheTablesItLoadsThemFirstAndTheSceneAFrameLater) {
  // Clearing the flag is enough to send the screen down its table-loading path: the first frame
  // loads the tables, and only the second begins the scene load.
  DataCenter::Instance().DataInited = false;
  KvEventCenter::Instance().SendEvent(ev::LoadSceneSync_0i, 3);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(DataCenter::Instance().DataInited);
  EXPECT_FALSE(loading->async);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(loading->async);
  engine.RunFrames(2, kFrame);
  EXPECT_TRUE(log.Contains("---------配置数据加载完毕---------True", eng::LogLevel::Info));
}

TEST_F(LoadingScreen, OnlyExactlyAHundredPercentStartsTheCountdownToTheSwitch) {
  // The load is set up by hand instead of through the event, so the percentage is fed in by the
  // test.
  loading->async = eng::Scenes().LoadSceneAsync(3);
  loading->async->SetAllowSceneActivation(false);
  RunUntilHeld();

  loading->updataText(99);
  // 150 frames are three seconds, longer than the two-second hold, so a countdown begun at 99
  // would have shown by now.
  engine.RunFrames(150, kFrame);
  EXPECT_FALSE(loading->async->allowSceneActivation());

  loading->updataText(100);
  engine.RunFrames(95, kFrame);
  EXPECT_FALSE(loading->async->allowSceneActivation()) << "1.9 s in";
  // Ten more frames make 2.1 s, past the hold. The active scene is checked because the loading
  // screen may already be gone with its own scene.
  engine.RunFrames(10, kFrame);
  EXPECT_EQ(eng::Scenes().activeSceneIndex(), 3);
}

}  // namespace
}  // namespace shelltest
