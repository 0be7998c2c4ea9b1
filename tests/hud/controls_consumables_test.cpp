// The drink, drug and food buttons on their block: counts and looks, a tap
// uses one and closes the button for 5 s, a tap at 0 does nothing, and in
// network play a drag beyond the ring throws one item to a teammate.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/drink_ui.h"
#include "hud/drug_and_food_ui.h"
#include "net/net_state.h"
#include "tests/hud/controls_fixture.h"

namespace controlstest {
namespace {

// Press, move and release must carry the same pointer id to count as one gesture.
constexpr int kFinger = 3;

// Finds the three buttons in the "Props" block and counts throws by listening for the event that
// sends them. Tests set counts on the role, play gestures through the pointer dispatcher and let
// time pass with Steps.
class ControlsConsumables : public ControlsScene {
 protected:
  ControlsConsumables() {
    block = Block("Props");
    drink = Find<DrinkUI>(block, "Drink");
    drug = Find<DrugAndFoodUI>(block, "Drug");
    food = Find<DrugAndFoodUI>(block, "Food");
    // Only the drink button is dragged in these tests, so another type here means the wrong button
    // sent the event.
    KvEventCenter::Instance().AddListener(ev::RoleThrowProp_Send, [this](eng::NetworkInstanceId, propType type,
                                                                         eng::Vector3) {
      EXPECT_EQ(type, propType::Drink);
      ++thrown;
    });
    Steps(1);
  }
  eng::PointerDispatcher& pointers() { return engine.Module<eng::UiSystem>().pointers(); }
  // Press and release fall on the same point with no move between, which is what separates a tap
  // from a drag. The effect is expected at once, without a step.
  void Tap(const ConsumableButton& button) {
    const eng::Vector2 at = CentreOf(button.object());
    pointers().Press(kFinger, at);
    pointers().Release(kFinger, at);
  }
  // Creates the NetState on the first call and reuses it afterwards. The test for play outside the
  // network never calls this, so it runs without one made here.
  void Net(bool on) {
    if (!netState) netState = &engine.CreateObject("NetState").AddComponent<NetState>();
    netState->isNet = on;
  }

