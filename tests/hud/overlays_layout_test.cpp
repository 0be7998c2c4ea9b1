// The overlay blocks as built: each template loads without a fault, its
// root is named as the level root nests it, and on the three screen shapes
// the HUD is made for (1334 x 750; 4:3 matching the width; 19.5:9 matching
// the height) every widget lies on the screen and no nearer than 44 units
// to its left and right sides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "tests/hud/overlays_fixture.h"

namespace {

class OverlaysLayout : public ::testing::Test, protected overlays::OverlaysScene {};

const char* const kBlocks[] = {"CorssHair", "PickInfo", "Crit", "Gold", "KillStatistics", "Buff", "GrowBlind", "MinMap"};
// Every map the mini-map has resources for: the maps and the tutorial's.
const char* const kMaps[] = {"1000", "1001", "1002", "1003", "1004", "1005", "Net1004", "2001", "Net2004"};

TEST_F(OverlaysLayout, EveryTemplateLoadsCleanlyUnderItsOwnName) {
  const std::string prefabs = "Textures/UI/Prefabs/";
  std::vector<std::string> paths = {prefabs + "playInfoMessage", prefabs + "Chinese/Crit", prefabs + "English/Crit",
                                    "Environment/MinMap/PlayerMap"};
  for (const char* block : kBlocks) paths.push_back(prefabs + "Level/" + block);
  for (const char* map : kMaps) {
    for (const char* part : {"MinMapCamera", "BigMapCamera"})
      paths.push_back(std::string("Environment/MinMap/") + map + "/" + map + part);
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    eng::LogCapture log;
    auto tmpl = eng::LoadTemplate(path);
    ASSERT_TRUE(tmpl);
    eng::Object& made = eng::Instantiate(*tmpl, &canvas->transform());
    engine.RunFrame(overlays::kFrame);
    EXPECT_EQ(made.name(), path.substr(path.rfind('/') + 1) + "(Clone)");
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Exception), 0u);
    engine.Destroy(made);
  }
}

TEST_F(OverlaysLayout, EveryWidgetStaysOnScreenAndClearOfTheSides) {
  struct Screen {
    int width, height;
    float match;
  } screens[] = {{1334, 750, 0}, {1024, 768, 0}, {2436, 1125, 1}};
  std::vector<eng::Object*> blocks;
  for (const char* name : kBlocks) {
    eng::Object* block = Block(name);
    ASSERT_NE(block, nullptr);
    // Whatever may show at some time: every hidden part too.
    for (eng::Transform* part : block->GetComponentsInChildren<eng::Transform>(true)) part->object().SetActive(true);
    blocks.push_back(block);
  }
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    engine.device().SetScreenSize(s.width, s.height);
    canvas->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = s.match;
    engine.Module<eng::UiSystem>().Layout();
    const float scale = canvas->GetComponent<eng::Canvas>()->scaleFactor();
    const float margin = 44 * scale;
    for (eng::Object* block : blocks) {
      for (eng::Graphic* g : block->GetComponentsInChildren<eng::Graphic>()) {
        const eng::Rect r = g->rectTransform().screenRect();
        // Full-screen backdrops (the big map's dimming) cover the sides on purpose.
        if (r.width >= s.width - 1) continue;
        const std::string what = g->object().name();
        EXPECT_GE(r.x, margin - 0.5f) << what;
        EXPECT_LE(r.x + r.width, s.width - margin + 0.5f) << what;
        EXPECT_GE(r.y, -0.5f) << what;
        EXPECT_LE(r.y + r.height, s.height + 0.5f) << what;
      }
    }
  }
}

TEST_F(OverlaysLayout, TheBigMapNamesEveryMapInEveryLanguage) {
  std::ifstream in(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs/Language.csv");
  std::map<std::string, std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::stringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
    if (!cells.empty()) rows[cells[0]] = cells;
  }
  for (const char* map : kMaps) {
    const std::string id = std::string("LevelNameText") + map;
    ASSERT_TRUE(rows.count(id)) << id;
    const std::vector<std::string>& cells = rows[id];
    ASSERT_EQ(cells.size(), 6u) << id;
    for (std::size_t column = 1; column < cells.size(); ++column) EXPECT_FALSE(cells[column].empty()) << id << " " << column;
  }
}

}  // namespace
