// The pointer event binder: a press held past the long-press time fires the
// repeat from the press on and the long press once, and then no click; the
// repeat interval shrinks by the acceleration down to its floor; nothing
// fires while time stands still; a drag stops the timing and the click.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "hud/ui_event_listener.h"
#include "tests/hud/controls_fixture.h"

namespace controlstest {
namespace {

constexpr int kFinger = 1;
// Frames of 1/64 s: every sum of them is exact, so a timer that runs out
// between two frames fires at the later one, always the same.
constexpr float kTick = 1.0f / 64;

class ControlsEventListener : public ControlsScene {
 protected:
  ControlsEventListener() {
    widget = &engine.CreateObject("Widget");
    auto& rect = widget->AddComponent<eng::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {200, 200};
    widget->AddComponent<eng::Image>();
    widget->transform().SetParent(&canvas->transform(), false);
    listener = UIEventListener::Get(*widget);
    listener->onLongPress = [this](eng::Object* go, const eng::PointerEventData* e) {
      EXPECT_EQ(go, widget);
      EXPECT_EQ(e, nullptr);
      Note("long");
    };
    listener->onLongPressMoreThanOnce = [this](eng::Object*, const eng::PointerEventData*) { Note("repeat"); };
    listener->onClick = [this](eng::Object*) { Note("click"); };
    engine.RunFrame(kTick);
  }

  void Note(const std::string& what) {
    char at[16];
    std::snprintf(at, sizeof at, "%.4f", held);
    heard.push_back(what + "@" + at);
  }
  void Hold(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kTick) {
      held += kTick;
      engine.RunFrame(kTick);
    }
  }
  eng::PointerDispatcher& pointers() { return engine.Module<eng::UiSystem>().pointers(); }

  eng::Object* widget = nullptr;
  UIEventListener* listener = nullptr;
  std::vector<std::string> heard;
  float held = 0;
};

TEST_F(ControlsEventListener, GetAddsTheListenerOnceAndKeepsIt) {
  EXPECT_EQ(UIEventListener::Get(*widget), listener);
  EXPECT_EQ(widget->GetComponents<UIEventListener>().size(), 1u);
}

TEST_F(ControlsEventListener, AHeldPressRepeatsFromThePressFiresTheLongPressOnceAndNoClick) {
  const eng::Vector2 at = CentreOf(*widget);
  pointers().Press(kFinger, at);
  Hold(1.3f);
  pointers().Release(kFinger, at);
  // Every 0.3 s from the press (the frame after 0.3 s: 0.3125), the long
  // press at 1 s.
  EXPECT_EQ(heard, (std::vector<std::string>{"repeat@0.3125", "repeat@0.6250", "repeat@0.9375", "long@1.0000",
                                             "repeat@1.2500"}));
  heard.clear();
  held = 0;
  pointers().Press(kFinger, at);
  pointers().Release(kFinger, at);
  EXPECT_EQ(heard, (std::vector<std::string>{"click@0.0000"})) << "a short press clicks again";
}

TEST_F(ControlsEventListener, TheRepeatIntervalShrinksByTheAccelerationToItsFloor) {
  listener->LongPressInterval(0.5f);
  listener->LongPressAcceleration(0.125f);
  listener->LongPressMinInterval(0.25f);
  listener->LongPressDuration(100);
  pointers().Press(kFinger, CentreOf(*widget));
  Hold(1.7f);
  // Intervals 0.5, 0.375, then the floor 0.25.
  EXPECT_EQ(heard, (std::vector<std::string>{"repeat@0.5000", "repeat@0.8750", "repeat@1.1250", "repeat@1.3750",
                                             "repeat@1.6250"}));
}

TEST_F(ControlsEventListener, NothingFiresWhileTimeStandsStill) {
  eng::Time::SetTimeScale(0);
  pointers().Press(kFinger, CentreOf(*widget));
  Hold(2);
  EXPECT_TRUE(heard.empty());
  eng::Time::SetTimeScale(1);
}

TEST_F(ControlsEventListener, ADragStopsTheLongPressAndSuppressesTheClick) {
  std::vector<std::string> drags;
  listener->onBeginDrag = [&](const eng::PointerEventData*) { drags.push_back("begin"); };
  listener->onDrag = [&](const eng::PointerEventData*) { drags.push_back("drag"); };
  listener->onEndDrag = [&](const eng::PointerEventData*) { drags.push_back("end"); };
  const eng::Vector2 at = CentreOf(*widget);
  pointers().Press(kFinger, at);
  Hold(0.2f);
  pointers().Move(kFinger, at + eng::Vector2{30, 0});
  EXPECT_TRUE(listener->isDrag);
  Hold(1.5f);
  pointers().Release(kFinger, at + eng::Vector2{30, 0});
  EXPECT_TRUE(heard.empty()) << "no repeat, no long press, no click";
  EXPECT_EQ(drags, (std::vector<std::string>{"begin", "drag", "end"}));
  EXPECT_FALSE(listener->isDrag);
}

TEST_F(ControlsEventListener, EnterAndExitAlsoReportDragsUnderWay) {
  std::vector<std::string> seen;
  listener->onPointerEnter = [&](eng::Object*, const eng::PointerEventData*) { seen.push_back("enter"); };
  listener->onPointerExit = [&](eng::Object*, const eng::PointerEventData*) { seen.push_back("exit"); };
  listener->onDragPointerEnter = [&](eng::Object*, const eng::PointerEventData*) { seen.push_back("drag-enter"); };
  listener->onDragPointerExit = [&](eng::Object*, const eng::PointerEventData*) { seen.push_back("drag-exit"); };
  eng::PointerEventData e;
  listener->OnPointerEnter(e);
  listener->OnBeginDrag(e);
  listener->OnPointerExit(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit", "drag-exit"}));
}

TEST_F(ControlsEventListener, TextChangesOfAnInputFieldCallTheValueChangeListener) {
  auto& field = widget->AddComponent<eng::InputField>();
  int changes = 0;
  listener->AddValueChangeEventListener([&](eng::Object* go, const eng::PointerEventData* e) {
    EXPECT_EQ(go, widget);
    EXPECT_EQ(e, nullptr);
    ++changes;
  });
  field.onValueChanged.Invoke("a");
  EXPECT_EQ(changes, 1);
  // Without an input field nothing is bound (and nothing breaks).
  eng::Object& plain = engine.CreateObject("Plain");
  UIEventListener::Get(plain)->AddValueChangeEventListener([&](eng::Object*, const eng::PointerEventData*) {});
}

}  // namespace
}  // namespace controlstest