  // Looked up by name in the constructor, so the tests assert the buttons they use before
  // dereferencing them.
  eng::Object* block = nullptr;
  DrinkUI* drink = nullptr;
  DrugAndFoodUI* drug = nullptr;
  DrugAndFoodUI* food = nullptr;
  NetState* netState = nullptr;
  // Adds up over a whole test; compare against an earlier reading to count the throws of one
  // gesture.
  int thrown = 0;
};

TEST_F(ControlsConsumables, EachButtonShowsItsOwnCountAndItsEmptyLookAtZero) {
  ASSERT_TRUE(drink && drug && food);
  // Drug and food share one class, and this flag tells which count a button follows.
  EXPECT_TRUE(drug->IsDrug);
  EXPECT_FALSE(food->IsDrug);
  role->SetDrinkNum(2);
  role->SetDrugNum(0);
  role->SetFoodNum(4);
  // No step lies between the setters and these checks, so the buttons must update during the call
  // itself.
  EXPECT_EQ(drink->number->text, "2");
  EXPECT_EQ(drug->number->text, "0");
  EXPECT_EQ(food->number->text, "4");
  EXPECT_EQ(drug->number->color, drug->redColor);
  EXPECT_TRUE(drug->close->activeSelf());
  EXPECT_FALSE(drug->open->activeSelf());
  EXPECT_TRUE(food->open->activeSelf());
}

TEST_F(ControlsConsumables, ATapUsesOneAndClosesTheButtonForFiveSeconds) {
  ASSERT_TRUE(drink);
  role->SetDrinkNum(2);
  Tap(*drink);
  EXPECT_EQ(role->DrinkNum(), 1);
  EXPECT_FALSE(drink->btn->interactable);
  EXPECT_TRUE(drink->cd->object().activeSelf());
  Tap(*drink);
  EXPECT_EQ(role->DrinkNum(), 1) << "closed";
  // At 0.02 s a step, 248 steps are 4.96 s and three more make 5.02 s, so the two checks enclose
  // the 5 s limit with a little room on both sides.
  Steps(248);
  EXPECT_FALSE(drink->btn->interactable);
  Steps(3);
  EXPECT_TRUE(drink->btn->interactable);
  EXPECT_FALSE(drink->cd->object().activeSelf());
  Tap(*drink);
  // The count goes from 2 to 1 to 0: the tap made while closed took nothing and was not saved up
  // for later.
  EXPECT_EQ(role->DrinkNum(), 0);
}

TEST_F(ControlsConsumables, ATapAtZeroUsesNothingAndStartsNoCoolDown) {
  ASSERT_TRUE(food);
  role->SetFoodNum(0);
  Tap(*food);
  EXPECT_FALSE(food->isStart);
  // Having none left changes the look but does not close the button; only a tap that uses an item
  // starts the cool-down.
  EXPECT_TRUE(food->btn->interactable);
}

TEST_F(ControlsConsumables, InNetworkPlayADragBeyondTheRingThrowsAndNearerOnesOnlyLockTaps) {
  ASSERT_TRUE(drink);
  Net(true);
  role->SetDrinkNum(3);
  // The distances lie clear of the limits: the ring opens somewhere above 20 and up to 40, and a
  // throw needs more than 40 and at most 80.
  struct {
    const char* name;
    float distance;  // upwards from the centre, canvas units (one a pixel here)
    bool ringOpened;
    bool thrown;
  } cases[] = {
      {"within the drag radius", 20, false, false},
      {"between the radii", 40, true, false},
      {"beyond the throw radius", 80, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's counter keeps growing over the cases, so each case looks at the difference. It
    // is not the same as c.thrown, the expected result.
    const int before = thrown;
    const eng::Vector2 at = CentreOf(drink->object());
    pointers().Press(kFinger, at);
    // The drag comes in two moves. In the last case the first move, to 40, is in the range that
    // only opens the ring, and the second reaches the throw range.
    pointers().Move(kFinger, at + eng::Vector2{0, c.distance / 2});
    pointers().Move(kFinger, at + eng::Vector2{0, c.distance});
    EXPECT_EQ(drink->bg->object().activeSelf(), c.ringOpened);
    EXPECT_EQ(drink->isThrow, c.thrown);
    if (c.thrown) {
      // The direction has length 1 whatever the distance: 80 units straight up gives (0, 1).
      EXPECT_EQ(drink->throwDirection, (eng::Vector2{0, 1}));
    }
    pointers().Release(kFinger, at + eng::Vector2{0, c.distance});
    EXPECT_FALSE(drink->bg->object().activeSelf());
    EXPECT_EQ(drink->isBtnOk, !c.ringOpened) << "taps lock after a drag that opened the ring";
    EXPECT_EQ(thrown - before, c.thrown ? 1 : 0);
    // At 0.02 s a step this is 0.22 s, just past the lock. It also frees the button for the next
    // case.
    Steps(11);
    EXPECT_TRUE(drink->isBtnOk) << "for 0.2 s";
  }
}

TEST_F(ControlsConsumables, OutsideNetworkPlayADragDoesNothing) {
  ASSERT_TRUE(drink);
  role->SetDrinkNum(3);
  const eng::Vector2 at = CentreOf(drink->object());
  pointers().Press(kFinger, at);
  pointers().Move(kFinger, at + eng::Vector2{0, 40});
  // 90 is farther than the 80 that throws in network play, so only the missing network keeps the
  // ring closed.
  pointers().Move(kFinger, at + eng::Vector2{0, 90});
  EXPECT_FALSE(drink->bg->object().activeSelf());
  pointers().Release(kFinger, at + eng::Vector2{0, 90});
  EXPECT_TRUE(drink->isBtnOk);
  EXPECT_EQ(role->DrinkNum(), 3) << "a drag is no tap";
}

}  // namespace
}  // namespace controlstest
