// The weapon picker's list on the real block: one entry per showcase weapon,
// the marks of each entry for the other slot, the selection and the lock,
// the slot the picker opens on, entry clicks, and the scroll that brings the
// shown entry into view.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "maincity/select_weapon_touch.h"
#include "maincity/weapon_toggle.h"
#include "tests/maincity/weapons_fixture.h"

namespace {

using weaponstest::kFrame;
using weaponstest::PickerCity;

class WeaponPickerList : public PickerCity {
 protected:
  std::string Entry(const std::string& weapon) { return "LeftSide/List/Viewport/Content/" + weapon; }
  struct Marks {
    bool other, selected, locked, plain, white;
    bool operator==(const Marks&) const = default;
  };
  Marks MarksOf(const std::string& weapon) {
    const std::string e = Entry(weapon);
    const eng::Image* icon = Find(e + "/Icon")->GetComponent<eng::Image>();
    return {Shown(e + "/equdbg"), Shown(e + "/currect"), Shown(e + "/isUnlock"), Shown(e + "/falsebg"),
            icon->color == eng::Color::White()};
  }
  eng::LogCapture log;
};

TEST_F(WeaponPickerList, HoldsOneEntryPerShowcaseWeaponInOrder) {
  SelectWeapon& picker = Open(0);
  const std::vector<std::string> names = DataCenter::Instance().GetWeaponNames();
  ASSERT_EQ(picker.selectTouch->wts.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(picker.selectTouch->wts[i]->object().name(), names[i]);
    EXPECT_EQ(TextOf(Entry(names[i]) + "/weaponName"), Language::Instance().GetText(names[i] + "Text"));
  }
  EXPECT_EQ(picker.selectTouch->pos->sizeDelta.y, 110.0f * static_cast<float>(names.size()));
  // Entries stand one under another.
  EXPECT_GT(Centre(Entry(names[0])).y, Centre(Entry(names[1])).y + 100);
}

TEST_F(WeaponPickerList, EachEntryMarksTheOtherSlotTheSelectionAndTheLock) {
  // Slot 2 is open; AK47 sits in slot 1.
  RecorderCenter::Instance().SetString("OneWeapon", "AK47");
  for (const char* w : {"UTS15", "M134"}) RecorderCenter::Instance().SetInt(w, 0);
  SelectWeapon& picker = Open(1);
  struct Case {
    const char* shown;
    const char* entry;
    Marks marks;
    bool equip;
  };
  const Case cases[] = {
      // in the other slot, not selected
      {"M4A1", "AK47", {true, false, false, false, false}, true},
      // selected and owned
      {"M4A1", "M4A1", {false, true, false, false, true}, true},
      // selected and locked
      {"UTS15", "UTS15", {false, true, true, false, false}, false},
      // in the other slot and selected: the equip button goes
      {"AK47", "AK47", {true, true, false, false, false}, false},
      // neither, owned
      {"M4A1", "DBS", {false, false, false, true, true}, true},
      // neither, locked
      {"M4A1", "M134", {false, false, true, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " while " + c.shown + " is shown");
    picker.SelectUpdate(c.shown);
    EXPECT_EQ(MarksOf(c.entry), c.marks);
    EXPECT_EQ(Shown("RightSide/Equip"), c.equip);
  }
  // Selected, locked and in the other slot: the lock alone.
  RecorderCenter::Instance().SetString("OneWeapon", "UTS15");
  picker.SelectUpdate("UTS15");
  EXPECT_EQ(MarksOf("UTS15"), (Marks{false, false, true, false, false}));
}

TEST_F(WeaponPickerList, TheOtherSlotIsMarkedByItsTryUseKeyWhenSet) {
  // Slot 1 holds M4A1 for the run (tried), AK47 at the next start.
  RecorderCenter::Instance().SetString("OneWeapon", "AK47");
  RecorderCenter::Instance().SetString("OneWeaponTryUse", "M4A1");
  SelectWeapon& picker = Open(1);
  EXPECT_EQ(picker.OtherSlotWeapon(1), "M4A1");
  EXPECT_TRUE(MarksOf("M4A1").other);
  EXPECT_FALSE(MarksOf("AK47").other);
  // The weapon of the other slot cannot be equipped here, whatever presses it.
  picker.SelectUpdate("M4A1");
  EXPECT_FALSE(Shown("RightSide/Equip"));
  picker.EquiOnClick();
  EXPECT_EQ(StoredText("TwoWeapon"), "<none>");
  picker.SelectUpdate("AK47");
  EXPECT_TRUE(Shown("RightSide/Equip"));
}

TEST_F(WeaponPickerList, OpensOnTheSlotsTryUseWeaponElseItsNormalOne) {
  struct Case {
    int slot;
    const char* normal;
    const char* tried;
    const char* shown;
  };
  const Case cases[] = {{1, "AK47", "M4A1", "M4A1"}, {1, "AK47", "", "AK47"}, {0, "DBS", "", "DBS"},
                        {0, "", "", "WUZI"},          {0, "P226", "M9", "M9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("slot ") + std::to_string(c.slot + 1) + " " + c.normal + "/" + c.tried);
    RecorderCenter::Instance().SetString(SelectWeapon::SlotKey(c.slot), c.normal);
    RecorderCenter::Instance().SetString(SelectWeapon::TryUseKey(c.slot), c.tried);
    SelectWeapon& picker = Open(c.slot);
    EXPECT_EQ(picker.currectName, c.shown);
    EXPECT_EQ(picker.ChangeID, c.slot);
    // Only the shown model stands on the showcase.
    int shownModels = 0;
    for (WeaponBase* w : picker.stand().GetList()) shownModels += w->object().activeSelf() ? 1 : 0;
    EXPECT_EQ(shownModels, 1);
    EXPECT_TRUE(MarksOf(c.shown).selected);
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
  }
}

TEST_F(WeaponPickerList, AClickOnAnEntryShowsItsWeaponAndOnTheShownOneDoesNothing) {
  RecorderCenter::Instance().SetString("TwoWeapon", "WUZI");
  SelectWeapon& picker = Open(1);
  ClickOn(Entry("DBS"));
  EXPECT_EQ(picker.currectName, "DBS");
  EXPECT_TRUE(MarksOf("DBS").selected);
  EXPECT_FALSE(MarksOf("WUZI").selected);
  log.Clear();
  ClickOn(Entry("DBS"));
  EXPECT_FALSE(log.Contains("WeaponPicker: shows"));
}

TEST_F(WeaponPickerList, OpeningScrollsTheShownEntryIntoView) {
  struct Case {
    int i, n;
    float position;
  };
  const Case cases[] = {{0, 10, 1}, {1, 10, 0.8f}, {3, 10, 0.6f}, {9, 10, 0}, {-1, 10, 1}, {0, 0, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(SelectWeaponTouch::AutoSelectPosition(c.i, c.n), c.position, 1e-6f) << c.i << " of " << c.n;

  // On the real list of 13: the last weapon's entry is in view.
  const std::vector<std::string> names = DataCenter::Instance().GetWeaponNames();
  RecorderCenter::Instance().SetString("OneWeapon", names.back());
  SelectWeapon& picker = Open(0);
  EXPECT_NEAR(picker.selectTouch->sr->verticalNormalizedPosition(), 0, 0.01f);
  eng::Rect view = Find("LeftSide/List/Viewport")->GetComponent<eng::RectTransform>()->screenRect();
  const eng::Vector2 last = Centre(Entry(names.back()));
  EXPECT_GT(last.y, view.yMin());
  EXPECT_LT(last.y, view.yMax());
}

TEST_F(WeaponPickerList, TheListScrollsByWheelAndByDrag) {
  SelectWeapon& picker = Open(0);
  eng::ScrollRect& list = *picker.selectTouch->sr;
  ASSERT_NEAR(list.verticalNormalizedPosition(), 1, 0.01f);
  const eng::Vector2 at = Centre("LeftSide/List");
  input->Scroll(at, {0, -120});
  engine.RunFrames(3, kFrame);
  const float wheeled = list.verticalNormalizedPosition();
  EXPECT_LT(wheeled, 0.99f);
  // A drag upwards brings later entries in and clicks nothing.
  input->Press(0, at);
  engine.RunFrame(kFrame);
  for (int i = 1; i <= 10; ++i) {
    input->Move(0, {at.x, at.y + 20.0f * static_cast<float>(i)});
    engine.RunFrame(kFrame);
  }
  input->Release(0, {at.x, at.y + 200});
  engine.RunFrames(30, kFrame);
  EXPECT_LT(list.verticalNormalizedPosition(), wheeled);
  EXPECT_EQ(picker.currectName, "WUZI");
}

}  // namespace

namespace {

class WeaponPickerKeys : public weaponstest::PickerCity {
 protected:
  void Tap(eng::Key key) {
    input->KeyDown(key);
    engine.RunFrame(weaponstest::kFrame);
    input->KeyUp(key);
    engine.RunFrame(weaponstest::kFrame);
  }
  eng::LogCapture log;
};

TEST_F(WeaponPickerKeys, EscapePressesBackOnlyWhileNothingCoversIt) {
  RecorderCenter::Instance().SetString("OneWeapon", "DBS");
  SelectWeapon& picker = Open(0);
  // The video wait covers the whole panel: the key presses nothing.
  Find("Loading")->SetActive(true);
  Tap(eng::Key::Escape);
  EXPECT_FALSE(log.Contains("WeaponPicker: closed"));
  Find("Loading")->SetActive(false);
  Tap(eng::Key::Escape);
  EXPECT_TRUE(log.Contains("WeaponPicker: closed"));
  // The shown model leaves the stand once the closing wait is over.
  EXPECT_TRUE(picker.currectWeapon->object().activeSelf());
  RunSeconds(0.6f);
  EXPECT_FALSE(picker.currectWeapon->object().activeSelf());
}

TEST_F(WeaponPickerKeys, TheArrowsBrowseTheListRoundItsEnds) {
  const std::vector<std::string> names = DataCenter::Instance().GetWeaponNames();
  RecorderCenter::Instance().SetString("OneWeapon", names.front());
  SelectWeapon& picker = Open(0);
  Tap(eng::Key::RightArrow);
  EXPECT_EQ(picker.currectName, names[1]);
  Tap(eng::Key::LeftArrow);
  Tap(eng::Key::LeftArrow);
  EXPECT_EQ(picker.currectName, names.back());
  // The list follows: the last entry in view at the bottom.
  EXPECT_NEAR(picker.selectTouch->sr->verticalNormalizedPosition(), 0, 0.01f);
  // The browse buttons do the same by pointer.
  ClickOn("LeftSide/Next");
  EXPECT_EQ(picker.currectName, names.front());
  ClickOn("LeftSide/Previous");
  EXPECT_EQ(picker.currectName, names.back());
}

TEST_F(WeaponPickerKeys, ReopeningDuringTheClosingKeepsTheNewModel) {
  RecorderCenter::Instance().SetString("OneWeapon", "DBS");
  SelectWeapon& picker = Open(0);
  ClickOn("Back");
  RunSeconds(0.2f);
  picker.OpenPanel(0);
  RunSeconds(0.6f);
  EXPECT_TRUE(picker.currectWeapon->object().activeSelf());
  EXPECT_EQ(picker.currectName, "DBS");
}

}  // namespace
