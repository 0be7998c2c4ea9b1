/*
 * Checks the immediate-mode overlay through a small component that adds itself to the gui module
 * when enabled and removes itself when disabled. The tests feed pointer calls straight into the
 * module, then build the draw lists, which is when the component's drawing callback runs and
 * clicks and slider values come out. Pointer positions count y up from the bottom of an 800 x 600
 * screen, while widget rectangles count it down from the top.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/ui_system.h"

namespace {

using eng::Rect;

// A console-like drawer: a button that toggles a label, and a slider.
class Console : public eng::Component, public eng::IImmediateGui {
 public:
  bool shown = false;
  float scroll = 0;
  int passes = 0;
  void OnEnable() override { engine().Module<eng::ImmediateGui>().Add(*this); }
  void OnDisable() override { engine().Module<eng::ImmediateGui>().Remove(*this); }
  void OnImmediateGui(eng::ImmediateGui& gui) override {
    ++passes;
    // The caption is chosen before the flip, so the pass that takes the click still says the old
    // word, while the label below already follows the new state.
    if (gui.Button(Rect{100, 0, 100, 50}, shown ? "Close" : "Show")) shown = !shown;
    if (shown) gui.Label(Rect{0, 60, 300, 30}, "-----start-----Log-------");
    scroll = gui.VerticalSlider(Rect{0, 100, 20, 200}, scroll, 0, 10);
  }
};

class ImmediateGuiTest : public ::testing::Test {
 protected:
  ImmediateGuiTest() {
    engine.device().SetScreenSize(800, 600);
    console = &engine.CreateObject("console").AddComponent<Console>();
  }
  eng::ImmediateGui& gui() { return engine.Module<eng::ImmediateGui>(); }
  const eng::UiDrawList& Draw() { return engine.Module<eng::UiSystem>().BuildDrawLists().back(); }

  eng::Engine engine;
  Console* console;
};

TEST_F(ImmediateGuiTest, AButtonReportsAPressAndReleaseInsideItOnce) {
  // Top-left (150, 25) is (150, 575) from the bottom-left.
  gui().PointerDown(0, {150, 575});
  gui().PointerUp(0, {160, 570});
  Draw();
  EXPECT_TRUE(console->shown);
  Draw();
  EXPECT_TRUE(console->shown);  // the click was used up
  gui().PointerDown(0, {150, 575});
  gui().PointerUp(0, {500, 300});  // released outside: no click
  Draw();
  EXPECT_TRUE(console->shown);
}

TEST_F(ImmediateGuiTest, DrawingIsInScreenPixelsFromTheTopLeftAndLabelsAreClipped) {
  console->shown = true;
  const eng::UiDrawList& list = Draw();
  ASSERT_GE(list.commands.size(), 3u);
  // The button's box: top-left (100, 0), 100 x 50.
  const eng::UiQuad& box = list.quads[list.commands[0].first];
  EXPECT_EQ(box.vertices[0].position, eng::Vector3(100, 550, 0));
  EXPECT_EQ(box.vertices[2].position, eng::Vector3(200, 600, 0));
  bool labelFound = false;
  for (const eng::UiDrawCommand& c : list.commands) {
    // The label's top-left y of 60 and height of 30 give a bottom edge at 600 - 60 - 30 = 510,
    // where its clip box must lie.
    if (c.kind == eng::UiDrawKind::Glyphs && c.clip == (Rect{0, 510, 300, 30})) labelFound = c.count > 0 && c.clipped;
  }
  EXPECT_TRUE(labelFound);
}

TEST_F(ImmediateGuiTest, ASliderFollowsAPointerPressedInsideIt) {
  gui().PointerDown(1, {10, 500});   // top-left y 100: the slider's top
  gui().PointerMove(1, {10, 400});   // y 200: half way
  Draw();
  EXPECT_NEAR(console->scroll, 5, 1e-4f);
  gui().PointerMove(1, {10, 0});     // far below: clamped
  Draw();
  // Pointer y 0 is 600 from the top, beyond the slider's end at 300, so the value stops at 10.
  EXPECT_NEAR(console->scroll, 10, 1e-4f);
}

TEST_F(ImmediateGuiTest, DisabledDrawersAreNotCalled) {
  Draw();
  console->SetEnabled(false);
  Draw();
  EXPECT_EQ(console->passes, 1);
}

}  // namespace
