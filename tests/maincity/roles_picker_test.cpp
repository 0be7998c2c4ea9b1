// The role picker on its real block, the real role table and the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/rewarded_video_ad.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "maincity/image_animator.h"
#include "tests/maincity/roles_fixture.h"

namespace {

using rolestest::City;

// Drives the role picker on its real panel and compares what it shows with what the store and the
// user data hold. A test writes the ownership of the roles, calls Build and Open, browses to a
// role and then presses a button or calls its handler. Roles are listed during Build, so the store
// must be filled before it, while a lock written later still shows once the role is browsed to.
// Sounds and gem redraws are recorded by the base fixture, and BrowseTo clears the sounds, so what
// follows it can be checked alone.
class RolePicker : public City {
 protected:
  // Every role owned, as the start-up makes it; then the picker opened.
  void OpenOwned(const std::string& current = "C10001") {
    StoreAll("true");
    user().currectRole = current;
    Build();
    picker->Open();
  }
  float Fill(const std::string& bar) {
    eng::Object* o = Find("StatsFrame/" + bar + "/Track/Fill");
    // A missing bar gives -1, which no real fill can equal, so the comparisons with an expected
    // share fail on it.
    return o ? o->GetComponent<eng::Image>()->fillAmount : -1;
  }
  std::string Text(const std::string& id) { return Language::Instance().GetText(id); }
  // A role must be on show, since currectRole is dereferenced; a model without an animator counts
  // as not triggered.
  bool Triggered(const char* trigger) {
    eng::Animator* animator = picker->currectRole->object().GetComponent<eng::Animator>();
    return animator && animator->GetBool(trigger);
  }
  int Voices(const std::string& role, const char* what) {
    int n = 0;
    // substr(1) drops the leading letter, so C10001 with Pose looks for SFX_10001_Pose_pfb.
    // Matching the start of the name alone also counts objects whose name has something appended.
    const std::string name = "SFX_" + role.substr(1) + "_" + what + "_pfb";
    for (eng::Object* o : engine.RootObjects()) n += o->name().rfind(name, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(RolePicker, OpensOnTheCurrentRoleWithItsData) {
  OpenOwned("C10002");
  EXPECT_EQ(ShownRole(), "C10002");
  // The position counts from 1, so the second role reads 2.
  EXPECT_EQ(TextOf("IndexText"), "2/" + std::to_string(mrp->GetRoleLength()));
  EXPECT_EQ(TextOf("InfoFrame/Name"), Text("C10002Name"));
  EXPECT_EQ(TextOf("InfoFrame/Weight"), Text("WeightText") + ": 55.5KG");
  EXPECT_EQ(TextOf("InfoFrame/Age"), Text("AgeText") + ": 24");
  EXPECT_EQ(TextOf("InfoFrame/Weapon"), Text("GoodWaponText") + ": " + Text("DBSText"));
  EXPECT_EQ(TextOf("InfoFrame/Introduce"), Text("C10002Introduce"));
  EXPECT_EQ(TextOf("InfoFrame/SuperPower"), "") << "no special power";
  EXPECT_TRUE(Shown("Sure"));
  EXPECT_FALSE(Shown("TryUse"));
  EXPECT_FALSE(Shown("Unlock"));
  EXPECT_FALSE(Shown("StatsFrame/Lock"));
  EXPECT_TRUE(Shown("Touch"));
  EXPECT_EQ(TextOf("RolePickTitleText"), Text("RolePickTitleText"));
}

TEST_F(RolePicker, ShowsAgeZeroFavouredNoneAndASpecialPower) {
  OpenOwned();
  struct Case {
    const char* role;
    const char* path;
    std::string expected;
  };
  const Case cases[] = {
      {"C10032", "InfoFrame/Age", Text("AgeText") + ": ？？"},
      {"C10004", "InfoFrame/Weapon", Text("GoodWaponText") + ": " + Text("NoText")},
      {"C10005", "InfoFrame/SuperPower", Text("C10005SuperPower")},
      {"C10005", "InfoFrame/Weight", Text("WeightText") + ": 78KG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    // The second C10005 row does not browse at all, because BrowseTo stops at once when the role
    // is already on show.
    BrowseTo(c.role);
    EXPECT_EQ(TextOf(c.path), c.expected);
  }
}

TEST_F(RolePicker, StatBarsEaseToTheirShareOfEachStatInHalfASecond) {
  OpenOwned();
  // Each share is the stat less a base, divided by a span. Hp 130 gives (130 - 110) / 110 =
  // 20/110, Speed 45 gives (45 - 40) / 30 = 5/30, and Luk 27 gives (27 - 5) / 65 = 22/65.
  struct Case {
    const char* role;
    float hp, speed, vit, luk, stomach;
  };
  // C10001: 130 45 100 10 170; C10002: 167 56 123 27 199 (fills above 1 stop at 1).
  const Case cases[] = {{"C10001", 20.f / 110, 5.f / 30, 10.f / 80, 5.f / 65, 10.f / 90},
                        {"C10002", 57.f / 110, 16.f / 30, 33.f / 80, 22.f / 65, 39.f / 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    BrowseTo(c.role);
    RunSeconds(0.1f);
    // Holds only for a rising bar, so the order of the cases matters: C10002 has the higher Hp and
    // starts from the 20/110 that C10001 left. The other way round the bar would fall towards its
    // goal.
    EXPECT_LT(Fill("Hp"), c.hp) << "still on its way";
    // Together with the 0.1 s above this makes 0.6 s, just past the half second of easing.
    RunSeconds(0.5f);
    EXPECT_NEAR(Fill("Hp"), c.hp, 1e-5);
    EXPECT_NEAR(Fill("Speed"), c.speed, 1e-5);
    EXPECT_NEAR(Fill("Vit"), c.vit, 1e-5);
    EXPECT_NEAR(Fill("Luk"), c.luk, 1e-5);
    EXPECT_NEAR(Fill("Stomach"), c.stomach, 1e-5);
    picker->LeftOnClick();  // away and back again: the bars start from wherever they stand
    picker->RightOnClick();
  }
}

TEST_F(RolePicker, BrowsingPlaysTheBrowseSoundWrapsThePositionAndPosesOwnedRoles) {
  OpenOwned();
  const int n = mrp->GetRoleLength();
  // The picker opened on the first role, so one step left must wrap to the last, and the step
  // right wraps back.
  picker->LeftOnClick();
  EXPECT_EQ(TextOf("IndexText"), std::to_string(n) + "/" + std::to_string(n));
  picker->RightOnClick();
  EXPECT_EQ(TextOf("IndexText"), "1/" + std::to_string(n));
  EXPECT_EQ(sounds, (std::vector<int>{SelectRole::kBrowseSound, SelectRole::kBrowseSound}));
  EXPECT_TRUE(Triggered("SalT"));
  // One voice, although C10001 has been on show twice, on opening and after browsing back.
  EXPECT_EQ(Voices("C10001", "Pose"), 1);
  RunSeconds(SelectRole::kVoiceLife + 0.2f);
  EXPECT_EQ(Voices("C10001", "Pose"), 0) << "the pose voice goes after 5 s";
}

TEST_F(RolePicker, ChoosingStoresTheRoleAndItsFavouredWeapon) {
  OpenOwned();
  BrowseTo("C10003");
  Press("Sure");
  EXPECT_EQ(records().GetString("CurrectRole", ""), "C10003");
  // The choice goes to two places, the store and the user data of the current run; the try-first
  // role below changes the second alone.
  EXPECT_EQ(user().currectRole, "C10003");
  EXPECT_EQ(user().currectGoodWeapon, "AK47");
  EXPECT_FALSE(Shown("Touch")) << "the exit hides the drag area";
  EXPECT_EQ(VisibleModels(), std::vector<std::string>{"C10003"});
}

TEST_F(RolePicker, ATryFirstRoleIsUsableAfterAWatchedVideoAndNeverStored) {
  OpenOwned();
  // Gives the store a known role, so the checks further down can tell that trying another one did
  // not overwrite it.
  records().SetString("CurrectRole", "C10001");
  BrowseTo("C10030");  // useType 2
  EXPECT_TRUE(Shown("TryUse"));
  EXPECT_FALSE(Shown("Sure"));

  // No video ready: one is asked for and nothing else happens.
  Press("TryUse");
  EXPECT_FALSE(Shown("Loading"));
  // The press itself asked for the video; DeliverLoad below is what makes it ready.
  EXPECT_EQ(ads->pendingLoads(), 1);
  EXPECT_EQ(user().currectRole, "C10001");

  // A video closed early pays nothing.
  ASSERT_TRUE(ads->DeliverLoad());
  ads->ScriptShow(eng::RewardedVideoOutcome::ClosedEarly);
  Press("TryUse");
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(user().currectRole, "C10001");
  EXPECT_FALSE(records().IsInTryUse("C10030"));

  // The video closed early is used up, so another is requested and delivered before the next
  // press.
  Example::Inst().LoadRewardAd();
  ASSERT_TRUE(ads->DeliverLoad());
  ads->ScriptShow(eng::RewardedVideoOutcome::Completed);
  Press("TryUse");
  EXPECT_EQ(user().currectRole, "C10030");
  EXPECT_EQ(user().currectGoodWeapon, "WUZI");
  // The trial has its own record, apart from CurrectRole, and it is what switches the button from
  // TryUse to Sure.
  EXPECT_TRUE(records().IsInTryUse("C10030"));
  EXPECT_EQ(records().GetString("CurrectRole", ""), "C10001");
  EXPECT_TRUE(Shown("Sure")) << "tried: the choose button from now on";
  EXPECT_FALSE(Shown("TryUse"));

  // Choosing it again changes the run only.
  picker->Open();
  EXPECT_EQ(ShownRole(), "C10030");
  EXPECT_TRUE(Shown("Sure"));
  Press("Sure");
  EXPECT_EQ(records().GetString("CurrectRole", ""), "C10001");
  EXPECT_EQ(user().currectRole, "C10030");
}

TEST_F(RolePicker, ALockedRoleShowsItsLockConditionAndProgress) {
  StoreAll("true");
  records().SetString("C10003", "false");  // gem price, kill counter
  records().SetString("C10029", "false");  // condition only, revive counter
  records().SetString("C10009", "false");  // gem price, hours: no bar
  records().SetString("C10013", "false");  // gem price, in no row: 0/0
  records().SetInt("40004Num", 37);
  records().SetInt("ReviveTime", 5);
  Build();
  picker->Open();
  struct Case {
    const char* role;
    bool gems;
    bool bar;
    const char* rate;
  };
  // The numerators come from the counters stored above: 40004Num gives the 37 and ReviveTime the
  // 5. C10009 still has its 0/1 text, though the bar around it is hidden.
  const Case cases[] = {{"C10003", true, true, "37/100"}, {"C10029", false, true, "5/20"},
                        {"C10009", true, false, "0/1"}, {"C10013", true, true, "0/0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    BrowseTo(c.role);
    EXPECT_TRUE(Shown("StatsFrame/Lock"));
    EXPECT_FALSE(Shown("Sure"));
    EXPECT_FALSE(Shown("Touch"));
    EXPECT_EQ(Shown("Unlock"), c.gems);
    // The gem button and the UnLockType sign exclude each other: a role with a gem price shows the
    // first, a role with a condition only the second.
    EXPECT_EQ(Shown("StatsFrame/UnLockType"), !c.gems);
    EXPECT_TRUE(Shown("StatsFrame/UnLockTypeText"));
    EXPECT_EQ(TextOf("StatsFrame/UnLockTypeText"), Text("ConditionText") + Text(std::string(c.role) + "LockType"));
    EXPECT_EQ(Shown("StatsFrame/Rate"), c.bar);
    EXPECT_EQ(TextOf("StatsFrame/Rate/RateText"), c.rate);
    if (c.gems) {
      EXPECT_EQ(TextOf("Unlock/Price"), std::to_string(DataCenter::Instance().GetRoleInfo(c.role)->Price));
    }
  }
  // Still the fill of C10013, the last case. Its 0/0 must give an empty bar and not the result of
  // dividing by zero.
  const float fill = Find("StatsFrame/Rate/Fill")->GetComponent<eng::Image>()->fillAmount;
  BrowseTo("C10003");
  EXPECT_FLOAT_EQ(Find("StatsFrame/Rate/Fill")->GetComponent<eng::Image>()->fillAmount, 0.37f);
  EXPECT_FLOAT_EQ(fill, 0.0f);
  picker->Back();
  EXPECT_FALSE(Shown("StatsFrame/Lock")) << "leaving takes the lock away";
  EXPECT_EQ(VisibleModels(), std::vector<std::string>{"C10001"}) << "and shows the current role again";
}

TEST_F(RolePicker, OnTapTapTheTwoUnreleasedRolesReadComingSoon) {
  StoreAll("true");
  records().SetString("C10032", "false");
  // With this platform set, the fixed words replace the condition text that a locked role
  // otherwise shows.
  user().country = PlatformType::TapTap;
  Build();
  picker->Open();
  BrowseTo("C10032");
  EXPECT_EQ(TextOf("StatsFrame/UnLockTypeText"), "coming soon...");
}

// C10003 costs 200 gems (LockType 1); C10002 has no gem price (LockType 2).
TEST_F(RolePicker, GemUnlockPaysExactlyThePriceAndRefusesOneGemShortOrWithoutAPrice) {
  StoreAll("true");
  records().SetString("C10003", "false");
  records().SetString("C10002", "false");
  Build();
  picker->Open();
  struct Case {
    const char* role;
    int gems;
    bool unlocks;
  };
  // The refusals come first, so C10003 is still locked when its exact price arrives. 999 gems do
  // not help C10002, since it has no gem price to pay.
  const Case cases[] = {{"C10003", 199, false}, {"C10002", 999, false}, {"C10003", 200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.role) + " with " + std::to_string(c.gems));
    records().SetInt("Gem", c.gems);
    BrowseTo(c.role);
    // BrowseTo clears the recorded sounds but not this counter, so it is reset by hand.
    gemRedraws = 0;
    picker->UnLockGem();
    EXPECT_EQ(sounds, std::vector<int>{c.unlocks ? SelectRole::kUnlockSound : SelectRole::kRefusedSound});
    EXPECT_EQ(records().GetGem(), c.unlocks ? 0 : c.gems);
    EXPECT_EQ(records().GetString(c.role, ""), c.unlocks ? "true" : "false");
    EXPECT_EQ(gemRedraws, c.unlocks ? 1 : 0);
  }
  // Now owned: the picker shows it as such and lights one burst.
  EXPECT_TRUE(Shown("Sure"));
  EXPECT_FALSE(Shown("Unlock"));
  EXPECT_FALSE(Shown("StatsFrame/Lock"));
  EXPECT_TRUE(Shown("UnLockEffect0"));
  EXPECT_FALSE(Shown("UnLockEffect1"));
  sounds.clear();
  picker->UnLockGem();
  // Silence matters here: a refusal would also leave the gems alone, but it would play its own
  // sound.
  EXPECT_TRUE(sounds.empty()) << "an owned role is not sold twice";
}

TEST_F(RolePicker, GemsStoredAsTextBuyNothingAndStayAsStored) {
  StoreAll("true");
  records().SetString("C10003", "false");
  records().SetString("Gem", "lots");
  Build();
  picker->Open();
  BrowseTo("C10003");
  picker->UnLockGem();
  EXPECT_EQ(sounds, std::vector<int>{SelectRole::kRefusedSound});
  EXPECT_EQ(records().GetString("C10003", ""), "false");
  // A refused purchase must not write a number over the text it could not read as gems.
  EXPECT_EQ(records().GetString("Gem", ""), "lots");
}

TEST_F(RolePicker, ReadyPosesTheLastShownRoleAndPlaysItsVoiceWithSoundOn) {
  OpenOwned();
  BrowseTo("C10004");
  picker->Ready();
  EXPECT_TRUE(Triggered("Ready"));
  ASSERT_EQ(Voices("C10004", "Ready"), 1);
  bool playing = false;
  for (eng::Object* o : engine.RootObjects()) {
    if (o->name().rfind("SFX_10004_Ready_pfb", 0) == 0) playing = o->GetComponent<eng::AudioSource>()->isPlaying();
  }
  EXPECT_TRUE(playing);

  user().OptionSound = 0;
  picker->Ready();
  int silent = 0;
  for (eng::Object* o : engine.RootObjects()) {
    if (o->name().rfind("SFX_10004_Ready_pfb", 0) == 0 && !o->GetComponent<eng::AudioSource>()->isPlaying()) ++silent;
  }
  // No frame runs between the two calls, so the first voice is still there and playing; the one
  // silent object is the second.
  EXPECT_EQ(silent, 1) << "with the sound option off the voice stays silent";
}

TEST_F(RolePicker, WithoutAnyListedRoleEveryControlDoesNothing) {
  // Neither "true" nor "false", so no role gets listed and the showcase has none to return.
  StoreAll("gone");
  // Starts before Build, so the error is caught whether start-up or a later control logs it.
  eng::LogCapture log;
  Build();
  EXPECT_EQ(shown, nullptr);
  picker->Open();
  Press("RightArrow");
  Press("Sure");
  picker->UnLockGem();
  picker->TryUseRole();
  picker->Ready();
  picker->Back();
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(records().GetString("CurrectRole", "none"), "none");
  EXPECT_TRUE(log.Contains("the picker does nothing", eng::LogLevel::Error));
}

TEST_F(RolePicker, TheBlockBindsItsButtonsToThePicker) {
  OpenOwned();
  Press("RightArrow");
  EXPECT_EQ(ShownRole(), "C10002");
  Press("LeftArrow");
  EXPECT_EQ(ShownRole(), "C10001");
  // Written after the picker has opened, and still in time, because the lock is read when the role
  // comes on show.
  records().SetString("C10003", "false");  // a gem price
  Press("RightArrow");
  Press("RightArrow");
  ASSERT_TRUE(Shown("Unlock"));
  records().SetInt("Gem", 0);
  sounds.clear();
  Press("Unlock");
  // With no gems the refusal sound is the proof that the press reached the purchase.
  EXPECT_EQ(sounds, std::vector<int>{SelectRole::kRefusedSound});
  Press("Back");
  EXPECT_EQ(VisibleModels(), std::vector<std::string>{"C10001"});
}

}  // namespace
