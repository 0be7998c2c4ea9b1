/*
 * Tests how pointer presses, moves and releases become events on widgets. The topmost hit object
 * under the pointer is found first, and then, for each kind of event, the nearest object from
 * there upward with an enabled handler of that kind receives it. A press fixes who gets the
 * matching up and drag events, and a click needs the release to lead to the same object with no
 * drag begun. Probes write their label and the event's name into a journal, which the tests filter
 * and compare in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Rect;
using eng::Vector2;
using uitest::ClickOnly;
using uitest::Journal;
using uitest::PointerProbe;

constexpr int kTouch = 1;
constexpr int kOtherTouch = 2;
constexpr int kMouse = eng::kMousePointerId;

// The entries of `journal` whose event is one of `kinds`.
Journal Only(const Journal& journal, std::initializer_list<std::string> kinds) {
  // Order and repeats are kept, since the tests compare whole sequences and not just presence.
  Journal out;
  for (const std::string& e : journal) {
    // Takes what follows the first dot, so "panel.Down" gives "Down". With no dot, find returns
    // npos, and npos + 1 wraps to 0, which takes the whole entry.
    std::string kind = e.substr(e.find('.') + 1);
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) out.push_back(e);
  }
  return out;
}

class PointerDispatch : public ::testing::Test {
 protected:
  uitest::UiFixture ui;
  Journal journal;
};

TEST_F(PointerDispatch, TheReceiverIsTheFirstObjectUpwardWithAHandlerOfThatKind) {
  eng::Object& panel = ui.Widget("panel", Rect{0, 0, 400, 400});
  eng::Object& icon = ui.Widget(panel, "icon", Rect{100, 100, 50, 50});
  ui.Widget(icon, "glow", Rect{110, 110, 20, 20});  // the hit: no handler of its own
  panel.AddComponent<PointerProbe>(journal, "panel");
  icon.AddComponent<ClickOnly>(journal, "icon");
  ui.Tap(kTouch, {115, 115});
  // Down and up find the panel; the click stops at the icon, the first with a click handler.
  EXPECT_EQ(Only(journal, {"Down", "Up", "Click"}), (Journal{"panel.Down", "panel.Up", "icon.Click"}));
}

TEST_F(PointerDispatch, EveryHandlerOnTheReceiverGetsTheEvent) {
  eng::Object& button = ui.Widget("button", Rect{0, 0, 100, 100});
  button.AddComponent<PointerProbe>(journal, "first");
  button.AddComponent<PointerProbe>(journal, "second");
  ui.Tap(kTouch, {50, 50});
  // The two probes sit on one object and are called in the order they were added.
  EXPECT_EQ(Only(journal, {"Click"}), (Journal{"first.Click", "second.Click"}));
}

TEST_F(PointerDispatch, UpGoesToTheObjectThatGotTheDownAndTheClickNeedsTheSameObject) {
  eng::Object& a = ui.Widget("a", Rect{0, 0, 100, 100});
  eng::Object& b = ui.Widget("b", Rect{200, 0, 100, 100});
  a.AddComponent<PointerProbe>(journal, "a");
  b.AddComponent<PointerProbe>(journal, "b");
  ui.pointers().Press(kTouch, {50, 50});
  // The release is over b, yet b gets no Up because it had no Down, and a gets no Click because
  // the pointer is no longer over it.
  ui.pointers().Release(kTouch, {250, 50});
  EXPECT_EQ(Only(journal, {"Down", "Up", "Click"}), (Journal{"a.Down", "a.Up"}));
}

TEST_F(PointerDispatch, DragsGoToTheObjectThatBeganTheDrag) {
  eng::Object& a = ui.Widget("a", Rect{0, 0, 100, 100});
  eng::Object& b = ui.Widget("b", Rect{200, 0, 100, 100});
  auto& probe = a.AddComponent<PointerProbe>(journal, "a");
  b.AddComponent<PointerProbe>(journal, "b");
  ui.pointers().Press(kTouch, {50, 50});
  // A move of 30 pixels passes the drag threshold, so BeginDrag and the first Drag both come from
  // this one call.
  ui.pointers().Move(kTouch, {80, 50});
  EXPECT_TRUE(probe.last.dragging);
  EXPECT_EQ(probe.last.delta, Vector2(30, 0));
  EXPECT_EQ(probe.last.pressPosition, Vector2(50, 50));
  ui.pointers().Move(kTouch, {250, 50});  // now over b
  // The release is 10 pixels further on than the last move, and that step is sent as a third Drag
  // before the Up.
  ui.pointers().Release(kTouch, {260, 50});
  EXPECT_EQ(Only(journal, {"BeginDrag", "Drag", "EndDrag", "Up", "Click"}),
            (Journal{"a.BeginDrag", "a.Drag", "a.Drag", "a.Drag", "a.Up", "a.EndDrag"}));
}

struct ClickCase {
  float moved;  // pixels between press and release
  bool clicks;
};

class DragThreshold : public ::testing::TestWithParam<ClickCase> {};

TEST_P(DragThreshold, ADragBeyondTheThresholdCancelsTheClick) {
  uitest::UiFixture ui;
  Journal journal;
  // The probe handles drags as well as clicks, which the test needs: with no drag handler,
  // distance alone would not cancel the click.
  ui.Widget("button", Rect{0, 0, 200, 200}).AddComponent<PointerProbe>(journal, "b");
  ui.pointers().Press(kTouch, {50, 50});
  ui.pointers().Move(kTouch, {50 + GetParam().moved, 50});
  ui.pointers().Release(kTouch, {50 + GetParam().moved, 50});
  const bool clicked = !Only(journal, {"Click"}).empty();
  EXPECT_EQ(clicked, GetParam().clicks);
  // Exactly one of the two must happen, so a gesture cannot count as both a click and a drag, nor
  // as neither.
  EXPECT_EQ(!Only(journal, {"BeginDrag"}).empty(), !GetParam().clicks);
}

// The cases place the limit above 9.5 pixels and count 10 itself as a drag.
INSTANTIATE_TEST_SUITE_P(Moves, DragThreshold,
                         ::testing::Values(ClickCase{0, true}, ClickCase{5, true}, ClickCase{9.5f, true},
                                           ClickCase{10, false}, ClickCase{40, false}));

TEST_F(PointerDispatch, WithNothingToDragAMoveKeepsTheClick) {
  ui.Widget("button", Rect{0, 0, 200, 200}).AddComponent<ClickOnly>(journal, "b");
  ui.pointers().Press(kTouch, {20, 20});
  // Moving 130 pixels on each axis is far beyond the drag threshold, but ClickOnly handles no
  // drags, so none begins and the release still clicks.
  ui.pointers().Move(kTouch, {150, 150});
  ui.pointers().Release(kTouch, {150, 150});
  EXPECT_EQ(journal, (Journal{"b.Click"}));
}

TEST_F(PointerDispatch, ReleaseOrderIsUpThenClickThenEndDrag) {
  eng::Object& button = ui.Widget("button", Rect{0, 0, 200, 200});
  button.AddComponent<PointerProbe>(journal, "b");
  ui.Tap(kTouch, {10, 10});
  // This second gesture drags 90 pixels. Click and EndDrag do not occur in the same gesture here,
  // so the tap checks Up against Click and the drag checks Up against EndDrag.
  ui.pointers().Press(kTouch, {10, 10});
  ui.pointers().Move(kTouch, {100, 10});
  ui.pointers().Release(kTouch, {100, 10});
  EXPECT_EQ(Only(journal, {"Down", "Up", "Click", "EndDrag"}),
            (Journal{"b.Down", "b.Up", "b.Click", "b.Down", "b.Up", "b.EndDrag"}));
}

TEST_F(PointerDispatch, TouchesAreFollowedIndependently) {
  eng::Object& stick = ui.Widget("stick", Rect{0, 0, 300, 300});
  eng::Object& fire = ui.Widget("fire", Rect{1000, 0, 300, 300});
  auto& stickProbe = stick.AddComponent<PointerProbe>(journal, "stick");
  fire.AddComponent<PointerProbe>(journal, "fire");
  ui.pointers().Press(kTouch, {150, 150});
  ui.pointers().Move(kTouch, {200, 150});
  ui.pointers().Press(kOtherTouch, {1100, 100});
  ui.pointers().Release(kOtherTouch, {1100, 100});  // a tap on fire while the stick is held
  ui.pointers().Move(kTouch, {230, 150});
  EXPECT_EQ(stickProbe.last.pointerId, kTouch);
  // The delta is 230 - 200 = 30, measured from this touch's own last position and not from the
  // other touch's tap at x 1100.
  EXPECT_EQ(stickProbe.last.delta, Vector2(30, 0));
  // The release is where the last move ended, so no extra Drag comes before the Up.
  ui.pointers().Release(kTouch, {230, 150});
  EXPECT_EQ(Only(journal, {"Down", "Up", "Click", "BeginDrag", "Drag", "EndDrag"}),
            (Journal{"stick.Down", "stick.BeginDrag", "stick.Drag", "fire.Down", "fire.Up", "fire.Click",
                     "stick.Drag", "stick.Up", "stick.EndDrag"}));
}

TEST_F(PointerDispatch, AnythingUnderAHigherHitTargetGetsNothing) {
  ui.Widget("below", Rect{0, 0, 200, 200}).AddComponent<PointerProbe>(journal, "below");
  // Added after "below" and so lying above it; a hit on the cover is not passed on to what is
  // behind it, even when nothing from the cover upward handles the event.
  eng::Object& cover = ui.Widget("cover", Rect{0, 0, 100, 100});  // an image with no handler
  ui.Tap(kTouch, {50, 50});
  EXPECT_TRUE(journal.empty());
  cover.GetComponent<eng::Image>()->raycastTarget = false;  // no longer a hit target
  ui.Tap(kTouch, {50, 50});
  EXPECT_EQ(Only(journal, {"Click"}), (Journal{"below.Click"}));
}

TEST_F(PointerDispatch, ADisabledHandlerGetsNothingAndTheSearchGoesOnUpward) {
  eng::Object& panel = ui.Widget("panel", Rect{0, 0, 200, 200});
  eng::Object& button = ui.Widget(panel, "button", Rect{0, 0, 100, 100});
  panel.AddComponent<PointerProbe>(journal, "panel");
  // Only the probe is switched off: the button's image still takes the hit, so the search starts
  // at the button and climbs to its parent.
  button.AddComponent<PointerProbe>(journal, "button").SetEnabled(false);
  ui.Tap(kTouch, {50, 50});
  EXPECT_EQ(Only(journal, {"Click"}), (Journal{"panel.Click"}));
}

TEST_F(PointerDispatch, AnObjectDeactivatedDuringThePressGetsNoUpAndNoClick) {
  eng::Object& button = ui.Widget("button", Rect{0, 0, 100, 100});
  button.AddComponent<PointerProbe>(journal, "b");
  ui.pointers().Press(kTouch, {50, 50});
  // The press is still open at this point, so the release must notice that its receiver is no
  // longer active and drop both the Up and the Click.
  button.SetActive(false);
  ui.pointers().Release(kTouch, {50, 50});
  EXPECT_EQ(Only(journal, {"Down", "Up", "Click"}), (Journal{"b.Down"}));
  button.SetActive(true);
  ui.Tap(kTouch, {50, 50});  // and it works again once active
  EXPECT_EQ(Only(journal, {"Click"}), (Journal{"b.Click"}));
}

TEST_F(PointerDispatch, ACanvasGroupThatDoesNotBlockLetsPointersThrough) {
  ui.Widget("below", Rect{0, 0, 200, 200}).AddComponent<PointerProbe>(journal, "below");
  eng::Object& overlay = ui.Widget("overlay", Rect{0, 0, 200, 200});
  overlay.AddComponent<PointerProbe>(journal, "overlay");
  auto& group = overlay.AddComponent<eng::CanvasGroup>();
  ui.Tap(kTouch, {50, 50});
  // A new group blocks pointers, as the first tap shows. With this off the overlay's image takes
  // no hit, so its own probe hears nothing either.
  group.blocksRaycasts = false;
  ui.Tap(kTouch, {50, 50});
  EXPECT_EQ(Only(journal, {"Click"}), (Journal{"overlay.Click", "below.Click"}));
}

TEST_F(PointerDispatch, AButtonInANonInteractableGroupIgnoresItsClickUnlessAGroupBetweenStartsAfresh) {
  eng::Object& panel = ui.Widget("panel", Rect{0, 0, 200, 200}, false);
  auto& group = panel.AddComponent<eng::CanvasGroup>();
  auto& button = ui.Widget(panel, "button", Rect{0, 0, 100, 100}).AddComponent<eng::Button>();
  eng::Object& own = ui.Widget(panel, "own", Rect{100, 0, 100, 100}, false);
  // With its parents ignored, this group's own interactable state, which is left on, decides for
  // the button inside it, while the outer group decides for the other button.
  own.AddComponent<eng::CanvasGroup>().ignoreParentGroups = true;
  auto& apart = ui.Widget(own, "apart", Rect{100, 0, 100, 100}).AddComponent<eng::Button>();
  int clicks = 0, apartClicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  apart.onClick.AddListener([&] { ++apartClicks; });
  group.interactable = false;
  ui.Tap(kTouch, {50, 50});
  ui.Tap(kTouch, {150, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(apartClicks, 1) << "a group that ignores its parents starts afresh";
  group.interactable = true;
  // Setting the flag back is enough: the button clicks again without being enabled or added anew.
  ui.Tap(kTouch, {50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatch, AMaskClipsWhatItsChildrenTakeHitsOn) {
  eng::Object& view = ui.Widget("view", Rect{0, 0, 100, 100});
  view.AddComponent<eng::Mask>();
  // The row spans y 50 to 150 and the mask 0 to 100, so the row can be hit only where they
  // overlap, from 50 to 100.
  ui.Widget(view, "row", Rect{0, 50, 100, 100}).AddComponent<PointerProbe>(journal, "row");
  ui.Tap(kTouch, {50, 120});  // on the row, outside the mask
  EXPECT_TRUE(journal.empty());
  ui.Tap(kTouch, {50, 70});
  EXPECT_EQ(Only(journal, {"Click"}), (Journal{"row.Click"}));
}

TEST_F(PointerDispatch, AHigherSortOrderCanvasIsOnTop) {
  ui.Widget("hud", Rect{0, 0, 200, 200}).AddComponent<PointerProbe>(journal, "hud");
  eng::Object& menuCanvas = ui.engine.CreateObject("Menu");
  menuCanvas.AddComponent<eng::Canvas>().sortingOrder = 10;
  ui.Widget(menuCanvas, "menu", Rect{0, 0, 200, 200}).AddComponent<PointerProbe>(journal, "menu");
  // Set after both canvases exist, so the order has to be read when the tap comes: 20 beats the
  // menu's 10, and the 0 set later loses to it.
  ui.canvas->sortingOrder = 20;
  ui.Tap(kTouch, {50, 50});
  ui.canvas->sortingOrder = 0;
  ui.Tap(kTouch, {50, 50});
  EXPECT_EQ(Only(journal, {"Click"}), (Journal{"hud.Click", "menu.Click"}));
}

TEST_F(PointerDispatch, TheMouseHoversWithEnterAndExit) {
  eng::Object& panel = ui.Widget("panel", Rect{0, 0, 400, 200});
  panel.AddComponent<PointerProbe>(journal, "panel");
  // Neither child has a handler, so moving from one to the other keeps the same receiver, the
  // panel, and must not make it exit and enter again.
  ui.Widget(panel, "left", Rect{0, 0, 100, 100});
  ui.Widget(panel, "right", Rect{200, 0, 100, 100});
  eng::Object& other = ui.Widget("other", Rect{600, 0, 100, 100});
  other.AddComponent<PointerProbe>(journal, "other");
  ui.pointers().Move(kMouse, {50, 50});
  ui.pointers().Move(kMouse, {250, 50});  // still inside the panel: nothing new
  ui.pointers().Move(kMouse, {650, 50});
  ui.Tap(kMouse, {650, 50});              // the mouse stays over it after the click
  ui.pointers().Move(kMouse, {1000, 500});
  EXPECT_EQ(Only(journal, {"Enter", "Exit"}), (Journal{"panel.Enter", "panel.Exit", "other.Enter", "other.Exit"}));
}

TEST_F(PointerDispatch, AfterAClickTheMouseHoversWhatTheClickOpenedUnderIt) {
  // The shop button opens a panel over itself; the resting mouse is now over the panel.
  class Opener : public eng::Component, public eng::IPointerClickHandler {
   public:
    eng::Object* panel = nullptr;
    void OnPointerClick(const eng::PointerEventData&) override { panel->SetActive(true); }
  };
  eng::Object& button = ui.Widget("button", Rect{0, 0, 100, 100});
  button.AddComponent<PointerProbe>(journal, "button");
  // Created after the button, so once active it lies above it and covers the point where the mouse
  // rests.
  eng::Object& panel = ui.Widget("panel", Rect{0, 0, 300, 300});
  panel.AddComponent<PointerProbe>(journal, "panel");
  panel.SetActive(false);
  button.AddComponent<Opener>().panel = &panel;
  ui.pointers().Move(kMouse, {50, 50});
  ui.Tap(kMouse, {50, 50});
  // No Move follows the click, so the button's Exit and the panel's Enter must come from the hover
  // being worked out again as part of the release.
  EXPECT_EQ(Only(journal, {"Enter", "Exit"}), (Journal{"button.Enter", "button.Exit", "panel.Enter"}));
}

TEST_F(PointerDispatch, ATouchEntersAtItsPressAndLeavesAtItsRelease) {
  ui.Widget("zone", Rect{0, 0, 100, 100}).AddComponent<PointerProbe>(journal, "zone");
  ui.Tap(kTouch, {50, 50});
  // Unlike the mouse, a finger hovers over nothing once it is lifted, so its release ends with
  // Exit, after the Click.
  EXPECT_EQ(journal, (Journal{"zone.Enter", "zone.Down", "zone.Up", "zone.Click", "zone.Exit"}));
}

TEST_F(PointerDispatch, ADraggedFingerEntersWhatItMovesOnto) {
  // The grenade stick's cancel zone hears the finger that drags the stick onto it.
  ui.Widget("stick", Rect{0, 0, 100, 100}).AddComponent<PointerProbe>(journal, "stick");
  ui.Widget("cancel", Rect{300, 0, 100, 100}).AddComponent<PointerProbe>(journal, "cancel");
  ui.pointers().Press(kTouch, {50, 50});
  ui.pointers().Move(kTouch, {350, 50});
  // At x 150 the finger is between the two widgets, so cancel is left and nothing is entered in
  // its place.
  ui.pointers().Move(kTouch, {150, 50});
  EXPECT_EQ(Only(journal, {"Enter", "Exit"}), (Journal{"stick.Enter", "stick.Exit", "cancel.Enter", "cancel.Exit"}));
}

TEST_F(PointerDispatch, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  class Throwing : public eng::Component, public eng::IPointerClickHandler {
   public:
    void OnPointerClick(const eng::PointerEventData&) override { throw std::runtime_error("broken handler"); }
  };
  eng::Object& button = ui.Widget("button", Rect{0, 0, 100, 100});
  // Added first so that it runs first; in the other order the second handler would be done before
  // the throw, and the test would show nothing.
  button.AddComponent<Throwing>();
  button.AddComponent<ClickOnly>(journal, "after");
  eng::LogCapture log;
  ui.Tap(kTouch, {50, 50});
  // The exception is caught around the handler and logged at its own level, so it neither reaches
  // the code that sent the tap nor keeps the next handler from running.
  EXPECT_TRUE(log.Contains("broken handler", eng::LogLevel::Exception));
  EXPECT_EQ(journal, (Journal{"after.Click"}));
}

TEST_F(PointerDispatch, ASecondPressOfTheSamePointerEndsTheFirst) {
  eng::Object& button = ui.Widget("button", Rect{0, 0, 100, 100});
  button.AddComponent<PointerProbe>(journal, "b");
  ui.pointers().Press(kTouch, {50, 50});
  ui.pointers().Press(kTouch, {60, 60});  // the release was lost
  ui.pointers().Release(kTouch, {60, 60});
  // The forced end of the first press gives Up without Click; only the second press, which gets a
  // real release, clicks.
  EXPECT_EQ(Only(journal, {"Down", "Up", "Click"}), (Journal{"b.Down", "b.Up", "b.Down", "b.Up", "b.Click"}));
}

}  // namespace
