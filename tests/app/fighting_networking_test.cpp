// The network role flags: all clear outside a match, each set by its own
// event only; hosting alone does not make the game networked.
#include <gtest/gtest.h>

#include "app/data/fighting_networking.h"
#include "engine/core/engine.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

TEST(FightingNetworking, BeforeAnyMatchNothingIsSetAndTheIdCountersHaveTheirStartValues) {
  eng::Engine engine;
  const FightingNetworking fresh;
  EXPECT_FALSE(fresh.isUnet || fresh.isServer || fresh.isClient);
  EXPECT_FALSE(fresh.MainRole);
  EXPECT_TRUE(fresh.allRoleDic.empty());
  EXPECT_EQ(fresh.allPlayerNum, 0);
  // The lobby resets them to 100000, 0 and 0 after a match: AiNetNum alone starts elsewhere.
  EXPECT_EQ(fresh.netGuid, 100000);
  EXPECT_EQ(fresh.oliNetNum, 0);
  EXPECT_EQ(fresh.AiNetNum, 10);
}

TEST(FightingNetworking, EachFlagFollowsOnlyItsOwnEvent) {
  eng::Engine engine;
  FightingNetworking& net = FightingNetworking::Instance();
  net.isUnet = net.isServer = net.isClient = false;
  net.Init();
  EXPECT_FALSE(net.MainRole);
  EXPECT_TRUE(net.allRoleDic.empty());

  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Set_IsServer, true);
  EXPECT_TRUE(net.isServer);
  EXPECT_FALSE(net.isUnet) << "the stage manager keeps handling scene loads";
  EXPECT_FALSE(net.isClient);
  hub.SendEvent(ev::Set_IsUnet, true);
  hub.SendEvent(ev::Set_IsClient, true);
  EXPECT_TRUE(net.isUnet && net.isClient && net.isServer);

  hub.SendEvent(ev::Set_IsUnet, false);
  hub.SendEvent(ev::Set_IsClient, false);
  hub.SendEvent(ev::Set_IsServer, false);
  EXPECT_FALSE(net.isUnet || net.isClient || net.isServer);
}

}  // namespace
