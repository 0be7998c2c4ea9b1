// The defence mode's built content: both scenes, the tower, the repair ring,
// the HUD block, the tower sounds, and the rows they need.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "net/lobby_manager.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/physics/capsule_collider.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/enemy_factory_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "level/def_ammo.h"
#include "level/def_model_type.h"
#include "level/def_supply.h"
#include "level/def_tower.h"
#include "level/ui_def_model_type.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/net_players.h"

namespace defencetest {
namespace {

// The first cells of every row of a content table.
std::set<std::string> Column(const std::string& table, std::size_t column, const std::string& onlyWhereFirstIs = "") {
  // Reads the table from the source tree, not from the assets root the engine runs on. A table
  // that cannot be opened yields an empty set, so the lookups made by the callers fail.
  std::ifstream in(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs" / (table + ".csv"));
  std::set<std::string> cells;
  std::string line;
  // The first line holds the headings and must not count as a row.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> parts;
    std::stringstream row(line);
    // Cells are split at each comma with no regard for quotes, so a quoted comma in a row would
    // shift the columns after it.
    for (std::string cell; std::getline(row, cell, ',');) parts.push_back(cell);
    // Rows too short for the column are passed over; this also guarantees that parts[0] exists for
    // the filter below.
    if (parts.size() <= column) continue;
    if (!onlyWhereFirstIs.empty() && parts[0] != onlyWhereFirstIs) continue;
    cells.insert(parts[column]);
  }
  return cells;
}

// FreshSingletons is a base, so it is set up before the engine member and torn down after it. The
// log capture follows the engine and is in place when the constructor registers the components, so
// errors from that point on count in the tests.
class DefenceContent : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  DefenceContent() { RegisterAllComponents(engine.Module<eng::ComponentRegistry>()); }

  // Returns null when there is no template at the path, so callers assert on the result before
  // using it.
  eng::Object* Copy(const std::string& path) {
    const auto tmpl = eng::LoadTemplate(path);
    return tmpl ? &eng::Instantiate(*tmpl) : nullptr;
  }
  // The yard is a square reaching 20 to each side of the origin on x and z, edges included; height
  // is ignored.
  static bool InYard(const eng::Transform& t) {
    return std::abs(t.position().x) <= 20 && std::abs(t.position().z) <= 20;
  }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS}};
  eng::LogCapture log;
};

// The two scenes differ in their crates: the single one has one crate in `supply` with 7 points,
// the network one leaves `supply` empty and lists two crates with 10 points each.
TEST_F(DefenceContent, BothScenesHoldThreeTowerPointsTheStationAndTheirCratesInsideTheYard) {
  struct Case {
    const char* path;
    bool network;
  };
  for (const Case& c : {Case{"Environment/DefModel", false}, Case{"Environment/Net2004DefModel", true}}) {
    SCOPED_TRACE(c.path);
    eng::Object* root = Copy(c.path);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->CompareTag("T_DefMode"));
    DefModelType* scene = root->GetComponent<DefModelType>();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->towerPoint.size(), 3u);
    std::set<std::string> names;
    for (const auto& p : scene->towerPoint) {
      ASSERT_TRUE(p);
      EXPECT_EQ(p->parent()->object().name(), "TowerPoint");
      EXPECT_TRUE(InYard(*p));
      // Collected in a set, so two points sharing a name leave fewer than three entries.
      names.insert(p->object().name());
    }
    EXPECT_EQ(names.size(), 3u) << "the replays find towers by their point's name";
    ASSERT_TRUE(scene->ammo);
    EXPECT_TRUE(scene->ammo->greenOK && scene->ammo->greenRnage);
    ASSERT_TRUE(scene->ammo->m_Collider);
    EXPECT_TRUE(scene->ammo->m_Collider->isTrigger());
    // Both layouts are gathered into one list so that the same checks run on them; a missing
    // single crate arrives as null and is caught in the loop.
    std::vector<DefSupply*> crates;
    if (c.network) {
      EXPECT_FALSE(scene->supply);
      for (const auto& s : scene->supplyList) crates.push_back(s.get());
      EXPECT_EQ(crates.size(), 2u);
    } else {
      crates.push_back(scene->supply.get());
    }
    for (DefSupply* crate : crates) {
      ASSERT_NE(crate, nullptr);
      EXPECT_EQ(crate->points.size(), c.network ? 10u : 7u);
      EXPECT_TRUE(crate->greenOK && crate->greenRnage && crate->m_Collider);
      for (const auto& p : crate->points) EXPECT_TRUE(p && InYard(p->transform()));
      // The birth point (0, 0, −8) lies in no zone.
      EXPECT_GT(eng::Distance(crate->transform().position(), {0, 0, -8}), 4);
    }
  }
  // Covers both scenes at once, since the capture runs for the whole test.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

