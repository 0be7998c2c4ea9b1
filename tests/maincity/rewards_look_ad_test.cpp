// The video TV: its countdown text, and the panel on its real block with a
// small TV of the test's own, paying and pacing views against the store and
// the wall clock.
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "engine/platform/device.h"
#include "engine/render/text_mesh.h"
#include "foundation/kv_processor.h"
#include "maincity/look_ad.h"
#include "tests/maincity/rewards_fixture.h"

namespace {

using rewardstest::Noon;
using rewardstest::RewardsHub;

// Sixty is the edge: it still prints as "00:60", and the minute form starts at 61 with "01:01".
// The panel tests below lean on this, since a full cool-down is expected as "00:60".
TEST(RewardsLookAdCountdown, SecondsStandAloneUpToAMinuteThenMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"},   {9, "00:09"},   {10, "00:10"},
                                               {60, "00:60"},  {61, "01:01"},  {70, "01:10"},
                                               {599, "09:59"}, {600, "10:00"}, {3599, "59:59"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(LookAd::CountdownText(seconds), text) << seconds;
}

class RewardsLookAd : public RewardsHub {
 protected:
  // Members initialise in declaration order, so the panel is built before the TV and its parts
  // exist. The TV is tagged and has its children by the time Enter calls Init. It is never handed
  // to the panel, so keep the tag and the object names as they are.
  RewardsLookAd() : panel(Panel<LookAd>("LookAd")), block(panel.object()) {
    tv.SetTag("T_MainCityTv");
    collider = &tv.AddComponent<eng::SphereCollider>();
    for (eng::Object* part : {&gift, &snow, &words}) part->transform().SetParent(&tv.transform(), false);
    countdown = &words.AddComponent<eng::TextMesh>();
  }
  // Can be called again on the same panel. A choice closes the panel, so the object has to be made
  // active again before Open.
  void Enter() {
    panel.Init();
    panel.object().SetActive(true);
    panel.Open();
  }
  // The day's counters as the ad screen's last bookkeeping left them today.
  static void Counters(int views, int coolDown, int hour = 12, int minute = 0) {
    // The date must be the clock's own day. With another date the entry would count as a new day
    // and restore the ten views over the numbers set here.
    Store().SetLookAdDate("2026-03-05");
    Store().SetLookAdTodayTimes(views);
    Store().SetLookAdTimeCd(coolDown);
    Store().SetLookAdHour(hour);
    Store().SetLookAdMinute(minute);
  }
  // All four parts have to agree, so a half-switched TV, such as one with its gift back while the
  // countdown still shows, does not pass as open.
  bool TvOpen() const { return collider->enabled() && snow.activeSelf() && gift.activeSelf() && !words.activeSelf(); }
  // Physics steps of the countdown, as the launcher ticks them.
  void Steps(int n) {
    // Ticks the countdown directly instead of through engine frames; 50 steps add up to 1.0 s of
    // step time.
    for (int i = 0; i < n; ++i) KvProcessor::Instance().TickPhysics(0.02f);
  }

  LookAd& panel;
  eng::Object& block;
  eng::Object& tv = engine.CreateObject("TV");
  eng::Object& gift = engine.CreateObject("liwu");
  eng::Object& snow = engine.CreateObject("Snow");
  eng::Object& words = engine.CreateObject("3DText");
  eng::SphereCollider* collider = nullptr;
  eng::TextMesh* countdown = nullptr;
};

TEST_F(RewardsLookAd, AFirstEntryFindsTenViewsAndTheTvOpen) {
  Enter();
  EXPECT_TRUE(TvOpen());
  // The default of -1 differs from every value expected here, so a key that was not written fails
  // instead of passing for a zero.
  EXPECT_EQ(Store().GetInt("S_LookAdTimesToday", -1), 10);
  EXPECT_EQ(Store().GetString("PlayGameDate", ""), "2026-03-05");
  EXPECT_EQ(Store().GetInt("LookAdHour", -1), 12);
  EXPECT_EQ(Words(block, "Bg/TimeText"), "2026-03-05");
  EXPECT_EQ(Words(block, "Bg/Message"), "Best watched on Wi-Fi");
}

TEST_F(RewardsLookAd, WatchingPays1000AndDecliningPays100EachSpendingAView) {
  struct Case {
    bool watch;
    int gold, watched;
  };
  // Both rounds use the same panel and TV. Gold, the watch count and the day's counters are set
  // back at the top, the recorded sounds and gold events at the bottom; otherwise the first
  // round's 60 s cool-down and 1000 gold would leak into the second.
  for (const Case& c : {Case{true, 1000, 1}, Case{false, 100, 0}}) {
    SCOPED_TRACE(c.watch ? "watch" : "decline");
    Store().SetInt("Gold", 50);
    Store().SetInt("LookADTimes", 0);
    Counters(10, 0);
    Enter();
    ASSERT_TRUE(TvOpen());
    if (c.watch) {
      // A video must be ready and its outcome scripted before the press, because the press is what
      // shows it.
      VideoReady();
      ads->ScriptShow(eng::RewardedVideoOutcome::Completed);
      Press(block, "Bg/LookBtn");
    } else {
      Press(block, "Bg/NoLookBtn");
    }
    EXPECT_EQ(Store().GetGold(), 50 + c.gold);
    EXPECT_EQ(Store().GetInt("LookADTimes", 0), c.watched);
    // Either choice costs one view, 10 - 1 = 9, and starts the 60 s pause; only the watched one
    // raises LookADTimes.
    EXPECT_EQ(Store().GetInt("S_LookAdTimesToday", -1), 9);
    EXPECT_EQ(Store().GetInt("LookAdTimesCD", -1), 60);
    EXPECT_EQ(countdown->text, "00:60");
    EXPECT_TRUE(words.activeSelf());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(gift.activeSelf());
    EXPECT_FALSE(panel.object().activeSelf()) << "the panel closes";
    EXPECT_EQ(sounds, std::vector<int>{30});
    EXPECT_EQ(goldShown, 1);
    sounds.clear();
    goldShown = 0;
  }
}

TEST_F(RewardsLookAd, AVideoClosedEarlyPaysAndSpendsNothing) {
  Enter();
  VideoReady();
  ads->ScriptShow(eng::RewardedVideoOutcome::ClosedEarly);
  // The TV stays open afterwards, so an early close starts no cool-down either and the player can
  // try again.
  panel.Look();
  EXPECT_EQ(Store().GetGold(), 0);
  EXPECT_EQ(Store().GetInt("S_LookAdTimesToday", -1), 10);
  EXPECT_TRUE(TvOpen());
}

TEST_F(RewardsLookAd, TheTenthChoiceLeavesTheTvDarkUntilTheDateChanges) {
  // One view left stands for nine choices already made. Spending it gives 0, and with no views
  // remaining no countdown is shown.
  Counters(1, 0);
  Enter();
  panel.NoLook();
  EXPECT_EQ(Store().GetInt("S_LookAdTimesToday", -1), 0);
  EXPECT_FALSE(words.activeSelf());
  EXPECT_FALSE(snow.activeSelf());
  EXPECT_FALSE(collider->enabled());
  panel.NoLook();  // the Back key again with nothing left: no pay
  EXPECT_EQ(Store().GetGold(), 100);
  // Reopening the TV brings back neither gift nor countdown, as there is no view left to wait for.
  panel.OpenTV2();
  EXPECT_FALSE(gift.activeSelf());
  EXPECT_FALSE(words.activeSelf());
}

TEST_F(RewardsLookAd, TheCountdownOpensTheTvAfterItsSixtySeconds) {
  Enter();
  panel.NoLook();
  Steps(51 * 9);  // a second needs more than 1.0 s of steps: 51 of them
  // Nine seconds' worth of steps have run: 60 - 9 = 51.
  EXPECT_EQ(countdown->text, "00:51");
  EXPECT_EQ(Store().GetInt("LookAdTimesCD", -1), 51);
  // The two factors only look alike: the first is the steps needed per second, the second the
  // seconds still left.
  Steps(51 * 51);
  EXPECT_EQ(Store().GetInt("LookAdTimesCD", -1), 0);
  EXPECT_TRUE(TvOpen());
}

TEST_F(RewardsLookAd, ComingBackThreeMinutesLaterFindsTheTvOpen) {
  // The 45 s were left at 11:57 and the entry is at 12:00. The 180 s between them exceed the 45,
  // so the cool-down ends at 0 and the stored minute becomes 0.
  Counters(7, 45, 11, 57);
  Enter();
  EXPECT_TRUE(TvOpen());
  EXPECT_EQ(Store().GetInt("LookAdTimesCD", -1), 0);
  EXPECT_EQ(Store().GetInt("LookAdMin", -1), 0);
}

TEST_F(RewardsLookAd, ANewDateNoticedOnAnEntryRestoresTheDaysAllowanceAsStartUpDoes) {
  clock.Set(eng::WallClock::FromLocal(Noon(4)));
  Enter();
  panel.NoLook();
  // Uses up the day's video refresh, so that its return to 1 below can only come from the new day.
  Store().SetLookAdTodayTaskTimes(0);
  ASSERT_EQ(Store().GetInt("LookAdTimesCD", -1), 60);
  // The program kept running past midnight; the player comes back to the city.
  clock.Set(eng::WallClock::FromLocal(Noon(5)));
  Enter();
  EXPECT_EQ(Store().GetInt("S_LookAdTimesToday", -1), 10);
  EXPECT_EQ(Store().GetInt("LookADTaskUpdateToady", -1), 1);
  EXPECT_EQ(Store().GetInt("LookAdTimesCD", -1), 0);
  EXPECT_EQ(Store().GetString("PlayGameDate", ""), "2026-03-05");
  EXPECT_TRUE(TvOpen());
}

TEST_F(RewardsLookAd, DamagedCountersAreClampedLoggedAndLeftStored) {
  struct Case {
    int views, coolDown;
    const char* line;
  };
  // The first case has too many views and is treated as ten; the second has a cool-down below zero
  // and is treated as none. Both therefore give an open TV.
  for (const Case& c : {Case{99, 0, "S_LookAdTimesToday 99"}, Case{4, -1, "LookAdTimesCD -1"}}) {
    SCOPED_TRACE(c.line);
    Counters(c.views, c.coolDown);
    eng::LogCapture log;
    Enter();
    EXPECT_EQ(log.Count(c.line), 1u);
    EXPECT_TRUE(TvOpen());
    EXPECT_EQ(Store().GetInt("S_LookAdTimesToday", 0), c.views) << "stays stored until a choice writes it";
    EXPECT_EQ(Store().GetInt("LookAdTimesCD", 0), c.coolDown);
  }
  // A choice with 99 stored spends one of the day's ten.
  Counters(99, 0);
  Enter();
  panel.NoLook();
  // The spend starts from the clamped value, 10 - 1 = 9, not 99 - 1 = 98, and this is when the
  // damaged number leaves the store.
  EXPECT_EQ(Store().GetInt("S_LookAdTimesToday", -1), 9);
  // A date that is no date is a new day, said once.
  Store().SetString("PlayGameDate", "x");
  Store().initLookAdData();  // start-up
  eng::LogCapture log;
  Enter();
  EXPECT_EQ(log.Count("PlayGameDate \"x\""), 1u);
  EXPECT_EQ(Store().GetString("PlayGameDate", ""), "2026-03-05");
  EXPECT_TRUE(TvOpen());
}

TEST_F(RewardsLookAd, TheGiftHidesUnderAnOpenPanelAndComesBackOnlyOnAnOpenTv) {
  Enter();
  panel.CloseTV2();
  EXPECT_FALSE(gift.activeSelf());
  panel.OpenTV2();
  EXPECT_TRUE(gift.activeSelf());
  EXPECT_FALSE(words.activeSelf());
  panel.object().SetActive(true);
  // Starts the cool-down, so the same CloseTV2 and OpenTV2 pair now has to bring back the
  // countdown instead of the gift.
  panel.NoLook();
  panel.CloseTV2();
  panel.OpenTV2();
  EXPECT_FALSE(gift.activeSelf());
  EXPECT_TRUE(words.activeSelf()) << "the countdown returns while views remain";
}

TEST_F(RewardsLookAd, OfflineTheMessageSaysSoInRed) {
  // Set before Enter, because the message is chosen on entry.
  engine.device().SetInternetReachability(eng::NetworkReachability::NotReachable);
  Enter();
  eng::Text& message = *Find(block, "Bg/Message")->GetComponent<eng::Text>();
  EXPECT_EQ(message.text, "You are offline");
  EXPECT_GT(message.color.r, message.color.g);
}

}  // namespace
