// Every common effect the shipped table names has a built template that the
// effects manager shows, each its own object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/all_components.h"
#include "effects/effect_mgr.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace {

// The Id, Path and RecycleTime columns, in that order, of the source table.
std::vector<CommonEffect> ShippedRows() {
  // Read from the source tree, while the test below loads its templates from the built test
  // assets, so a row without a built template shows up there.
  std::ifstream in(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs/CommonEffects.csv");
  std::string line;
  std::getline(in, line);
  // The cells below are taken by position, so a moved column must fail here. The search at
  // position 0 accepts only a line beginning with these four names; further columns may follow
  // them.
  EXPECT_EQ(line.rfind("Id,Path,StartAudios,RecycleTime", 0), 0u) << line;
  std::vector<CommonEffect> rows;
  while (std::getline(in, line)) {
    std::stringstream cells(line);
    CommonEffect row;
    std::string time;
    std::getline(cells, row.Id, ',');
    std::getline(cells, row.Path, ',');
    std::getline(cells, row.StartAudios, ',');
    std::getline(cells, time, ',');
    // Skipped before the conversion, because std::stof throws on an empty cell.
    if (row.Id.empty()) continue;
    row.RecycleTime = std::stof(time);
    rows.push_back(row);
  }
  return rows;
}

class ShippedCommonEffects : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  eng::Engine engine;
};

TEST_F(ShippedCommonEffects, EveryRowHasATemplateTheManagerShows) {
  RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  engine.Module<eng::Resources>().SetRoot(DUSKFRONT_TEST_ASSETS);
  const std::vector<CommonEffect> rows = ShippedRows();
  ASSERT_FALSE(rows.empty());
  EffectMgr& mgr = EffectMgr::Instance();
  mgr.Init();
  mgr.InitCommonEftData(rows);
  KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
  // Capturing starts once the manager is set up, so the error check at the end covers the playing
  // of the effects alone.
  eng::LogCapture log;
  // Keyed by address: if two of three rows were shown by one object, the set would hold 2 entries
  // and the count below would differ from the 3 rows.
  std::set<const eng::Object*> shown;
  for (const CommonEffect& row : rows) {
    auto item = mgr.PlayCommonEft(row.Id, eng::Vector3{0, 0, 0});
    ASSERT_TRUE(item->EftGo) << row.Id;
    EXPECT_TRUE(item->EftGo->activeInHierarchy()) << row.Id;
    shown.insert(item->EftGo.get());
  }
  EXPECT_EQ(shown.size(), rows.size());
  for (const eng::LogEntry& entry : log.Entries()) {
    EXPECT_NE(entry.level, eng::LogLevel::Error) << entry.message;
  }
}

}  // namespace
