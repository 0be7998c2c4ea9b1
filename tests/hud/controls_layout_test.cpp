// The controls' blocks on the screens the game meets: 16:9, 4:3 (the canvas
// matched to the width) and 19.5:9 (matched to the height). Every shown
// widget stays 44 units clear of the screen's sides, and no two buttons
// overlap, so each can be pressed.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "tests/hud/controls_fixture.h"

namespace controlstest {
namespace {

class ControlsLayout : public ControlsScene {};

TEST_F(ControlsLayout, EveryWidgetStaysClearOfTheSidesAndNoButtonsOverlap) {
  // A match of 1 scales the canvas by the screen's height and 0 by its width.
  struct {
    int width, height;
    float match;
  } screens[] = {{1334, 750, 1}, {1024, 768, 0}, {2436, 1125, 1}};
  eng::Object* stick = Block("MoveJoystick");
  eng::Object* fire = Block("Tween_Shot_Run_Grenade");
  eng::Object* weapons = Block("ChangeWeapon");
  eng::Object* props = Block("Props");
  ASSERT_TRUE(stick && fire && weapons && props);
  const std::vector<eng::Object*> blocks = {stick, fire, weapons, props};
  // The buttons a finger aims at.
  const std::vector<eng::Object*> buttons = {
      stick, Child(fire, "ShotButton"), Child(fire, "RunButton"), Child(fire, "GrenadeJoystick"),
      Child(weapons, "ChangeButton"), Child(weapons, "ReloadButton"), Child(props, "Drink"), Child(props, "Drug"),
      Child(props, "Food")};
  // The loops below use these pointers unchecked, so a missing button has to end the test here.
  for (eng::Object* b : buttons) ASSERT_TRUE(b);
  // The reload button is hidden until a reload can start. It is shown by hand so that its place is
  // checked along with the others.
  Child(weapons, "ReloadButton")->SetActive(true);
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    // The size and the match must be set before Layout, and the scale and the rectangles read
    // after it, or they would belong to the previous screen.
    engine.device().SetScreenSize(s.width, s.height);
    canvas->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = s.match;
    engine.Module<eng::UiSystem>().Layout();
    const float scale = canvas->GetComponent<eng::Canvas>()->scaleFactor();
    // The 44 units become pixels through the canvas scale, less half a pixel for rounding: at a
    // scale of 1 the margin is 43.5.
    const float margin = 44 * scale - 0.5f;
    for (eng::Object* block : blocks) {
      for (eng::Graphic* g : block->GetComponentsInChildren<eng::Graphic>()) {
        const eng::Rect r = g->object().GetComponent<eng::RectTransform>()->screenRect();
        EXPECT_GE(r.xMin(), margin) << g->object().name();
        EXPECT_LE(r.xMax(), s.width - margin) << g->object().name();
        EXPECT_GE(r.yMin(), margin) << g->object().name();
        EXPECT_LE(r.yMax(), s.height - margin) << g->object().name();
      }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // Starting at i + 1 takes each pair once, so 9 buttons give 36 pairs a screen.
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const eng::Rect a = buttons[i]->GetComponent<eng::RectTransform>()->screenRect();
        const eng::Rect b = buttons[j]->GetComponent<eng::RectTransform>()->screenRect();
        // A gap along one axis is enough, and touching edges count as apart: spans of 100 to 200
        // and 200 to 300 do not overlap.
        const bool apart = a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
        EXPECT_TRUE(apart) << buttons[i]->name() << " and " << buttons[j]->name();
      }
    }
  }
}

}  // namespace
}  // namespace controlstest
