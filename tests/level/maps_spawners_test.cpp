// Every map's spawner templates fit the map they stand on: enemies are born
// far enough from the player and can walk to the birth point, pick-ups,
// barrels, traps, machines and airdrop areas lie on the navigation mesh with
// the counts and distances the spawners need, and each template enemy is
// one of the map's monsters.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "effects/environment_sound.h"
#include "enemies/enemy_base.h"
#include "engine/physics/collider.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "tests/level/maps_fixture.h"

namespace {

using mapstest::MapRule;
using mapstest::MapsTest;

// Runs the spawner checks once for each map rule. The tests load the map first and then make the
// templates in it, since the mesh questions need the map's ground. Written prefabs are read as
// text where the number of references or a plain value is wanted.
class MapsSpawners : public MapsTest, public ::testing::WithParamInterface<MapRule> {
 protected:
  const MapRule& map() const { return GetParam(); }
  // For map "1003", kind "EnemyFactory" and suffix "EnemyFactory.prefab" this gives
  // "Environment/EnemyFactory/1003EnemyFactory.prefab". Make takes the path without the extension,
  // while Built and the checks for a file take it with the extension.
  std::string Path(const std::string& kind, const std::string& suffix) const {
    return "Environment/" + kind + "/" + map().name + suffix;
  }
  // Every map that isn't small counts as a survival map, so small and defence mean the same in
  // these tests.
  bool Survival() const { return !map().small; }
  bool Net() const { return std::string(map().name).rfind("Net", 0) == 0; }

