// The actor layer's drops: a coin and an amount booked half a second after a
// drop, the pick-up that flies the coins to the local role and shows the
// fight's total, the nearest drop spots and the random drop list.
#include "level/drop_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/monster_records.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "level/coin_drop_points_mgr.h"
#include "level/drop_data.h"
#include "level/drop_gold.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace {

using GameEngine::Drop::Gold;

// Gives each drop test an engine, a small pool of coins and a list of the messages that were
// shown. A test books drops with EnemyDropEx, runs time in fixed frames until the delayed booking
// is done, then calls PickupGold and follows the coins and the closing message. The message needs
// a main role, so the tests that expect one set TheMainRole before the pick-up. Two further tests
// use the drop spots and the random drop list on their own, without any coins.
class HazardsDrops : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  HazardsDrops() {
    // The component types come first, since the coin template names its Gold by type, and the
    // template is on disk and the root set before the pool is registered.
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    assets.Write("Level/Gold.prefab", R"({"active": false, "components": [{"type": "GameEngine.Drop.Gold"}]})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    PoolBase::Instance().RegisterNewPool("Level/Gold", 2);
    // A fixed seed makes the amounts drawn the same on each run.
    KvRandomUtil::Instance().SetSeed(3);
    // The shared pointers are kept, so a test can still read the message's fields long after the
    // event.
    KvEventCenter::Instance().AddListener(ev::ShowMessage2_0o,
                                          [this](std::shared_ptr<MessagInfoParams> m) { messages.push_back(m); });
  }

  // Equal bounds give a known amount, which the tests that add up sums rely on.
  static MonsterArgs Monster(int minGold, int maxGold) {
    MonsterArgs args;
    args.Name = "30001";
    args.MinGold = minGold;
    args.MaxGold = maxGold;
    return args;
  }
  // Adding 0.5 rounds to the nearest frame, because a quotient such as 0.4 / 0.02 can land just
  // under 20 and would be cut to 19. It holds for times of zero and above.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // Declared before the engine and so destroyed after it: the files are there for as long as the
  // engine might load from them.
  testsupport::AssetFolder assets;
  eng::Engine engine;
  std::vector<std::shared_ptr<MessagInfoParams>> messages;
};

TEST_F(HazardsDrops, ADropLaysACoinAndBooksGoldWithinTheRowsRangeAfterHalfASecond) {
  DropMgr& drops = DropMgr::Instance();
  drops.EnemyDropEx({3, 0, 4}, Monster(2, 4));
  // 20 frames, still short of the half second. The next ten bring the time to 0.6 s, when both the
  // coin and the amount must be there.
  RunSeconds(0.4f);
  EXPECT_TRUE(drops.goldViewList.empty());
  RunSeconds(0.2f);
  ASSERT_EQ(drops.goldViewList.size(), 1u);
  EXPECT_EQ(drops.goldViewList[0]->transform().position(), (eng::Vector3{3, 0, 4}));
  EXPECT_FALSE(drops.goldViewList[0]->fly);
  EXPECT_GE(drops.totalGold, 2);
  EXPECT_LE(drops.totalGold, 4);
  // Indexed by the amount itself, so slots 0 and 1 stay unused. Sixty draws are ample to meet 2, 3
  // and 4, which shows that both ends of the range can be drawn.
  std::vector<bool> seen(5, false);
  for (int i = 0; i < 60; ++i) {
    const int before = drops.totalGold;
    drops.EnemyDropEx({0, 0, 0}, Monster(2, 4));
    // 26 frames, one past the half second, so each drop is booked before the next begins and the
    // difference in totalGold belongs to this drop alone.
    RunSeconds(0.52f);
    const int gold = drops.totalGold - before;
    ASSERT_GE(gold, 2);
    ASSERT_LE(gold, 4);
    seen[static_cast<std::size_t>(gold)] = true;
  }
  EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
}

TEST_F(HazardsDrops, PickingUpFliesTheCoinsToTheRoleAndShowsTheSum) {
  eng::Object& roleObject = engine.CreateObject("Role");
  roleObject.transform().SetPosition({10, 0, 0});
  FightingObjectsManager::Instance().TheMainRole = &roleObject.AddComponent<RoleBase>();
  DropMgr& drops = DropMgr::Instance();
  drops.EnemyDropEx({0, 0, 0}, Monster(5, 5));
  drops.EnemyDropEx({0, 0, 2}, Monster(7, 7));
  RunSeconds(0.6f);
  // A copy, because the manager empties its own list during the pick-up while the coins are still
  // to be inspected.
  const std::vector<eng::Ref<Gold>> coins = drops.goldViewList;
  ASSERT_EQ(coins.size(), 2u);
  drops.PickupGold();
  // At 1.4 s the coins still lie where they fell. By 1.8 s they are flying, and by 2.3 s they have
  // arrived and are inactive.
  RunSeconds(1.4f);
  EXPECT_EQ(coins[0]->transform().position(), (eng::Vector3{0, 0, 0}));
  RunSeconds(0.4f);  // up, then on the way
  EXPECT_TRUE(coins[0]->fly);
  RunSeconds(0.5f);
  for (const eng::Ref<Gold>& coin : coins) {
    // The target is 3 above the role's own position of (10, 0, 0), with a little room for where
    // the last flying frame stops.
    EXPECT_LT(eng::Distance(coin->transform().position(), {10, 3, 0}), 0.3f) << "over the role's head";
    EXPECT_LT(coin->transform().localScale().x, 0.2f);
    EXPECT_FALSE(coin->object().activeSelf());  // back in the pool
  }
  EXPECT_TRUE(messages.empty());
  // This brings the time to 3.1 s after the pick-up. The message comes between 2.3 and 3.1 s,
  // after the coins are gone, and shows 5 + 7 = 12.
  RunSeconds(0.8f);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->txtId, "GoldText");
  EXPECT_EQ(messages[0]->temp, "+12");
  EXPECT_FLOAT_EQ(messages[0]->showTime, 3);
  EXPECT_EQ(messages[0]->type, 1);
  EXPECT_EQ(messages[0]->transform.get(), &roleObject.transform());
  EXPECT_TRUE(drops.goldViewList.empty());
  // The running total is the fight's: the next pick-up shows it grown.
  drops.EnemyDropEx({0, 0, 0}, Monster(3, 3));
  RunSeconds(0.6f);
  drops.PickupGold();
  RunSeconds(3.2f);
  ASSERT_EQ(messages.size(), 2u);
  // 12 from the first pick-up plus 3: picking up clears the coins but not totalGold.
  EXPECT_EQ(messages[1]->temp, "+15");
}

