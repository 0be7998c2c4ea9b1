// The flashlight widget: the drain of the local role's lamp by the level
// clock, batteries, the switch, its messages to the other devices, and the
// set-ups it refuses.
#include "actors/flashligh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "level/time_system_ui.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"
#include "tests/actors/role_items_fixture.h"
#include "tests/support/net_players.h"

namespace {

using roleitemtest::RoleFixture;

// Builds a complete flashlight set-up around the fixture's role: a lamp under the role, a tagged
// camera, a level clock, and a widget with its bar, switch images and battery text. A test changes
// one of these or the role, calls Init, and then works the widget by clicks, events or elapsed
// time. Init must come first, because it finds the parts and sets ready. What comes out is read
// from the role's power, the lamp's active state, the widget's images and the recorded lamp
// messages.
class FlashlighTest : public RoleFixture {
 public:
  // Members are initialised in the order of their declaration, not of this list, so widgetObject
  // must stay declared ahead of widget, which is added to it.
  FlashlighTest()
      : lamp(engine.CreateObject("Flashligh")),
        camera(engine.CreateObject("Camera")),
        clock(engine.CreateObject("Clock").AddComponent<TimeSystemUI>()),
        widgetObject(engine.CreateObject("FlashlightButton")),
        widget(widgetObject.AddComponent<Flashligh>()) {
    lamp.transform().SetParent(&roleObject.transform());
    camera.SetTag("MainCamera");
    // An hour of 60 seconds gives 1.2 seconds per point without a perk: 100 points last 120
    // seconds, two hours of this clock.
    clock.timeHourLength = 60;
    for (int i = 0; i < Flashligh::kSegments; ++i) {
      eng::Object& segment = engine.CreateObject("Power" + std::to_string(i));
      segment.transform().SetParent(&widgetObject.transform());
      widget.powersImage.push_back(eng::Ref<eng::Image>(&segment.AddComponent<eng::Image>()));
    }
    widget.openImage = &engine.CreateObject("Open");
    widget.closeImage = &engine.CreateObject("Close");
    widget.batteryNumberText = &engine.CreateObject("Batteries").AddComponent<eng::Text>();
    widget.timeSystem = &clock;
    // Nothing drains until play has started, so the drain tests depend on this flag.
    args().isStart = true;
  }

  static GameArgs& args() { return DataCenter::Instance().m_GameArgs; }

  // A network game with the role as the local player's, and the lamp
  // messages it sends.
  std::vector<bool>& NetworkedLocal() {
    // Call this before the first click, or the message of that click is not recorded. The list is
    // returned by reference and keeps growing while the test runs.
    Networked(true);
    NetState& state = engine.CreateObject("NetState").AddComponent<NetState>();
    state.isNet = true;
    LobbyManager& lobby = LobbyManager::Instance();
    lobby.mainGamePlayer = &TestGamePlayer(role._netId, &roleObject);
    lobby.netGamePlayerDic[role._netId] = lobby.mainGamePlayer;
    KvEventCenter::Instance().AddListener(ev::net_SetFlashligh, [this](bool set, eng::NetworkInstanceId id) {
      EXPECT_EQ(id, role._netId);
      lampMessages.push_back(set);
    });
    return lampMessages;
  }

  // The click toggles, so the switch must be off beforehand; tests that call this in a loop click
  // once more at the end of each round. A failed ASSERT returns from this helper only, and the
  // calling test goes on.
  void SwitchOn() {
    widget.Init();
    ASSERT_TRUE(widget.ready());
    widget.OnLightClick();
    ASSERT_TRUE(widget.on_off);
  }

  int ShownSegments() const {
    int n = 0;
    for (const eng::Ref<eng::Image>& s : widget.powersImage) n += s->object().activeSelf() ? 1 : 0;
    return n;
  }

