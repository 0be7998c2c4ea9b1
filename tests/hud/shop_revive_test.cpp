// The death and revive panel on its real block: the cause line and counters,
// the gem and video revives (one per level, once per offer), the countdown on
// real time at time scale 0, the ad-failure notice, and the deaths that go
// straight to the results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "app/data/rewarded_video_ad.h"
#include "hud/revive_dead.h"
#include "level/ui_film_type.h"
#include "tests/hud/shop_fixture.h"

namespace {

// Takes the revive panel from a death to one of its ends, back into play or on to the results, and
// checks what that leaves in the recorder, the clock and the block. Die opens an offer or goes
// straight to the results; gems, a finished video, giving up or the end of the countdown settles
// an offer. Init gives back the one revive of a level, so a test that needs another offer calls it
// again, while gems and counters in RecorderCenter carry over. The results are recognised by a log
// line, written when the panel closes towards them.
constexpr const char* kResults = "Revive panel closed: results";

class ShopRevive : public shoptest::PanelLevel {
 protected:
  ShopRevive() : panel(Panel<ReviveDead>("ReviveDead")) {
    block = &panel.object();
    panel.Init(root, role);
    KvEventCenter::Instance().AddListener(ev::UpdateGem, [this] { ++gemUpdates; });
  }
  // The level root's death sequence: time stopped, then the panel.
  void Die(int cause = 0) {
    engine.SetTimeScale(0);
    panel.Dead(cause);
  }
  // The load is asked for by Example and completed by the scripted provider. A failed ASSERT
  // leaves only this helper, and the calling test runs on.
  void VideoReady() {
    Example::Inst().LoadRewardAd();
    ASSERT_TRUE(ads->DeliverLoad());
  }
  // Counts since the fixture was built, not since the last death, so a test with two deaths
  // expects 1 and then 2.
  int Results() const { return static_cast<int>(log.Count(kResults)); }

