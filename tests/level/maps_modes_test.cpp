// The boss challenges and story missions find their places on the maps they
// are played on: their points on the roads, their spawners' enemies those of
// their rows, and the build table loads each of them by its map's index.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "enemies/enemy_base.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "tests/level/maps_fixture.h"

namespace {

using mapstest::MapsTest;

// Gathers the names of a spawner's template enemies from the children of its "Enemies" object,
// checking each on the way. Those checks don't stop the loop, so a bad template is reported and
// its name still counts. The result is a set, so callers compare it without regard to order, and
// two templates with the same name would show as one.
std::set<std::string> EnemiesOf(const eng::Object* factory) {
  std::set<std::string> names;
  for (const eng::Object* e : MapsTest::Children(MapsTest::Child(factory, "Enemies"))) {
    EXPECT_FALSE(e->activeSelf()) << e->name();
    EXPECT_NE(e->GetComponent<EnemyBase>(), nullptr) << e->name();
    names.insert(e->name());
  }
  return names;
}

// Looks a scene up by name in the engine's build table. The answer is -1 when the table has no
// such scene, which the checks on "Film" and "Boss" use to show that these names aren't scenes of
// their own.
int BuildIndex(const std::string& scene) {
  for (const eng::SceneInfo& info : eng::Scenes().buildTable().scenes()) {
    if (info.name == scene) return info.buildIndex;
  }
  return -1;
}

TEST_F(MapsTest, EveryMapLoadsByTheIndexItsRowNames) {
  for (const mapstest::Row& row : mapstest::Rows("Levels")) {
    if (row.at("Name") == "1000") continue;  // the tutorial's map is made elsewhere
    EXPECT_EQ(BuildIndex(row.at("Name")), std::stoi(row.at("SceneIndex"))) << row.at("Name");
  }
  for (const mapstest::Row& row : mapstest::Rows("BossChallenge")) {
    EXPECT_EQ(std::stoi(row.at("SceneIndex")), BuildIndex(row.at("SceneName"))) << row.at("Id");
  }
  // Boss challenges and films are played on the survival maps themselves.
  EXPECT_EQ(BuildIndex("Film"), -1);
  EXPECT_EQ(BuildIndex("Boss"), -1);
}

TEST_F(MapsTest, BossChallengesStandOnTheRoadsOfTheirMaps) {
  std::map<std::string, std::vector<std::string>> batches;
  // Several rows may name the same level, so they are grouped by LevelName first and each
  // challenge then picks out its own list.
  for (const mapstest::Row& row : mapstest::Rows("BossChallengeMonsters")) batches[row.at("LevelName")].push_back(row.at("MonsterName"));
  const std::vector<mapstest::Row> bosses = mapstest::Rows("BossChallenge");
  ASSERT_FALSE(bosses.empty());
  for (const mapstest::Row& row : bosses) {
    const std::string B = row.at("Id");
    SCOPED_TRACE(B);
    // A failed ASSERT leaves the whole test, so the challenges after this one aren't looked at
    // until it is mended.
    ASSERT_TRUE(LoadMap(row.at("SceneName")));
    ASSERT_NE(Make("Environment/BossChallenge/" + B), nullptr);
    const eng::Object* player = engine.FindWithTag("BossLevelPlayerBornPoint");
    const eng::Object* boss = engine.FindWithTag("BossBornPoint");
    ASSERT_TRUE(player && boss);
    const eng::Vector3 from = player->transform().position();
    EXPECT_TRUE(Reaches(from, boss->transform().position()));

    eng::Object* root = Make("Environment/EnemyFactory/" + B + "EnemyFactory");
    ASSERT_NE(root, nullptr);
    const EnemyFactoryManager* factory = root->GetComponent<EnemyFactoryManager>();
    ASSERT_TRUE(factory && !factory->enemyBormPoint.empty());
    // The batches come from born point 0: ahead of the player, on the way to the boss.
    for (const auto& p : factory->enemyBormPoint[0]->ponits) {
      const eng::Vector3 at = p->transform().position();
      EXPECT_TRUE(Reaches(from, at));
      // More than 30 from the player, and exactly 30 fails. The check covers each position of born
      // point 0; the other born points aren't measured here.
      EXPECT_GT(mapstest::Flat(at, from), 30);
    }
    // The boss has its name in the BossChallenge row and not among the batches, so it is added
    // apart. A challenge without batch rows gets an empty list from the map and expects its boss
    // alone.
    std::set<std::string> expected(batches[B].begin(), batches[B].end());
    expected.insert(row.at("BossId"));
    EXPECT_EQ(EnemiesOf(root), expected);
    for (const char* kind : {"PropFactory", "OilFactory", "SupplyFactory"}) {
      // The kind stands twice in the path, as folder and as suffix: for "B5" and "PropFactory" it
      // is "Environment/PropFactory/B5PropFactory".
      EXPECT_NE(Make("Environment/" + std::string(kind) + "/" + B + kind), nullptr) << kind;
    }
    EXPECT_NE(Make("Environment/AutoMat/" + B + "AutoMatManager"), nullptr);
  }
}

TEST_F(MapsTest, FilmsStartAtTheBirthPointOfTheirMaps) {
  std::map<std::string, std::set<std::string>> monsters;
  for (const mapstest::Row& row : mapstest::Rows("FilmMonsters")) monsters[row.at("FilmName")].insert(row.at("MonsterName"));
  const std::vector<mapstest::Row> films = mapstest::Rows("Films");
  ASSERT_FALSE(films.empty());
  for (const mapstest::Row& row : films) {
    const std::string F = row.at("Name");
    SCOPED_TRACE(F);
    // The film's scene must be one of the known maps. The scene itself isn't loaded in this test,
    // so the checks below measure distances and don't ask the navigation mesh.
    const mapstest::MapRule* map = mapstest::RuleOf(row.at("SceneName"));
    ASSERT_NE(map, nullptr);
    eng::Object* born = Make("Environment/FilmBorn/" + F);
    ASSERT_NE(born, nullptr);
    const eng::Object* point = engine.FindWithTag("T_FilmPlayerPoint");
    ASSERT_NE(point, nullptr);
    const eng::Vector3 at = point->transform().position();
    // The start must lie within 10 of (-150, -150), the place where two of the roads checked in
    // the scene tests cross.
    EXPECT_LT(mapstest::Flat(at, {-150, 0, -150}), 10);

    eng::Object* root = Make("Environment/EnemyFactory/" + F + "EnemyFactory");
    ASSERT_NE(root, nullptr);
    const EnemyFactoryManager* factory = root->GetComponent<EnemyFactoryManager>();
    ASSERT_TRUE(factory && factory->enemyBormPoint.size() >= 4);
    for (const auto& b : factory->enemyBormPoint) {
      for (const auto& p : b->ponits) EXPECT_GE(mapstest::Flat(p->transform().position(), at), 50) << b->object().name();
    }
    // A film without FilmMonsters rows gets an empty set here and so must have a spawner without
    // enemies.
    EXPECT_EQ(EnemiesOf(root), monsters[F]);
    EXPECT_NE(Make("Environment/AutoMat/" + F + "AutoMatManager"), nullptr);
    // The flag is read from the written text of the prefab. The machines of the ordinary maps must
    // say false in the same place.
    EXPECT_NE(mapstest::Built("Environment/AutoMat/" + F + "AutoMatManager.prefab").find("\"isFilm\": true"), std::string::npos);
    // No map load clears the scene between films, so both objects are destroyed and a frame is
    // run. Otherwise the next search for "T_FilmPlayerPoint" could find this film's point.
    eng::Destroy(*born);
    eng::Destroy(*root);
    engine.RunFrame(mapstest::kFrame);
  }
}

}  // namespace
