// The weapon picker's layout on the three screen shapes the game supports
// (1334 x 750, 1024 x 768 matched by width, 2436 x 1125 matched by height):
// everything on the screen and clear of the sides by 44 units, the main
// pieces apart, and the controls where the documented tour presses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "tests/maincity/weapons_fixture.h"

namespace {

using weaponstest::kFrame;
using weaponstest::PickerCity;

// Measures the picker as laid out, in screen pixels, on a block opened by the fixture. One test
// sets the screen size and the canvas match before opening, walks the whole object tree for pieces
// too near an edge, then compares the main pieces pair by pair. The other test compares the
// centres of the controls with fixed points. Both run a frame after switching hidden pieces on, so
// the rectangles they read include them.
class WeaponPickerLayout : public PickerCity {
 protected:
  eng::Rect RectOf(const std::string& path) { return Find(path)->GetComponent<eng::RectTransform>()->screenRect(); }
  // One separating axis is enough, and rectangles that only touch count as apart: if a ends at x
  // 200 and b begins at x 200, the result is true whatever their heights.
  static bool Apart(const eng::Rect& a, const eng::Rect& b) {
    return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
  }
};

TEST_F(WeaponPickerLayout, FitsEveryScreenShapeClearOfTheSides) {
  struct Case {
    int width, height;
    float match;
  };
  const Case cases[] = {{1334, 750, 1}, {1024, 768, 0}, {2436, 1125, 1}};
  const std::vector<std::string> pieces = {"Back", "Title/SelectWeaponTitleText", "LeftSide/List", "RightSide/Card",
                                           "RightSide/LevelUp", "RightSide/Equip", "Centre/Condition",
                                           "Centre/Locked", "LeftSide/Previous", "LeftSide/Next"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    engine.device().SetScreenSize(c.width, c.height);
    eng::CanvasScaler& scaler = *canvas->GetComponent<eng::CanvasScaler>();
    scaler.matchWidthOrHeight = c.match;
    Open(0);
    // The lock look and the condition share the screen with the rest when shown.
    Find("Centre/Condition")->SetActive(true);
    Find("Centre/Locked")->SetActive(true);
    engine.RunFrame(kFrame);
    const float scale = canvas->GetComponent<eng::Canvas>()->scaleFactor();
    // The 44 units are canvas units, so they grow with the scale; the half pixel allows for
    // rounding. At a scale of 1.5 the margin is 44 * 1.5 - 0.5 = 65.5 pixels.
    const float margin = 44 * scale - 0.5f;
    std::vector<eng::Object*> pending{block};
    while (!pending.empty()) {
      eng::Object* o = pending.back();
      pending.pop_back();
      // Children are queued before any skip below, so a bare container, a full-width layer or the
      // Loading object still has its own children checked.
      for (int i = 0; i < o->transform().childCount(); ++i) pending.push_back(&o->transform().GetChild(i).object());
      const eng::Graphic* g = o->GetComponent<eng::Graphic>();
      if (!g || !o->activeInHierarchy() || o->name() == "Loading") continue;
      const eng::Rect r = o->GetComponent<eng::RectTransform>()->screenRect();
      if (r.width >= static_cast<float>(c.width) - 1) continue;  // a full-screen layer
      EXPECT_GE(r.xMin(), margin) << o->name();
      EXPECT_LE(r.xMax(), static_cast<float>(c.width) - margin) << o->name();
      // Entries below the list's view are clipped by its mask.
      bool listed = false;
      // Entries of the list keep the side checks above and are excused only from the top and
      // bottom ones.
      for (const eng::Transform* t = o->transform().parent(); t; t = t->parent())
        listed |= t->object().name() == "Content";
      if (listed) continue;
      EXPECT_GE(r.yMin(), 0) << o->name();
      EXPECT_LE(r.yMax(), static_cast<float>(c.height)) << o->name();
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_TRUE(Apart(RectOf(pieces[i]), RectOf(pieces[j]))) << pieces[i] << " and " << pieces[j];
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
  }
}

TEST_F(WeaponPickerLayout, TheTourPressesTheControlsAtTheirDocumentedCentres) {
  struct Case {
    const char* path;
    float x, y;
  };
  // docs/maincity-weapons.md; the screen's origin at its bottom-left.
  const Case cases[] = {{"Back", 110, 680},
                        {"LeftSide/List/Viewport/Content/WUZI", 175, 555},
                        {"LeftSide/List/Viewport/Content/DBS", 175, 445},
                        {"LeftSide/List/Viewport/Content/AK47", 175, 335},
                        {"LeftSide/List/Viewport/Content/M4A1", 175, 225},
                        {"RightSide/LevelUp", 954, 142},
                        {"RightSide/Equip", 1174, 142},
                        {"RightSide/UnlockGem", 954, 142},
                        {"RightSide/TryUse", 1174, 142},
                        {"LeftSide/Previous", 110, 55},
                        {"LeftSide/Next", 240, 55}};
  // The picker opens scrolled to the shown weapon. WUZI is the topmost entry, so the list stands
  // at its top and the entries lie 110 apart, from 555 down to 225.
  RecorderCenter::Instance().SetString("TwoWeapon", "WUZI");
  Open(1);
  // These two share their places with LevelUp and Equip, at 954 and 1174, so they are switched on
  // only to be measured.
  for (const char* hidden : {"RightSide/UnlockGem", "RightSide/TryUse"}) Find(hidden)->SetActive(true);
  engine.RunFrame(kFrame);
  for (const Case& c : cases) {
    const eng::Vector2 at = Centre(c.path);
    EXPECT_NEAR(at.x, c.x, 1) << c.path;
    EXPECT_NEAR(at.y, c.y, 1) << c.path;
  }
}

}  // namespace
