// The player object between peers: role data, the role spawn and its
// refusals, registration, the host's player object and the card positions.
#include <map>
#include <string>

#include "actors/role_base.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "tests/net/player_room_fixture.h"

namespace playertest {
namespace {

using eng::LogCapture;

// The owner's choices go up to the host and come back to every copy, but the slot is taken from
// the host's room player. All peers share one process and so one DataCenter, which is why the
// choices are set only once.
TEST_F(PlayerRoom, RoleDataReachesEveryPeerWithTheSlotTheHostGave) {
  StartMatch();
  DataCenter::Instance().m_UserArgs.currectRole = kRole;
  DataCenter::Instance().m_UserArgs.equWeapon = {"AK", "M4"};
  RecorderCenter::Instance().SetInt("AK", 4);  // "M4" has no stored level
  // Connection 2's room player is P3 on the host; its own copy claims P1.
  RoomOf(PeerOf(2), 2)->PlayerP = "P1";
  Player(PeerOf(2), 2)->SendRoleData();
  // finishInfo serves as the arrival signal, so the fields are compared only after every peer's
  // copy has it.
  ASSERT_TRUE(room.Pump([&] {
    for (NetGamePlayer* copy : Copies(2))
      if (!copy->finishInfo) return false;
    return true;
  }));
  for (NetGamePlayer* copy : Copies(2)) {
    EXPECT_EQ(copy->netCustomId, 0);
    EXPECT_EQ(copy->roleName, kRole);
    EXPECT_EQ(copy->playerP, "P3");
    EXPECT_EQ(copy->playerPNum, 3);
    EXPECT_EQ(copy->currectWeaponName, "AK");
    EXPECT_EQ(copy->otherWeaponName, "M4");
    EXPECT_EQ(copy->currectWeaponLv, 4);
    EXPECT_EQ(copy->otherWeaponLv, 0);
  }
  // Nobody else's player object changed.
  for (int c : {0, 1, 3})
    for (NetGamePlayer* copy : Copies(c)) EXPECT_FALSE(copy->finishInfo) << c;
}

TEST_F(PlayerRoom, RoleDataOfAConnectionWithoutASlotIsRefused) {
  StartMatch();
  netcat::ResetRefusals();
  // Only the host's copy is changed, since that is the one the host consults. The fixture hands
  // out P1 to P4, so P9 belongs to no slot.
  RoomOf(room.host, 1)->PlayerP = "P9";
  Player(PeerOf(1), 1)->SendRoleData();
  // A refusal leaves nothing to wait for, so the test runs a fixed time and then checks that
  // nothing arrived.
  room.Run(0.3);
  EXPECT_EQ(netcat::RefusalCount(), 1);
  for (NetGamePlayer* copy : Copies(1)) EXPECT_FALSE(copy->finishInfo);
}

TEST_F(PlayerRoom, TheHostSpawnsTheRoleAtThePlayerObjectAndEveryPeerTakesIt) {
  StartMatch();
  DataCenter::Instance().m_UserArgs.currectRole = kRole;
  DataCenter::Instance().m_UserArgs.equWeapon = {"AK", "M4"};
  RecorderCenter::Instance().SetInt("AK", 1);
  RecorderCenter::Instance().SetInt("M4", 2);
  NetGamePlayer* own = Player(PeerOf(1), 1);
  // Asked for before the host holds the role data: the request waits for it.
  own->SendInstRole();
  room.Run(0.3);
  for (NetGamePlayer* copy : Copies(1)) EXPECT_FALSE(copy->go);
  own->SendRoleData();
  // No second SendInstRole is made here: the role that appears comes from the request that was
  // left waiting.
  ASSERT_TRUE(room.Pump([&] {
    for (NetGamePlayer* copy : Copies(1))
      if (!copy->go) return false;
    return true;
  }));
  for (Peer* peer : room.all()) {
    NetGamePlayer* copy = Player(*peer, 1);
    // Connection 1 was born at {10, 0, 3}, and the role must stand there on each peer.
    EXPECT_EQ(copy->go->transform().position(), BornPos(1));
    auto* sync = copy->GetComponent<SyncPosRot>();
    // Each copy has to point at the role of its own peer, because this is the transform that the
    // pose synchronisation reads or moves.
    EXPECT_EQ(sync->roleTransform.get(), &copy->go->transform());
  }
  // A second request spawns nothing more.
  const std::size_t objects = room.host.net->objects().size();
  own->SendInstRole();
  room.Run(0.3);
  EXPECT_EQ(room.host.net->objects().size(), objects);
}

// The command is sent directly with chosen arguments, going round SendInstRole, so the host's own
// checks are what is tested. Each case spoils one argument and leaves the others acceptable, so a
// refusal can be traced to that argument.
TEST_F(PlayerRoom, TheHostRefusesARoleSpawnOutsideTheRoomPlayersChoice) {
  StartMatch();
  struct Case {
    const char* what;
    const char* role;
    const char* weapon;
    int level;
  };
  // The other role has a configured row and a registered template on every peer, so only the
  // comparison with the room player's roleID can turn it down.
  for (const Case& c : {Case{"a role row that is not the room player's", kOtherRole, "AK", 1},
                        Case{"a path for a role", "../../x", "AK", 1},
                        Case{"a weapon that is not a row", kRole, "../AK", 1},
                        Case{"level 7", kRole, "AK", 7},
                        Case{"level 0", kRole, "AK", 0}}) {
    // The refusal count and the log capture start anew for each case; otherwise the expected
    // single refusal would add up over the loop.
    netcat::ResetRefusals();
    LogCapture log;
    const std::size_t objects = room.host.net->objects().size();
    // P4 is the true slot of connection 3, so the slot gives no ground for refusal.
    Player(PeerOf(3), 3)->Send<&NetGamePlayer::CmdInstRole>(0, std::string("P4"), std::string(c.role),
                                                             std::string(c.weapon), std::string("M4"), c.level, 1,
                                                             eng::Vector3{1, 2, 3}, eng::Quaternion{1, 0, 0, 0});
    room.Run(0.2);
    EXPECT_EQ(netcat::RefusalCount(), 1) << c.what;
    EXPECT_EQ(log.Count("Refused NetGamePlayer.CmdInstRole"), 1u) << c.what;
    EXPECT_EQ(room.host.net->objects().size(), objects) << c.what;
    for (NetGamePlayer* copy : Copies(3)) EXPECT_FALSE(copy->go) << c.what;
  }
}

TEST_F(PlayerRoom, EveryCopyRegistersAndTheHostsObjectIsNamedOnEveryPeer) {
  StartMatch();
  LobbyManager& lobby = LobbyManager::Instance();
  for (Peer* peer : room.all())
    for (int c = 0; c <= Room::kClients; ++c) EXPECT_TRUE(Player(*peer, c)->isInstMyself);
  // Four peers each register four copies in the one shared lobby, 16 in all. The dictionary is
  // keyed by net id, so the copies of one player fall together and 4 entries remain.
  EXPECT_EQ(lobby.netGamePlayerDic.size(), playerIds.size());
  EXPECT_EQ(FightingNetworking::Instance().allPlayerNum, static_cast<int>(playerIds.size()));
  for (Peer* peer : room.all()) {
    int named = 0;
    for (int c = 0; c <= Room::kClients; ++c) named += Player(*peer, c)->object().name() == "MyGamePlayer" ? 1 : 0;
    EXPECT_EQ(named, 1) << "one local player object a peer";
  }
  Player(room.host, 0)->SendSetServerGamePlayer();
  room.Run(0.2);
  ASSERT_TRUE(lobby.serverGamePlayer);
  // The shared lobby may hold any peer's copy of the host's player, so the ids are compared and
  // not the pointers.
  EXPECT_EQ(lobby.serverGamePlayer->netId(), playerIds[0]);
  // A client may not name the host's player object.
  netcat::ResetRefusals();
  // The reference left by the host's accepted call must be cleared, or the check after the
  // client's attempt could not tell a refusal from an old value.
  lobby.serverGamePlayer.reset();
  Player(PeerOf(2), 2)->SendSetServerGamePlayer();
  room.Run(0.2);
  EXPECT_FALSE(lobby.serverGamePlayer);
  EXPECT_EQ(netcat::RefusalCount(), 1);
}

TEST_F(PlayerRoom, TheModeSetUpFlagsReachEveryPeer) {
  StartMatch();
  // Two connections set one flag each, so a flag landing on the wrong player or the wrong field
  // shows up in the checks below.
  Player(PeerOf(1), 1)->SendInitSurModel02();
  Player(PeerOf(2), 2)->SendInitDefModel02();
  ASSERT_TRUE(room.Pump([&] {
    for (Peer* peer : room.all())
      if (!Player(*peer, 1)->okInitSurModel02 || !Player(*peer, 2)->okInitDefModel02) return false;
    return true;
  }));
  for (Peer* peer : room.all()) {
    EXPECT_FALSE(Player(*peer, 1)->okInitDefModel02);
    EXPECT_FALSE(Player(*peer, 2)->okInitSurModel02);
  }
}

TEST_F(PlayerRoom, ALeavingTeamMatesRoleIsHiddenUnlessTheTeamMateIsDown) {
  StartMatch();
  // The test keeps its own references to the roles because the player objects, whose go leads to
  // them, disappear when their connections leave.
  std::map<Peer*, std::map<int, eng::Ref<eng::Object>>> roles;
  for (Peer* peer : {&room.host, &room.clients[0]})
    for (int c : {2, 3}) {
      eng::Object& role = peer->engine->CreateObject("Role");
      role.AddComponent<RoleBase>().netDie = c == 3;
      Player(*peer, c)->go = &role;
      roles[peer][c] = &role;
    }
  // Index 1 is connection 2, whose role is alive, and index 2 is connection 3, whose role is down.
  room.clients[1].net->StopClient();
  room.clients[2].net->StopClient();
  ASSERT_TRUE(room.Pump([&] { return !Player(room.host, 2) && !Player(room.host, 3) && !Player(room.clients[0], 3); }));
  for (Peer* peer : {&room.host, &room.clients[0]}) {
    EXPECT_FALSE(roles[peer][2]->activeSelf()) << "alive: hidden";
    EXPECT_TRUE(roles[peer][3]->activeSelf()) << "down: left where it fell";
  }
}

}  // namespace
}  // namespace playertest
