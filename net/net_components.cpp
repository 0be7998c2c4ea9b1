#include "net/net_components.h"

#include "engine/resources/component_registry.h"
#include "net/lobby_discover.h"
#include "net/lobby_player.h"
#include "net/lobby_ui.h"
#include "net/net_catalogue.h"
#include "net/net_game_player.h"
#include "net/sync_pos_rot.h"
#include "net/net_event_recorder.h"
#include "net/net_fighting_manager.h"
#include "net/net_state.h"

void RegisterNetComponents(eng::ComponentRegistry& registry) {
  netcat::RegisterAll();
  registry.Register<NetState>("NetState")
      .Field("isNet", &NetState::isNet)
      .Field("alreadyNetFighting", &NetState::alreadyNetFighting)
      .Field("isServer", &NetState::isServer)
      .Field("isClient", &NetState::isClient)
      .Field("openDebug", &NetState::openDebug)
      .Field("netFightingMode", &NetState::netFightingMode);
  registry.Register<LobbyUI>("LobbyUI");
  registry.Register<NetEventRecorder>("NetEventRecorder");
  registry.Register<NetFightingManager>("NetFightingManager");
  registry.Register<NetGamePlayer>("NetGamePlayer");
  registry.Register<LobbyPlayer>("LobbyPlayer");
  registry.Register<SyncPosRot>("SyncPosRot");
  registry.Register<SyncPosRot_Enemy>("SyncPosRot_Enemy");
  registry.Register<LobbyDiscover>("LobbyDiscover");
  registry.Register<NetRoom>("NetRoom");
}
