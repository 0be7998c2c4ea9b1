// The registry's queries over the actor layer's characters and its fight
// loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/kv_monster.h"
#include "actors/kv_player.h"
#include "engine/physics/box_collider.h"
#include "foundation/kv_processor.h"
#include "tests/actors/actor_fixture.h"

namespace {

using actortest::ActorFixture;

std::vector<std::string> Names(const FightingObjectsManager::CharList& list) {
  std::vector<std::string> names;
  for (const auto& c : list) names.push_back(c ? c->object().name() : "-");
  return names;
}

class RegistryQueries : public ActorFixture {
 protected:
  // The finder at the origin (Evil, facing +z) and characters around it.
  RegistryQueries() {
    finder = &Make("finder", {0, 0, 0}, CampType::Evil, 10);
    Make("ally", {0, 0, 2}, CampType::Evil, 10);
    Make("ahead5", {0, 0, 5}, CampType::Justice, 10);
    Make("right5", {5, 0, 0}, CampType::Justice, 10);
    Make("dead", {0, 0, 1}, CampType::Justice, 0);
    Make("far", {0, 0, 12}, CampType::Justice, 10);
  }
  KvCharacter* finder = nullptr;
};

TEST_F(RegistryQueries, RangeQueriesKeepTheLivingInListOrderAndLeaveOutTheQueryPoint) {
  using List = std::vector<std::string>;
  EXPECT_EQ(Names(registry().GetCharactersInRange({0, 0, 0}, 5)), (List{"ally", "ahead5", "right5"}));
  // The strict forms leave out a character at exactly the distance.
  EXPECT_EQ(Names(registry().GetAllCharactersInRange({0, 0, 0}, 5)), (List{"ally"}));
  EXPECT_EQ(Names(registry().GetEnemysInRange(finder, 5)), (List{"ahead5", "right5"}));
  EXPECT_EQ(Names(registry().GetEnemysInRange(finder->Guid, {0, 0, 0}, 5.01f)), (List{"ahead5", "right5"}));
  EXPECT_EQ(Names(registry().GetEnemysInRange(finder->Guid, {0, 0, 0}, 5)), (List{}));
  EXPECT_EQ(Names(registry().FindCharacterToForward(finder->transform(), 20, 10)), (List{"ally", "ahead5", "far"}));
  EXPECT_EQ(Names(registry().FindCharacterToForward(finder->transform(), 20, 90)),
            (List{"ally", "ahead5", "right5", "far"}));
}

TEST_F(RegistryQueries, OtherCharactersEndWithTheMainPlayerAndGuidsFindTheFirst) {
  const auto others = registry().GetOtherCharactersList(finder);
  ASSERT_EQ(others.size(), 6u);
  EXPECT_EQ(Names(others).front(), "ally");
  EXPECT_FALSE(others.back()) << "the main player, unassigned";
  EXPECT_EQ(registry().GetCharacterByGuid(finder->Guid), finder);
  EXPECT_EQ(registry().GetCharacterByGuid(999), nullptr);
}

TEST_F(RegistryQueries, TheNearestEnemyKeepsTheEarlierOnATieAndCountsAWallAsEighty) {
  // ahead5 and right5 are both at 25.
  EXPECT_EQ(registry().GetNearestEnemy(finder, 10)->object().name(), "ahead5");
  EXPECT_EQ(registry().GetNearestEnemy(finder, 5), nullptr) << "the bound is strict";

  // A wall of the layer "Block" between the finder and the one ahead: 25 + 80
  // is farther than the one at 7 to the left (49).
  ASSERT_TRUE(engine.tagsAndLayers().SetLayerName(12, "Block"));
  eng::Object& wall = engine.CreateObject("wall");
  wall.SetLayer(12);
  wall.transform().SetPosition({0, 1, 3});
  wall.AddComponent<eng::BoxCollider>().SetSize({2, 2, 0.2f});
  Make("left7", {-7, 0, 0}, CampType::Justice, 10);
  EXPECT_EQ(registry().GetNearestEnemy(finder, 10)->object().name(), "right5");
  registry().allCharList.erase(registry().allCharList.begin() + 3);  // right5
  EXPECT_EQ(registry().GetNearestEnemy(finder, 10)->object().name(), "left7");
  EXPECT_EQ(registry().GetNearestEnemy(finder, 7), nullptr) << "49 is not below 49, and 105 is farther";
}

}  // namespace
