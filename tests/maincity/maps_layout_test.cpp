// The pickers' blocks on the hub's canvas (1334 x 750 reference) on a 16:9,
// a 4:3 (width matched) and a 19.5:9 (height matched) screen: every widget
// stays on the screen and 44 units clear of its sides, no two shown buttons
// overlap, and a press at each control's centre on the 1334 x 750 screen
// (the centres docs/maincity-maps.md gives for the hub's tour) works it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "maincity/select_challenge.h"
#include "maincity/select_def_map.h"
#include "maincity/select_film.h"
#include "maincity/select_map_ui.h"
#include "tests/maincity/maps_fixture.h"

namespace {

using mapstest::HubCanvas;

// Lays the four picker blocks out at several screen sizes, checks their screen rectangles, then
// works their controls through simulated input. Opened writes the records, finds which panel a
// block holds, opens it and runs the layout. ExpectInside walks the result recursively, while
// Click sends a press through the input so that the panel's log line proves the hit. The tests
// that loop destroy each block before making the next, so that an earlier block cannot take a
// press or cover a control.
const char* const kBlocks[] = {"SelectMap", "SelectDefMap", "SelectFilm", "BossChallenge"};

class MapsLayout : public HubCanvas {
 protected:
  // Opens the block's panel as the hub does, on records that show most of it.
  eng::Object& Opened(const std::string& name) {
    // The records must be in place before Init and Open, which build the view from them: "true"
    // opens a level.
    for (const char* open : {"1001", "1002", "1003", "1004", "2001"}) Records().SetString(open, "true");
    Records().SetInt("F10011", 1);
    eng::Object& block = Block(name);
    // A block is told apart by the panel component it carries; whichever it is, Init comes before
    // Open.
    if (auto* p = block.GetComponent<SelectMapUI>()) {
      p->Init(nullptr);
      // Index 1 is map 1001, so there is a neighbour on both sides: the arrow cases expect 1000
      // and 1002.
      p->selectLevelIndex = 1;
      p->Open();
    } else if (auto* d = block.GetComponent<SelectDefMap>()) {
      d->Init(nullptr);
      d->Open();
    } else if (auto* f = block.GetComponent<SelectFilm>()) {
      f->Init(nullptr);
      block.SetActive(true);
      f->Open();
    } else if (auto* b = block.GetComponent<SelectChallenge>()) {
      b->Init(nullptr);
      b->Open();
    }
    // Running the layout here gives valid rectangles at once, without waiting for a frame.
    engine.Module<eng::UiSystem>().Layout();
    return block;
  }
  static bool Stretched(const eng::RectTransform& r) {
    return r.anchorMin.x == 0 && r.anchorMin.y == 0 && r.anchorMax.x == 1 && r.anchorMax.y == 1;
  }
  // Every shown picture or text below `go` but the whole-canvas ones, and
  // the film list's entries, which the list's mask clips.
  void ExpectInside(eng::Object& go, int width, int height, const std::string& where,
                    std::vector<eng::Rect>& buttons) {
    // The 44 units are scaled to pixels by the tighter axis: 1024 x 768 gives min(0.768, 1.024) *
    // 44, about 33.8, and 2436 x 1125 gives 1.5 * 44 = 66.
    const float margin = 44 * std::min(width / 1334.0f, height / 750.0f);
    for (int i = 0; i < go.transform().childCount(); ++i) {
      eng::Object& o = go.transform().GetChild(i).object();
      // Skipping comes before the recursion, so nothing below a hidden object or the "Grid" is
      // checked either.
      if (!o.activeInHierarchy() || o.name() == "Grid") continue;
      const eng::RectTransform* rect = o.GetComponent<eng::RectTransform>();
      // A stretched widget is exempt itself, but the recursion below still checks its children.
      if (rect && !Stretched(*rect) && o.GetComponent<eng::Graphic>()) {
        const eng::Rect r = rect->screenRect();
        EXPECT_GE(r.xMin(), margin) << where << " " << o.name();
        EXPECT_LE(r.xMax(), width - margin) << where << " " << o.name();
        // The margin applies to the left and right sides only; vertically a widget may reach the
        // screen edge.
        EXPECT_GE(r.yMin(), 0) << where << " " << o.name();
        EXPECT_LE(r.yMax(), static_cast<float>(height)) << where << " " << o.name();
        if (o.GetComponent<eng::Button>()) {
          // The list is shared through the whole walk, so buttons under different parents are
          // compared too. The strict comparisons let two buttons touch edge to edge.
          for (const eng::Rect& other : buttons)
            EXPECT_FALSE(r.xMin() < other.xMax() && other.xMin() < r.xMax() && r.yMin() < other.yMax() &&
                         other.yMin() < r.yMax())
                << where << " " << o.name() << " overlaps another button";
          buttons.push_back(r);
        }
      }
      ExpectInside(o, width, height, where, buttons);
    }
  }
  void Click(float x, float y) {
    // Press and release fall in separate frames, so the UI handles a pointer going down and then
    // up at the same point.
    input->Press(0, {x, y});
    RunFrames(1);
    input->Release(0, {x, y});
    RunFrames(1);
  }
};

TEST_F(MapsLayout, EveryWidgetStaysClearOfTheScreenSidesAndNoButtonsOverlap) {
  const struct {
    int width, height;
    float match;
  } screens[] = {{1334, 750, 1}, {1024, 768, 0}, {2436, 1125, 1}};
  for (const char* name : kBlocks) {
    for (const auto& s : screens) {
      engine.device().SetScreenSize(s.width, s.height);
      // Size and match are set before Opened, because the layout it runs depends on both. Match 1
      // scales by height, 0 by width.
      canvas->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = s.match;
      eng::Object& block = Opened(name);
      std::vector<eng::Rect> buttons;
      ExpectInside(block, s.width, s.height, std::string(name) + " at " + std::to_string(s.width), buttons);
      eng::Destroy(block);
      RunFrames(1);
    }
  }
}

TEST_F(MapsLayout, APressAtEachTourCentreWorksItsControl) {
  struct Case {
    const char* block;
    float x, y;  // bottom-left origin on the 1334 x 750 screen
    const char* logLine;
  };
  const Case cases[] = {
      {"SelectMap", 747, 425, "Maps: survival picker shows 1002"},
      {"SelectMap", 92, 425, "Maps: survival picker shows 1000"},
      {"SelectMap", 1062, 225, "Maps: start 1001 (scene 12)"},
      {"SelectMap", 417, 90, "Maps: start 2001 (scene 4)"},
      {"SelectMap", 110, 680, "Maps: survival picker closed"},
      {"SelectDefMap", 1007, 255, "Maps: start 2001 (scene 4)"},
      {"SelectDefMap", 110, 680, "Maps: defence panel closed"},
      {"SelectFilm", 267, 580, "Maps: film F10011 chosen"},
      {"SelectFilm", 1147, 175, "Maps: start F10011 (scene 12)"},
      {"SelectFilm", 110, 680, "Maps: film picker closed"},
      {"BossChallenge", 822, 395, "Maps: boss card B3 chosen"},
      {"BossChallenge", 667, 93, "Maps: start B1 (scene 6)"},
      {"BossChallenge", 110, 680, "Maps: boss picker closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    eng::Object& block = Opened(c.block);
    RunFrames(1);
    // The capture starts after opening, so only lines logged from the press onwards can satisfy
    // the case.
    eng::LogCapture log;
    Click(c.x, c.y);
    EXPECT_TRUE(log.Contains(c.logLine));
    eng::Destroy(block);
    RunFrames(1);
  }
}

TEST_F(MapsLayout, TheFilmListScrollsByWheelAndByDrag) {
  eng::Object& block = Opened("SelectFilm");
  RunFrames(1);
  eng::ScrollRect& list = *Find(block, "Panel/List")->GetComponent<eng::ScrollRect>();
  // Position 1 is the top of the list, and scrolling down lowers it towards 0.
  ASSERT_NEAR(list.verticalNormalizedPosition(), 1, 1e-3f);
  input->Scroll({267, 400}, {0, -5});
  RunFrames(5);
  const float wheeled = list.verticalNormalizedPosition();
  EXPECT_LT(wheeled, 0.99f);
  input->Press(1, {267, 300});
  RunFrames(1);
  // The pointer climbs 30 pixels a frame, from 300 to 600, pulling the content up, so the position
  // must fall below where the wheel left it.
  for (int i = 1; i <= 10; ++i) {
    input->Move(1, {267, 300 + 30.0f * i});
    RunFrames(1);
  }
  input->Release(1, {267, 600});
  RunFrames(5);
  EXPECT_LT(list.verticalNormalizedPosition(), wheeled - 0.05f);
}

}  // namespace
