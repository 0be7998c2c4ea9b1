// The relay guards: a player's own action becomes a message only on the
// peer that owns the player, a world event only on the host, a networked
// event on any networked peer; outside network play nothing is sent. The
// replay of an action on another peer raises the event again with that
// player's id and stops at the guard, so nothing echoes.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "tests/net/mgr_fixture.h"

namespace mgrtest {
namespace {

// The tests raise events on the shared hub and look at what the lobby manager made of them, mostly
// through its count of relayed sends per event name, so no second device has to be connected.
// MakeOfflineMatch normally comes first: it creates the player objects the guards consult, and its
// last argument says whether this device is the host. In such a match id 1 is the local player and
// id 2 the first teammate, while 77 belongs to nobody. The later tests cover handlers that change
// local objects instead of sending.
const eng::NetworkInstanceId kLocal{1};
const eng::NetworkInstanceId kPeer{2};
const eng::NetworkInstanceId kUnknown{77};

class Relay : public LobbyDevice {
 protected:
  KvEventCenter& hub() { return KvEventCenter::Instance(); }
};

TEST_F(Relay, EachGuardLetsTheEventThroughOnlyWhereItBelongs) {
  enum class Device { Offline, Host, Client };
  struct Case {
    const char* name;
    Device device;
    void (*raise)(KvEventCenter&);
    const char* event;
    int sends;
  };
  // The id matters only to some guards. A shot counts for kLocal on host and client alike, and for
  // kPeer on neither. Damage ignores whose id it carries: kPeer on the host counts 1, kLocal on a
  // client counts 0. A revive names a teammate yet passes on a client, because it needs network
  // play and not ownership.
  const Case cases[] = {
      {"own shot on the host", Device::Host, [](KvEventCenter& h) { h.SendEvent(ev::net_RoleShot, kLocal); },
       "net_RoleShot", 1},
      {"own shot on a client", Device::Client, [](KvEventCenter& h) { h.SendEvent(ev::net_RoleShot, kLocal); },
       "net_RoleShot", 1},
      {"a teammate's replayed shot", Device::Client, [](KvEventCenter& h) { h.SendEvent(ev::net_RoleShot, kPeer); },
       "net_RoleShot", 0},
      {"a teammate's replayed shot on the host", Device::Host,
       [](KvEventCenter& h) { h.SendEvent(ev::net_RoleShot, kPeer); }, "net_RoleShot", 0},
      {"a shot under an unknown id", Device::Host, [](KvEventCenter& h) { h.SendEvent(ev::net_RoleShot, kUnknown); },
       "net_RoleShot", 0},
      {"own purchase names its id first", Device::Client,
       [](KvEventCenter& h) { h.SendEvent(ev::net_BuyProp, kLocal, propType{}); }, "net_BuyProp", 1},
      {"own shot offline", Device::Offline, [](KvEventCenter& h) { h.SendEvent(ev::net_RoleShot, kLocal); },
       "net_RoleShot", 0},
      {"damage to a teammate on the host", Device::Host,
       [](KvEventCenter& h) { h.SendEvent(ev::net_RoleDoDamage, kPeer, 50, std::string("Zombie"), false, 0, 0, 0); },
       "net_RoleDoDamage", 1},
      {"damage on a client", Device::Client,
       [](KvEventCenter& h) { h.SendEvent(ev::net_RoleDoDamage, kLocal, 50, std::string("Zombie"), false, 0, 0, 0); },
       "net_RoleDoDamage", 0},
      {"the game hour on a client", Device::Client, [](KvEventCenter& h) { h.SendEvent(ev::net_NextHour); },
       "net_NextHour", 0},
      {"a revive on a client", Device::Client, [](KvEventCenter& h) { h.SendEvent(ev::net_Treatment, kPeer); },
       "net_Treatment", 1},
      {"rain on a client", Device::Client, [](KvEventCenter& h) { h.SendEvent(ev::net_NowRain, 30); },
       "net_NowRain", 1},
      {"rain offline", Device::Offline, [](KvEventCenter& h) { h.SendEvent(ev::net_NowRain, 30); }, "net_NowRain", 0},
      {"the second set-up half, always", Device::Offline,
       [](KvEventCenter& h) { h.SendEvent(ev::Net_InitSurModel02); }, "Net_InitSurModel02", 1},
      {"a crate without its object", Device::Host,
       [](KvEventCenter& h) { h.SendEvent(ev::net_DefInstProp, eng::Ref<eng::Object>{}, 2); }, "net_DefInstProp",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A match is built for every row because the expected counts are absolute: the own shot must
    // give 1 in the host row and 1 again in the client row, not 2.
    lobby().MakeOfflineMatch({}, 2, c.device == Device::Host);
    if (c.device == Device::Offline) {
      // A single-player fight keeps the local player object of its set-up.
      state->isNet = state->isServer = false;
    }
    c.raise(hub());
    EXPECT_EQ(lobby().RelayedSends(c.event), c.sends);
  }
}

TEST_F(Relay, NothingIsSentBeforeTheLocalPlayerObjectStarted) {
  // This is the reverse of the offline rows: the flags allow sending, but no match was built, so
  // there is no player object to send through. The map must stay empty, without even a zero entry.
  state->isNet = state->isServer = true;
  hub().SendEvent(ev::net_NextHour);
  hub().SendEvent(ev::net_NowRain, 3);
  hub().SendEvent(ev::Net_InitDefModel02);
  EXPECT_TRUE(lobby().relayedSends.empty());
}

TEST_F(Relay, EnemyEventsAreRelayedToTheEnemyManagerOnTheHostOnly) {
  lobby().MakeOfflineMatch({}, 1, true);
  auto& sends = lobby().relayedSends;
  // Indexing creates a zero entry if the event was never sent, and sends refers to the live map,
  // so the count has to be copied before the event is raised. The client half takes its own copy
  // after its match is built, which keeps the comparison independent of what the rebuild does to
  // the counts.
  const int before = sends["net_enemyA_Deading"];
  hub().SendEvent(ev::net_enemyA_Deading, 12);
  EXPECT_EQ(sends["net_enemyA_Deading"], before + 1);
  lobby().MakeOfflineMatch({}, 1, false);  // a client never relays them
  const int onClient = sends["net_enemy_RefreshSelf"];
  hub().SendEvent(ev::net_enemy_RefreshSelf, 12);
  EXPECT_EQ(sends["net_enemy_RefreshSelf"], onClient);
}

TEST_F(Relay, ARemovedPropLeavesTheHostsDropTableOnEveryPeer) {
  lobby().MakeOfflineMatch({}, 1, false);
  // This device is a client here, so the table that shrinks is the one on its copy of the host's
  // player object, reached through serverGamePlayer.
  NetGamePlayer& host = *lobby().serverGamePlayer;
  host.allDrop[4] = {};
  host.allDrop[5] = {};
  hub().SendEvent(ev::net_RemovePropDic, 4);
  hub().SendEvent(ev::net_RemovePropDic, 99);  // unknown: nothing changes
  EXPECT_EQ(host.allDrop.size(), 1u);
  EXPECT_TRUE(host.allDrop.count(5));
  // With the reference empty the handler has no table to edit and must simply return; the test
  // passes by getting through the call.
  lobby().serverGamePlayer.reset();
  hub().SendEvent(ev::net_RemovePropDic, 5);  // the host's object not yet known
}

TEST_F(Relay, ADownedPlayersReviveZoneAppears) {
  lobby().MakeOfflineMatch({}, 1, false);
  NetGamePlayer& peer = *lobby().netGamePlayerDic[kPeer];
  eng::Object& zone = engine.CreateObject("RoleTreatmentPre");
  zone.SetActive(false);
  peer.roleTreatmentPre = &zone;
  // The unknown id goes first, while the zone is still hidden, to show that the zone opens for the
  // player named by the event and not for just any event.
  hub().SendEvent(ev::net_OpenRevivePre, kUnknown);
  EXPECT_FALSE(zone.activeSelf());
  hub().SendEvent(ev::net_OpenRevivePre, kPeer);
  EXPECT_TRUE(zone.activeSelf());
}

TEST_F(Relay, CardValuesWithoutACardAreDropped) {
  lobby().MakeOfflineMatch({}, 1, false);
  eng::LogCapture log;
  // The two sends cover both ways of having no card: kPeer is in the match but was given none, and
  // kUnknown matches no player at all.
  hub().SendEvent(ev::netUI_UpdateHp, 40.0f, kPeer);
  hub().SendEvent(ev::netUI_OpenHungerWaring, kUnknown);
  EXPECT_FALSE(log.Contains("status card"));
}

// The ready buttons and the start confirmations.
class ReadyButtons : public LobbyDevice {
 protected:
  // Builds a card for each of the two room players, the local one at index 0 and the teammate at
  // index 1. The nesting and names must match the path "Fg/BtnReady" that ButtonShown looks up
  // from the card. All flags start true so that clearing them can be seen.
  ReadyButtons() {
    lobby().MakeOfflineMatch({}, 1, true);
    for (const auto& room : lobby().roomPlayerList) {
      eng::Object& card = engine.CreateObject("LobbyPlayerUI");
      eng::Object& button = engine.CreateObject("BtnReady");
      eng::Object& fg = engine.CreateObject("Fg");
      fg.transform().SetParent(&card.transform());
      button.transform().SetParent(&fg.transform());
      room->lobbyPlayerUI = &card;
      room->okFighting = room->openReadyBtn = room->openReadyBtn_02 = room->openReadyBtn_03 = true;
    }
  }
  bool ButtonShown(int i) {
    return lobby().roomPlayerList[i]->lobbyPlayerUI->transform().Find("Fg/BtnReady")->object().activeSelf();
  }
};

TEST_F(ReadyButtons, HidingThemClearsEveryRoomPlayersReopenFlagsAndConfirmations) {
  KvEventCenter::Instance().SendEvent(ev::net_BtnSetActive, false);
  EXPECT_FALSE(ButtonShown(0));
  EXPECT_TRUE(ButtonShown(1));  // a teammate's card is never this peer's to toggle
  // The flags are cleared for both room players even though only the local card's button was
  // hidden.
  for (const auto& room : lobby().roomPlayerList) {
    EXPECT_FALSE(room->openReadyBtn || room->openReadyBtn_02 || room->openReadyBtn_03);
    EXPECT_FALSE(room->okFighting);
  }
  KvEventCenter::Instance().SendEvent(ev::net_BtnSetActive, true);
  EXPECT_TRUE(ButtonShown(0));
  // The flag was cleared by the hide above, so it would be true here only if showing the button
  // had set it again.
  EXPECT_FALSE(lobby().roomPlayerList[0]->openReadyBtn);  // showing them reopens nothing by itself
}

}  // namespace
}  // namespace mgrtest