  eng::Object& lamp;
  eng::Object& camera;
  TimeSystemUI& clock;
  eng::Object& widgetObject;
  Flashligh& widget;
  std::vector<bool> lampMessages;
};

TEST_F(FlashlighTest, StartsFullAndSwitchedOffWithTheLampUnderTheCamera) {
  role.BatteryNum = 3;
  widget.Init();
  ASSERT_TRUE(widget.ready());
  EXPECT_EQ(role.LightPower(), 100);
  EXPECT_EQ(lamp.transform().parent(), &camera.transform());
  EXPECT_FALSE(lamp.activeSelf());
  EXPECT_FALSE(widget.openImage->activeSelf());
  EXPECT_TRUE(widget.closeImage->activeSelf());
  EXPECT_EQ(widget.batteryNumberText->text, "3");
  EXPECT_FLOAT_EQ(widget.timePower, 1.2f);
}

TEST_F(FlashlighTest, ALitLampLosesAPointPerShareOfTheHoursAChargeLasts) {
  struct Case {
    int perk;  // 0: none, 1 to 3: the perk's levels
    float secondsPerPoint;
  };
  for (const Case c : {Case{0, 1.2f}, Case{1, 1.8f}, Case{2, 2.4f}, Case{3, 3.0f}}) {
    SCOPED_TRACE("perk level " + std::to_string(c.perk));
    SwitchOn();
    if (c.perk == 1) widget.LV1();
    if (c.perk == 2) widget.LV2();
    if (c.perk == 3) widget.LV3();
    // The two runs bracket the moment of the loss by 0.04 seconds on either side, which leaves
    // room for the frame step. Without a perk the power is still 100 at 1.16 seconds and 99 at
    // 1.24.
    RunSeconds(c.secondsPerPoint - 0.04f);
    EXPECT_EQ(role.LightPower(), 100);
    RunSeconds(0.08f);
    EXPECT_EQ(role.LightPower(), 99);
    // Nine more shares make ten in all: 12.04 seconds without a perk, just past the tenth loss at
    // 12.
    RunSeconds(c.secondsPerPoint * 9);
    EXPECT_EQ(role.LightPower(), 90);
    // Switches off again, so that the click in the next round's SwitchOn turns the lamp on.
    widget.OnLightClick();
  }
}

TEST_F(FlashlighTest, TheLastPointWithoutASpareDarkensTheLampButLeavesTheSwitchOn) {
  std::vector<bool>& sent = NetworkedLocal();
  SwitchOn();
  role.m_LightPower = 1;
  // Just longer than one share of 1.2 seconds, so exactly the one remaining point is lost.
  RunSeconds(1.3f);
  EXPECT_EQ(role.LightPower(), 0);
  EXPECT_EQ(ShownSegments(), 0);
  EXPECT_FALSE(lamp.activeSelf());
  // The switch and its image record what the player chose, the lamp and the messages whether there
  // is light. Keeping the switch on is what lets a later battery light the lamp without a click.
  EXPECT_TRUE(widget.on_off);
  EXPECT_TRUE(widget.openImage->activeSelf());
  EXPECT_EQ(sent, (std::vector<bool>{true, false}));
  // A battery picked up now goes into the lamp, which lights at once.
  ASSERT_TRUE(role.IsLocalRole());
  role.PickPropNumber(propType::Battery);
  EXPECT_EQ(role.LightPower(), 100);
  // The battery is spent on the empty lamp straight away, so the count ends at 0 and not at 1.
  EXPECT_EQ(role.BatteryNum, 0);
  EXPECT_TRUE(lamp.activeSelf());
  EXPECT_EQ(sent, (std::vector<bool>{true, false, true}));
}

TEST_F(FlashlighTest, AnEmptyLampTakesASpareAndDrainsItsFirstPointAtTheNextStep) {
  role.BatteryNum = 2;
  SwitchOn();
  role.m_LightPower = 1;
  int& refills = Count(ev::UpdateFlashlight);
  // Stops on the first frame that changes the power, so the refill is seen before anything more
  // drains. The limit of 200 frames is 4 seconds, well over the 1.2 a point takes.
  engine.RunUntil([&] { return role.LightPower() != 1; }, 200, 0.02f);
  EXPECT_EQ(role.LightPower(), 100);
  EXPECT_EQ(role.BatteryNum, 1);
  EXPECT_EQ(widget.batteryNumber, 1);
  EXPECT_EQ(widget.batteryNumberText->text, "1");
  EXPECT_EQ(refills, 1);
  EXPECT_TRUE(lamp.activeSelf());
  // The refill does not start a new share: a single frame of 0.02 seconds takes the first point,
  // not another 1.2 seconds.
  engine.RunFrame(0.02f);
  EXPECT_EQ(role.LightPower(), 99);
}

TEST_F(FlashlighTest, EachChangeOfTheSwitchIsSentOnce) {
  std::vector<bool>& sent = NetworkedLocal();
  widget.Init();
  widget.OnLightClick();
  widget.OnLightClick();
  widget.OnLightClick();
  // A refresh while the lamp is already lit changes nothing for the others, so it must add no
  // fourth message.
  KvEventCenter::Instance().SendEvent(ev::UpdateFlashlight);
  EXPECT_EQ(sent, (std::vector<bool>{true, false, true}));
  // Out of a network game nothing goes out.
  NetState::instan->isNet = false;
  widget.OnLightClick();
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(FlashlighTest, ARoleThatIsDownCannotSwitchItsLampInANetworkGame) {
  NetworkedLocal();
  widget.Init();
  // Set after Init, so the widget is ready and it is the click itself that is refused.
  role.netDie = true;
  widget.OnLightClick();
  EXPECT_FALSE(widget.on_off);
  EXPECT_FALSE(lamp.activeSelf());
}

TEST_F(FlashlighTest, NothingDrainsBeforePlayStartsOrWhileTimeStandsStill) {
  struct Case {
    bool started;
    float timeScale;
  };
  // Each case blocks the drain for one reason alone: play not started with time running, then play
  // started with time stopped.
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.started ? "time stands still" : "before play");
    SwitchOn();
    args().isStart = c.started;
    engine.SetTimeScale(c.timeScale);
    // Long enough to cost four points at 1.2 seconds each if the drain were running.
    RunSeconds(5);
    EXPECT_EQ(role.LightPower(), 100);
    engine.SetTimeScale(1);
    args().isStart = true;
    widget.OnLightClick();
  }
}

