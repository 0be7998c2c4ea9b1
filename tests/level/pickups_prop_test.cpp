// A pooled pick-up: its type words, the marker, the subscribers of one
// spawn, and the host's and clients' halves of a touch.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "foundation/pool_sub.h"
#include "tests/level/pickups_fixture.h"

namespace pickupstest {
namespace {

using PickupsProp = PickupLevel;

// Checks the words in both directions. Gemp is the exception: it has a word, but KindOfWord
// refuses to turn that word back into a type.
TEST_F(PickupsProp, TypeWordsAreTheTableNamesAndTemplateNames) {
  const std::pair<propType, const char*> words[] = {
      {propType::Food, "food"}, {propType::Battery, "battery"}, {propType::Drink, "drink"},
      {propType::Grenade, "grenade"}, {propType::Drug, "drug"}, {propType::Ammo, "ammo"}, {propType::Gemp, "gemp"}};
  for (const auto& [kind, word] : words) {
    EXPECT_EQ(PropBase::TypeWord(kind), word);
    // Starts at Gemp, which no successful lookup returns, so a lookup that reports success without
    // writing its result fails the comparison below.
    propType back = propType::Gemp;
    EXPECT_EQ(PropBase::KindOfWord(word, back), kind != propType::Gemp) << word;
    if (kind != propType::Gemp) {
      EXPECT_EQ(back, kind);
    }
  }
  // A number without a type gives an empty word rather than an error. The lookup is
  // case-sensitive: "food" is found and "Food" is not.
  EXPECT_EQ(PropBase::TypeWord(static_cast<propType>(7)), "");
  propType none{};
  EXPECT_FALSE(PropBase::KindOfWord("Food", none));
}

// A copy given back and spawned for someone else must not pay its old owner.
TEST_F(PickupsProp, UnSpawnForgetsTheOldSubscribers) {
  // No anchors are needed; the spawner is made for the pools its Init sets up.
  PropFactoryManager& factory = Factory(0);
  (void)factory;
  auto pool = PoolBase::Instance().GetPool("food");
  ASSERT_TRUE(pool);
  PropBase* first = pool->Spawn()->GetComponent<PropBase>();
  int oldOwner = 0;
  first->Pickup.Add([&](propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>) { ++oldOwner; });
  // Has to do two things: switch the object off for the pool and clear Pickup. A subscriber left
  // behind would be called for the next owner's pick-up.
  first->UnSpawn();
  EXPECT_FALSE(first->object().activeSelf());
  PropBase* again = pool->Spawn()->GetComponent<PropBase>();
  // The test proves something only if the pool hands out the same copy again, hence the assertion
  // that stops it otherwise.
  ASSERT_EQ(again, first);
  int newOwner = 0;
  again->Pickup.Add([&](propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>) { ++newOwner; });
  EXPECT_TRUE(again->Touch(Player({0, 0, 1000})));
  EXPECT_EQ(oldOwner, 0);
  EXPECT_EQ(newOwner, 1);
}

TEST_F(PickupsProp, SpawnShowsTheMarkerAndCratesHideIt) {
  Factory(0);
  auto pool = PoolBase::Instance().GetPool("ammo");
  PropBase* ammo = pool->Spawn()->GetComponent<PropBase>();
  ASSERT_TRUE(ammo->minMap);
  EXPECT_TRUE(ammo->minMap->activeSelf());
  // The hidden marker is state on the pooled copy, so it would stay hidden for the next user
  // unless spawning turned it on again.
  ammo->CloseMinMap();
  EXPECT_FALSE(ammo->minMap->activeSelf());
  ammo->UnSpawn();
  // The result is not kept: the pool reuses the copy just given back, so ammo still points at the
  // spawned object.
  pool->Spawn();
  EXPECT_TRUE(ammo->minMap->activeSelf());
}

TEST_F(PickupsProp, HostTellsTheClientsOfATouchBeforeItsOwnTest) {
  Network(true);
  std::vector<std::pair<int, std::uint32_t>> told;
  // Records the pick-up's id and the player's net id in the order sent, so the final comparison
  // checks count, order and content together.
  KvEventCenter::Instance().AddListener(ev::net_DefPickupProp, [&](int id, eng::NetworkInstanceId player) {
    told.emplace_back(id, player.value);
  });
  Factory(0);
  PropBase* food = PoolBase::Instance().GetPool("food")->Spawn()->GetComponent<PropBase>();
  food->netPropID = 12;
  RoleBase& full = Player({0, 0, 1000}, 5);
  // Five is the most food a role carries, so this touch is refused. The clients are still told of
  // it, as {12, 5}, because the event goes out before the host's own test; each client repeats
  // that test itself.
  full.foodNum = 5;
  EXPECT_FALSE(food->Touch(full));
  EXPECT_TRUE(food->Touch(Player({0, 0, 2000}, 6)));
  EXPECT_EQ(told, (std::vector<std::pair<int, std::uint32_t>>{{12, 5}, {12, 6}}));
}

// A client takes nothing on its own account here: NetPickupProp must match both the pick-up's id
// and a player's net id before anything changes.
TEST_F(PickupsProp, ClientRepeatsTheTestForTheNamedPlayerOnly) {
  Network(false);
  Factory(0);
  std::vector<int> removed;
  KvEventCenter::Instance().AddListener(ev::net_RemovePropDic, [&](int id) { removed.push_back(id); });
  PropBase* drug = PoolBase::Instance().GetPool("drug")->Spawn()->GetComponent<PropBase>();
  drug->netPropID = 30;
  int raised = 0;
  drug->Pickup.Add([&](propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>) { ++raised; });
  RoleBase& other = Player({0, 0, 1000}, 1);
  RoleBase& taker = Player({0, 0, 2000}, 2);
  eng::LogCapture log;
  // The two calls fail for different reasons. The first names pick-up 31 while this one is 30,
  // which is logged as an error; the second has the right pick-up but no role with id 9. Neither
  // may raise Pickup or remove an id.
  drug->NetPickupProp(eng::NetworkInstanceId{2}, 31);  // another pick-up's id
  drug->NetPickupProp(eng::NetworkInstanceId{9}, 30);  // nobody's id
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(removed.empty());
  EXPECT_TRUE(log.Contains("not 31", eng::LogLevel::Error));
  // Both ids match now: Pickup is raised once, id 30 is sent for removal, and the drug goes to the
  // role with net id 2, not to the other one.
  drug->NetPickupProp(eng::NetworkInstanceId{2}, 30);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(removed, std::vector<int>{30});
  EXPECT_EQ(taker.DrugNum(), 1);
  EXPECT_EQ(other.DrugNum(), 0);
}

TEST_F(PickupsProp, ClientShowsPropMaxToAFullPlayerAndKeepsThePickup) {
  Network(false);
  Factory(0);
  PropBase* food = PoolBase::Instance().GetPool("food")->Spawn()->GetComponent<PropBase>();
  food->netPropID = 4;
  RoleBase& full = Player({0, 0, 1000}, 3);
  full.foodNum = 5;
  // The full role is made this machine's own player, so the refusal concerns the player at this
  // screen.
  FightingNetworking::Instance().MainRole = &full.object();
  food->NetPickupProp(eng::NetworkInstanceId{3}, 4);
  EXPECT_EQ(messages, std::vector<std::string>{"PropMax"});
  EXPECT_TRUE(food->object().activeSelf());
}

TEST_F(PickupsProp, SetTriggerSwitchesTheSphere) {
  Factory(0);
  PropBase* food = PoolBase::Instance().GetPool("food")->Spawn()->GetComponent<PropBase>();
  // Pick-up and role share one position from the start, so the sphere's switch alone decides
  // whether the food is taken.
  food->object().transform().SetPosition({0, 0, 0});
  RoleBase& role = Player({0, 0, 0});
  food->SetTrigger(false);
  RunSeconds(0.2f);
  EXPECT_EQ(role.foodNum, 0);
  // The role has not moved since the trigger was off, so switching it on must also catch a body
  // that already overlaps the sphere.
  food->SetTrigger(true);
  RunSeconds(0.2f);
  EXPECT_EQ(role.foodNum, 1);
}

}  // namespace
}  // namespace pickupstest
