// The gold drops: a coin and an amount booked half a second after a drop,
// and the pick-up that flies the coins to the local role and shows the sum.
#include "level/drop_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/monster_records.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace {

class GoldDrops : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  GoldDrops() {
    assets.Write("Level/Gold.prefab", R"({"components": []})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    PoolBase::Instance().RegisterNewPool("Level/Gold", 2);
    KvRandomUtil::Instance().SetSeed(3);
    KvEventCenter::Instance().AddListener(ev::ShowMessage2_0o,
                                          [this](std::shared_ptr<MessagInfoParams> m) { messages.push_back(m); });
  }

  static MonsterArgs Monster(int minGold, int maxGold) {
    MonsterArgs args;
    args.Name = "30001";
    args.MinGold = minGold;
    args.MaxGold = maxGold;
    return args;
  }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  testsupport::AssetFolder assets;
  eng::Engine engine;
  std::vector<std::shared_ptr<MessagInfoParams>> messages;
};

TEST_F(GoldDrops, ADropLaysACoinAndBooksGoldWithinTheRowsRangeAfterHalfASecond) {
  DropMgr& drops = DropMgr::Instance();
  drops.EnemyDropEx({3, 0, 4}, Monster(2, 4));
  RunSeconds(0.4f);
  EXPECT_TRUE(drops.goldList.empty());
  RunSeconds(0.2f);
  ASSERT_EQ(drops.goldList.size(), 1u);
  EXPECT_EQ(drops.goldList[0]->transform().position(), (eng::Vector3{3, 0, 4}));
  EXPECT_GE(drops.totalGold, 2);
  EXPECT_LE(drops.totalGold, 4);
  std::vector<bool> seen(5, false);
  for (int i = 0; i < 60; ++i) {
    const int before = drops.totalGold;
    drops.EnemyDropEx({0, 0, 0}, Monster(2, 4));
    RunSeconds(0.52f);
    const int gold = drops.totalGold - before;
    ASSERT_GE(gold, 2);
    ASSERT_LE(gold, 4);
    seen[static_cast<std::size_t>(gold)] = true;
  }
  EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
}

TEST_F(GoldDrops, PickingUpFliesTheCoinsToTheRoleAndShowsTheSum) {
  eng::Object& roleObject = engine.CreateObject("Role");
  roleObject.transform().SetPosition({10, 0, 0});
  FightingObjectsManager::Instance().TheMainRole = &roleObject.AddComponent<RoleBase>();
  DropMgr& drops = DropMgr::Instance();
  drops.EnemyDropEx({0, 0, 0}, Monster(5, 5));
  drops.EnemyDropEx({0, 0, 2}, Monster(7, 7));
  RunSeconds(0.6f);
  const std::vector<eng::Ref<eng::Object>> coins = drops.goldList;
  ASSERT_EQ(coins.size(), 2u);
  drops.PickupGold();
  RunSeconds(1.4f);
  EXPECT_EQ(coins[0]->transform().position(), (eng::Vector3{0, 0, 0}));
  RunSeconds(1.7f);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->txtId, "GoldText");
  EXPECT_EQ(messages[0]->temp, "+12");
  EXPECT_FLOAT_EQ(messages[0]->showTime, 3);
  EXPECT_EQ(messages[0]->type, 1);
  EXPECT_EQ(messages[0]->transform.get(), &roleObject.transform());
  for (const eng::Ref<eng::Object>& coin : coins) {
    EXPECT_LT(eng::Distance(coin->transform().position(), {10, 0, 0}), 0.01f);
    EXPECT_FALSE(coin->activeSelf());  // back in the pool
  }
  EXPECT_TRUE(drops.goldList.empty());
  // The running total is the fight's: the next pick-up shows it grown.
  drops.EnemyDropEx({0, 0, 0}, Monster(3, 3));
  RunSeconds(0.6f);
  drops.PickupGold();
  RunSeconds(3.2f);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1]->temp, "+15");
}

TEST_F(GoldDrops, ARowWhoseRangeIsUpsideDownDropsItsMinimumAndANoRoleShowsNothing) {
  DropMgr& drops = DropMgr::Instance();
  eng::LogCapture log;
  drops.EnemyDropEx({0, 0, 0}, Monster(9, 3));
  RunSeconds(0.6f);
  EXPECT_TRUE(log.Contains("drops 9 to 3 gold", eng::LogLevel::Error));
  EXPECT_EQ(drops.totalGold, 9);
  drops.PickupGold();
  RunSeconds(3.2f);
  EXPECT_TRUE(log.Contains("no local role", eng::LogLevel::Warning));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