TEST_F(FlashlighTest, TheBarShowsOneSegmentPerTwentyPointsAndTheLastOneRed) {
  widget.Init();
  struct Case {
    int power, segments;
  };
  // The count is the power divided by 20, rounded down, plus one: 80 gives 4 + 1 = 5, 79 gives 3 +
  // 1 = 4, and 19 gives 0 + 1 = 1.
  for (const Case c : {Case{99, 5}, Case{80, 5}, Case{79, 4}, Case{40, 3}, Case{20, 2}, Case{19, 1}, Case{1, 1}}) {
    SCOPED_TRACE("power " + std::to_string(c.power));
    // UpdateSubPower takes a point away before it draws, so the power starts one above the value
    // under test.
    role.m_LightPower = c.power + 1;
    widget.UpdateSubPower();
    EXPECT_EQ(ShownSegments(), c.segments);
    const eng::Color first = widget.powersImage.front()->color;
    EXPECT_EQ(first.g == 0, c.segments == 1);
  }
}

TEST_F(FlashlighTest, TheBatteryCountTurnsRedAtZero) {
  // Set before Init, which already draws the count of 0. The unusual shade shows that the text
  // takes this field and not a fixed red.
  widget.colorred = eng::Color{0.8f, 0.1f, 0.1f, 1};
  widget.Init();
  EXPECT_EQ(widget.batteryNumberText->color.r, 0.8f);
  KvEventCenter::Instance().SendEvent(ev::AddBatteryNumber);
  EXPECT_EQ(widget.batteryNumber, 1);
  EXPECT_EQ(widget.batteryNumberText->text, "1");
  EXPECT_EQ(widget.batteryNumberText->color.g, 1);
}

