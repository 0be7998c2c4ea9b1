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

eng::Ref<NetFightingManager> NetFightingManager::instance;

namespace {

NetState* State() { return NetState::instan.get(); }

// The mode the level root set itself up for (the game mode the room's mode
// message or the fight stage set), else the lobby's choice: the lobby's
// stays at survival between matches, so it cannot speak for a defence map.
NetFightingMode FightingMode() {
  switch (DataCenter::Instance().m_GameArgs.Mode) {
    case GameMode::Wifi_Survival: return NetFightingMode::Survival;
    case GameMode::Wifi_Defense: return NetFightingMode::DedfMode;
    default: break;
  }
  if (const NetState* state = State()) return state->netFightingMode;
  return NetFightingMode::NoNet;
}

// Walks the player objects in arrival order: true when there is at least
// one, no fewer than the room players, and each passes `ready`.
template <class Ready>
bool EveryPlayerObject(Ready ready) {
  const LobbyManager& lobby = LobbyManager::Instance();
  if (lobby.netGamePlayerDic.empty() || lobby.netGamePlayerDic.size() < lobby.roomPlayerList.size()) return false;
  for (const auto& [id, player] : lobby.netGamePlayerDic)
    if (!player || !ready(*player)) return false;
  return true;
}

}  // namespace

void NetFightingManager::Awake() {
  // The level root's own manager stays whatever the flags say: it is the
  // level root's object.
  const bool networked = State() && State()->isNet;
  if (!networked && !GetComponent<UILevel>()) {
    eng::Destroy(object());
    return;
  }
  if (!instance) instance = this;
  listening_ = true;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::Unet_CreateMainPalyer, this, &NetFightingManager::eh_CreateMainPlayer);
  hub.AddListener(ev::Net_InitSurModel02, this, &NetFightingManager::eh_InitSurModel02);
  hub.AddListener(ev::Net_InitDefModel02, this, &NetFightingManager::eh_InitDefModel02);
}

void NetFightingManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
  if (!listening_) return;  // it removed itself on waking
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::Unet_CreateMainPalyer, this, &NetFightingManager::eh_CreateMainPlayer);
  hub.RemoveListener(ev::Net_InitSurModel02, this, &NetFightingManager::eh_InitSurModel02);
  hub.RemoveListener(ev::Net_InitDefModel02, this, &NetFightingManager::eh_InitDefModel02);
}

// In a match of the network layer the relay turns these requests into the
// local player object's commands; in an offline one this manager answers.
bool NetFightingManager::StandsInForTheRelay() const {
  if (instance.get() != this) return false;
  const auto& local = LobbyManager::Instance().mainGamePlayer;
  return !local || !local->runtime();
}

// The host spawns the local player's role; on this peer the spawn hands it
// to the level root.
void NetFightingManager::eh_CreateMainPlayer() {
  if (!StandsInForTheRelay()) return;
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
  if (!StandsInForTheRelay()) return;
  if (const auto& local = LobbyManager::Instance().mainGamePlayer) local->okInitSurModel02 = true;
}

void NetFightingManager::eh_InitDefModel02() {
  if (!StandsInForTheRelay()) return;
  if (const auto& local = LobbyManager::Instance().mainGamePlayer) local->okInitDefModel02 = true;
}

void NetFightingManager::FixedUpdate() {
  if (instance.get() != this) return;
  GameStart();
  switch (FightingMode()) {
    case NetFightingMode::Survival: InitSurModel02(DataCenter::Instance().m_UserArgs.levelXmlName); break;
    case NetFightingMode::DedfMode: InitDefModel02(); break;
    default: break;
  }
}

void NetFightingManager::GameStart() {
  if (!isGameStart) return;
  if (!EveryPlayerObject([](const NetGamePlayer& p) { return p.isInstMyself; })) return;
  isGameStart = false;
  const NetFightingMode mode = FightingMode();
  if (mode != NetFightingMode::Survival && mode != NetFightingMode::DedfMode) return;
  if (const auto& local = LobbyManager::Instance().mainGamePlayer) local->SendRoleData();
  StartSequence(WaitForRoleData());
}

eng::Sequence NetFightingManager::WaitForRoleData() {
  int ticksSinceSend = 0;
  co_await eng::Seconds(kTick);
  for (;;) {
    // The dictionary may change between ticks: each tick walks it afresh.
    const bool allOK = EveryPlayerObject([](const NetGamePlayer& p) { return p.finishInfo; });
    if (++ticksSinceSend == kResendTicks) {
      ticksSinceSend = 0;
      if (const auto& local = LobbyManager::Instance().mainGamePlayer) local->SendRoleData();
    }
    if (allOK) break;
    co_await eng::Seconds(kTick);
  }
  LobbyManager& lobby = LobbyManager::Instance();
  NetState* state = State();
  if (state) state->alreadyNetFighting = true;
  if (state && state->isServer && lobby.mainGamePlayer) lobby.mainGamePlayer->SendSetServerGamePlayer();
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Net_OnSceneLoadOver_0i, 666);
  hub.SendEvent(ev::OnFightingSceneLoadOver);
}

bool NetFightingManager::EveryoneReady(bool defence) const {
  return EveryPlayerObject([defence](const NetGamePlayer& p) {
    return p.go && (defence ? p.okInitDefModel02 : p.okInitSurModel02);
  });
}

void NetFightingManager::InitSurModel02(const std::string& levelXmlName) {
  if (!initSurModel02 || !EveryoneReady(false)) return;
  eng::Ref<UILevel> ui = UILevel::instance();
  if (!ui) return;  // the level root is built with the role data; it comes
  initSurModel02 = false;
  ui->Net_LevelFun_02(levelXmlName);
}

void NetFightingManager::InitDefModel02() {
  if (!initDefModel02 || !EveryoneReady(true)) return;
  eng::Ref<UILevel> ui = UILevel::instance();
  if (!ui) return;
  initDefModel02 = false;
  ui->Net_DefModel_02();
}
