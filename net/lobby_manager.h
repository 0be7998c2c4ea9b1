// The lobby's view of the players in a network game, as far as gameplay
// reads it: the local player's network player object and every player's by
// network id. The lobby fills it when players join and leave; outside
// network play both are empty.
#pragma once

#include <map>
#include <memory>

#include "engine/base/ref.h"
#include "engine/core/network_id.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Object;
}

// One connection's player: its network id and its role object.
struct NetGamePlayer {
  eng::NetworkInstanceId netId{};
  eng::Ref<eng::Object> go;
};

class LobbyManager : public KvSingleton<LobbyManager> {
 public:
  std::shared_ptr<NetGamePlayer> mainGamePlayer;
  std::map<eng::NetworkInstanceId, std::shared_ptr<NetGamePlayer>> netGamePlayerDic;
};
