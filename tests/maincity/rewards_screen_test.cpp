// The reward blocks on the screen: where their controls stand on the
// 1334 x 750 screen (the hub tour presses them there), that nothing comes
// within 44 units of the sides at 4:3 and 21:9, and that a pointer and the
// Escape key press them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_module.h"
#include "engine/input/key.h"
#include "engine/input/test_input_source.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "maincity/look_ad.h"
#include "maincity/money_task.h"
#include "maincity/sign_in.h"
#include "tests/maincity/rewards_fixture.h"

namespace {

class RewardsScreen : public rewardstest::RewardsHub {
 protected:
  void Screen(int w, int h, float match) {
    engine.device().SetScreenSize(w, h);
    canvas->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = match;
    // One frame has to pass so that the layout follows the new size before positions are read.
    engine.RunFrame(kFrame);
  }
  eng::Vector2 Centre(eng::Object& block, const std::string& path) {
    eng::Object* o = Find(block, path);
    // A missing object gives a point off the screen, which fails the comparison instead of
    // crashing the test.
    return o ? o->GetComponent<eng::RectTransform>()->screenRect().center() : eng::Vector2{-1, -1};
  }
  // Every drawn widget that is not stretched over its parent, shown or not.
  void Widgets(eng::Object& o, std::vector<eng::RectTransform*>& out) {
    auto* rect = o.GetComponent<eng::RectTransform>();
    // Only the horizontal anchors are compared, so a widget stretched from top to bottom alone
    // still counts. Children are visited even when their parent is left out.
    if (rect && o.GetComponent<eng::Graphic>() && rect->anchorMin.x == rect->anchorMax.x) out.push_back(rect);
    for (int i = 0; i < o.transform().childCount(); ++i) Widgets(o.transform().GetChild(i).object(), out);
  }
  // Shows every object of the block, so that each is laid out.
  static void ShowAll(eng::Object& o) {
    o.SetActive(true);
    for (int i = 0; i < o.transform().childCount(); ++i) ShowAll(o.transform().GetChild(i).object());
  }
  void Click(const eng::Vector2& at) {
    eng::TestInputSource& input = engine.Module<eng::InputModule>().UseTestSource();
    // Press and release each get a frame of their own, so that the input module sees the pointer
    // down before it goes up.
    input.Press(0, at);
    engine.RunFrame(kFrame);
    input.Release(0, at);
    engine.RunFrame(kFrame);
  }
  static constexpr float kFrame = rewardstest::kFrame;
};

TEST_F(RewardsScreen, TheControlsStandWhereTheTourPressesThem) {
  struct Case {
    const char* block;
    const char* path;
    float x, y;
  };
  // The refresh and reward buttons share their places, 777 and 1057 at height 191, because the
  // panel shows one pair or the other. A layout change must keep these points in step with the
  // tour.
  const Case cases[] = {
      {"MoneyTask", "Back", 110, 680},
      {"MoneyTask", "Card/InfoPanel/UpdateBtn", 777, 191},
      {"MoneyTask", "Card/InfoPanel/LookAdBtn", 1057, 191},
      {"MoneyTask", "Card/InfoPanel/GetRewardBtn", 777, 191},
      {"MoneyTask", "Card/InfoPanel/DoubleGetRewardBtn", 1057, 191},
      {"MoneyTask", "Mask/Dialog/SureBtn", 537, 290},
      {"MoneyTask", "Mask/Dialog/CancelBtn", 797, 290},
      {"LookAd", "Back", 110, 680},
      {"LookAd", "Bg/LookBtn", 527, 195},
      {"LookAd", "Bg/NoLookBtn", 807, 195},
      {"SignIn", "Back", 110, 680},
      {"SignIn", "Plane/Day1", 199, 335},
      {"SignIn", "Plane/Day7", 1135, 335},
  };
  Screen(1334, 750, 1);
  for (const char* name : {"MoneyTask", "LookAd", "SignIn"}) {
    eng::Object& block = Block(name);
    // Shows both button pairs and the dialog together, a state the panel does not reach by itself;
    // only the places matter here.
    ShowAll(block);
    engine.RunFrame(kFrame);
    for (const Case& c : cases) {
      if (std::string(c.block) != name) continue;
      SCOPED_TRACE(std::string(name) + "/" + c.path);
      const eng::Vector2 at = Centre(block, c.path);
      EXPECT_NEAR(at.x, c.x, 1);
      EXPECT_NEAR(at.y, c.y, 1);
    }
    // Each block is removed before the next one is made, so they do not pile up on the canvas.
    eng::Destroy(block);
  }
}

TEST_F(RewardsScreen, NothingComesWithin44UnitsOfTheSidesOnAnyScreen) {
  struct Case {
    int w, h;
    float match;
  };
  for (const Case& s : {Case{1334, 750, 1}, Case{1024, 768, 0}, Case{2436, 1125, 1}}) {
    Screen(s.w, s.h, s.match);
    const float scale = canvas->GetComponent<eng::Canvas>()->scaleFactor();
    for (const char* name : {"MoneyTask", "LookAd", "SignIn"}) {
      eng::Object& block = Block(name);
      std::vector<eng::RectTransform*> widgets;
      // Collected before everything is shown, which works because the search ignores whether an
      // object is active.
      Widgets(block, widgets);
      ShowAll(block);
      engine.RunFrame(kFrame);
      for (eng::RectTransform* w : widgets) {
        // Every block's "Back" stands where the hub's row of back buttons does.
        if (w->object().name() == "Back") continue;
        SCOPED_TRACE(std::string(name) + "/" + w->object().name() + " at " + std::to_string(s.w) + "x" +
                     std::to_string(s.h));
        const eng::Rect r = w->screenRect();
        // The 44 units are turned into screen pixels, with half a pixel allowed for rounding. At a
        // scale of 1.5 the limit is 44 × 1.5 - 0.5 = 65.5 pixels.
        const float margin = 44 * scale - 0.5f;
        EXPECT_GE(r.xMin(), margin);
        EXPECT_GE(r.yMin(), margin);
        EXPECT_LE(r.xMax(), s.w - margin);
        EXPECT_LE(r.yMax(), s.h - margin);
      }
      eng::Destroy(block);
      engine.RunFrame(kFrame);
    }
  }
}

TEST_F(RewardsScreen, APointerOrEscapeDeclinesTheTvAndAPointerRefreshesTheTask) {
  Screen(1334, 750, 1);
  LookAd& tv = Panel<LookAd>("LookAd");
  tv.Init();
  tv.object().SetActive(true);
  tv.Open();
  RunSeconds(0.5f);
  // The centre of Bg/NoLookBtn in the table of places above, so this click declines and pays 100.
  Click({807, 195});
  EXPECT_EQ(Store().GetGold(), 100);
  // Declining started the 60 s cool-down; clearing it gives the second entry an open TV to
  // decline.
  Store().SetLookAdTimeCd(0);
  tv.object().SetActive(true);
  tv.Open();
  RunSeconds(0.5f);
  engine.Module<eng::InputModule>().UseTestSource().KeyDown(eng::Key::Escape);
  engine.RunFrame(kFrame);
  // The second decline adds another 100 to the first.
  EXPECT_EQ(Store().GetGold(), 200) << "Escape presses Back, which declines";
  // Takes the TV panel off the canvas before the task panel is tried with clicks.
  eng::Destroy(tv.object());

  Store().SetInt("Gold", 3000);
  MoneyTask& task = Panel<MoneyTask>("MoneyTask");
  task.Init(nullptr);
  task.Open();
  engine.RunFrame(kFrame);
  // The first click lands on UpdateBtn and only opens the confirmation; the next one, at 537, 290,
  // is SureBtn and spends the 3000 gold.
  Click({777, 191});
  EXPECT_TRUE(Shown(task.object(), "Mask"));
  Click({537, 290});
  RunSeconds(2.5f);
  EXPECT_EQ(Store().GetGold(), 0);
}

}  // namespace