// Child names matter here as much as fields: each model is searched for "Point" and "PowerEffect",
// and the ring for "Image/CD", so renaming one of these objects in the content fails the test.
TEST_F(DefenceContent, TheTowerHasThreeModelsWithTheirBeamPointAndPowerEffect) {
  eng::Object* tower = Copy("Environment/Tower");
  ASSERT_NE(tower, nullptr);
  DefTower* t = tower->GetComponent<DefTower>();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->towers.size(), 3u);
  for (const auto& m : t->towers) {
    ASSERT_TRUE(m);
    EXPECT_NE(m->transform().Find("Point"), nullptr);
    EXPECT_NE(m->transform().Find("PowerEffect"), nullptr);
  }
  EXPECT_TRUE(t->repEffect && t->okEffect && t->badEffect && t->rangeEffect && t->lineEffect && t->hitEffet && t->ui);
  eng::SphereCollider* zone = tower->GetComponent<eng::SphereCollider>();
  ASSERT_NE(zone, nullptr);
  // The zone has to be a trigger, so that a player can walk into it instead of being stopped by
  // it.
  EXPECT_TRUE(zone->isTrigger());
  eng::Object* ring = Copy("Textures/UI/Prefabs/RepTowerUI");
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ring->transform().Find("Image/CD"), nullptr);
  EXPECT_NE(ring->transform().Find("Image/CD")->object().GetComponent<eng::Image>(), nullptr);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

// Ties the HUD template to the content tables: its wave keys must occur in LevelMonsters and its
// label names in Language, so a change on either side alone fails here.
TEST_F(DefenceContent, TheHudBlockNamesEveryWidgetAndThirtySixKeysOfTheDefenceRows) {
  eng::Object* block = Copy("Textures/UI/Prefabs/Level/DefTypeUI");
  ASSERT_NE(block, nullptr);
  UIDefModelType* panel = block->GetComponent<UIDefModelType>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->timeText && panel->waveText && panel->goldNumberText && panel->enemyCommingText);
  EXPECT_TRUE(panel->ReturnTimeBtn && panel->reloadUI && panel->ammoOpen && panel->reloadCdImage);
  EXPECT_TRUE(panel->NetWave && panel->NetWave->GetComponent<eng::Text>() && panel->NetWaveText);
  EXPECT_GE(panel->towerTexts.size(), 2u);
  // The tower lines have to be switched off in the template itself, as nothing has run Init on
  // this copy.
  for (const auto& slot : panel->towerTexts) EXPECT_TRUE(slot && !slot->object().activeSelf());
  EXPECT_FALSE(panel->ambb) << "filled from the level root";
  ASSERT_EQ(panel->waveEnemy.size(), 36u);
  EXPECT_EQ(panel->waveEnemy[0], 0);
  EXPECT_EQ(panel->waveEnemy[1], 1);
  // The third key is 3, not 2, so the list cannot be replaced by its own indices.
  EXPECT_EQ(panel->waveEnemy[2], 3);
  // Only rows whose first cell is 2001 are taken, and their third cell is the key; a key found
  // only under another first cell does not count.
  const std::set<std::string> days = Column("LevelMonsters", 2, "2001");
  for (int key : panel->waveEnemy) EXPECT_TRUE(days.count(std::to_string(key))) << key;
  const std::set<std::string> texts = Column("Language", 0);
  for (const auto& label : panel->texts) {
    ASSERT_TRUE(label);
    // A label is matched to its text by the name of its object, which has to be a key in the
    // Language table.
    EXPECT_TRUE(texts.count(label->object().name())) << label->object().name();
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(DefenceContent, TheTowerSoundsAndTextsHaveTheirTemplatesAndRows) {
  const std::set<std::string> audios = Column("Audios", 0);
  // The first id ends in a space, which belongs to it: the same string is used for the template
  // path and for the Audios row, so trimming it here would look up something else.
  for (const char* id : {"SFX_Tower_Break_pfb ", "SFX_Tower_Attack_01_pfb", "SFX_Tower_Attack_02_pfb",
                         "SFX_Tower_Attack_03_pfb", "SFX_Tower_Hit_01_pfb", "SFX_Tower_Hit_02_pfb", "SFX_Tower_Hit_03_pfb"}) {
    SCOPED_TRACE(id);
    eng::Object* sound = Copy(std::string("Audio/SFX/Prefab/") + id);
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->GetComponent<eng::AudioSource>(), nullptr);
    EXPECT_TRUE(audios.count(id));
  }
  const std::set<std::string> texts = Column("Language", 0);
  for (const char* id : {"EnemyCommingText", "eTowerText", "sTowerText", "wTowerText", "aTowerText", "aSupplyFull",
                         "RepFinish", "OpenText", "AmmoMax"}) {
    // These are only texts, so a Language row is enough and no template is loaded.
    EXPECT_TRUE(texts.count(id)) << id;
  }
}

