// The world messages between real peers in one process: a host and two
// clients over the memory transport. The game's registries are one per
// process, so each peer's own view of the match (its player objects, the
// host's and its own, and whether it hosts) is put in place before that
// peer runs a frame or sends.
#include <memory>
#include <vector>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_manager.h"
#include "net/net_game_player.h"
#include "tests/net/net_room_fixture.h"
#include "tests/support/fresh_singletons.h"

namespace nettest {
namespace {

// Runs a host and two clients as separate engines in one process and checks what a message sent by
// one of them changes on the others. Pump gives the peers frames in turn and calls As before each,
// so code that handles a message sees the registries of the peer it runs on. Tests call As
// themselves before sending, then compare the copies of a player object by peer number: 0 is the
// host, 1 the thrower's client, 2 a bystander. The refusal counter and the thrown list are shared
// by the process, so they add up over all peers.
constexpr int kPeers = 3;  // the host and two clients

// What As loads into the registries for one peer. The members mine and host point at that peer's
// own copies, and mine stays null on peer 2, for which no player object is spawned.
struct View {
  InsertionOrderedMap<eng::NetworkInstanceId, eng::Ref<NetGamePlayer>> players;
  eng::Ref<NetGamePlayer> mine, host;
  bool isServer = false;
};

class WorldRoom : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  WorldRoom() {
    // Messages and the template are registered before the host starts, so each peer can build a
    // GamePlayer when a spawn reaches it.
    netcat::RegisterAll(eng::NetRegistry::Shared());
    netcat::ResetRefusals();
    for (Peer* p : peers()) {
      p->net->RegisterSpawnable("GamePlayer", [](eng::Engine& engine) -> eng::Object& {
        eng::Object& o = engine.CreateObject("GamePlayer");
        o.AddComponent<eng::NetIdentity>();
        o.AddComponent<NetGamePlayer>();
        return o;
      });
    }
    room.StartHost();
    for (int i = 0; i < kPeers - 1; ++i) {
      // Clients join one at a time, each waited for, which keeps the first client as connection 1,
      // the owner number used below.
      room.Connect(room.clients[static_cast<std::size_t>(i)]);
      EXPECT_TRUE(room.Pump([&] { return room.clients[static_cast<std::size_t>(i)].net->clientReady(); }));
    }
    // The host's player object, then the first client's (connection 1).
    hostId = Spawn(0);
    throwerId = Spawn(1);
    // The views are still empty at this point, so As loads a match without players while the
    // spawns travel.
    EXPECT_TRUE(Pump([&] {
      for (Peer* p : peers())
        if (!p->net->Find(hostId) || !p->net->Find(throwerId)) return false;
      return true;
    }));
    // The event center is shared, so a throw that is spawned on all three peers adds three entries
    // to this list.
    KvEventCenter::Instance().AddListener(ev::RoleThrowProp,
                                          [this](propType, int id, eng::Vector3) { thrown.push_back(id); });
    for (int i = 0; i < kPeers; ++i) {
      View& v = views[i];
      for (eng::NetworkInstanceId id : {hostId, throwerId}) {
        NetGamePlayer* copy = Copy(i, id);
        // Roles are not spawned over the network: each peer gets a local one per player, tied to
        // it by _netId and go. Their numbers therefore differ between peers until a message
        // changes them.
        eng::Object& role = peers()[static_cast<std::size_t>(i)]->engine->CreateObject("Role");
        role.AddComponent<RoleBase>()._netId = id;
        copy->go = &role;
        v.players[id] = copy;
      }
      v.host = Copy(i, hostId);
      v.mine = i == 0 ? Copy(i, hostId) : i == 1 ? Copy(i, throwerId) : nullptr;
      v.isServer = i == 0;
    }
  }
  // As leaves the registries pointing at this room's objects. The destructor body runs before the
  // members are destroyed, so the match is cleared while those objects still exist.
  ~WorldRoom() override { LobbyManager::Instance().ClearMatch(); }

  std::vector<Peer*> peers() {
    return {&room.host, &room.clients[0], &room.clients[1]};
  }
  // Runs on the host's network alone; owner is the connection that will own the object, with 0 for
  // the host. The clients' copies appear some frames later.
  eng::NetworkInstanceId Spawn(int owner) {
    eng::Object* o = room.host.net->SpawnFromTemplate("GamePlayer", {}, eng::Quaternion{1, 0, 0, 0}, owner);
    return o->GetComponent<NetGamePlayer>()->netId();
  }
  // The same id gives a different object on each peer, so both arguments matter when reading a
  // result.
  NetGamePlayer* Copy(int peer, eng::NetworkInstanceId id) {
    return Room::CopyOn<NetGamePlayer>(*peers()[static_cast<std::size_t>(peer)], id);
  }
  RoleBase& RoleOn(int peer, eng::NetworkInstanceId id) { return *Copy(peer, id)->go->GetComponent<RoleBase>(); }

