// The weapon picker's purchases against the store, read back after each
// step, with today's weapon tables: level-ups for gold at exactly the price,
// one gold short and at the top level, gem unlocks, equipping into each
// slot and trying a try-first weapon by video.
#include <gtest/gtest.h>

#include <string>

#include "tests/maincity/weapons_fixture.h"

namespace {

using weaponstest::kFrame;
using weaponstest::PickerCity;

// Sets up records in the store, opens the picker on a slot, presses its buttons and reads gold,
// gems, weapon levels and slot keys back. The records come before Open, because the slot's key
// decides which weapon is shown. Where a button is hidden, its handler is called directly, to show
// that the refusal does not rest on the hidden button alone. Tests that loop over cases destroy
// the block and run a frame after each one, while the store carries over, so every case writes the
// records it depends on.
class WeaponPickerPurchases : public PickerCity {
 protected:
  // Gathers messages for the whole test, so lines from earlier cases stay in it. The level-up
  // check therefore searches for weapon, levels and price together, and a test that expects
  // silence clears the log first.
  eng::LogCapture log;
};

TEST_F(WeaponPickerPurchases, LevelUpCostsExactlyTheNextLevelPrice) {
  struct Case {
    const char* weapon;
    int level, price;
  };
  // Configs/WeaponLevel.csv: NextLvPrice of each level.
  const Case cases[] = {{"AK47", 1, 900},  {"AK47", 2, 1800}, {"AK47", 3, 2700},
                        {"AK47", 4, 3600}, {"WUZI", 1, 500},  {"DBS", 4, 2400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " from level " + std::to_string(c.level));
    RecorderCenter::Instance().SetInt(c.weapon, c.level);
    // Holding exactly the price tests the boundary: AK47 at level 3 with 2700 gold must end at
    // level 4 with 0 gold.
    RecorderCenter::Instance().SetInt("Gold", c.price);
    RecorderCenter::Instance().SetString("OneWeapon", c.weapon);
    SelectWeapon& picker = Open(0);
    EXPECT_EQ(picker.nextLvPrice, c.price);
    EXPECT_EQ(TextOf("RightSide/LevelUp/Price"), std::to_string(c.price));
    ClickOn("RightSide/LevelUp");
    EXPECT_EQ(Stored("Gold"), 0);
    EXPECT_EQ(Stored(c.weapon), c.level + 1);
    EXPECT_TRUE(log.Contains("WeaponPicker: levelled up " + std::string(c.weapon) + " " + std::to_string(c.level) +
                             " -> " + std::to_string(c.level + 1) + " for " + std::to_string(c.price) + " gold"));
    // The card and the buttons follow the new level.
    EXPECT_EQ(picker.currectWeapon->dynamicInfo.Level, c.level + 1);
    // Reaching the top level takes the button and its price away, as there is no next level to
    // sell. From AK47 level 3 both stay; from a case that ends at kMaxLevel both go.
    const bool top = c.level + 1 == WeaponStore::kMaxLevel;
    EXPECT_EQ(Shown("RightSide/LevelUp"), !top);
    EXPECT_EQ(Shown("RightSide/LevelUp/Price"), !top);
    // The effect is numbered by the level left behind, not the one reached: going from 3 to 4
    // shows LevelUpEffect3.
    EXPECT_TRUE(Shown("RightSide/Card/LevelUpEffect" + std::to_string(c.level)));
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
  }
}

TEST_F(WeaponPickerPurchases, LevelUpOneGoldShortIsRefusedAndWritesNothing) {
  RecorderCenter::Instance().SetInt("AK47", 2);
  RecorderCenter::Instance().SetInt("Gold", 1799);
  RecorderCenter::Instance().SetString("OneWeapon", "AK47");
  Open(0);
  // Short of gold, the price shows red before the press.
  const eng::Text* price = Find("RightSide/LevelUp/Price")->GetComponent<eng::Text>();
  EXPECT_EQ(price->color, SelectWeapon::kTooDear);
  ClickOn("RightSide/LevelUp");
  EXPECT_EQ(Stored("Gold"), 1799);
  EXPECT_EQ(Stored("AK47"), 2);
  EXPECT_TRUE(log.Contains("WeaponPicker: level-up of AK47 refused: 1800 gold needed, 1799 held (sound 36)"));
  // Gold that arrives later turns the price white while the picker is open.
  RecorderCenter::Instance().SetInt("Gold", 1800);
  // The colour is worked out again from the stored gold without reopening the panel. 1800 held
  // against a price of 1800 counts as affordable, the same boundary as the purchase itself.
  Find("")->GetComponent<SelectWeapon>()->UpdatePriceColor();
  EXPECT_EQ(price->color, SelectWeapon::kAffordable);
}

TEST_F(WeaponPickerPurchases, AtTheTopLevelNothingHappensAtAll) {
  RecorderCenter::Instance().SetInt("M4A1", 5);
  RecorderCenter::Instance().SetInt("Gold", 100000);
  RecorderCenter::Instance().SetString("TwoWeapon", "M4A1");
  SelectWeapon& picker = Open(1);
  EXPECT_FALSE(Shown("RightSide/LevelUp"));
  log.Clear();
  // The button is hidden at this level, so the handler is called directly. It must return before
  // touching gold or level and without logging even a refusal, hence the cleared log.
  picker.LeveUP();
  EXPECT_EQ(Stored("Gold"), 100000);
  EXPECT_EQ(Stored("M4A1"), 5);
  EXPECT_FALSE(log.Contains("WeaponPicker: level"));
}

TEST_F(WeaponPickerPurchases, AGemWeaponUnlocksAtExactlyItsPrice) {
  struct Case {
    const char* weapon;
    int gems;
    bool bought;
  };
  // Configs/Weapon.csv: UTS15 and M134 are bought with gems (unlockType 1).
  const Case cases[] = {{"UTS15", 380, true}, {"UTS15", 379, false}, {"M134", 680, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " with " + std::to_string(c.gems) + " gems");
    // A stored level of 0 means locked; a successful unlock writes 1, which is what the checks
    // after the click read back.
    RecorderCenter::Instance().SetInt(c.weapon, 0);
    RecorderCenter::Instance().SetInt("Gem", c.gems);
    RecorderCenter::Instance().SetString("OneWeapon", c.weapon);
    Open(0);
    EXPECT_TRUE(Shown("Centre/Locked"));
    EXPECT_TRUE(Shown("RightSide/UnlockGem"));
    EXPECT_FALSE(Shown("RightSide/Equip"));
    EXPECT_FALSE(Shown("RightSide/LevelUp"));
    EXPECT_FALSE(Shown("Centre/Condition"));
    // The refused case holds exactly one gem too few, so its price is gems + 1: 379 held gives
    // 380. A refused case with a larger shortfall would need a price column of its own.
    EXPECT_EQ(TextOf("RightSide/UnlockGem/Price"), std::to_string(c.bought ? c.gems : c.gems + 1));
    ClickOn("RightSide/UnlockGem");
    EXPECT_EQ(Stored("Gem"), c.bought ? 0 : c.gems);
    EXPECT_EQ(Stored(c.weapon), c.bought ? 1 : 0);
    EXPECT_EQ(Shown("RightSide/Equip"), c.bought);
    EXPECT_EQ(Shown("Centre/Locked"), !c.bought);
    EXPECT_EQ(Shown("Centre/UnlockEffect1"), c.bought);
    if (!c.bought) {
      EXPECT_TRUE(log.Contains("(sound 36)"));
    }
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
  }
}

TEST_F(WeaponPickerPurchases, AConditionWeaponShowsItsConditionAndCannotBeBought) {
  RecorderCenter::Instance().SetInt("AK47", 0);
  RecorderCenter::Instance().SetInt("Gem", 999);
  RecorderCenter::Instance().SetString("OneWeapon", "AK47");
  SelectWeapon& picker = Open(0);
  EXPECT_FALSE(Shown("RightSide/UnlockGem"));
  EXPECT_FALSE(Shown("RightSide/UnlockGold"));
  EXPECT_TRUE(Shown("Centre/Condition"));
  EXPECT_EQ(TextOf("Centre/Condition"), "Clear 3 story missions to unlock");
  // 999 gems would cover either gem weapon in the test above, so what stops this call is the
  // weapon's kind of unlock and not a lack of gems.
  picker.UnLockGem();
  EXPECT_EQ(Stored("Gem"), 999);
  EXPECT_EQ(Stored("AK47"), 0);
}

TEST_F(WeaponPickerPurchases, EquipWritesTheSlotsOwnKey) {
  struct Case {
    int slot;
    const char* weapon;
    bool tried;
    const char* key;
    const char* untouched;
  };
  const Case cases[] = {{0, "M4A1", false, "OneWeapon", "OneWeaponTryUse"},
                        {1, "M4A1", false, "TwoWeapon", "TwoWeaponTryUse"},
                        {1, "AWM", true, "TwoWeaponTryUse", "TwoWeapon"},
                        {0, "Flamethrower", true, "OneWeaponTryUse", "OneWeapon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " into slot " + std::to_string(c.slot + 1));
    RecorderCenter::Instance().DeleteString("OneWeapon");
    RecorderCenter::Instance().DeleteString("TwoWeapon");
    RecorderCenter::Instance().DeleteString("OneWeaponTryUse");
    RecorderCenter::Instance().DeleteString("TwoWeaponTryUse");
    // Marking the weapon as tried is what sends the equip to the slot's TryUse key: AWM in slot 2
    // must land in TwoWeaponTryUse and leave TwoWeapon unset.
    if (c.tried) RecorderCenter::Instance().AddTryUse(c.weapon);
    SelectWeapon& picker = Open(c.slot);
    picker.SelectUpdate(c.weapon);
    engine.RunFrame(kFrame);
    ASSERT_TRUE(Shown("RightSide/Equip"));
    ClickOn("RightSide/Equip");
    EXPECT_EQ(StoredText(c.key), c.weapon);
    EXPECT_EQ(StoredText(c.untouched), "<none>");
    EXPECT_EQ(DataCenter::Instance().m_UserArgs.equWeapon[static_cast<std::size_t>(c.slot)], c.weapon);
    EXPECT_TRUE(log.Contains("WeaponPicker: equipped " + std::string(c.weapon) + " in slot " +
                             std::to_string(c.slot + 1) + " (" + c.key + ")"));
    // The models go 0.5 s after the closing starts.
    EXPECT_TRUE(picker.currectWeapon->object().activeSelf());
    // 0.6 s passes the 0.5 s wait, so the model must have left the stand by now.
    RunSeconds(0.6f);
    EXPECT_FALSE(picker.currectWeapon->object().activeSelf());
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
  }
}

TEST_F(WeaponPickerPurchases, ATryFirstWeaponIsOfferedForAVideoAndTriedOnlyWhenItEnds) {
  RecorderCenter::Instance().SetString("TwoWeapon", "AK47");
  // Puts AWM in slot 1 so that the picker opens on it. This is also the normal key that must still
  // read AWM after the trial.
  RecorderCenter::Instance().SetString("OneWeapon", "AWM");
  SelectWeapon& picker = Open(0);
  EXPECT_TRUE(Shown("Centre/Locked"));
  EXPECT_TRUE(Shown("RightSide/TryUse"));
  EXPECT_FALSE(Shown("RightSide/Equip"));

  // No video ready: a load is asked for and the wait goes at once.
  ClickOn("RightSide/TryUse");
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_FALSE(RecorderCenter::Instance().IsInTryUse("AWM"));

  // A video closed early pays nothing.
  ads->DeliverLoad();
  engine.RunFrame(kFrame);
  // The outcome is set before the click because the click starts the video; the seconds run
  // afterwards let it finish and report back.
  ads->ScriptShow(eng::RewardedVideoOutcome::ClosedEarly);
  ClickOn("RightSide/TryUse");
  RunSeconds(0.5f);
  EXPECT_EQ(StoredText("OneWeaponTryUse"), "<none>");
  EXPECT_FALSE(RecorderCenter::Instance().IsInTryUse("AWM"));

  // A video that cannot play takes the wait away and pays nothing.
  ads->DeliverLoad();
  engine.RunFrame(kFrame);
  ads->ScriptShow(eng::RewardedVideoOutcome::Failed);
  ClickOn("RightSide/TryUse");
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(StoredText("OneWeaponTryUse"), "<none>");

  // A video watched to the end: tried in slot 1 for the run, the normal key kept.
  ads->DeliverLoad();
  engine.RunFrame(kFrame);
  ads->ScriptShow(eng::RewardedVideoOutcome::Completed);
  ClickOn("RightSide/TryUse");
  RunSeconds(0.5f);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(StoredText("OneWeaponTryUse"), "AWM");
  EXPECT_EQ(StoredText("OneWeapon"), "AWM");
  // The run's own weapon list changes together with the TryUse key, so the trial takes effect
  // without a restart.
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.equWeapon[0], "AWM");
  EXPECT_TRUE(RecorderCenter::Instance().IsInTryUse("AWM"));
  EXPECT_TRUE(log.Contains("WeaponPicker: trying AWM in slot 1 (OneWeaponTryUse)"));
  (void)picker;
}

TEST_F(WeaponPickerPurchases, ALockedWeaponShownAfterATryFirstOneCannotBeTried) {
  RecorderCenter::Instance().SetInt("UTS15", 0);
  RecorderCenter::Instance().SetString("OneWeapon", "AWM");
  SelectWeapon& picker = Open(0);
  ASSERT_TRUE(Shown("RightSide/TryUse"));
  picker.SelectUpdate("UTS15");
  EXPECT_FALSE(Shown("RightSide/TryUse"));
  ads->DeliverLoad();
  engine.RunFrame(kFrame);
  ads->ScriptShow(eng::RewardedVideoOutcome::Completed);
  // With a video loaded and set to complete, only the picker's own check on the shown weapon can
  // stop the trial. The show count of 0 proves that it refuses before a video starts, not after.
  picker.TryUseOnClick();
  RunSeconds(0.5f);
  EXPECT_EQ(ads->showCount(), 0);
  EXPECT_EQ(StoredText("OneWeaponTryUse"), "<none>");
}

}  // namespace