TEST_F(HazardsDrops, ARowWhoseRangeIsUpsideDownDropsItsMinimumAndANoRoleShowsNothing) {
  DropMgr& drops = DropMgr::Instance();
  eng::LogCapture log;
  // The minimum lies above the maximum, so there is no range to draw from. The row is reported and
  // 9 is booked.
  drops.EnemyDropEx({0, 0, 0}, Monster(9, 3));
  RunSeconds(0.6f);
  EXPECT_TRUE(log.Contains("drops 9 to 3 gold", eng::LogLevel::Error));
  EXPECT_EQ(drops.totalGold, 9);
  // No main role was set in this test. The pick-up still runs its course, but it ends in a warning
  // because the message has nobody to hang on.
  drops.PickupGold();
  RunSeconds(3.2f);
  EXPECT_TRUE(log.Contains("no local role", eng::LogLevel::Warning));
  EXPECT_TRUE(messages.empty());
}

TEST_F(HazardsDrops, TwoMonstersDroppingThreeAndFourShowPlusSeven) {
  eng::Object& roleObject = engine.CreateObject("Role");
  FightingObjectsManager::Instance().TheMainRole = &roleObject.AddComponent<RoleBase>();
  DropMgr& drops = DropMgr::Instance();
  eng::Object& body = engine.CreateObject("Body");
  // This call uses the overload that takes the body's transform, the next one the overload that
  // takes a position. Both must feed the same total, 3 + 4 = 7.
  drops.EnemyDropEx(eng::Ref<eng::Transform>(&body.transform()), Monster(3, 3));
  drops.EnemyDropEx({1, 0, 1}, Monster(4, 4));
  RunSeconds(0.6f);
  drops.PickupGold();
  RunSeconds(3.1f);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->temp, "+7");
}

TEST_F(HazardsDrops, TheNearestDropSpotsAreHandedOutNearestFirstAndOnce) {
  eng::Object& root = engine.CreateObject("CoinDropPoints");
  for (const eng::Vector3& at : {eng::Vector3{3, 0, 0}, eng::Vector3{1, 0, 0}, eng::Vector3{0, 0, 2}}) {
    eng::Object& spot = engine.CreateObject("Spot");
    spot.transform().SetParent(&root.transform(), false);
    spot.transform().SetLocalPosition(at);
  }
  // Added once the children are in place, because the spots are asked for straight away with no
  // frame run in between.
  CoinDropPointsMgr& spots = root.AddComponent<CoinDropPointsMgr>();
  EXPECT_EQ(CoinDropPointsMgr::Me.get(), &spots);
  // Squared distances 9, 1 and 4.
  EXPECT_EQ(spots.GetNearestCoinDropPoints({0, 0, 0}, 2),
            (std::vector<eng::Vector3>{eng::Vector3{1, 0, 0}, eng::Vector3{0, 0, 2}}));
  // Spots handed out leave the list, so two monsters cannot be given the same one. Only the
  // farthest, at squared distance 9, remains.
  ASSERT_EQ(spots.points.size(), 1u);
  EXPECT_EQ(spots.points[0].Point, (eng::Vector3{3, 0, 0}));
  eng::LogCapture log;
  // Asking for more than is left returns what there is and logs an error, and the list ends up
  // empty.
  EXPECT_EQ(spots.GetNearestCoinDropPoints({0, 0, 0}, 2), (std::vector<eng::Vector3>{eng::Vector3{3, 0, 0}}));
  EXPECT_TRUE(log.Contains("2 drop points asked for, 1 left", eng::LogLevel::Error));
  EXPECT_TRUE(spots.points.empty());
}

TEST_F(HazardsDrops, ARandomDropListHoldsOneToCountMedicinesAndGems) {
  DropData data;
  std::vector<bool> sizes(5, false);
  bool drug = false, gem = false;
  for (int i = 0; i < 200; ++i) {
    // Each call has to replace the previous list. If it appended, the size would soon pass 4 and
    // the check below would stop the test.
    data.RandomDrops(4);
    ASSERT_GE(data.listItem.size(), 1u);
    ASSERT_LE(data.listItem.size(), 4u);
    sizes[data.listItem.size()] = true;
    for (const DropItem& item : data.listItem) {
      ASSERT_TRUE(item.Type == PropType::Drug || item.Type == PropType::Gemp);
      (item.Type == PropType::Drug ? drug : gem) = true;
    }
  }
  // The smallest and the largest size must both turn up, which catches a range that is one short
  // at either end.
  EXPECT_TRUE(sizes[1] && sizes[4]);
  EXPECT_TRUE(drug && gem);
}

}  // namespace