  ReviveDead& panel;
  eng::Object* block = nullptr;
  eng::LogCapture log;
  int gemUpdates = 0;
};

TEST_F(ShopRevive, EachCauseSetsItsLineAndRaisesItsOwnCounter) {
  struct Case {
    int cause;
    const char* line;
    const char* counter;  // nullptr: none
  };
  const Case cases[] = {{0, "You were killed by the zombies", nullptr},
                        {1, "You starved to death", "HungerDeadTime"},
                        {2, "You were blown up", "OilBoomDeadTime"},
                        {3, "You died of poisoning", "PoisoningDeadTimes"},
                        {4, "You were struck by lightning", nullptr}};
  RecorderCenter& records = RecorderCenter::Instance();
  eng::Text* line = Find(*block, "Frame/DeadType")->GetComponent<eng::Text>();
  for (const Case& c : cases) {
    panel.Init(root, role);
    panel.Dead(c.cause);
    EXPECT_EQ(line->text, c.line) << c.cause;
    for (const char* key : {"HungerDeadTime", "OilBoomDeadTime", "PoisoningDeadTimes"}) {
      // The null check comes first, since comparing a std::string with a null pointer is
      // undefined. For cause 1 HungerDeadTime must read 1 and the two others 0.
      EXPECT_EQ(records.GetInt(key, 0), c.counter && std::string(key) == c.counter ? 1 : 0) << c.cause << " " << key;
      records.SetInt(key, 0);
    }
    panel.ExitToBalance();
  }
  // A code outside the table leaves the line and the counters alone.
  panel.Init(root, role);
  line->SetText("before");
  panel.Dead(7);
  EXPECT_EQ(line->text, "before");
  EXPECT_TRUE(log.Contains("Death cause 7", eng::LogLevel::Warning));
}

TEST_F(ShopRevive, TheGemButtonIsOfferedFromExactlyTheRevivePrice) {
  struct Case {
    int gems;
    bool affordable;
  };
  // 100 and 99 sit on either side of the price, and 0 shows that an offer opens even without gems.
  for (const Case c : {Case{100, true}, Case{99, false}, Case{0, false}, Case{5000, true}}) {
    RecorderCenter::Instance().SetInt("Gem", c.gems);
    // An affordable round uses up the revive; without a new Init the next Die would open no offer.
    panel.Init(root, role);
    Die();
    ASSERT_TRUE(panel.offerOpen());
    EXPECT_EQ(panel.moneyRevieBtn->interactable, c.affordable) << c.gems;
    EXPECT_EQ(Shown(*block, "Frame/MoneyRevie/NoMoney"), !c.affordable) << c.gems;
    EXPECT_EQ(panel.price->text, "100");
    EXPECT_EQ(panel.price->color.g, c.affordable ? 1.0f : 0.0f) << "white when affordable, else red";
    panel.MoneyRevei();
    EXPECT_EQ(panel.offerOpen(), !c.affordable) << "short gems do nothing: " << c.gems;
    EXPECT_EQ(RecorderCenter::Instance().GetGem(), c.affordable ? c.gems - 100 : c.gems);
    panel.ExitToBalance();
  }
}

TEST_F(ShopRevive, AGemReviveTakesTheGemsRevivesOnceAndTheNextDeathGoesToTheResults) {
  RecorderCenter::Instance().SetInt("Gem", 100);
  Die(1);
  ASSERT_TRUE(block->activeInHierarchy());
  panel.MoneyRevei();
  EXPECT_EQ(RecorderCenter::Instance().GetGem(), 0);
  EXPECT_EQ(gemUpdates, 1);
  EXPECT_EQ(RecorderCenter::Instance().GetInt("ReviveTime", 0), 1);
  EXPECT_EQ(panel.revieNumber, 0);
  EXPECT_FALSE(block->activeInHierarchy());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_TRUE(panel.isDead);
  // The countdown was stopped: its end does not open the results later.
  RunSeconds(11);
  EXPECT_EQ(Results(), 0);

  // The gems are at 0 now, but that alone would still open an offer; it is the spent revive,
  // revieNumber 0, that sends this death to the results.
  Die(0);
  EXPECT_FALSE(panel.offerOpen());
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(block->activeInHierarchy());
}

TEST_F(ShopRevive, TheCountdownRunsOnRealTimeShowingItsFirstDigitAndThenOpensTheResults) {
  Die();
  engine.RunFrame(shoptest::kFrame);
  // On the first frame the text is still the digit of 10; 9.98, one frame less, would read 9.
  EXPECT_EQ(panel.reveiNumber->text, "1") << "ten seconds left";
  EXPECT_NEAR(panel.reviveCd->fillAmount, 1.0f, 0.01f);
  RunSeconds(5);
  EXPECT_NEAR(panel.reveTime, 5.0f, 0.1f) << "the game is paused; the countdown is not";
  EXPECT_NEAR(panel.reviveCd->fillAmount, 0.5f, 0.01f);
  EXPECT_EQ(Results(), 0);
  RunSeconds(5.1f);
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(panel.offerOpen());
  EXPECT_FALSE(block->activeInHierarchy());
}

TEST_F(ShopRevive, TheDigitIsTheFirstCharacterOfTheSecondsLeft) {
  struct Case {
    float seconds;
    const char* digit;
  };
  // 9.5 gives 9 and 0.4 gives 0, cut and not rounded. The first character of -0.01 would be a
  // minus sign and NaN has no digit, so both must give 0.
  for (const Case c : {Case{10, "1"}, Case{9.5f, "9"}, Case{1, "1"}, Case{0.4f, "0"}, Case{0, "0"},
                       Case{-0.01f, "0"}, Case{std::nanf(""), "0"}}) {
    EXPECT_EQ(ReviveDead::CountdownDigit(c.seconds), c.digit) << c.seconds;
  }
}

TEST_F(ShopRevive, AWatchedVideoRevivesOnceAndALateRewardAfterAGemReviveDoesNothing) {
  RecorderCenter::Instance().SetInt("Gem", 300);
  VideoReady();
  Die();
  // The scripted outcome is delivered inside LookAdRevei, so the revive can be checked without
  // running a frame.
  ads->ScriptShow(eng::RewardedVideoOutcome::Completed);
  panel.LookAdRevei();
  EXPECT_EQ(RecorderCenter::Instance().GetInt("ReviveTime", 0), 1);
  EXPECT_EQ(panel.revieNumber, 0);
  EXPECT_FALSE(Shown(*block, "Loading"));
  EXPECT_EQ(RecorderCenter::Instance().GetGem(), 300) << "the video costs no gems";

  // A second level: the player opens the video, then revives for gems
  // while the video still plays; its reward must not revive again.
  panel.Init(root, role);
  VideoReady();
  Die();
  panel.LookAdRevei();  // nothing scripted: the video opens and waits
  ASSERT_TRUE(ads->showing());
  panel.MoneyRevei();
  EXPECT_EQ(RecorderCenter::Instance().GetInt("ReviveTime", 0), 2);
  ads->FinishShow(eng::RewardedVideoOutcome::Completed);
  // Still 2, one from each level: the gem revive took revieNumber to 0, and the late reward is
  // refused.
  EXPECT_EQ(RecorderCenter::Instance().GetInt("ReviveTime", 0), 2);
  EXPECT_EQ(panel.revieNumber, 0);
  EXPECT_TRUE(log.Contains("Revive refused", eng::LogLevel::Warning));
}

TEST_F(ShopRevive, AVideoLeftUnfinishedRevivesNobodyAndKeepsTheOfferWaiting) {
  VideoReady();
  Die();
  ads->ScriptShow(eng::RewardedVideoOutcome::ClosedEarly);
  panel.LookAdRevei();
  EXPECT_TRUE(panel.offerOpen());
  EXPECT_FALSE(panel.isTime);
  RunSeconds(12);
  EXPECT_EQ(Results(), 0) << "the countdown stays stopped";
  EXPECT_EQ(RecorderCenter::Instance().GetInt("ReviveTime", 0), 0);
  // The give-up button is the way on.
  eng::Object* giveUp = Find(*block, "Frame/GiveUp");
  giveUp->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(Results(), 1);
}

TEST_F(ShopRevive, NoVideoReadyShowsTheNoticeWhoseButtonGivesAFreshCountdown) {
  Die();
  RunSeconds(4);
  panel.LookAdRevei();
  EXPECT_TRUE(Shown(*block, "AdFaild"));
  EXPECT_FALSE(Shown(*block, "Loading"));
  EXPECT_EQ(ads->pendingLoads(), 1) << "a video is asked for";
  // With the 4 s before, 12 s have passed; the results stay away because the notice holds the
  // countdown.
  RunSeconds(8);
  EXPECT_EQ(Results(), 0);
  Find(*block, "AdFaild/Frame/AdFaildBtn")->GetComponent<eng::Button>()->Press();
  EXPECT_FALSE(Shown(*block, "AdFaild"));
  EXPECT_TRUE(panel.isTime);
  // Resuming the old countdown would end after about 6 s; 9.5 s without results and 10.2 s with
  // them show a restart from ten.
  RunSeconds(9.5f);
  EXPECT_EQ(Results(), 0) << "ten fresh seconds";
  RunSeconds(0.7f);
  EXPECT_EQ(Results(), 1);
}

TEST_F(ShopRevive, NoOfferWhenTheStoryObjectiveIsReachedOrInNetworkPlay) {
  UI_FilmType& film = engine.CreateObject("FilmTypeUI").AddComponent<UI_FilmType>();
  // The level's revive is still unused here, so the reached objective alone rules out the offer.
  film.isFinsh = true;
  panel.uiFilm = eng::Ref<UI_FilmType>(&film);
  Die(1);
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(panel.offerOpen());

  panel.uiFilm = {};
  panel.Init(root, role);
  SetNetwork(true);
  Die(3);
  EXPECT_EQ(Results(), 2);
  EXPECT_EQ(panel.revieNumber, 0);
  EXPECT_EQ(RecorderCenter::Instance().GetInt("PoisoningDeadTimes", 0), 1) << "counters still count";
}

TEST_F(ShopRevive, TheSelfRevivingRoleIsArmedAtInitAndAgainByTheClock) {
  std::vector<bool> relayed;
  KvEventCenter::Instance().AddListener(ev::net_RoleSetRevie, [&](bool set) { relayed.push_back(set); });
  DataCenter::Instance().m_UserArgs.currectRole = "C10022";
  panel.Init(root, role);
  EXPECT_TRUE(role->isRevive);
  // Cleared by hand, to show that ReviveC10022 arms the role by itself.
  role->isRevive = false;
  panel.ReviveC10022();
  EXPECT_TRUE(role->isRevive);
  EXPECT_TRUE(relayed.empty()) << "single play relays nothing";

  SetNetwork(false);
  DataCenter::Instance().m_UserArgs.currectRole = "C10005";
  panel.Init(root, role);
  EXPECT_FALSE(role->isRevive);
  panel.ReviveC10022();
  // Init relays false for a role that does not revive itself, and the direct ReviveC10022 call
  // relays true although currectRole is C10005.
  EXPECT_EQ(relayed, (std::vector<bool>{false, true}));
}

}  // namespace