TEST_F(FlashlighTest, AnotherPlayersLampFollowsTheirWordAndUnknownIdsAreIgnored) {
  NetworkedLocal();
  widget.Init();
  eng::Object& mate = engine.CreateObject("Mate");
  eng::Object& mateLamp = engine.CreateObject("Flashligh");
  mateLamp.transform().SetParent(&mate.transform());
  // Starts dark, so that only the message can be what lights it.
  mateLamp.SetActive(false);
  LobbyManager::Instance().netGamePlayerDic[eng::NetworkInstanceId{9}] =
      &TestGamePlayer(eng::NetworkInstanceId{9}, &mate);
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::net_UISetFlashligh, true, eng::NetworkInstanceId{9});
  EXPECT_TRUE(mateLamp.activeSelf());
  eng::LogCapture log;
  hub.SendEvent(ev::net_UISetFlashligh, false, eng::NetworkInstanceId{12});
  EXPECT_TRUE(log.Contains("no network player 12", eng::LogLevel::Warning));
  EXPECT_TRUE(mateLamp.activeSelf());
  // The local player's own lamp follows the local switch only.
  hub.SendEvent(ev::net_UISetFlashligh, true, role._netId);
  EXPECT_FALSE(lamp.activeSelf());
}

// Each set-up lacks one thing the widget needs.
struct MissingPart {
  // Also the end of the expected log line, so it must match the widget's wording exactly.
  const char* what;
  // A plain function pointer, which only lambdas without captures convert to. They stand outside
  // the fixture, so the members they touch must be public.
  void (*spoil)(FlashlighTest&);
};

class FlashlighSetUp : public FlashlighTest, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(FlashlighSetUp, LeavesTheFlashlightOffAndSaysWhatIsMissing) {
  GetParam().spoil(*this);
  // Destroying the role takes effect at the end of a frame; without this one, Init would still
  // find it.
  engine.RunFrame(0.02f);
  eng::LogCapture log;
  widget.Init();
  EXPECT_FALSE(widget.ready());
  EXPECT_TRUE(log.Contains(std::string("Flashligh: no ") + GetParam().what, eng::LogLevel::Error));
  widget.OnLightClick();
  EXPECT_FALSE(widget.on_off);
  // A widget that is not ready is still updated each frame and has to get through that with a part
  // missing.
  RunSeconds(0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Missing, FlashlighSetUp,
    ::testing::Values(
        MissingPart{"local role object", [](FlashlighTest& t) { t.roleObject.SetTag("Untagged"); }},
        MissingPart{"role on", [](FlashlighTest& t) { eng::Destroy(t.role); }},
        MissingPart{"child \"Flashligh\"", [](FlashlighTest& t) { t.lamp.SetName("Torch"); }},
        MissingPart{"level clock", [](FlashlighTest& t) { t.widget.timeSystem.reset(); }},
        MissingPart{"power bar", [](FlashlighTest& t) { t.widget.powersImage.clear(); }}));

TEST_F(FlashlighTest, AClockWhoseHourHasNoLengthDrainsNothing) {
  // Has to precede SwitchOn, since Init works out the seconds per point from it. A length of 0
  // would make every share 0 seconds; the lamp still lights, but the drain stays off, even after a
  // perk sets the rate anew.
  clock.timeHourLength = 0;
  eng::LogCapture log;
  SwitchOn();
  EXPECT_TRUE(log.Contains("hour lasts 0", eng::LogLevel::Error));
  EXPECT_TRUE(lamp.activeSelf());
  RunSeconds(2);
  EXPECT_EQ(role.LightPower(), 100);
  widget.LV2();
  RunSeconds(2);
  EXPECT_EQ(role.LightPower(), 100);
}

}  // namespace
