// The role picker driven as a player drives it: a pointer at the button
// centres the tour uses (1334 x 750, origin bottom-left) and the keys of its
// KeyButtons, each only while its button is shown and not covered.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "tests/maincity/roles_fixture.h"

namespace {

using eng::Key;
using rolestest::City;

// The centres reported for the tour.
constexpr eng::Vector2 kBack{110, 680}, kLeft{497, 350}, kRight{837, 350}, kFoot{667, 90};

class RolePickerControls : public City {
 protected:
  RolePickerControls() {
    input = &engine.Module<eng::InputModule>().UseTestSource();
    StoreAll("true");
    Build();
    picker->Open();
    RunSeconds(0.1f);
  }
  void Click(eng::Vector2 at, int pointer = 0) {
    input->Press(pointer, at);
    engine.RunFrame(rolestest::kFrame);
    input->Release(pointer, at);
    engine.RunFrame(rolestest::kFrame);
  }
  void Tap(Key key) {
    input->KeyDown(key);
    engine.RunFrame(rolestest::kFrame);
    input->KeyUp(key);
    engine.RunFrame(rolestest::kFrame);
  }
  eng::TestInputSource* input = nullptr;
};

TEST_F(RolePickerControls, PointerAndFingerPressTheButtonsAtTheirCentres) {
  Click(kRight);
  EXPECT_EQ(ShownRole(), "C10002");
  Click(kLeft, 3);  // a finger
  EXPECT_EQ(ShownRole(), "C10001");
  Click(kRight);
  Click(kRight);
  Click(kFoot);
  EXPECT_EQ(records().GetString("CurrectRole", ""), "C10003");
  records().SetString("C10004", "false");  // LockType 2: no gem button
  records().SetString("C10006", "false");  // gem price 150
  records().SetInt("Gem", 150);
  Click(kRight);
  Click(kRight);
  Click(kRight);
  ASSERT_EQ(ShownRole(), "C10006");
  Click(kFoot);
  EXPECT_EQ(records().GetString("C10006", ""), "true");
  EXPECT_EQ(records().GetGem(), 0);
  Click(kBack);
  EXPECT_EQ(VisibleModels(), std::vector<std::string>{"C10003"});
}

TEST_F(RolePickerControls, ArrowsBrowseReturnChoosesAndEscapeLeaves) {
  Tap(Key::RightArrow);
  EXPECT_EQ(ShownRole(), "C10002");
  Tap(Key::RightArrow);
  Tap(Key::LeftArrow);
  EXPECT_EQ(ShownRole(), "C10002");
  Tap(Key::Return);
  EXPECT_EQ(records().GetString("CurrectRole", ""), "C10002");
  Tap(Key::RightArrow);
  Tap(Key::Escape);
  EXPECT_EQ(VisibleModels(), std::vector<std::string>{"C10002"}) << "back shows the chosen role";
}

TEST_F(RolePickerControls, KeysDoNothingWhileTheirButtonIsHiddenOrCovered) {
  BrowseTo("C10030");  // try-first: the choose button hides
  Tap(Key::Return);
  EXPECT_EQ(records().GetString("CurrectRole", "none"), "none");
  Find("Loading")->SetActive(true);  // a video on its way covers the panel
  Tap(Key::RightArrow);
  EXPECT_EQ(ShownRole(), "C10030");
}

}  // namespace
