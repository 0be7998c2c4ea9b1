#include "net/net_fighting_manager.h"

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"

namespace {

NetFightingMode FightingMode() {
  if (const eng::Ref<NetState> state = NetState::instan; state && state->netFightingMode != NetFightingMode::NoNet)
    return state->netFightingMode;
  switch (DataCenter::Instance().m_GameArgs.Mode) {
    case GameMode::Wifi_Survival: return NetFightingMode::Survival;
    case GameMode::Wifi_Defense: return NetFightingMode::DedfMode;
    default: return NetFightingMode::NoNet;
  }
}

}  // namespace

void NetFightingManager::Awake() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::Unet_CreateMainPalyer, this, &NetFightingManager::eh_CreateMainPlayer);
  hub.AddListener(ev::Net_InitSurModel02, this, &NetFightingManager::eh_InitSurModel02);
  hub.AddListener(ev::Net_InitDefModel02, this, &NetFightingManager::eh_InitDefModel02);
}

void NetFightingManager::OnDestroy() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::Unet_CreateMainPalyer, this, &NetFightingManager::eh_CreateMainPlayer);
  hub.RemoveListener(ev::Net_InitSurModel02, this, &NetFightingManager::eh_InitSurModel02);
  hub.RemoveListener(ev::Net_InitDefModel02, this, &NetFightingManager::eh_InitDefModel02);
}

// The host spawns the local player's role; on this peer the spawn hands it
// to the level root.
void NetFightingManager::eh_CreateMainPlayer() {
  LobbyManager& lobby = LobbyManager::Instance();
  if (!lobby.mainGamePlayer) {
    eng::Log::Info("NetFightingManager: no match was made; this device hosts an offline one");
    lobby.MakeOfflineMatch({}, 0, true);
  }
  eng::Ref<UILevel> ui = UILevel::instance();
  eng::Object* point = engine().FindWithTag("T_PlayerBirthPoint");
  if (!ui || !point) {
    eng::Log::Error("NetFightingManager: no level root or no \"T_PlayerBirthPoint\"; the local role is not made");
    return;
  }
  RoleBase* role = ui->InitRolePrefabs(DataCenter::Instance().m_UserArgs.currectRole, point->transform());
  if (!role) return;  // logged
  ui->Net_SetMainRole(role);
  lobby.mainGamePlayer->go = role->object();
}

void NetFightingManager::eh_InitSurModel02() {
  if (const auto& local = LobbyManager::Instance().mainGamePlayer) local->okInitSurModel02 = true;
}

void NetFightingManager::eh_InitDefModel02() {
  if (const auto& local = LobbyManager::Instance().mainGamePlayer) local->okInitDefModel02 = true;
}

bool NetFightingManager::EveryoneReady(bool defence) const {
  const LobbyManager& lobby = LobbyManager::Instance();
  if (lobby.netGamePlayerDic.empty() || lobby.netGamePlayerDic.size() < lobby.roomPlayerList.size()) return false;
  for (const auto& [id, player] : lobby.netGamePlayerDic) {
    if (!player || !player->go) return false;
    if (!(defence ? player->okInitDefModel02 : player->okInitSurModel02)) return false;
  }
  return true;
}

void NetFightingManager::FixedUpdate() {
  const NetFightingMode mode = FightingMode();
  eng::Ref<UILevel> ui = UILevel::instance();
  if (!ui) return;
  if (mode == NetFightingMode::Survival && initSurModel02 && EveryoneReady(false)) {
    initSurModel02 = false;
    ui->Net_LevelFun_02(DataCenter::Instance().m_UserArgs.levelXmlName);
  } else if (mode == NetFightingMode::DedfMode && initDefModel02 && EveryoneReady(true)) {
    initDefModel02 = false;
    ui->Net_DefModel_02();
  }
}
