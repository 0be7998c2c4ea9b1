/*
 * Drives the UI widgets with presses, moves, releases and typed text, then checks their values,
 * the calls their listeners got and the rects and graphics that follow. Each test gets a fresh
 * UiFixture, and the derived fixtures build one widget on top of it. Values changed by pointers
 * and setters are often read back at once; where a field was set directly, or a layout or a look
 * has to catch up, the test first runs a frame or a layout. Expected numbers are worked out from
 * the widget rects, with y pointing up.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Rect;
using eng::Vector2;

constexpr int kFinger = 1;

class Widgets : public ::testing::Test {
 protected:
  // A 20 x 400 vertical scrollbar at the origin whose handle, a quarter of
  // the track, sits at the bottom.
  eng::Scrollbar& BottomUpScrollbar(eng::RectTransform*& handleOut) {
    eng::Object& bar = ui.Widget("bar", Rect{0, 0, 20, 400});
    auto& scrollbar = bar.AddComponent<eng::Scrollbar>();
    eng::Object& area = ui.Widget(bar, "area", Rect{0, 0, 20, 400}, false);
    auto& handle = *ui.Widget(area, "handle", Rect{0, 0, 20, 100}).GetComponent<eng::RectTransform>();
    handle.sizeDelta = {0, 0};  // sized by its anchors
    handle.anchoredPosition = {0, 0};
    scrollbar.handleRect = eng::Ref<eng::RectTransform>(&handle);
    scrollbar.direction = eng::SliderDirection::BottomToTop;
    // A size of 0.25 makes the handle 100 high on a track of 400, which leaves it 300 to travel.
    // The tests divide pointer movement by that 300.
    scrollbar.SetSize(0.25f);
    scrollbar.SetValueWithoutNotify(0);
    // Applies the anchors just set, so that a press right after this call finds the handle in its
    // place.
    ui.ui().Layout();
    handleOut = &handle;
    return scrollbar;
  }

  uitest::UiFixture ui;
};

// ---------------------------------------------------------------- button

TEST_F(Widgets, AButtonClickRunsItsListenersOnlyWhileInteractable) {
  auto& button = ui.Widget("button", Rect{0, 0, 100, 50}).AddComponent<eng::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  ui.Tap(kFinger, {50, 25});
  button.interactable = false;
  ui.Tap(kFinger, {50, 25});
  // Called directly, without a pointer, and it must honour interactable too: of the three tries
  // only the first counts.
  button.Press();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, AClickSkipsListenersWhoseOwnerIsGoneAndOneThatThrowsStopsNoOther) {
  auto& button = ui.Widget("button", Rect{0, 0, 100, 50}).AddComponent<eng::Button>();
  eng::Object& panel = ui.engine.CreateObject("panel");
  std::vector<std::string> heard;
  // This listener is tied to the panel and falls silent once the panel is destroyed; the two below
  // have no owner.
  button.onClick.AddListener(eng::Delegate<void()>::Owned(panel, [&] { heard.push_back("panel"); }));
  button.onClick.AddListener([&] {
    heard.push_back("broken");
    throw std::runtime_error("broken listener");
  });
  button.onClick.AddListener([&] { heard.push_back("last"); });
  eng::LogCapture log;
  ui.Tap(kFinger, {50, 25});
  EXPECT_EQ(heard, (std::vector<std::string>{"panel", "broken", "last"}));
  // The throw is caught around the single listener and logged at Exception level, so it neither
  // reaches the tap nor keeps the last listener from running.
  EXPECT_TRUE(log.Contains("broken listener", eng::LogLevel::Exception));
  eng::Destroy(panel);
  ui.engine.RunFrame(0.02f);
  heard.clear();
  ui.Tap(kFinger, {50, 25});
  EXPECT_EQ(heard, (std::vector<std::string>{"broken", "last"}));
}

TEST_F(Widgets, AButtonTintsItsGraphicByState) {
  eng::Object& o = ui.Widget("button", Rect{0, 0, 100, 50});
  auto& button = o.AddComponent<eng::Button>();
  auto* image = o.GetComponent<eng::Image>();
  ui.pointers().Press(kFinger, {50, 25});
  EXPECT_EQ(image->stateTint(), button.colors.pressedColor);
  ui.pointers().Release(kFinger, {50, 25});
  button.interactable = false;
  // A press changes the tint at once, but interactable is set as a plain field, so a frame runs
  // before the disabled tint is read.
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(image->stateTint(), button.colors.disabledColor);
}

// ---------------------------------------------------------------- toggle

class ToggleTest : public Widgets {
 protected:
  ToggleTest() {
    eng::Object& o = ui.Widget("toggle", Rect{0, 0, 50, 50});
    toggle = &o.AddComponent<eng::Toggle>();
    check = ui.Widget(o, "check", Rect{10, 10, 30, 30}).GetComponent<eng::Image>();
    // The check lies over the middle of the toggle, just where the tests tap, so it must not take
    // the press itself.
    check->raycastTarget = false;
    toggle->graphic = eng::Ref<eng::Graphic>(check);
    toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    ui.engine.RunFrame(0.02f);
  }
  eng::Toggle* toggle;
  eng::Image* check;
  std::vector<bool> changes;
};

TEST_F(ToggleTest, AClickFlipsTheValueAndTellsTheListeners) {
  EXPECT_FALSE(check->enabled());
  ui.Tap(kFinger, {25, 25});
  ui.Tap(kFinger, {25, 25});
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle->isOn);
}

TEST_F(ToggleTest, SetIsOnWithoutNotifyChangesValueAndLookButTellsNoOne) {
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOn(true);  // no change, no call
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(false);
  EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST_F(Widgets, InAGroupOneToggleOnTurnsTheOthersOffAndTheLastStaysOn) {
  auto& group = ui.Widget("tabs", Rect{0, 0, 10, 10}, false).AddComponent<eng::ToggleGroup>();
  std::vector<eng::Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    // The tabs stand at x 0, 100 and 200, each 80 wide and 40 high, so a tap at (120, 120) lands
    // in tab 1.
    auto& t = ui.Widget("tab" + std::to_string(i), Rect{100.0f * i, 100, 80, 40}).AddComponent<eng::Toggle>();
    t.group = eng::Ref<eng::ToggleGroup>(&group);
    tabs.push_back(&t);
  }
  std::vector<bool> firstTab;
  tabs[0]->onValueChanged.AddListener([&](bool on) { firstTab.push_back(on); });
  ui.engine.RunFrame(0.02f);
  // Turning tab 0 on tells its listener true. The tap on tab 1 then makes the group turn tab 0
  // off, which the same listener hears as false.
  tabs[0]->SetIsOn(true);
  ui.Tap(kFinger, {120, 120});  // tab 1
  EXPECT_FALSE(tabs[0]->isOn);
  EXPECT_TRUE(tabs[1]->isOn);
  EXPECT_EQ(firstTab, (std::vector<bool>{true, false})) << "the tab turned off is told";
  ui.Tap(kFinger, {120, 120});  // again: the only one on cannot switch off
  EXPECT_TRUE(tabs[1]->isOn);
  group.allowSwitchOff = true;
  ui.Tap(kFinger, {120, 120});
  EXPECT_FALSE(group.AnyTogglesOn());
}

// ---------------------------------------------------------------- slider and scrollbar

TEST_F(Widgets, ASliderTakesItsValueFromThePointerAlongItsTrack) {
  eng::Object& o = ui.Widget("slider", Rect{100, 0, 200, 20});
  auto& slider = o.AddComponent<eng::Slider>();
  eng::Object& fillArea = ui.Widget(o, "fillArea", Rect{100, 0, 200, 20}, false);
  // The fill starts without a width. The slider stretches it through its anchors, with anchorMax.x
  // as the value's share of the range.
  auto& fill = *ui.Widget(fillArea, "fill", Rect{100, 0, 0, 20}).GetComponent<eng::RectTransform>();
  slider.fillRect = eng::Ref<eng::RectTransform>(&fill);
  slider.minValue = 0;
  slider.maxValue = 10;
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The track runs from x 100 to 300 and the range from 0 to 10, so x 150 gives 50 / 200 * 10 =
  // 2.5 and x 152 gives 2.6. At x 900 the pointer is past the end and the value is clamped to 10.
  ui.pointers().Press(kFinger, {150, 10});
  EXPECT_FLOAT_EQ(slider.value, 2.5f);
  ui.pointers().Move(kFinger, {152, 10});  // follows at once, no drag threshold
  EXPECT_FLOAT_EQ(slider.value, 2.6f);
  ui.pointers().Move(kFinger, {900, 10});
  ui.pointers().Release(kFinger, {900, 10});
  EXPECT_FLOAT_EQ(slider.value, 10);
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 2.6f, 10}));
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 1);
  slider.SetValueWithoutNotify(5);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.5f);
  slider.wholeNumbers = true;
  slider.SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider.value, 3);
  // Three calls came from the pointer and one from SetValue. The silent setter added none, and
  // neither did the release at an unchanged value.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Widgets, AScrollbarHandleIsDraggedAlongTheTrackAndSnapsToSteps) {
  eng::RectTransform* handlePtr = nullptr;
  eng::Scrollbar& scrollbar = BottomUpScrollbar(handlePtr);
  eng::RectTransform& handle = *handlePtr;
  EXPECT_EQ(handle.screenRect(), (Rect{0, 0, 20, 100}));
  ui.pointers().Press(kFinger, {10, 50});   // on the handle: no jump
  EXPECT_FLOAT_EQ(scrollbar.value, 0);
  ui.pointers().Move(kFinger, {10, 200});   // 150 of the 300 the handle can travel
  EXPECT_NEAR(scrollbar.value, 0.5f, 1e-5f);
  ui.pointers().Release(kFinger, {10, 200});
  // The value changes at once, but the handle's screen rect is read after a new layout. At 0.5 the
  // handle sits 150 up, half of its 300.
  ui.ui().Layout();
  EXPECT_EQ(handle.screenRect(), (Rect{0, 150, 20, 100}));
  // Three steps allow 0, 0.5 and 1, and 0.7 is nearest to 0.5.
  scrollbar.numberOfSteps = 3;
  scrollbar.SetValue(0.7f);
  EXPECT_FLOAT_EQ(scrollbar.value, 0.5f);
}

TEST_F(Widgets, TheFirstFingerOnASliderOrScrollbarDrivesItAndASecondOneMovesNothing) {
  constexpr int kSecondFinger = 2;
  auto& slider = ui.Widget("slider", Rect{100, 0, 200, 20}).AddComponent<eng::Slider>();
  eng::RectTransform* handle = nullptr;
  eng::Scrollbar& scrollbar = BottomUpScrollbar(handle);

  // Fingers 1 and 2 go to the slider, 11 and 12 to the scrollbar, so each widget has a first and a
  // second finger of its own.
  ui.pointers().Press(kFinger, {150, 10});
  ui.pointers().Press(kFinger + 10, {10, 50});  // the scrollbar's handle, by its own first finger
  ui.pointers().Move(kFinger + 10, {10, 200});
  ui.pointers().Press(kSecondFinger, {250, 10});
  ui.pointers().Move(kSecondFinger, {280, 10});
  ui.pointers().Press(kSecondFinger + 10, {10, 380});
  ui.pointers().Move(kSecondFinger + 10, {10, 390});
  // The slider still shows finger 1 at 50 of 200, not the 0.9 that finger 2 at x 280 would give.
  // The scrollbar still shows finger 11, which moved 150 of 300.
  EXPECT_FLOAT_EQ(slider.value, 0.25f);
  EXPECT_NEAR(scrollbar.value, 0.5f, 1e-5f);
  ui.pointers().Move(kFinger, {200, 10});
  ui.pointers().Move(kFinger + 10, {10, 230});  // the grab point held
  EXPECT_FLOAT_EQ(slider.value, 0.5f);
  // The handle was grabbed at y 50, so y 230 means 180 of 300, or 0.6.
  EXPECT_NEAR(scrollbar.value, 0.6f, 1e-5f);
  for (int finger : {kFinger, kFinger + 10, kSecondFinger, kSecondFinger + 10}) ui.pointers().Release(finger, {0, 0});
  ui.pointers().Press(kSecondFinger, {250, 10});  // once free, any finger takes it
  EXPECT_FLOAT_EQ(slider.value, 0.75f);
}

// ---------------------------------------------------------------- scroll view

class ScrollView : public Widgets {
 protected:
  ScrollView() {
    eng::Object& view = ui.Widget("view", Rect{0, 0, 200, 200});
    scroll = &view.AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    eng::Object& c = ui.Widget(view, "content", Rect{0, -400, 200, 600}, false);
    content = c.GetComponent<eng::RectTransform>();
    // With the pivot at the top left corner, anchoredPosition.y is the height of the content's top
    // edge. The content is 600 high and the view 200, so 400 can scroll, and y runs from 200 at
    // the top to 600 at the bottom.
    content->pivot = {0, 1};
    content->anchoredPosition = {0, 200};  // top edges together: the view shows the content's top
    scroll->content = eng::Ref<eng::RectTransform>(content);
    ui.engine.RunFrame(0.02f);
  }
  eng::ScrollRect* scroll;
  eng::RectTransform* content;
};

// The normalised position runs against the content's movement: y is 200 + (1 - position) * 400, so
// 0.5 gives 400.
TEST_F(ScrollView, TheNormalisedPositionIsOneAtTheTopAndZeroAtTheBottom) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollView, DraggingMovesTheContentWithTheFingerOnTheAllowedAxis) {
  ui.pointers().Press(kFinger, {100, 100});
  ui.pointers().Move(kFinger, {100, 120});   // the drag begins here
  ui.pointers().Move(kFinger, {130, 220});
  // Counted from where the drag began, not from the press: 220 - 120 = 100, on top of the starting
  // 200.
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);  // horizontal is off
}

// No frame runs between these steps, so only pointer events move the content. The first finger
// goes from 120 to 150 and on to 170, which gives 230 and then 250. The second finger's later drag
// runs from 80 to 60 and takes 20 off again.
TEST_F(ScrollView, TheFingerThatBeganTheDragDrivesItWhileAnotherComesAndGoes) {
  constexpr int kSecondFinger = 2;
  ui.pointers().Press(kFinger, {100, 100});
  ui.pointers().Move(kFinger, {100, 120});
  ui.pointers().Move(kFinger, {100, 150});
  EXPECT_NEAR(content->anchoredPosition.y, 230, 1e-3f);
  ui.pointers().Press(kSecondFinger, {150, 40});
  ui.pointers().Move(kSecondFinger, {150, 60});
  ui.pointers().Move(kSecondFinger, {150, 160});
  EXPECT_NEAR(content->anchoredPosition.y, 230, 1e-3f);  // the second finger moves nothing
  ui.pointers().Release(kSecondFinger, {150, 160});
  ui.pointers().Move(kFinger, {100, 170});
  EXPECT_NEAR(content->anchoredPosition.y, 250, 1e-3f);  // and lifting it ends no drag
  ui.pointers().Release(kFinger, {100, 170});
  ui.pointers().Press(kSecondFinger, {150, 100});  // once free, any finger drags it
  ui.pointers().Move(kSecondFinger, {150, 80});
  ui.pointers().Move(kSecondFinger, {150, 60});
  EXPECT_NEAR(content->anchoredPosition.y, 230, 1e-3f);
}

TEST_F(ScrollView, ClampedContentStopsAtItsEdges) {
  scroll->movementType = eng::MovementType::Clamped;
  ui.pointers().Press(kFinger, {100, 100});
  ui.pointers().Move(kFinger, {100, 120});
  ui.pointers().Move(kFinger, {100, 50});  // pulls the top edge down into the view
  // Following the finger freely would give 200 - 70 = 130; clamping holds the content at 200.
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
}

TEST_F(ScrollView, ElasticContentStretchesLessThanTheDragAndSpringsBackEvenInAPausedGame) {
  ui.pointers().Press(kFinger, {100, 100});
  ui.pointers().Move(kFinger, {100, 120});
  ui.pointers().Move(kFinger, {100, 20});  // 100 beyond the top edge
  const float stretched = 200 - content->anchoredPosition.y;
  EXPECT_GT(stretched, 0);
  EXPECT_LT(stretched, 100);
  ui.pointers().Release(kFinger, {100, 20});
  ui.engine.SetTimeScale(0);  // a paused game: scroll views run on unscaled time
  // Sixty frames make one second of real time while scaled time stands still. The content only has
  // to be near its edge by then, hence the wide tolerance.
  ui.engine.RunFrames(60, 1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition.y, 200, 0.5f);
}

TEST_F(ScrollView, AScrollbarFollowsTheViewAndMovesIt) {
  eng::Object& bar = ui.Widget("bar", Rect{210, 0, 20, 200});
  auto& scrollbar = bar.AddComponent<eng::Scrollbar>();
  // Bottom to top makes value 1 the upper end, which matches a normalised position of 1 at the
  // content's top.
  scrollbar.direction = eng::SliderDirection::BottomToTop;
  scroll->verticalScrollbar = eng::Ref<eng::Scrollbar>(&scrollbar);
  ui.engine.RunFrame(0.02f);
  EXPECT_NEAR(scrollbar.size, 200.0f / 600, 1e-4f);
  EXPECT_NEAR(scrollbar.value, 1, 1e-4f);
  // The link works both ways: the frame above brought the view's state to the bar, and setting the
  // bar moves the content at once.
  scrollbar.SetValue(0);
  EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f);
}

// ---------------------------------------------------------------- drop-down

TEST_F(Widgets, ADropdownOpensItsListAndAChoiceSetsTheValueAndCloses) {
  eng::Object& o = ui.Widget("hours", Rect{100, 500, 200, 40});
  auto& dropdown = o.AddComponent<eng::Dropdown>();
  auto& caption = ui.Widget(o, "caption", Rect{100, 500, 200, 40}, false).AddComponent<eng::Text>();
  caption.raycastTarget = false;
  dropdown.captionText = eng::Ref<eng::Text>(&caption);
  dropdown.options = {"72", "120", "168"};
  std::vector<int> chosen;
  dropdown.onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(caption.text, "72");
  ui.Tap(kFinger, {150, 520});
  ASSERT_TRUE(dropdown.expanded());
  // Rows are 40 high and hang below the caption's lower edge at 500. The third spans 380 to 420,
  // so the tap at 400 hits its middle and picks index 2.
  ui.Tap(kFinger, {150, 500 - 40 * 2 - 20});  // the third row under the caption
  EXPECT_FALSE(dropdown.expanded());
  EXPECT_EQ(dropdown.value, 2);
  EXPECT_EQ(caption.text, "168");
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  ui.Tap(kFinger, {150, 520});
  ui.Tap(kFinger, {1000, 100});  // a press elsewhere closes the list, changing nothing
  EXPECT_FALSE(dropdown.expanded());
  EXPECT_EQ(chosen.size(), 1u);
  dropdown.SetValueWithoutNotify(7);  // clamped to the options
  EXPECT_EQ(dropdown.value, 2);
}

// ---------------------------------------------------------------- input field

// What the field reported; a base made before the engine, so it outlives the
// engine's teardown (which ends the edit of a focused field).
struct EditLog {
  std::vector<std::string> values, ended;
};

// EditLog must stay the first base: bases are built in the order listed and destroyed in reverse,
// and the listeners write into its vectors.
class InputFieldTest : public EditLog, public Widgets {
 protected:
  InputFieldTest() {
    eng::Object& o = ui.Widget("room", Rect{0, 0, 300, 40});
    field = &o.AddComponent<eng::InputField>();
    text = &ui.Widget(o, "Text", Rect{0, 0, 300, 40}, false).AddComponent<eng::Text>();
    placeholder = &ui.Widget(o, "Placeholder", Rect{0, 0, 300, 40}, false).AddComponent<eng::Text>();
    // Both texts cover the whole field and must leave its presses to it, as a tap is what gives it
    // the focus.
    text->raycastTarget = placeholder->raycastTarget = false;
    placeholder->text = "Room name";
    field->textComponent = eng::Ref<eng::Text>(text);
    field->placeholder = eng::Ref<eng::Graphic>(placeholder);
    field->onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    ui.engine.RunFrame(0.02f);
  }
  eng::InputField* field;
  eng::Text* text;
  eng::Text* placeholder;
};

TEST_F(InputFieldTest, TypedTextGoesInOnlyWhileFocused) {
  ui.ui().SubmitText("ignored");
  ui.Tap(kFinger, {10, 10});
  ASSERT_TRUE(field->isFocused());
  ui.ui().SubmitText("A");
  ui.ui().SubmitText("房间");
  // The field's own text changes with each submit; the frame lets the shown text and the
  // placeholder follow.
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(field->text, "A房间");
  EXPECT_EQ(text->text, "A房间");
  EXPECT_FALSE(placeholder->enabled());
  // Backspace removes a whole character, here three UTF-8 bytes, and is reported as a change just
  // as typing is.
  ui.ui().SubmitEditKey(eng::EditKey::Backspace);
  EXPECT_EQ(field->text, "A房");
  EXPECT_EQ(values, (std::vector<std::string>{"A", "A房间", "A房"}));
}

TEST_F(InputFieldTest, AFieldChosenByAnEndEditListenerIsTheOnlyOneFocused) {
  auto& second = ui.Widget("second", Rect{0, 100, 300, 40}).AddComponent<eng::InputField>();
  auto& third = ui.Widget("third", Rect{0, 200, 300, 40}).AddComponent<eng::InputField>();
  field->onEndEdit.AddListener([&](const std::string&) { third.ActivateInputField(); });
  ui.Tap(kFinger, {10, 10});
  ASSERT_TRUE(field->isFocused());
  // The press on the second field ends the first edit, and the listener focuses the third field in
  // the middle of that step. The second must not take the focus back until its click is complete,
  // and selected() has to agree with the focused field throughout.
  ui.pointers().Press(kFinger, {10, 110});  // ending the first edit moves on to the third field
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(second.isFocused()) << "the later choice holds";
  EXPECT_TRUE(third.isFocused());
  EXPECT_EQ(ui.ui().selected(), &third.object());
  ui.pointers().Release(kFinger, {10, 110});  // the click on the second field focuses it
  EXPECT_TRUE(second.isFocused());
  EXPECT_FALSE(third.isFocused());
  EXPECT_EQ(ui.ui().selected(), &second.object());
}

TEST_F(InputFieldTest, ReturnEscapeOrAPressElsewhereEndsTheEdit) {
  ui.Tap(kFinger, {10, 10});
  ui.ui().SubmitText("one");
  ui.ui().SubmitEditKey(eng::EditKey::Submit);
  EXPECT_FALSE(field->isFocused());
  // No field is focused after the submit, so this text goes nowhere.
  ui.ui().SubmitText("lost");
  ui.Tap(kFinger, {10, 10});
  ui.Tap(kFinger, {1000, 500});
  EXPECT_FALSE(field->isFocused());
  ui.Tap(kFinger, {10, 10});
  ui.ui().SubmitEditKey(eng::EditKey::Cancel);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ui.ui().selected(), nullptr);
  // Submit, a press elsewhere and Cancel each report the end once. All three report the same text,
  // as only the first edit typed something.
  EXPECT_EQ(ended, (std::vector<std::string>{"one", "one", "one"}));
  EXPECT_EQ(field->text, "one");
}

TEST_F(InputFieldTest, AFocusedFieldShowsACaretUnderItsTextAndHidesItWhenTheEditEnds) {
  // Looks the caret up anew at each call, because it may not exist before the first edit; the
  // result is then null.
  auto caret = [&]() -> eng::Object* {
    eng::Transform* t = text->transform().Find("Caret");
    return t ? &t->object() : nullptr;
  };
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(caret() == nullptr || !caret()->activeSelf());
  ui.Tap(kFinger, {10, 10});
  ui.engine.RunFrame(0.02f);
  ASSERT_NE(caret(), nullptr);
  EXPECT_TRUE(caret()->activeSelf());
  EXPECT_FALSE(caret()->GetComponent<eng::Image>()->raycastTarget) << "the caret must not take the field's presses";
  ui.ui().SubmitEditKey(eng::EditKey::Submit);
  ui.engine.RunFrame(0.02f);
  EXPECT_FALSE(caret()->activeSelf());
}

TEST_F(InputFieldTest, TheLimitControlCharactersAndBrokenBytesAreKeptOut) {
  field->characterLimit = 4;
  ui.Tap(kFinger, {10, 10});
  // Control characters are dropped without using up the limit: a, b, c and d fill the four places,
  // so e and f are left out. The literal is written in pieces because a hex escape would take in a
  // following b, c or d.
  ui.ui().SubmitText("a\xC2\x85" "b\n\x7f" "c\xE2\x80\xA8" "d\tef");  // NEL, delete, line separator
  EXPECT_EQ(field->text, "abcd");
  field->SetText("");
  // The byte 0xFF cannot occur in UTF-8. It is replaced, not dropped, which gives three characters
  // in five bytes; the limit of four counts characters.
  ui.ui().SubmitText("x\xFFy");
  EXPECT_EQ(field->text, "x\xEF\xBF\xBDy");  // the stray byte reads as U+FFFD
  ui.engine.RunFrame(0.02f);
  field->SetText("");
  ui.engine.RunFrame(0.02f);
  EXPECT_TRUE(placeholder->enabled());
}

}  // namespace
