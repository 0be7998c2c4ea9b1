/*
 * Tells which peer a player object's copy is on, and turns the ids, names and indices in a peer's
 * message into roles or a yes or no. A copy with a network identity answers from its own flags,
 * one without from the match-wide singletons. The id form of RoleOf finds the player and passes it
 * on to the other form, so a failed look-up there makes one refusal. NumberProp stands apart: it
 * checks nothing and hands out ids.
 */
#include "net/world_sync.h"

#include <string>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/core/object.h"
#include "level/prop_base.h"
#include "net/lobby_manager.h"
#include "net/net_game_player.h"
#include "net/peer_values.h"

namespace worldsync {

bool OnHost(const NetGamePlayer& player) {
  if (player.identity()) return player.isServer();
  return FightingNetworking::Instance().isServer;
}

bool OwnedHere(const NetGamePlayer& player) {
  if (player.identity()) return player.isLocalPlayer();
  return LobbyManager::Instance().mainGamePlayer.get() == &player;
}

RoleBase* RoleOf(eng::NetworkInstanceId id, const netcat::MessageInfo& message) {
  const auto& players = LobbyManager::Instance().netGamePlayerDic;
  const auto it = players.find(id);
  if (it == players.end() || !it->second) {
    netcat::Refuse(message, "names a player object that is not in the match");
    return nullptr;
  }
  return RoleOf(*it->second, message);
}

RoleBase* RoleOf(const NetGamePlayer& player, const netcat::MessageInfo& message) {
  RoleBase* role = player.go ? player.go->GetComponent<RoleBase>() : nullptr;
  if (!role) {
    netcat::Refuse(message, "names a player object that has no role yet");
  }
  return role;
}

bool PlainName(std::string_view name, std::string_view what, const netcat::MessageInfo& message) {
  if (peer::IsPlainSegment(name)) return true;
  netcat::Refuse(message, std::string(what) + " is not one plain name");
  return false;
}

bool IndexIn(int index, int count, std::string_view what, const netcat::MessageInfo& message) {
  if (index >= 0 && index < count) return true;
  // A count of 3 accepts 0 to 2; -1 and 3 share the second text, -2 gets the first.
  netcat::Refuse(message, std::string(what) + (index < -1 ? " is below -1" : " names nothing here"));
  return false;
}

int NumberProp(NetGamePlayer& host, eng::Object& go, PropBase& prop) {
  prop.netPropID = ++host.netPropID;
  host.allDrop[prop.netPropID] = &go;
  return prop.netPropID;
}

}  // namespace worldsync
