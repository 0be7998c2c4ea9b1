// The game clock: its start passes, hour ticks by mode, days, airdrops,
// level-up offers, network hours, boss batches, labels, sun and moon, and
// the clock that refuses a day without length.
#include "level/time_system_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace {

using Calls = std::vector<std::string>;

// A clock whose spawner calls are written down instead of made; the
// airdrop spawner's answers are set by the test.
class ProbeClock : public TimeSystemUI {
 public:
  Calls calls;
  bool dropAllowed = true;
  std::vector<bool> dropAnswers;  // answers of the first AirdropSuply calls; false after
  int wait = 2;

 protected:
  void EnemyPass(int h) override { calls.push_back("enemy " + std::to_string(h)); }
  void AirdropWave(int h) override { calls.push_back("wave " + std::to_string(h)); }
  // The odds line goes in before the day's own line, so one call shows whether the odds were to
  // rise: DailyStep(1, true) leaves "odds 1" and "sud 1", DailyStep(1, false) only "sud 1".
  void DailyStep(int day, bool odds) override {
    if (odds) calls.push_back("odds " + std::to_string(day));
    calls.push_back("sud " + std::to_string(day));
  }
  void PropPass(int h) override { calls.push_back("prop " + std::to_string(h)); }
  void OilPass() override { calls.push_back("oil"); }
  void TrapPass() override { calls.push_back("trap"); }
  bool AirdropAllowed() override { return dropAllowed; }
  // Notes the count of failures it was handed and whether the drop was to be near, then takes the
  // next answer off the front of dropAnswers. Once the answers are used up, each further call
  // fails.
  bool Airdrop(int failed, bool nearDrop) override {
    calls.push_back("airdrop " + std::to_string(failed) + (nearDrop ? " near" : ""));
    if (dropAnswers.empty()) return false;
    const bool answer = dropAnswers.front();
    dropAnswers.erase(dropAnswers.begin());
    return answer;
  }
  void BossBatch() override { calls.push_back("batch"); }
  void BossArrives() override { calls.push_back("boss"); }
  int DrawAirdropWait() override { return wait; }
};

// Both bases are built before the members, so the FreshSingletons constructor has run before the
// engine and the clock exist. The listeners turn events into plain lists, which lets a test
// compare what was sent and in which order.
class RootClock : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  RootClock() : clock(engine.CreateObject("Clock").AddComponent<ProbeClock>()) {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::SunComing, [this] { heard.push_back("sun"); });
    hub.AddListener(ev::MoonComing, [this] { heard.push_back("moon"); });
    // Keeps the clock's count of hours at the moment of the offer, so a test can check when each
    // offer came and not just how many there were.
    hub.AddListener(ev::ShowLevelup, [this] { levelUps.push_back(clock.sumTime); });
    hub.AddListener(ev::net_NextHour, [this] { ++hourMessages; });
    hub.AddListener(ev::UpdateTime_0i, [this](int h) { filmHours.push_back(h); });
    clock.sunImage = &engine.CreateObject("Sun").AddComponent<eng::Image>();
    clock.moonImage = &engine.CreateObject("Moon").AddComponent<eng::Image>();
    clock.timeText = &engine.CreateObject("Time").AddComponent<eng::Text>();
    clock.nowHour = &engine.CreateObject("Hours").AddComponent<eng::Text>();
  }

  static GameArgs& args() { return DataCenter::Instance().m_GameArgs; }

  // Set up for `level` at `startHour` in `mode`, an hour lasting one step.
  void SetUp(GameMode mode, int startHour, const std::string& level = "1001") {
    // This overload takes arguments, so gtest does not call it: each test does, and may call it
    // again to begin a further case on the same clock. Mode, level name and start hour are in
    // place before Init runs.
    args().Mode = mode;
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    clock.startHourOverride = startHour;
    {
      eng::LogCapture quiet;  // the test has no light system to load
      clock.Init(level);
    }
    // Set after Init, so that the one-step hour holds whatever length Init worked out from
    // minuteDay.
    clock.timeHourLength = kStep;
  }
  // Starts the clock, then forgets what the start itself recorded, so calls and heard hold only
  // what the following hours add. levelUps, filmHours and hourMessages are not cleared and run on
  // through a test.
  void Start() {
    clock.StartTime2();
    clock.calls.clear();
    heard.clear();
  }
  // After SetUp one frame is one clock hour, so Steps(24) is a whole day.
  void Steps(int n) { engine.RunFrames(n, kStep); }

  static constexpr float kStep = 0.02f;
  // Must stay declared before clock: members are built in the order of their declaration, and
  // clock is bound to a component created in this engine.
  eng::Engine engine;
  ProbeClock& clock;
  Calls heard;
  std::vector<int> levelUps;
  std::vector<int> filmHours;
  int hourMessages = 0;
};

