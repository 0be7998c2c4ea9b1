// The offline stand-ins of the network layer: the recorder that hears every
// "net_" event, and the lobby's offline match of the local player and fake
// peers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/fighting_networking.h"
#include "app/data/game_enums.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"
#include "net/net_event_recorder.h"
#include "tests/support/fresh_singletons.h"

namespace {

// The event's name is part of its type, so the prefix is tested at compile time. For other events
// the send is discarded and never instantiated, and their payload types need no default value.
// Returns 1 or 0 so that the caller can add up the sends.
template <kv::FixedString N, class... Ts>
int SendIfNet(kv::EventId<N, Ts...> id) {
  if constexpr (kv::EventId<N, Ts...>::name.starts_with("net_")) {
    KvEventCenter::Instance().SendEvent(id, Ts{}...);
    return 1;
  } else {
    return 0;
  }
}

// Every "net_" event of the catalogue, raised with default payloads.
int SendEveryNetEvent() {
  int sent = 0;
// Expands once per catalogue entry and uses only the identifier; the text and payload types are
// already in the event's type.
#define ROOT_SEND_NET(id, text, ...) sent += SendIfNet(ev::id);
  DUSKFRONT_EVENT_CATALOGUE(ROOT_SEND_NET)
#undef ROOT_SEND_NET
  return sent;
}

class RootNet : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  eng::Engine engine;
};

// The first block shows that the hub does report unheard events, which gives the later count of 0
// its meaning.
TEST_F(RootNet, TheRecorderHearsEveryNetEventSoNoneIsReportedUnregistered) {
  {
    eng::LogCapture log;
    SendEveryNetEvent();
    EXPECT_GT(log.Count("is not Registered"), 0u);  // without the recorder
  }
  NetEventRecorder& recorder = engine.CreateObject("Recorder").AddComponent<NetEventRecorder>();
  eng::LogCapture log;
  const int sent = SendEveryNetEvent();
  EXPECT_EQ(log.Count("is not Registered"), 0u);
  // The history is capped at kKept, so the expected size is the smaller of that and the number
  // sent. The first round does not count, as the recorder did not exist yet.
  EXPECT_EQ(recorder.heard().size(), std::min<std::size_t>(static_cast<std::size_t>(sent), NetEventRecorder::kKept));
}

TEST_F(RootNet, TheRecorderKeepsTheLastEventsWithTheirPayloads) {
  NetEventRecorder& recorder = engine.CreateObject("Recorder").AddComponent<NetEventRecorder>();
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::net_AirdropSuply, std::string("AreaB"), 2);
  hub.SendEvent(ev::net_RoleSetRevie, true);
  hub.SendEvent(ev::net_BuyProp, eng::NetworkInstanceId{4}, propType::Drink);
  hub.SendEvent(ev::net_AirdropSuply, std::string("AreaC"), 0);
  ASSERT_TRUE(recorder.Last("net_AirdropSuply"));
  // Last returns the newest event of that name: AreaC with 0, not the earlier AreaB with 2.
  EXPECT_EQ(recorder.Last("net_AirdropSuply")->args, (std::vector<std::string>{"AreaC", "0"}));
  EXPECT_EQ(recorder.Last("net_RoleSetRevie")->args, std::vector<std::string>{"true"});
  // Payloads are kept as text: a network id as "net 4", an enum value as its number.
  EXPECT_EQ(recorder.Last("net_BuyProp")->args, (std::vector<std::string>{"net 4", "2"}));
  EXPECT_EQ(recorder.Count("net_AirdropSuply"), 2u);
  EXPECT_FALSE(recorder.Last("net_NextHour"));

  // One hundred events overrun the cap and push out the older ones, so the two airdrops are gone
  // and the newest entry carries 99.
  for (int i = 0; i < 100; ++i) hub.SendEvent(ev::net_SurOilBoom, i);
  EXPECT_EQ(recorder.heard().size(), NetEventRecorder::kKept);
  EXPECT_EQ(recorder.heard().back().args, std::vector<std::string>{"99"});
  EXPECT_EQ(recorder.Count("net_AirdropSuply"), 0u);

  // Gone with its object: the hub passes its listeners over.
  eng::Destroy(recorder.object());
  // Destruction takes effect with the frame; after it the send must pass without a listener and
  // the instance must read as null.
  engine.RunFrame(0.02f);
  hub.SendEvent(ev::net_SurOilBoom, 1);
  EXPECT_FALSE(NetEventRecorder::instance());
}

TEST_F(RootNet, AnOfflineMatchHoldsTheLocalPlayerAndItsFakePeersAndSetsTheFlags) {
  NetState& state = engine.CreateObject("NetState").AddComponent<NetState>();
  struct Case {
    int peers;
    bool host;
    std::size_t players;
    std::uint32_t hostId;
    int errors;
  };
  // Bad peer counts are corrected with one error each: a client with 0 peers still gets one, since
  // someone must host; 7 is cut to 3, which makes four players; -1 becomes 0. As a client the host
  // is id 2, the first fake peer.
  for (const Case c : {Case{0, true, 1, 1, 0}, Case{3, true, 4, 1, 0}, Case{2, false, 3, 2, 0},
                       Case{0, false, 2, 2, 1}, Case{7, true, 4, 1, 1}, Case{-1, true, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.peers) + (c.host ? " host" : " client"));
    eng::Object& role = engine.CreateObject("Role");
    LobbyManager& lobby = LobbyManager::Instance();
    eng::LogCapture log;
    // Called again with no ClearMatch between cases, so the sizes checked below also show that a
    // new match replaces the old one.
    lobby.MakeOfflineMatch(&role, c.peers, c.host);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), static_cast<std::size_t>(c.errors));
    EXPECT_EQ(lobby.netGamePlayerDic.size(), c.players);
    EXPECT_EQ(lobby.roomPlayerList.size(), c.players);
    ASSERT_TRUE(lobby.mainGamePlayer);
    EXPECT_EQ(lobby.mainGamePlayer->go.get(), &role);
    EXPECT_EQ(lobby.netGamePlayerDic.at(lobby.mainGamePlayer->netId()), lobby.mainGamePlayer);
    ASSERT_TRUE(lobby.serverGamePlayer);
    EXPECT_EQ(lobby.serverGamePlayer->netId().value, c.hostId);
    EXPECT_EQ(lobby.serverGamePlayer->netPropID, 0);
    EXPECT_TRUE(FightingNetworking::Instance().isUnet);
    EXPECT_EQ(FightingNetworking::Instance().isServer, c.host);
    EXPECT_EQ(state.isServer, c.host);
    EXPECT_EQ(state.isClient, !c.host);
  }
  LobbyManager::Instance().ClearMatch();
  EXPECT_TRUE(LobbyManager::Instance().netGamePlayerDic.empty());
  EXPECT_FALSE(LobbyManager::Instance().serverGamePlayer);
  EXPECT_FALSE(FightingNetworking::Instance().isUnet);
  EXPECT_FALSE(state.isNet);
}

}  // namespace