  // The anchors of a spawner template: its children named prefix0, prefix1, ...
  static std::vector<eng::Object*> Anchors(const eng::Object* root, const std::string& prefix) {
    std::vector<eng::Object*> out;
    for (eng::Object* c : Children(root)) {
      // Only the start of the name is compared, and the anchors keep the order of the children.
      // Children with other names are passed over.
      if (c->name().rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }
  void ExpectOnMesh(const std::vector<eng::Object*>& anchors) {
    // An empty list passes, which is why the callers check the number of anchors separately.
    for (const eng::Object* a : anchors) EXPECT_TRUE(OnMesh(a->transform().position())) << a->name();
  }
};

// The monsters of a map's LevelMonsters rows (the network defence map's under
// its name, "0" and the number of players).
std::set<std::string> MonstersOf(const std::string& map) {
  std::set<std::string> names;
  for (const mapstest::Row& row : mapstest::Rows("LevelMonsters")) {
    const std::string& level = row.at("LevelName");
    // Besides the exact name, a level two characters longer is taken when it goes on with "0". For
    // "Net2004" that lets in "Net200402" but not "Net200412", and the length test keeps out
    // anything longer.
    if (level == map || (level.size() == map.size() + 2 && level.rfind(map + "0", 0) == 0)) {
      names.insert(row.at("MonsterName"));
    }
  }
  return names;
}

TEST_P(MapsSpawners, EnemiesAreBornFarFromThePlayerWhereTheyCanWalkToIt) {
  ASSERT_TRUE(LoadMap(map().name));
  eng::Object* root = Make(Path("EnemyFactory", "EnemyFactory"));
  ASSERT_NE(root, nullptr);
  const EnemyFactoryManager* factory = root->GetComponent<EnemyFactoryManager>();
  ASSERT_NE(factory, nullptr);
  EXPECT_GE(factory->enemyBormPoint.size(), 10u);
  std::size_t positions = 0;
  for (const auto& born : factory->enemyBormPoint) {
    ASSERT_TRUE(born);
    SCOPED_TRACE(born->object().name());
    EXPECT_EQ(born->ponits.size(), 3u);
    for (const auto& p : born->ponits) {
      ASSERT_TRUE(p);
      const eng::Vector3 at = p->transform().position();
      EXPECT_GE(mapstest::Flat(at, map().birth), 60);
      EXPECT_TRUE(OnMesh(at));
      // Lying on the mesh isn't enough, since a position could be on a piece cut off from the
      // rest. There must be a way between it and the birth point.
      EXPECT_TRUE(Reaches(map().birth, at));
      ++positions;
    }
  }
  if (map().small) {
    EXPECT_GE(positions, 24u) << "a defence wave needs room";
  }
  const std::string text = mapstest::Built(Path("EnemyFactory", "EnemyFactory.prefab"));
  // Each kind's odds must be written and above zero, or that kind would have no share in the
  // spawner's choice.
  for (const char* odds : {"ordinaryOdds", "eliteOdds", "bossOdds", "speciaOdds"}) EXPECT_GT(mapstest::Number(text, odds), 0) << odds;

  // One template enemy per monster of the map's rows, inactive.
  std::set<std::string> enemies;
  for (const eng::Object* e : Children(Child(root, "Enemies"))) {
    EXPECT_FALSE(e->activeSelf()) << e->name();
    EXPECT_NE(e->GetComponent<EnemyBase>(), nullptr) << e->name();
    // The comparison of sets below can't see a repeated name, so the result of the insert is
    // checked here.
    EXPECT_TRUE(enemies.insert(e->name()).second) << e->name() << " twice";
  }
  // Equality works both ways: it fails for a monster in the rows without a template and for a
  // template that no row names.
  EXPECT_EQ(enemies, MonstersOf(map().name));
}

TEST_P(MapsSpawners, PickUpsBarrelsTrapsAndMachinesStandOnTheMesh) {
  ASSERT_TRUE(LoadMap(map().name));
  const eng::Object* props = Make(Path("PropFactory", "PropFactory"));
  ASSERT_NE(props, nullptr);
  EXPECT_GE(Anchors(props, "Prop").size(), 24u);
  // The spawner's list must hold as many references as there are anchors. An anchor added without
  // its reference would be in the prefab but not in the list.
  EXPECT_EQ(mapstest::RefCount(mapstest::Built(Path("PropFactory", "PropFactory.prefab")), "bornPoints"),
            static_cast<int>(Anchors(props, "Prop").size()));
  ExpectOnMesh(Anchors(props, "Prop"));

  const eng::Object* machines = Make(Path("AutoMat", "AutoMatManager"));
  ASSERT_NE(machines, nullptr);
  const std::vector<eng::Object*> spots = Anchors(machines, "Spot");
  ASSERT_GE(spots.size(), 8u);
  // The next check takes the first element for the machine by the player, so the order of the
  // children matters here.
  EXPECT_EQ(spots[0]->name(), "Spot0");
  EXPECT_LE(mapstest::Flat(spots[0]->transform().position(), map().birth), 16) << "the first machine stands by the player";
  ExpectOnMesh(spots);
  const std::string matText = mapstest::Built(Path("AutoMat", "AutoMatManager.prefab"));
  EXPECT_EQ(mapstest::RefCount(matText, "points"), static_cast<int>(spots.size()));
  EXPECT_NE(matText.find("\"isFilm\": false"), std::string::npos);

  const bool oil = std::string(map().name) != "2001";
  if (oil) {
    const eng::Object* oils = Make(Path("OilFactory", "OilFactory"));
    ASSERT_NE(oils, nullptr);
    const std::vector<eng::Object*> spotsOil = Anchors(oils, "Oil");
    EXPECT_GE(spotsOil.size(), 10u);
    ExpectOnMesh(spotsOil);
    // Counts the anchors at least 60 from the birth point. Six are asked for, the same number as
    // the maxNumber expected below.
    const long far = std::count_if(spotsOil.begin(), spotsOil.end(), [&](const eng::Object* o) {
      return mapstest::Flat(o->transform().position(), map().birth) >= 60;
    });
    EXPECT_GE(far, 6) << "barrels are placed only away from the players";
    const std::string text = mapstest::Built(Path("OilFactory", "OilFactory.prefab"));
    EXPECT_EQ(mapstest::Number(text, "maxNumber"), 6);
    EXPECT_EQ(mapstest::Number(text, "rateNumber"), 3);
  }
  // Works in both directions: the prefab must exist on every map but "2001", and on "2001" it must
  // not.
  EXPECT_EQ(std::filesystem::exists(std::filesystem::path(DUSKFRONT_TEST_ASSETS) / (Path("OilFactory", "OilFactory.prefab"))), oil);
  // Traps are asked for on the network maps only. Nothing is checked about them on the others.
  if (Net()) {
    const eng::Object* traps = Make(Path("TrapFactory", "TrapFactory"));
    ASSERT_NE(traps, nullptr);
    EXPECT_GE(Anchors(traps, "Trap").size(), 12u);
    ExpectOnMesh(Anchors(traps, "Trap"));
    const std::string text = mapstest::Built(Path("TrapFactory", "TrapFactory.prefab"));
    EXPECT_EQ(mapstest::Number(text, "maxNumber"), 8);
    EXPECT_EQ(mapstest::Number(text, "rateNumber"), 3);
  }

  // The fire ambience hangs a sound at every fire of the scene.
  const eng::Object* sound = Make("Environment/" + std::string(map().name) + "EvnSound");
  ASSERT_NE(sound, nullptr);
  const EnvironmentSound* fires = sound->GetComponent<EnvironmentSound>();
  ASSERT_NE(fires, nullptr);
  // Whatever its size, a fire has its anchor in one of the three lists, so their sum must equal
  // the number of children under the scene's "Fires". The count is compared, not the positions.
  const std::size_t anchors = fires->smallFire.size() + fires->middleFire.size() + fires->largeFire.size();
  EXPECT_EQ(anchors, Children(engine.Find("Fires")).size());
  EXPECT_GE(anchors, 2u);
}

// Airdrops: far areas for every drop with a partner far enough for a second
// crate; the network map's near areas; three named drop points and a marker
// the enemy spawner finds on "L_Supply".
TEST_P(MapsSpawners, AirdropAreasKeepTheirDistances) {
  // On a small map the missing file is all there is to check, so the test ends before loading
  // anything.
  if (!Survival()) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(DUSKFRONT_TEST_ASSETS) /
                                         Path("SupplyFactory", "SupplyFactory.prefab")))
        << "defence maps have no airdrops";
    return;
  }
  ASSERT_TRUE(LoadMap(map().name));
  const eng::Object* root = Make(Path("SupplyFactory", "SupplyFactory"));
  ASSERT_NE(root, nullptr);
  const std::vector<eng::Object*> areas = Children(root);
  EXPECT_EQ(mapstest::RefCount(mapstest::Built(Path("SupplyFactory", "SupplyFactory.prefab")), "spbps"),
            static_cast<int>(areas.size()));
  std::set<std::string> names;
  std::vector<eng::Vector3> far;
  int near = 0;
  const int supply = engine.tagsAndLayers().NameToLayer("L_Supply");
  ASSERT_GE(supply, 0);
  for (const eng::Object* area : areas) {
    SCOPED_TRACE(area->name());
    EXPECT_TRUE(names.insert(area->name()).second) << "names must be unique";
    const float d = mapstest::Flat(area->transform().position(), map().birth);
    // An area at exactly 250 counts as far and as near. One at 120 is near only, and one at 60 is
    // neither.
    if (d >= 250) far.push_back(area->transform().position());
    if (d >= 100 && d <= 250) ++near;
    for (const char* p : {"P0", "P1", "P2"}) {
      const eng::Object* drop = Child(area, p);
      ASSERT_NE(drop, nullptr) << p;
      EXPECT_TRUE(OnMesh(drop->transform().position()));
    }
    const eng::Object* marker = Child(area, "Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->layer(), supply);
    // A search by layer through the physics finds colliders, so the marker needs one as well as
    // the right layer.
    EXPECT_NE(marker->GetComponent<eng::Collider>(), nullptr);
  }
  EXPECT_GE(far.size(), 6u);
  for (const eng::Vector3& a : far) {
    // The search goes over the same list and meets the area itself, but its distance to itself is
    // 0 and can't pass for a partner.
    EXPECT_TRUE(std::any_of(far.begin(), far.end(), [&](const eng::Vector3& b) { return mapstest::Flat(a, b) >= 250; }))
        << "no second crate could follow one at " << a.x << ", " << a.z;
  }
  if (Net()) {
    EXPECT_GE(near, 1) << "near drops need areas 100 to 250 m away";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapsSpawners, ::testing::ValuesIn(mapstest::MapRules()),
                         [](const ::testing::TestParamInfo<MapRule>& info) { return std::string(info.param.name); });

// The obstacles the level root places on the points, one per Obstacles row.
TEST_F(MapsTest, EveryObstacleRowHasItsTemplate) {
  std::set<std::string> names;
  // A set, so a name used by several rows is made and checked once.
  for (const mapstest::Row& row : mapstest::Rows("Obstacles")) names.insert(row.at("Name"));
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    eng::Object* o = Make("Environment/Obstacle/" + name);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->CompareTag("T_Collider") || o->CompareTag("T_ColliderMetal"));
    EXPECT_NE(o->GetComponent<eng::Collider>(), nullptr);
  }
}

}  // namespace
