// A story mission's goal and counter on the level root's real template, at
// 1334 x 750, 4:3 and 19.5:9: on screen, 44 units clear of the sides, and
// clear of the widgets shown with them (the bars, the pause button, the
// hunger warning, the clock and the kill score at the top centre).
#include <gtest/gtest.h>

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "hud/ui_level.h"
#include "tests/hud/root_screen_fixture.h"

namespace {

using RootFilmLayout = roottest::RootOnScreen;

// Shows a mission's goal widgets together with the HUD widgets, lays out the root and compares
// their screen rectangles on each screen. The widgets must be switched on before the layout pass,
// and the rectangles that count are read after it. The comparison here is strict, so rectangles
// that merely touch do not overlap: one ending at x = 100 and one starting there are clear of each
// other.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_F(RootFilmLayout, TheGoalAndItsCounterStayClearOfTheHud) {
  const char* film[] = {"FilmTypeUI/TargetText", "FilmTypeUI/FilmType1", "FilmTypeUI/FilmType2",
                        "FilmTypeUI/FilmType5", "FilmTypeUI/NumberText"};
  const char* hud[] = {"Bars", "PauseButton", "hungerWarring", "TimeSystemUI", "KillStatistics"};
  for (const roottest::Screen& s : roottest::kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    UILevel* root = Make(s);
    ASSERT_TRUE(root);
    // Switches on the widget and its parents below the root, then returns its rectangle. In the
    // first pass the result is dropped, as no layout has been run yet. A path not found fails the
    // test and yields an empty rectangle.
    auto rect = [root](const char* path) {
      eng::Transform* widget = root->transform().Find(path);
      EXPECT_TRUE(widget) << path;
      if (!widget) return eng::Rect{};
      for (eng::Transform* t = widget; t && t != &root->transform(); t = t->parent()) t->object().SetActive(true);
      return widget->object().GetComponent<eng::RectTransform>()->screenRect();
    };
    for (const char* path : film) rect(path);
    for (const char* path : hud) rect(path);
    engine.Module<eng::UiSystem>().Layout();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The smaller of the two scales wins: 1024 x 768 is narrower than 1334 x 750, so it uses 1024
    // / 1334, about 0.77.
    const float unit = w / h < 1334.0f / 750 ? w / 1334 : h / 750;
    const float side = 44 * unit - 0.5f;
    for (const char* path : film) {
      SCOPED_TRACE(path);
      const eng::Rect r = rect(path);
      EXPECT_GE(r.xMin(), side);
      EXPECT_LE(r.xMax(), w - side);
      EXPECT_GE(r.yMin(), -0.5f);
      EXPECT_LE(r.yMax(), h + 0.5f);
      for (const char* other : hud) EXPECT_FALSE(Overlap(r, rect(other))) << "overlaps " << other;
    }
    EXPECT_FALSE(Overlap(rect("FilmTypeUI/TargetText"), rect("FilmTypeUI/NumberText")));
    // Removed, with a frame run afterwards, before the next screen builds its own root.
    eng::Destroy(root->object());
    engine.RunFrames(1, 0.02f);
  }
}

}  // namespace
