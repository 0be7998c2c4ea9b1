// The purse bar stays up over the weapon picker, the bounty task, the
// bestiary and the promotion window: nothing those panels show may lie under
// it, at any of the three screen shapes the hub is laid out for.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "maincity/enemy_title.h"
#include "maincity/money_task.h"
#include "maincity/ui_animator.h"
#include "tests/maincity/hub_fixture.h"

namespace {

using hubtest::Hub;

// Every shown graphic under `o` whose rectangle overlaps `bar` on the screen.
void Overlapping(const eng::Object& o, const eng::Rect& bar, std::vector<std::string>& found) {
  // An inactive object ends the search here, since nothing below it can be active in the hierarchy
  // either.
  if (!o.activeInHierarchy()) return;
  const auto* rect = o.GetComponent<eng::RectTransform>();
  const auto* graphic = o.GetComponent<eng::Graphic>();
  // An object without a rectangle or an enabled graphic is not reported, but its children are
  // still searched below.
  if (rect && graphic && graphic->isActiveAndEnabled()) {
    const eng::Rect r = rect->screenRect();
    // Touching edges count as apart. With a bar from x = 1000 to 1300, a graphic at x = 900 that
    // is 100 wide ends at 1000 and is clear, while one 101 wide overlaps if their heights do too.
    const bool apart = r.x + r.width <= bar.x || bar.x + bar.width <= r.x || r.y + r.height <= bar.y ||
                       bar.y + bar.height <= r.y;
    // A zero-width rectangle at x = 1100 inside that bar is not `apart`, yet it covers nothing, so
    // empty sizes are left out here.
    if (!apart && r.width > 0 && r.height > 0) found.push_back(o.name());
  }
  // Children are tested by their own rectangles even when this object is clear of the bar, because
  // a child may reach outside its parent.
  for (int i = 0; i < o.transform().childCount(); ++i) Overlapping(o.transform().GetChild(i).object(), bar, found);
}

// Both functions take the view as an argument because every case builds a fresh hub, so no pointer
// can be kept in the table.
struct Panel {
  const char* name;
  std::function<void(UIMainCity&)> open;
  std::function<eng::Object*(UIMainCity&)> block;
};

TEST(HubLayout, NothingOfThePanelsThatKeepThePurseLiesUnderIt) {
  const Panel panels[] = {
      {"weapon picker", [](UIMainCity& v) { v.SelectWeaponOnClick(1); },
       [](UIMainCity& v) { return &v.selectWeaponPanel->object(); }},
      {"bounty task", [](UIMainCity& v) { v.OpenMoneyTask(); }, [](UIMainCity& v) { return &v.moneyTaskPanel->object(); }},
      {"bestiary", [](UIMainCity& v) { v.EnemyTitleOnClick(); }, [](UIMainCity& v) { return &v.enemytitle->object(); }},
      {"promotion window", [](UIMainCity& v) { v.OpenSocial(); }, [](UIMainCity& v) { return v.propagandaWindow.get(); }},
  };
  struct Screen {
    int w, h;
  };
  for (const Screen screen : {Screen{1334, 750}, Screen{1024, 768}, Screen{2436, 1125}}) {
    for (const Panel& panel : panels) {
      SCOPED_TRACE(std::string(panel.name) + " at " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
      hubtest::Entry entry;
      entry.width = screen.w;
      entry.height = screen.h;
      Hub hub(entry);
      ASSERT_TRUE(hub.view);
      panel.open(*hub.view);
      // Two seconds outlast the slowest of these four opens, the bestiary's 1.1 s, so the panel is
      // measured at rest.
      hub.RunSeconds(2);
      eng::Object* block = panel.block(*hub.view);
      ASSERT_TRUE(block && block->activeInHierarchy());
      ASSERT_TRUE(hub.Shown(hub.view->goldAni)) << "the purse bar left with the main panel";
      // Layout runs before any rectangle is read, so the bar and the panel's graphics are compared
      // from the same pass.
      hub.engine.Module<eng::UiSystem>().Layout();
      const eng::Rect bar = hub.view->goldAni->object().GetComponent<eng::RectTransform>()->screenRect();
      std::vector<std::string> under;
      Overlapping(*block, bar, under);
      EXPECT_TRUE(under.empty()) << "under the purse bar: " << ::testing::PrintToString(under);
    }
  }
}

}  // namespace
