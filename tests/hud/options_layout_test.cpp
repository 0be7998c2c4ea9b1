// The options group's blocks laid out on the level root's canvas (height
// matched, 1334 x 750 reference) on a 16:9, a 4:3 and a 19.5:9 screen:
// every widget stays on the screen and 44 units clear of its sides, and the
// intro banner never takes a press meant for the HUD under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "hud/level_options.h"
#include "tests/hud/options_fixture.h"

namespace {

class OptionsLayout : public ::testing::Test, protected optionstest::Scene {
 protected:
  // The block nested under a canvas like the level root's.
  eng::Object* Nest(const std::string& block) {
    eng::Object& canvas = engine.CreateObject("UILevel_IphoneX");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    eng::CanvasScaler& scaler = canvas.AddComponent<eng::CanvasScaler>();
    scaler.uiScaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1334, 750};
    scaler.matchWidthOrHeight = 1;
    eng::Object* go = Make("Textures/UI/Prefabs/Level/" + block);
    if (go) go->transform().SetParent(&canvas.transform(), false);
    return go;
  }
  // Every widget below `go` but those stretched over the whole canvas.
  void ExpectInside(eng::Object& go, int width, int height, const std::string& where) {
    const float margin = 44 * height / 750.0f;
    for (int i = 0; i < go.transform().childCount(); ++i) {
      eng::Object& o = go.transform().GetChild(i).object();
      if (!o.activeInHierarchy()) continue;  // not laid out
      const eng::RectTransform* rect = o.GetComponent<eng::RectTransform>();
      const bool stretched = rect && rect->anchorMin.x == 0 && rect->anchorMin.y == 0 && rect->anchorMax.x == 1 &&
                             rect->anchorMax.y == 1;
      if (rect && !stretched) {
        const eng::Rect r = rect->screenRect();
        EXPECT_GE(r.xMin(), margin) << where << " " << o.name();
        EXPECT_LE(r.xMax(), width - margin) << where << " " << o.name();
        EXPECT_GE(r.yMin(), 0) << where << " " << o.name();
        EXPECT_LE(r.yMax(), static_cast<float>(height)) << where << " " << o.name();
      }
      ExpectInside(o, width, height, where);
    }
  }
};

TEST_F(OptionsLayout, EveryWidgetStaysClearOfTheScreenSides) {
  const struct {
    int width, height;
  } screens[] = {{1334, 750}, {1024, 768}, {2436, 1125}};
  for (const char* block : {"LevelOptions", "LevelInfo"}) {
    for (const auto& s : screens) {
      engine.device().SetScreenSize(s.width, s.height);
      eng::Object* go = Nest(block);
      ASSERT_TRUE(go) << block;
      engine.Module<eng::UiSystem>().Layout();
      ExpectInside(*go, s.width, s.height, std::string(block) + " at " + std::to_string(s.width) + "x" +
                                               std::to_string(s.height));
      engine.Destroy(go->transform().parent()->object());
      engine.RunFrames(1, 0.02f);
    }
  }
}

TEST_F(OptionsLayout, TheIntroBannerLetsPressesThroughToTheHud) {
  eng::Object* go = Nest("LevelInfo");
  ASSERT_TRUE(go);
  engine.Module<eng::UiSystem>().Layout();
  for (float x : {100.0f, 400.0f, 700.0f})
    for (float y : {450.0f, 550.0f, 650.0f})
      EXPECT_EQ(engine.Module<eng::UiSystem>().Raycast({x, y}), nullptr) << x << ", " << y;
}

}  // namespace

namespace {

// The blocks, preset objects and ambience loops load without a fault, and
// a level's options set-up finds everything it makes.
TEST_F(OptionsLayout, TheOptionsContentLoadsAndSetsUpWithoutAnError) {
  eng::LogCapture log;
  for (const std::string path :
       {"Textures/UI/Prefabs/Level/LevelOptions", "Textures/UI/Prefabs/Level/LevelInfo",
        "Environment/Quality/MainCityQuality", "Environment/Quality/1004Quality", "Audio/EAX/EAX_Amb_1004Day_pfb",
        "Audio/EAX/EAX_Amb_1004Night_pfb"})
    Make(path);
  engine.RunFrames(2, 0.02f);
  eng::Object* block = Make("Textures/UI/Prefabs/Level/LevelOptions");
  ASSERT_TRUE(block);
  block->SetActive(false);
  DataCenter::Instance().m_UserArgs.levelXmlName = "1004";
  block->GetComponent<LevelOptions>()->Init("1004", nullptr, nullptr);
  engine.RunFrames(2, 0.02f);
  for (const eng::LogEntry& entry : log.Entries())
    EXPECT_NE(entry.level, eng::LogLevel::Error) << entry.message;
}

}  // namespace
