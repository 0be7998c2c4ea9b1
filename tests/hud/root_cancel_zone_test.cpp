// The grenade stick's cancel zone in the whole level root: while a throw is
// aimed the finger drags onto the zone to cancel it, so at each screen the
// game is played on the zone must be the topmost widget all over it, in its
// resting look and in its grown, armed one. A widget drawn above it (the
// flashlight button once sat there) takes the finger and the throw goes.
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
#include "hud/grenade_ui.h"
#include "hud/ui_level.h"
#include "tests/hud/root_screen_fixture.h"

namespace {

using RootCancelZone = roottest::RootOnScreen;

TEST_F(RootCancelZone, TheZoneIsTheTopmostWidgetAllOverItAtEachScreenAndLook) {
  for (const roottest::Screen& s : roottest::kScreens) {
    UILevel* root = Make(s);
    ASSERT_TRUE(root);
    eng::Transform* zoneAt = root->transform().Find("Tween_Shot_Run_Grenade/NoGrenade");
    ASSERT_TRUE(zoneAt);
    eng::Object& zone = zoneAt->object();
    NoGrenade* cancel = zone.GetComponent<NoGrenade>();
    ASSERT_TRUE(cancel);
    // Every widget that may show in play, shown, as aiming shows the zone.
    for (const char* name : {"Flashlight", "RoleTips", "hungerWarring", "AutoMatBuyButton"})
      if (eng::Transform* widget = root->transform().Find(name)) widget->object().SetActive(true);
    zone.SetActive(true);
    eng::UiSystem& ui = engine.Module<eng::UiSystem>();
    for (const bool armed : {false, true}) {
      SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height) + (armed ? ", armed" : ", resting"));
      // A finger over the zone arms it (it grows); one that leaves rests it.
      if (armed)
        cancel->OnPointerEnter(eng::PointerEventData{});
      else
        cancel->OnPointerExit(eng::PointerEventData{});
      ui.Layout();
      const eng::Rect r = zone.GetComponent<eng::RectTransform>()->screenRect();
      // The centre and points 2 px inside each corner.
      const float in = 2;
      const eng::Vector2 points[] = {{r.x + r.width / 2, r.y + r.height / 2},
                                     {r.xMin() + in, r.yMin() + in},
                                     {r.xMax() - in, r.yMin() + in},
                                     {r.xMin() + in, r.yMax() - in},
                                     {r.xMax() - in, r.yMax() - in}};
      for (const eng::Vector2& p : points) {
        const eng::Object* hit = ui.Raycast(p);
        EXPECT_EQ(hit, &zone) << "at (" << p.x << ", " << p.y << ") the finger meets "
                              << (hit ? hit->name() : std::string("nothing"));
      }
    }
    eng::Destroy(root->object());
    engine.RunFrames(1, 0.02f);
  }
}

}  // namespace