// Plays one round in order on a single clock: the first wave starts, then the player is moved onto
// the ammo station, a broken tower and the crate, and stays on each long enough for its timer to
// finish. Later steps rely on the scene and player left by earlier ones.
TEST_F(DefenceContent, ARoundOnTheBuiltContentRefillsRepairsAndOpensACrate) {
  int ammoFull = 0;
  KvEventCenter::Instance().AddListener(ev::AmmoFull, [&ammoFull] { ++ammoFull; });
  eng::Object* block = Copy("Textures/UI/Prefabs/Level/DefTypeUI");
  ASSERT_NE(block, nullptr);
  UIDefModelType& panel = *block->GetComponent<UIDefModelType>();
  panel.SetEnemyFactoryManger(&engine.CreateObject("EnemyFactory").AddComponent<EnemyFactoryManager>());
  panel.Init();
  ASSERT_TRUE(panel.defType);
  DefModelType& scene = *panel.defType;
  ASSERT_EQ(scene.towers.size(), 3u);
  // Set before the first frame, so that the timed steps below run in a started game.
  DataCenter::Instance().m_GameArgs.isStart = true;
  // Turns seconds into steps of 0.02 s; 10.5 s makes 525 frames. The added half rounds to the
  // nearest frame, as the float division may land just below a whole number and lose a step.
  const auto run = [this](float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); };
  run(10.5f);
  EXPECT_TRUE(log.Contains("Defence: wave 1 starts, key 0, 80 s"));

  eng::Object& player = engine.CreateObject("Player");
  // The player is assembled by hand with a tag, a collider and a role, and is moved by setting its
  // position, with no walking between the zones.
  player.SetTag("Player");
  player.AddComponent<eng::CapsuleCollider>();
  player.AddComponent<RoleBase>();
  player.transform().SetPosition(scene.ammo->transform().position());
  run(15.5f);
  // Exactly one event is expected for the whole stay, so a refill that repeated within the 15.5 s
  // would fail too.
  EXPECT_EQ(ammoFull, 1);

  DefTower& tower = *scene.towers[1];
  // Breaks the tower by a direct call instead of by enemy damage, so the repair starts from a
  // known state just before the player arrives.
  tower.TowerBad();
  player.transform().SetPosition(tower.transform().position());
  run(10.5f);
  EXPECT_TRUE(tower.isOK);
  // The repair also has to reach the recorder, and be counted once.
  EXPECT_EQ(RecorderCenter::Instance().GetInt("RepTowerTimes", 0), 1);

  player.transform().SetPosition(scene.supply->transform().position());
  run(16);
  EXPECT_TRUE(log.Contains("Defence: crate \"Supply\" opened (opening 1), haul:"));
}

// Server mode and the three lobby players are set before Init, which picks the network scene and
// sets up its towers and crates. The power of 60 and the opening time of 220 are therefore pinned
// for a lobby of three.
TEST_F(DefenceContent, InNetworkPlayTheBlockShowsItsNetworkWaveLabelAndHidesTheReturnButton) {
  FightingNetworking::Instance().isUnet = true;
  FightingNetworking::Instance().isServer = true;
  for (int i = 0; i < 3; ++i) LobbyManager::Instance().roomPlayerList.push_back(&TestLobbyPlayer());
  eng::Object* block = Copy("Textures/UI/Prefabs/Level/DefTypeUI");
  ASSERT_NE(block, nullptr);
  UIDefModelType& panel = *block->GetComponent<UIDefModelType>();
  panel.Init();
  ASSERT_TRUE(panel.defType);
  // Instantiate adds "(Clone)" to the template's name, so the name shows which of the two scenes
  // was loaded.
  EXPECT_EQ(panel.defType->object().name(), "Net2004DefModel(Clone)");
  EXPECT_TRUE(panel.NetWave->activeSelf());
  // Init points waveText at the network label, so code that writes the wave number through
  // waveText reaches the visible one.
  EXPECT_EQ(panel.waveText.get(), panel.NetWave->GetComponent<eng::Text>());
  EXPECT_EQ(panel.waveText->text, "0");
  EXPECT_FALSE(panel.ReturnTimeBtn->object().activeSelf());
  EXPECT_EQ(panel.defType->towers[0]->Power, 60);
  for (const auto& crate : panel.defType->supplyList) EXPECT_EQ(crate->netOkOpenTime, 220);
}

}  // namespace
}  // namespace defencetest
