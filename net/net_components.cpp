/*
 * Gives the networking code its entry in the component registry: one function first has the
 * message catalogue register itself, then lists the network components by string name. Register
 * ties a class to a name, and the Field calls chained to it tie further names to member pointers,
 * so code that holds only names can reach those members. The strings are separate from the C++
 * identifiers, so renaming a class or member leaves its registered name as it was.
 */
#include "net/net_components.h"

#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/lobby_discover.h"
#include "net/lobby_net_manager.h"
#include "net/lobby_player.h"
#include "net/lobby_ui.h"
#include "net/net_catalogue.h"
#include "net/net_enemy_manager.h"
#include "net/net_event_recorder.h"
#include "net/net_fighting_manager.h"
#include "net/net_figthting_big_ui.h"
#include "net/net_game_player.h"
#include "net/net_state.h"
#include "net/net_treatment.h"
#include "net/role_p_tip.h"
#include "net/role_tip.h"
#include "net/sync_pos_rot.h"

void RegisterNetComponents(eng::ComponentRegistry& registry) {
  netcat::RegisterAll();
  registry.Register<NetState>("NetState")
      .Field("isNet", &NetState::isNet)
      .Field("alreadyNetFighting", &NetState::alreadyNetFighting)
      .Field("isServer", &NetState::isServer)
      .Field("isClient", &NetState::isClient)
      .Field("openDebug", &NetState::openDebug)
      .Field("netFightingMode", &NetState::netFightingMode)
      .Field("updateOpenBtn", &NetState::updateOpenBtn)
      .Field("clientBackBattle", &NetState::clientBackBattle)
      .Field("syncSpeed", &NetState::syncSpeed)
      .Field("recommendSpeen", &NetState::recommendSpeen)
      .Field("jumpSceneIng", &NetState::jumpSceneIng);
  registry.Register<LobbyUI>("LobbyUI");
  // Entries without Field calls expose no members by name here, so whatever state such a component
  // has must be set by code.
  registry.Register<NetEventRecorder>("NetEventRecorder");
  registry.Register<NetFightingManager>("NetFightingManager");
  registry.Register<NetGamePlayer>("NetGamePlayer");
  registry.Register<LobbyPlayer>("LobbyPlayer");
  registry.Register<SyncPosRot>("SyncPosRot");
  // RpcInstEnemy looks for this component on the spawned pose object and makes no enemy when it is
  // absent.
  registry.Register<SyncPosRot_Enemy>("SyncPosRot_Enemy");
  registry.Register<NetTreatment>("NetTreatment")
      .Field("effect", &NetTreatment::effect)
      .Field("effect2", &NetTreatment::effect2);
  registry.Register<NetEnemyManager>("NetEnemyManager");
  // The spelling is part of the key: the name has to match letter for letter wherever it is looked
  // up, "hungerWarring" included.
  registry.Register<NetFigthtingBigUI>("NetFigthtingBigUI")
      .Field("HP", &NetFigthtingBigUI::HP)
      .Field("Hunger", &NetFigthtingBigUI::Hunger)
      .Field("Vit", &NetFigthtingBigUI::Vit)
      .Field("hungerWarring", &NetFigthtingBigUI::hungerWarring);
  registry.Register<RolePTip>("RolePTip")
      .Field("tipsGo", &RolePTip::tipsGo)
      .Field("playerP", &RolePTip::playerP)
      .Field("Ypos", &RolePTip::Ypos);
  registry.Register<RoleTip>("RoleTip")
      .Field("tipsGo", &RoleTip::tipsGo)
      .Field("directionTips", &RoleTip::directionTips)
      .Field("playerP", &RoleTip::playerP)
      .Field("posLong", &RoleTip::posLong)
      .Field("disLong", &RoleTip::disLong);
  // The one entry whose registered name differs from its class: a lookup must ask for
  // "LobbyManager", not "LobbyNetManager".
  registry.Register<LobbyNetManager>("LobbyManager")
      .Field("lobbyScene", &LobbyNetManager::lobbyScene)
      .Field("playScene", &LobbyNetManager::playScene)
      .Field("spawnPrefabs", &LobbyNetManager::spawnPrefabs)
      .Field("networkPort", &LobbyNetManager::networkPort)
      .Field("maxPlayers", &LobbyNetManager::maxPlayers)
      .Field("minPlayers", &LobbyNetManager::minPlayers)
      .Field("roomPlayerTemplate", &LobbyNetManager::roomPlayerTemplate)
      .Field("gamePlayerTemplate", &LobbyNetManager::gamePlayerTemplate)
      .Field("offlineScene", &LobbyNetManager::offlineScene);
  registry.Register<LobbyDiscover>("LobbyDiscover");
  registry.Register<NetRoom>("NetRoom");
}
