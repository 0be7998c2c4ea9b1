// The weapon picker on an edited or damaged store: a weapon level out of
// range or not a number, a slot key naming no weapon or a path, gold stored
// as text or below zero, and a hub without a showcase. The screen uses the
// nearest usable value, says so in one log line naming the key and the
// value, and the stored value stays until the picker writes that key.
#include <gtest/gtest.h>

#include <string>

#include "app/data/user_model.h"
#include "tests/maincity/weapons_fixture.h"

namespace {

using weaponstest::kFrame;
using weaponstest::PickerCity;

class WeaponPickerBadInput : public PickerCity {
 protected:
  int Lines(const std::string& text) const { return static_cast<int>(log.Count(text)); }
  eng::LogCapture log;
};

TEST_F(WeaponPickerBadInput, AWeaponLevelOutOfRangeShowsTheNearestLevel) {
  struct Case {
    int stored;
    int shown;
    bool locked;
  };
  const Case cases[] = {{7, 5, false}, {-1, 0, true}, {6, 5, false}, {-2147483647 - 1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    RecorderCenter::Instance().SetInt("AK47", c.stored);
    RecorderCenter::Instance().SetString("OneWeapon", "AK47");
    RecorderCenter::Instance().SetInt("Gold", 99999);
    SelectWeapon& picker = Open(0);
    picker.SelectUpdate("AK47");  // shown again: still one line
    EXPECT_EQ(Lines("stored AK47 \"" + std::to_string(c.stored) + "\" is not usable; level " +
                    std::to_string(c.shown) + " shown"),
              1);
    EXPECT_EQ(Shown("Centre/Locked"), c.locked);
    EXPECT_FALSE(Shown("RightSide/LevelUp")) << "no level-up beyond the top, none for a locked weapon";
    picker.LeveUP();
    EXPECT_EQ(Stored("AK47"), c.stored);
    EXPECT_EQ(Stored("Gold"), 99999);
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
    log.Clear();
  }
}

TEST_F(WeaponPickerBadInput, AWeaponLevelStoredAsTextShowsLockedUntilUnlocked) {
  RecorderCenter::Instance().SetString("UTS15", "abc");
  RecorderCenter::Instance().SetString("OneWeapon", "UTS15");
  RecorderCenter::Instance().SetInt("Gem", 380);
  Open(0);
  EXPECT_EQ(Lines("stored UTS15 \"abc\" is not usable; level 0 shown"), 1);
  EXPECT_TRUE(Shown("RightSide/UnlockGem"));
  EXPECT_EQ(StoredText("UTS15"), "abc");
  // Buying writes the key: from then on it is a level.
  ClickOn("RightSide/UnlockGem");
  EXPECT_EQ(Stored("UTS15"), 1);
}

TEST_F(WeaponPickerBadInput, ASlotKeyNamingNoWeaponOpensOnTheSlotsDefault) {
  for (const char* value : {"Nope", "../x", "Weapon/UI/AK47"}) {
    SCOPED_TRACE(value);
    // A later start: start-up names the key once and gives the slot its default.
    RecorderCenter::Instance().SetInt("IsFristGame", 1);
    RecorderCenter::Instance().SetString("TwoWeapon", value);
    UserModel startUp;
    EXPECT_EQ(DataCenter::Instance().m_UserArgs.equWeapon[1], "DBS");
    SelectWeapon& picker = Open(1);
    EXPECT_EQ(picker.currectName, "DBS");
    // Slot 1's list marks the same default for slot 2.
    EXPECT_EQ(picker.OtherSlotWeapon(0), "DBS");
    EXPECT_EQ(Lines(value), 1) << "start-up's line, and none from the picker";
    EXPECT_EQ(StoredText("TwoWeapon"), value);
    // Equipping writes the key with a weapon of the table.
    picker.SelectUpdate("M4A1");
    picker.EquiOnClick();
    EXPECT_EQ(StoredText("TwoWeapon"), "M4A1");
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
    log.Clear();
  }
  // Without a usable default either, the first weapon of the list.
  RecorderCenter::Instance().SetString("OneWeapon", "../x");
  DataCenter::Instance().m_UserArgs.equWeapon[0] = "";
  EXPECT_EQ(Open(0).currectName, DataCenter::Instance().GetWeaponNames().front());
}

TEST_F(WeaponPickerBadInput, UnusableGoldBuysNothingAndStaysStored) {
  struct Case {
    bool asText;
    int gold;
    const char* line;
  };
  const Case cases[] = {{true, 0, "stored Gold \"lots\" is not usable; 0 shown"},
                        {false, -5, "stored Gold \"-5\" is not usable; 0 shown"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.asText)
      RecorderCenter::Instance().SetString("Gold", "lots");
    else
      RecorderCenter::Instance().SetInt("Gold", c.gold);
    RecorderCenter::Instance().SetString("OneWeapon", "WUZI");
    Open(0);
    EXPECT_EQ(Lines(c.line), 1);
    ClickOn("RightSide/LevelUp");
    EXPECT_TRUE(log.Contains("level-up of WUZI refused: 500 gold needed, 0 held (sound 36)"));
    EXPECT_EQ(Stored("WUZI"), 1);
    if (c.asText) {
      EXPECT_EQ(StoredText("Gold"), "lots");
    } else {
      EXPECT_EQ(Stored("Gold"), -5);
    }
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
    log.Clear();
  }
}

TEST_F(WeaponPickerBadInput, WithoutAShowcaseThePickerIsInert) {
  SelectWeapon& picker = Picker(nullptr);
  block->SetActive(true);
  picker.OpenPanel(1);
  engine.RunFrames(3, kFrame);
  EXPECT_TRUE(log.Contains("WeaponPicker: no weapon showcase; the picker shows nothing"));
  EXPECT_TRUE(picker.selectTouch->wts.empty());
  picker.LeveUP();
  picker.EquiOnClick();
  picker.UnLockGem();
  picker.TryUseOnClick();
  picker.OnBack();
  RunSeconds(0.6f);
  EXPECT_EQ(StoredText("TwoWeapon"), "<none>");
}

TEST_F(WeaponPickerBadInput, AShowcaseWithoutSoundsOrIconsStillEquips) {
  // A stand of two models and no sounds; a weapon without an icon keeps the entry's plain image.
  eng::Object& stand = engine.CreateObject("T_MainCityWeaponPoint");
  MainWeaponPrefab& showcase = stand.AddComponent<MainWeaponPrefab>();
  for (const char* name : {"DBS", "M9"}) {
    eng::Object& model = engine.CreateObject(name);
    model.transform().SetParent(&stand.transform(), false);
    model.AddComponent<WeaponBase>().Init(name);
  }
  SelectWeapon& picker = Picker(&showcase);
  block->SetActive(true);
  picker.OpenPanel(0);
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(picker.selectTouch->wts.size(), 2u);
  picker.SelectUpdate("M9");
  ClickOn("RightSide/Equip");
  EXPECT_EQ(StoredText("OneWeapon"), "M9");
}

}  // namespace