// The three enemy passes are for hour 5 although the clock starts at 9, while the pick-up pass
// takes the start hour. The airdrop wait is 1 here, not the 2 that the probe's DrawAirdropWait
// would answer.
TEST_F(RootClock, TheLevelStartPassesDependOnTheLevel) {
  struct Case {
    const char* level;
    Calls calls;
    int airdropWait;
  };
  const std::vector<Case> cases = {
      {"1001", {"enemy 5", "enemy 5", "enemy 5", "prop 9", "oil"}, 1},
      {"Net1004", {"enemy 5", "enemy 5", "enemy 5", "prop 9", "oil", "trap"}, 1},
      {"Net2004", {"oil", "trap"}, 0},
      {"2001", {}, 0},
      {"1000", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    clock.calls.clear();
    // One clock serves all cases, and the later rows expect no wait and no near drop, so what an
    // earlier start left behind has to go first.
    clock.sunAirdropTime = 0;
    clock.nearAirdropSuply = false;
    SetUp(GameMode::Survival, 9);
    // SetUp ran with its default level "1001" in each case, so the differing passes follow from
    // the name given to StartTime.
    clock.StartTime(c.level);
    EXPECT_EQ(clock.calls, c.calls);
    EXPECT_EQ(clock.sunAirdropTime, c.airdropWait);
    EXPECT_EQ(clock.nearAirdropSuply, std::string(c.level) == "Net1004");
  }
}

// StartTime picks day or night from the range of the hour, while the redraw in StartTime2 reacts
// only to the hours 7 and 20 themselves. A start at 7 is therefore moon first and sun at the
// redraw, and a start at 20 announces the moon twice.
TEST_F(RootClock, StartsByDayFromEightToNineteenAndSwitchesAtSevenAndTwenty) {
  struct Case {
    int startHour;
    Calls atStart;     // StartTime
    Calls atStartTime2;  // the first redraw
  };
  const std::vector<Case> cases = {
      {0, {"moon"}, {}},      {7, {"moon"}, {"sun"}},   {8, {"sun"}, {}},
      {19, {"sun"}, {}},      {20, {"moon"}, {"moon"}}, {23, {"moon"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start hour " + std::to_string(c.startHour));
    SetUp(GameMode::Survival, c.startHour);
    heard.clear();
    // Level "2001" has no start passes, so this start brings only the sun or the moon.
    clock.StartTime("2001");
    EXPECT_EQ(heard, c.atStart);
    EXPECT_EQ(args().dayOrNight, c.atStart.back() == "sun" ? DayType::Sun : DayType::Moon);
    EXPECT_EQ(clock.sunImage->object().activeSelf(), c.atStart.back() == "sun");
    heard.clear();
    clock.StartTime2();
    EXPECT_EQ(heard, c.atStartTime2);
  }
  // The hourly switch: 6 → 7 brings the sun, 19 → 20 the moon.
  SetUp(GameMode::Survival, 6);
  Start();
  Steps(1);
  EXPECT_EQ(heard, Calls{"sun"});
  // These twelve hours run from 8 to 19 and must not announce the sun again; the next step reaches
  // 20.
  Steps(12);
  EXPECT_EQ(heard, Calls{"sun"});
  Steps(1);
  EXPECT_EQ(heard, (Calls{"sun", "moon"}));
  EXPECT_FALSE(clock.sunImage->object().activeSelf());
  EXPECT_TRUE(clock.moonImage->object().activeSelf());
}

// The two labels count differently: nowHour shows the hours passed since the start, timeText the
// time of day. From 10 o'clock, three steps give "3H" and 13 o'clock, which reads "01:00 p.m". The
// log line carries both numbers, the count first.
TEST_F(RootClock, EachHourRedrawsTheLabelsAndLogsItself) {
  SetUp(GameMode::Survival, 10);
  EXPECT_EQ(clock.nowHour->text, "0H");
  Start();
  eng::LogCapture log;
  Steps(3);
  EXPECT_EQ(clock.nowHour->text, "3H");
  EXPECT_EQ(clock.timeText->text, "01:00 p.m");
  EXPECT_TRUE(log.Contains("Hour 3: 13", eng::LogLevel::Info));
  EXPECT_EQ(log.Count("Hour "), 3u);
}

TEST_F(RootClock, TheHourThatEndsADayCountsTheDayBeforeItsEnemyPass) {
  SetUp(GameMode::Survival, 23);
  Start();
  // With two hours of waiting left no airdrop falls due in the next hour, so the enemy pass is not
  // replaced by one.
  clock.sunAirdropTime = 2;
  eng::LogCapture log;
  Steps(1);
  EXPECT_EQ(clock.calls, (Calls{"odds 1", "sud 1", "enemy 0"}));
  EXPECT_EQ(args().GameDay, 1);
  EXPECT_EQ(clock.hour, 0);
  EXPECT_TRUE(log.Contains("Day 1", eng::LogLevel::Info));
  // Pick-ups at 23, oil at 1, 8 and 16.
  clock.calls.clear();
  // Without a free crate no airdrop can take the place of an enemy pass during the 24 hours, so
  // only the hours' other passes are left after the filter.
  clock.dropAllowed = false;
  Steps(24);
  Calls extras;
  for (const std::string& call : clock.calls)
    if (call.rfind("enemy", 0) != 0) extras.push_back(call);
  EXPECT_EQ(extras, (Calls{"oil", "oil", "oil", "prop 23", "odds 2", "sud 2"}));
}

// The wait stands at 1 when the hour begins. A success makes a second Airdrop call and three waves
// and stores the newly drawn wait. A failure leaves the wait at 0 and adds one to supplyTime.
// Without a free crate the wait does not even count down and stays 1.
TEST_F(RootClock, AnAirdropReplacesTheHoursEnemyPassAndAFailureCountsUp) {
  struct Case {
    const char* name;
    bool allowed;
    std::vector<bool> answers;
    Calls calls;
    int supplyTime;
    int airdropWait;
  };
  // In the success row the one answer is used by the first call, so the second Airdrop call
  // returns false; supplyTime still stays 0, as that second result is not counted as a failure.
  const std::vector<Case> cases = {
      {"success", true, {true}, {"airdrop 0", "airdrop 0", "wave 10", "wave 10", "wave 10"}, 0, 3},
      {"failure", true, {false}, {"airdrop 0", "enemy 10"}, 1, 0},
      {"no free crate", false, {true}, {"enemy 10"}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp(GameMode::Survival, 9);
    // Puts the airdrop wait back to 1, whatever the case before left: 3 after the success, 0 after
    // the failure.
    clock.StartTime("1001");
    clock.supplyTime = 0;
    Start();
    clock.dropAllowed = c.allowed;
    clock.dropAnswers = c.answers;
    // Differs from the wait of 1 set by the start, so a 3 afterwards can only be the new draw.
    clock.wait = 3;
    Steps(1);
    EXPECT_EQ(clock.calls, c.calls);
    EXPECT_EQ(clock.supplyTime, c.supplyTime);
    EXPECT_EQ(clock.sunAirdropTime, c.airdropWait);
  }
  // After a failure the next hour tries again with the count of failures.
  clock.dropAllowed = true;
  // The last case never asked for its answer, so a true is still waiting here and would turn the
  // intended failure into a success.
  clock.dropAnswers.clear();
  clock.calls.clear();
  clock.supplyTime = 2;
  clock.sunAirdropTime = 0;
  Steps(1);
  EXPECT_EQ(clock.calls, (Calls{"airdrop 2", "enemy 11"}));
}

// In 20 days there are 20 multiples of 24, but only the first 18 bring an offer: the last comes at
// hour 24 * 18 = 432, and hours 456 and 480 pass without one.
TEST_F(RootClock, LevelUpsComeEveryTwentyFourHoursEighteenTimesAtMost) {
  SetUp(GameMode::Survival, 0);
  clock.dropAllowed = false;
  Start();
  Steps(24 * 20);
  ASSERT_EQ(clock.sumTime, 480);
  std::vector<int> expected;
  for (int i = 1; i <= 18; ++i) expected.push_back(24 * i);
  EXPECT_EQ(levelUps, expected);
  EXPECT_EQ(levelUps.back(), 432);
}

// The host measures time and sends one message an hour. A client's own frames move nothing; it
// ticks when netNextHour is set. That is a flag and not a count, so two messages during a stop
// make one hour, which waits until ResTime.
TEST_F(RootClock, TheHostAnnouncesEachHourAndAClientTicksOnceOnAPendingHour) {
  FightingNetworking& net = FightingNetworking::Instance();
  net.isUnet = true;
  net.isServer = true;
  SetUp(GameMode::Wifi_Survival, 3);
  Start();
  Steps(4);
  EXPECT_EQ(hourMessages, 4);

  net.isServer = false;
  SetUp(GameMode::Wifi_Survival, 3);
  Start();
  Steps(20);
  EXPECT_EQ(clock.sumTime, 0);  // a client measures no time of its own
  clock.StopTime();
  clock.netNextHour = true;
  clock.netNextHour = true;  // several messages while stopped
  Steps(5);
  EXPECT_EQ(clock.sumTime, 0);
  clock.ResTime();
  Steps(5);
  EXPECT_EQ(clock.sumTime, 1);
  EXPECT_EQ(clock.hour, 4);
  EXPECT_EQ(hourMessages, 4);  // a client sends none
}

// In defence the hour wraps from 23 to 0 without counting a day, and reaching 24 hours brings no
// level-up offer, unlike in survival.
TEST_F(RootClock, DefenceTicksCountHoursAndOnlyTheNetworkFormSpawnsHazards) {
  struct Case {
    GameMode mode;
    bool network;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {GameMode::Defense, false, {}},
      {GameMode::Wifi_Defense, true, {"trap", "oil", "trap", "oil", "trap", "oil", "trap", "oil"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Both flags are written in each case, so the second row's network state never depends on what
    // the first one left.
    FightingNetworking::Instance().isUnet = c.network;
    FightingNetworking::Instance().isServer = c.network;
    SetUp(c.mode, 0, "2001");
    Start();
    Steps(24);
    EXPECT_EQ(clock.calls, c.calls);
    EXPECT_EQ(clock.sumTime, 24);
    EXPECT_EQ(clock.hour, 0);
    EXPECT_EQ(args().GameDay, 0);
    EXPECT_TRUE(levelUps.empty());
  }
}

// The event carries the number of hours passed and not the time of day: from 22 the clock goes
// through 23 and 0 to 1, while the mission hears 1, 2, 3. Passing midnight counts no day.
TEST_F(RootClock, AFilmHourTellsTheMissionAndSpawnsNothing) {
  SetUp(GameMode::Film, 22, "3");
  Start();
  Steps(3);
  EXPECT_EQ(filmHours, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(clock.hour, 1);
  EXPECT_TRUE(clock.calls.empty());
  EXPECT_EQ(args().GameDay, 0);
}

TEST_F(RootClock, BossBatchesComeEveryCdAndRestartFromCd) {
  DataCenter& data = DataCenter::Instance();
  data.BossChallengeDic["B9"].BossId = "50009";
  BossChallengeMonsters& batch = data.BcmDic["B9"];
  batch.MonsterName = "30006";
  batch.Number = 4;
  batch.Cd = 0.07f;
  SetUp(GameMode::BossChallenge, 9, "B9");
  // The twelve frames below last 0.24 s, so with an hour of 100 s no hour ends among them and each
  // recorded call must come from the batch timer.
  clock.timeHourLength = 100;
  clock.SetBossLevel();
  EXPECT_EQ(clock.calls, Calls{"prop 9"});
  clock.CreateFirstMonsterWave();
  EXPECT_EQ(clock.calls, (Calls{"prop 9", "batch", "boss"}));
  Start();
  std::vector<int> batchSteps;
  for (int step = 1; step <= 12; ++step) {
    Steps(1);
    if (!clock.calls.empty()) batchSteps.push_back(step);
    clock.calls.clear();
  }
  // 0.07 s less 0.02 a step is at or below 0 at the 4th step; a timer that
  // kept the overshoot would fire at the 7th.
  EXPECT_EQ(batchSteps, (std::vector<int>{4, 8, 12}));
  // Stopped, the batch timer stands too.
  clock.StopTime();
  // Ten frames are more than two batch periods of four frames, so a timer that still ran would
  // have fired.
  Steps(10);
  EXPECT_TRUE(clock.calls.empty());
}

// The steps are the hours 23, 0, 1 and 2. Midnight calls DailyStep with odds false, so "sud 1"
// stands without an "odds 1" before it, and no enemy pass appears at any of these hours.
TEST_F(RootClock, TheBossClockPassesPickUpsEveryFourHoursAndCountsDays) {
  SetUp(GameMode::BossChallenge, 22, "B9");
  Start();
  Steps(4);
  EXPECT_EQ(clock.calls, (Calls{"sud 1", "prop 0", "oil"}));
  EXPECT_EQ(args().GameDay, 1);
}

// The argument counts from 1 and not from 0: 1 is midnight, 13 is noon and 24 is eleven at night.
// Numbers outside 1 to 24 give an empty label.
TEST_F(RootClock, TwelveHourLabels) {
  struct Case {
    int b;
    const char* label;
  };
  for (const Case c : {Case{0, ""}, Case{1, "12:00 a.m"}, Case{2, "01:00 a.m"}, Case{12, "11:00 a.m"},
                       Case{13, "12:00 p.m"}, Case{24, "11:00 p.m"}, Case{25, ""}, Case{-3, ""}}) {
    EXPECT_EQ(TimeSystemUI::Get12Hour(c.b), c.label) << c.b;
  }
}

TEST_F(RootClock, ADayWithoutLengthIsOneErrorAndTheClockStandsStill) {
  // NaN is here because each ordered comparison with it is false, so a test of the form minutes <=
  // 0 alone would let it through.
  for (float minutes : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(minutes);
    // The fixture's SetUp is left out on purpose of the case: it would overwrite timeHourLength
    // with one step and so give the clock a length after all.
    args().Mode = GameMode::Survival;
    clock.minuteDay = minutes;
    eng::LogCapture log;
    clock.Init("1000");
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("minuteDay", eng::LogLevel::Error));
    clock.StartTime2();
    Steps(50);
    EXPECT_EQ(clock.sumTime, 0);
    EXPECT_TRUE(clock.calls.empty());
  }
  // The template's value: twelve minutes a day, half a minute an hour.
  clock.minuteDay = 12;
  clock.Init("1000");
  // 12 minutes are 720 s, and 720 / 24 hours is 30 s.
  EXPECT_FLOAT_EQ(clock.getHourTime(), 30);
}

// The count runs from the call on: 47 hours leave it armed at 47, the 48th disarms it and sets the
// count back to 0. The 60 further hours are longer than a whole period, so a count that went on or
// armed itself again would show.
TEST_F(RootClock, TheReviveReArmComesOnTheFortyEighthHourOnce) {
  SetUp(GameMode::Film, 0, "3");
  Start();
  clock.RevieTimeStartC10022();
  Steps(47);
  EXPECT_TRUE(clock.isStartC10022);
  EXPECT_EQ(clock.hourC10022, 47);
  Steps(1);
  EXPECT_FALSE(clock.isStartC10022);
  EXPECT_EQ(clock.hourC10022, 0);
  Steps(60);
  EXPECT_EQ(clock.hourC10022, 0);
}

TEST_F(RootClock, TheRoleSentResumeRunsTheClockAgain) {
  SetUp(GameMode::Survival, 9);
  Start();
  clock.StopTime();
  Steps(3);
  EXPECT_EQ(clock.sumTime, 0);
  // The resume comes as an event and not as a call to ResTime, so this also checks that the clock
  // listens for it.
  KvEventCenter::Instance().SendEvent(ev::TimeSystemUI_ResTime);
  Steps(3);
  EXPECT_EQ(clock.sumTime, 3);
}

// The headless rounds time the intros by this line: one per start, with the
// hour the clock starts at; a second call while it runs is no start.
TEST_F(RootClock, LogsOneLineWhenItStarts) {
  SetUp(GameMode::Defense, 7, "2001");
  eng::LogCapture log;
  clock.StartTime2();
  clock.StartTime2();
  EXPECT_EQ(log.Count("Clock started: hour 7"), 1u);
  // Stopped by a menu and started anew, it logs again.
  clock.StopTime();
  clock.StartTime2();
  // The capture has run since before the first start, so 2 is that first line plus the one of the
  // restart.
  EXPECT_EQ(log.Count("Clock started: hour "), 2u);
}

}  // namespace
