// The message catalogue of the networked classes: what the tables yield and
// how synchronised state is written and read.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/net/net_registry.h"
#include "net/lobby_player.h"
#include "net/net_catalogue.h"
#include "net/net_game_player.h"
#include "net/sync_pos_rot.h"

namespace {

TEST(NetCatalogue, RegistersEveryMessageOnceUnderItsClassAndId) {
  eng::NetRegistry registry;
  netcat::RegisterAll(registry);
  // The hash is taken between the two registrations. A table that gained an entry or changed one
  // the second time would be expected to hash differently.
  const std::uint64_t hash = registry.TableHash();
  netcat::RegisterAll(registry);
  EXPECT_EQ(registry.TableHash(), hash) << "a second registration changes nothing";
  for (std::string_view cls : {"LobbyPlayer", "NetGamePlayer", "NetEnemyManager", "SyncPosRot", "SyncPosRot_Enemy"})
    EXPECT_TRUE(registry.HasClass(cls)) << cls;
  // The id is a literal, the same number that net_forms_test.cpp gets from CommandId for this
  // class and name. A change to either name or to the hash shows up here.
  const auto* ready = registry.Find(eng::NetRegistry::Table::Commands, "LobbyPlayer", 246412140);
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->name, "CmdReady");
  const auto* shot = registry.Find(eng::NetRegistry::Table::ClientCalls, "NetGamePlayer", -911972352);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name, "RpcShot");
  // Looks under one class for an id made from another class's name. Commands are held per class,
  // so nothing is found.
  EXPECT_EQ(registry.Find(eng::NetRegistry::Table::Commands, "SyncPosRot_Enemy",
                          eng::CommandId("SyncPosRot", "CmdRotation")),
            nullptr);
}

class SyncState : public ::testing::Test {
 protected:
  eng::Engine engine;
  // Declared after engine because its initializer uses it; members are set up in the order they
  // are declared.
  NetGamePlayer& player = engine.CreateObject("Player").AddComponent<NetGamePlayer>();
};

TEST_F(SyncState, AnUpdateCarriesTheMaskAndOnlyTheMarkedVariables) {
  player.ClearDirtyBits();
  player.SetVar<&NetGamePlayer::okInitSurModel02>(true);
  // 0x400 is bit 10, the eleventh and last variable of the class, as 0x800 is refused in the last
  // test.
  EXPECT_EQ(player.dirtyBits(), 0x400u);
  eng::NetWriter w;
  EXPECT_TRUE(player.OnSerialize(w, false));
  eng::NetReader r(w.bytes());
  std::uint32_t mask = 0;
  ASSERT_TRUE(r.ReadPacked(mask));
  EXPECT_EQ(mask, 0x400u);
  EXPECT_TRUE(r.Bool());
  // Nothing may follow the one bool, which shows that no unmarked variable was written.
  EXPECT_TRUE(r.ExpectEnd()) << r.error();
}

TEST_F(SyncState, NoChangeWritesAZeroMaskAndReportsNothing) {
  player.ClearDirtyBits();
  player.SetVar<&NetGamePlayer::roleName>(std::string());  // the value it holds
  EXPECT_EQ(player.dirtyBits(), 0u);
  eng::NetWriter w;
  EXPECT_FALSE(player.OnSerialize(w, false));
  // The zero mask is written even though the call returns false, so the result and not the
  // writer's size tells whether there is anything to send.
  EXPECT_EQ(w.bytes(), std::vector<std::uint8_t>{0});
}

TEST_F(SyncState, InitialStateCarriesEveryVariableAndReadsBackWhole) {
  player.SetVar<&NetGamePlayer::roleName>(std::string("C10002"));
  player.SetVar<&NetGamePlayer::playerPNum>(3);
  player.SetVar<&NetGamePlayer::otherWeaponLv>(-1);
  eng::NetWriter w;
  EXPECT_TRUE(player.OnSerialize(w, true));
  NetGamePlayer& copy = engine.CreateObject("Copy").AddComponent<NetGamePlayer>();
  eng::NetReader r(w.bytes());
  // The flag has to match the one used in writing, for an update starts with a mask and an initial
  // state does not.
  copy.OnDeserialize(r, true);
  EXPECT_TRUE(r.ExpectEnd()) << r.error();
  EXPECT_EQ(copy.roleName, "C10002");
  EXPECT_EQ(copy.playerPNum, 3);
  EXPECT_EQ(copy.otherWeaponLv, -1);
}

TEST_F(SyncState, AMaskWithBitsBeyondTheClassChangesNothing) {
  eng::NetWriter w;
  // 0x800 is bit 11, one past the last variable. The true after it must not land in either of the
  // flags checked below.
  w.WritePacked(0x800);
  w.WriteBool(true);
  eng::NetReader r(w.bytes());
  player.OnDeserialize(r, false);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(player.okInitSurModel02);
  EXPECT_FALSE(player.okInitDefModel02);
}

}  // namespace
