// The records blocks on the hub's canvas at 16:9, 4:3 (width matched) and
// 21:9 (height matched): every widget outside the scrolled lists stays on
// the screen and 44 units clear of its left and right sides (a notch or a
// rounded corner), and no two controls overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "tests/maincity/records_fixture.h"

namespace {

class RecordsLayout : public recordstest::Hub {
 protected:
  struct Placed {
    std::string name;
    eng::Rect rect;
  };
  // Every laid-out widget under `o` but those stretched over their parent
  // and the rows of a scrolled list (clipped by its mask); the controls
  // among them go to `controls`.
  void Walk(eng::Object& o, float margin, int width, int height, const std::string& where,
            std::vector<Placed>& controls) {
    for (int i = 0; i < o.transform().childCount(); ++i) {
      eng::Object& child = o.transform().GetChild(i).object();
      if (!child.activeInHierarchy() || child.name() == "Content") continue;
      const eng::RectTransform* rect = child.GetComponent<eng::RectTransform>();
      const bool stretched = rect && rect->anchorMin.x == 0 && rect->anchorMin.y == 0 && rect->anchorMax.x == 1 &&
                             rect->anchorMax.y == 1;
      if (rect && !stretched) {
        const eng::Rect r = rect->screenRect();
        const std::string what = where + " " + child.name();
        EXPECT_GE(r.xMin(), margin - 0.5f) << what;
        EXPECT_LE(r.xMax(), width - margin + 0.5f) << what;
        EXPECT_GE(r.yMin(), 0) << what;
        EXPECT_LE(r.yMax(), static_cast<float>(height)) << what;
        if (child.GetComponent<eng::Selectable>()) controls.push_back({child.name(), r});
      }
      Walk(child, margin, width, height, where, controls);
    }
  }
};

TEST_F(RecordsLayout, EveryBlockStaysClearOfTheSidesWithoutOverlappingControls) {
  const struct {
    int width, height;
    float match;
  } screens[] = {{1334, 750, 1}, {1024, 768, 0}, {2436, 1125, 1}};
  eng::CanvasScaler& scaler = *canvas->GetComponent<eng::CanvasScaler>();
  for (const auto& s : screens) {
    engine.device().SetScreenSize(s.width, s.height);
    scaler.matchWidthOrHeight = s.match;
    const float scale = s.match == 1 ? s.height / 750.0f : s.width / 1334.0f;
    for (const char* block : {"Title", "EnemyTitle", "Options"}) {
      eng::Object& go = Block(block);
      engine.Module<eng::UiSystem>().Layout();
      const std::string where = std::string(block) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
      std::vector<Placed> controls;
      Walk(go, 44 * scale, s.width, s.height, where, controls);
      EXPECT_GE(controls.size(), 2u) << where << ": the back button and the panel's own";
      for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
          const eng::Rect &a = controls[i].rect, &b = controls[j].rect;
          const bool apart = a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
          EXPECT_TRUE(apart) << where << ": " << controls[i].name << " and " << controls[j].name;
        }
      eng::Destroy(go);
      RunSeconds(recordstest::kFrame);
    }
  }
}

}  // namespace
