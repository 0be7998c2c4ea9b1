// A player's actions are replayed on every peer but the owner's.
#include <map>

#include "actors/role_base.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/net/player_room_fixture.h"

namespace playertest {
namespace {

// Listens to the lamp replays every peer raises.
struct LampReplays {
  std::map<eng::NetworkInstanceId, int> count;
  void Heard(bool, eng::NetworkInstanceId id) { ++count[id]; }
};

class PlayerActions : public PlayerRoom {
 protected:
  // Gives every peer's copy of connection c's player a bare role.
  void GiveRoles(int c) {
    for (Peer* peer : room.all()) {
      eng::Object& role = peer->engine->CreateObject("Role");
      roles[peer] = &role.AddComponent<RoleBase>();
      Player(*peer, c)->go = &role;
    }
  }
  std::map<Peer*, RoleBase*> roles;
};

TEST_F(PlayerActions, TheOwnerDoesNotReplayItsOwnAction) {
  StartMatch();
  for (int owner : {1, 0}) {
    GiveRoles(owner);
    Player(PeerOf(owner), owner)->SendSetRunWalk(true);
    ASSERT_TRUE(room.Pump([&] {
      for (Peer* peer : room.all())
        if (peer != &PeerOf(owner) && !roles[peer]->isRunOrWalk) return false;
      return true;
    })) << "owner " << owner;
    room.Run(0.1);
    EXPECT_FALSE(roles[&PeerOf(owner)]->isRunOrWalk) << "owner " << owner;
  }
}

TEST_F(PlayerActions, ALampSwitchIsRaisedOnEveryOtherPeer) {
  StartMatch();
  LampReplays replays;
  KvEventCenter::Instance().AddListener(ev::net_UISetFlashligh, &replays, &LampReplays::Heard);
  NetGamePlayer* own = Player(PeerOf(2), 2);
  own->SendSetFlashligh(true, own->netId());
  room.Run(0.2);
  EXPECT_EQ(replays.count[own->netId()], Room::kClients);  // the host and the two other clients
  // The id must be the sender's own player object.
  netcat::ResetRefusals();
  own->SendSetFlashligh(false, playerIds[1]);
  room.Run(0.2);
  EXPECT_EQ(netcat::RefusalCount(), 1);
  EXPECT_EQ(replays.count[playerIds[1]], 0);
  KvEventCenter::Instance().RemoveListener(ev::net_UISetFlashligh, &replays, &LampReplays::Heard);
}

TEST_F(PlayerActions, AWeaponChangeToANameOutsideTheTableGoesNoFurtherThanTheHost) {
  StartMatch();
  GiveRoles(1);
  netcat::ResetRefusals();
  Player(PeerOf(1), 1)->SendChangeWeapon("../../x");
  room.Run(0.2);
  EXPECT_EQ(netcat::RefusalCount(), 1);
}

TEST_F(PlayerActions, ShotsFasterThanTheWeaponFiresGoNoFurtherThanTheHost) {
  StartMatch();
  GiveRoles(1);  // a bare role: no weapon row, the fastest weapon's 20 a second
  NetGamePlayer* shooter = Player(PeerOf(1), 1);
  netcat::ResetRefusals();
  for (int i = 0; i < 100; ++i) shooter->SendShot();
  room.Run(0.2);
  EXPECT_EQ(netcat::RefusalCount(), 100 - 20) << "a second of shots passes at once, the rest is dropped";
  room.Run(1.5);
  netcat::ResetRefusals();
  for (int i = 0; i < 10; ++i) {
    shooter->SendShot();
    room.Run(0.1);
  }
  EXPECT_EQ(netcat::RefusalCount(), 0) << "shots at the weapon's pace all pass";
}

}  // namespace
}  // namespace playertest
