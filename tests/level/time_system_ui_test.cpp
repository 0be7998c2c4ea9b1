// The level clock: the sun and moon events at its start and at 7 and 20
// o'clock, the days it counts, and its stops.
#include "level/time_system_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Puts one clock into a new engine and notes the sun and moon events in the order they come. Tests
// set hourLength and startHour before Init, then step the engine and compare the notes with the
// shared GameArgs, which the clock both reads and writes. The singletons are a base class, so they
// are fresh before the engine and the clock are built.
class LevelClock : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  LevelClock() : clock(engine.CreateObject("Clock").AddComponent<TimeSystemUI>()) {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::SunComing, [this] { heard.push_back("sun"); });
    hub.AddListener(ev::MoonComing, [this] { heard.push_back("moon"); });
  }

  static GameArgs& args() { return DataCenter::Instance().m_GameArgs; }
  // Adding a half rounds to the nearest frame, so a float quotient just under a whole number loses
  // none: 0.9 s is 45 frames.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // Must stand before clock, whose initialiser creates an object in this engine; members are built
  // in the order they are declared.
  eng::Engine engine;
  TimeSystemUI& clock;
  std::vector<std::string> heard;
};

TEST_F(LevelClock, StartsWithTheSunFromEightToNineteenAndWithTheMoonOtherwise) {
  struct Case {
    int startHour;
    const char* event;
    DayType day;
  };
  // A start at 7 still counts as night, although a running clock that reaches 7 brings the sun, as
  // the next test shows.
  for (const Case c : {Case{0, "moon", DayType::Moon}, Case{7, "moon", DayType::Moon}, Case{8, "sun", DayType::Sun},
                       Case{19, "sun", DayType::Sun}, Case{20, "moon", DayType::Moon}, Case{23, "moon", DayType::Moon}}) {
    SCOPED_TRACE("start hour " + std::to_string(c.startHour));
    heard.clear();
    // Stale values, so the checks below prove that Init itself resets the day and starts play.
    args().GameDay = 4;
    args().isStart = false;
    clock.startHour = c.startHour;
    clock.Init("Film3");
    EXPECT_EQ(heard, std::vector<std::string>{c.event});
    EXPECT_EQ(args().dayOrNight, c.day);
    EXPECT_EQ(args().GameDay, 0);
    EXPECT_TRUE(args().isStart);
    EXPECT_FLOAT_EQ(clock.hour(), static_cast<float>(c.startHour));
  }
}

TEST_F(LevelClock, TheSunComesAtSevenAndTheMoonAtTwenty) {
  // One hour lasts one second, so the steps below reach 6.9, 7.1, 19.9 and 20.1 o'clock, just
  // before and after each change.
  clock.hourLength = 1;
  clock.startHour = 6;
  clock.Init("1001");
  RunSeconds(0.9f);
  EXPECT_EQ(heard, std::vector<std::string>{"moon"});
  RunSeconds(0.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"moon", "sun"}));
  EXPECT_EQ(args().dayOrNight, DayType::Sun);
  RunSeconds(12.8f);
  EXPECT_EQ(heard.size(), 2u);
  RunSeconds(0.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"moon", "sun", "moon"}));
  EXPECT_EQ(args().dayOrNight, DayType::Moon);
  EXPECT_NEAR(clock.getHourTime(), 1, 1e-6);
}

TEST_F(LevelClock, MidnightStartsANewDayOnlyInTheModesThatLastForDays) {
  struct Case {
    GameMode mode;
    int day;
  };
  for (const Case c : {Case{GameMode::Survival, 1}, Case{GameMode::Wifi_Survival, 1},
                       Case{GameMode::BossChallenge, 1}, Case{GameMode::Film, 0}, Case{GameMode::Defense, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    args().Mode = c.mode;
    clock.hourLength = 1;
    clock.startHour = 23;
    clock.Init("1001");
    RunSeconds(0.9f);
    EXPECT_EQ(args().GameDay, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(args().GameDay, c.day);
    // The hour wraps from 24 to 0 in each of these modes, even where the day is not counted.
    EXPECT_LT(clock.hour(), 1);
  }
}

TEST_F(LevelClock, StandsUntilSetUpAndWhilePlayIsStoppedAndRunsAgainWhenAskedTo) {
  clock.hourLength = 1;
  clock.startHour = 10;
  args().isStart = true;
  RunSeconds(8);
  EXPECT_TRUE(heard.empty());
  clock.Init("1001");
  // Cleared after Init because Init sets it to true.
  args().isStart = false;
  RunSeconds(2);
  EXPECT_FLOAT_EQ(clock.hour(), 10);
  KvEventCenter::Instance().SendEvent(ev::TimeSystemUI_ResTime);
  EXPECT_TRUE(args().isStart);
  RunSeconds(2);
  EXPECT_NEAR(clock.hour(), 12, 0.05);
}

TEST_F(LevelClock, AnHourWithoutLengthOrABadStartHourIsReported) {
  clock.hourLength = 0;
  clock.startHour = 30;
  eng::LogCapture log;
  clock.Init("1001");
  EXPECT_TRUE(log.Contains("start hour 30", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("the clock stands still", eng::LogLevel::Error));
  // The bad start hour is replaced by 0, which brings the moon, and with no hour length the clock
  // stays there.
  RunSeconds(1);
  EXPECT_FLOAT_EQ(clock.hour(), 0);
  EXPECT_EQ(heard, std::vector<std::string>{"moon"});
}

}  // namespace