  // Puts peer `i`'s view of the match in the process's registries.
  void As(int i) {
    LobbyManager& lobby = LobbyManager::Instance();
    // The player map is copied in whole and never copied back, so a change that game code makes to
    // the registry's map lasts until the next As.
    lobby.netGamePlayerDic = views[i].players;
    lobby.mainGamePlayer = views[i].mine;
    lobby.serverGamePlayer = views[i].host;
    FightingNetworking::Instance().isUnet = true;
    FightingNetworking::Instance().isServer = views[i].isServer;
  }
  // Checks done before each round and once more after the last; the default of 300 rounds is 5 s
  // of game time per peer. When rounds have run, the registries are left as peer 2's, so a test
  // must call As again before it sends.
  bool Pump(const std::function<bool()>& done, int frames = 300) {
    for (int f = 0; f < frames; ++f) {
      if (done()) return true;
      for (int i = 0; i < kPeers; ++i) {
        As(i);
        peers()[static_cast<std::size_t>(i)]->engine->RunFrame(1.0f / 60);
      }
    }
    return done();
  }
  // The condition is never true, so this always runs 30 rounds, half a second per peer. It gives a
  // repeated or unwanted message time to arrive before a test asserts that nothing more happened.
  void Settle() { Pump([] { return false; }, 30); }

  Room room{Wire::Memory};
  // Declared after room and so destroyed before it, which lets go of the references while the
  // engines are still there.
  View views[kPeers];
  eng::NetworkInstanceId hostId, throwerId;
  std::vector<int> thrown;
};

TEST_F(WorldRoom, AThrowIsNumberedByTheHostAndSpentAndSpawnedOnEveryPeer) {
  // Each peer spends from its own copy of the role, and the host checks its copy first, so all
  // three need a drink.
  for (int i = 0; i < kPeers; ++i) RoleOn(i, throwerId).SetDrinkNum(1);
  As(1);
  Copy(1, throwerId)->SendThrowProp(throwerId, propType::Drink, {4, 0, 4});
  ASSERT_TRUE(Pump([&] { return thrown.size() == 3; }));
  Settle();
  // Three equal entries mean that each peer spawned the throw once, under the host's number;
  // Settle would have let a fourth one in.
  EXPECT_EQ(thrown, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Copy(0, hostId)->netPropID, 1);
  for (int i = 0; i < kPeers; ++i) EXPECT_EQ(RoleOn(i, throwerId).DrinkNum(), 0) << "peer " << i;
}

TEST_F(WorldRoom, TheHostThrowsNothingForAThrowerItSeesEmptyHanded) {
  RoleOn(1, throwerId).SetFoodNum(3);  // the thrower's peer claims food the host never saw
  As(1);
  Copy(1, throwerId)->SendThrowProp(throwerId, propType::Food, {4, 0, 4});
  Copy(1, throwerId)->SendThrowProp(throwerId, propType::Grenade, {4, 0, 4});
  Settle();
  EXPECT_EQ(netcat::RefusalCount(), 2);
  EXPECT_TRUE(thrown.empty());
  EXPECT_EQ(Copy(0, hostId)->netPropID, 0) << "no id is given";
  // The thrower still has its 3, because food is spent when the host's answer arrives and not when
  // the throw is sent.
  EXPECT_EQ(RoleOn(1, throwerId).FoodNum(), 3);
}

TEST_F(WorldRoom, AClientActsOnlyForItsOwnPlayerObject) {
  As(1);
  NetGamePlayer& mine = *Copy(1, throwerId);
  // The calls go out on the client's own object but name the host's player, and that argument is
  // what gets them refused.
  mine.SendThrowProp(hostId, propType::Food, {});
  mine.SendBuyProp(hostId, propType::Food);
  mine.SendDoDamage(hostId, 0, "Z", false, 0, 0, 1);
  // Names no player at all; the weather is refused because it comes from a client. With it the
  // count is four, one per call.
  mine.SendNowRain(6);
  Settle();
  EXPECT_EQ(netcat::RefusalCount(), 4);
  for (int i = 0; i < kPeers; ++i) {
    EXPECT_EQ(RoleOn(i, hostId).FoodNum(), 0);
    EXPECT_EQ(RoleOn(i, hostId).currectHP, 0);
  }

  // Settle ended on peer 2's registries, so the client's view has to be put back before it sends
  // again.
  As(1);
  mine.SendBuyProp(throwerId, propType::Food);
  mine.SendSetRevie(true);
  ASSERT_TRUE(Pump([&] {
    return RoleOn(0, throwerId).isRevive && RoleOn(2, throwerId).FoodNum() == 1 && RoleOn(2, throwerId).isRevive;
  }));
  Settle();
  // Still 1 after the extra rounds: the host counted the purchase once, not again when its own
  // broadcast came round.
  EXPECT_EQ(RoleOn(0, throwerId).FoodNum(), 1);
  EXPECT_EQ(RoleOn(2, throwerId).FoodNum(), 1);
  EXPECT_EQ(RoleOn(1, throwerId).FoodNum(), 0) << "the buyer took it when it paid";
  EXPECT_FALSE(RoleOn(1, throwerId).isRevive) << "the owner sets its own flag";
  EXPECT_FALSE(RoleOn(2, hostId).isRevive);
}

TEST_F(WorldRoom, TheHostsDamageReachesEveryClientAndNotTheHostAgain) {
  As(0);
  Copy(0, hostId)->SendDoDamage(throwerId, 42, "Z", false, 0, 0, 1);
  ASSERT_TRUE(Pump([&] { return RoleOn(1, throwerId).currectHP == 42 && RoleOn(2, throwerId).currectHP == 42; }));
  Settle();
  // The host's role keeps 0 because the send changes no role by itself and the host skips the call
  // it broadcast.
  EXPECT_EQ(RoleOn(0, throwerId).currectHP, 0) << "the host applied its hit itself";
  EXPECT_EQ(netcat::RefusalCount(), 0);
}

}  // namespace
}  // namespace nettest
