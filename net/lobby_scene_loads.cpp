// What the lobby manager does when the main city or a play scene loads, and
// the role-data wait that ends the start of a network fight.
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "net/lobby_manager.h"
#include "net/lobby_player.h"
#include "net/lobby_ui.h"
#include "net/lobby_window_calls.h"
#include "net/net_fighting_manager.h"
#include "net/net_state.h"

namespace {

// The window a peer back from a match opens: the host its room, a client
// still networked its room unless it was told to go back to the room list,
// a client that left the network none.
void ReopenWindow(NetState& state) {
  LobbyUI* ui = LobbyUI::Instance();
  if (state.isServer) {
    lobbywnd::SetWnd(ui, lobbywnd::Window::RoomServer);
  } else if (state.clientBackBattle) {
    state.clientBackBattle = false;
    lobbywnd::SetWnd(ui, lobbywnd::Window::Lobby);
  } else if (state.isNet) {
    lobbywnd::SetWnd(ui, lobbywnd::Window::RoomClient);
  }
  if (!lobbywnd::InfoWndDontClose(ui)) lobbywnd::HideInfo(ui);
}

}  // namespace

void LobbyManager::MainCityLoaded() {
  const eng::Ref<NetState> state = NetState::instan;
  if (state && state->alreadyNetFighting) {
    eng::Log::Info("触发一次");
    eng::Time::SetTimeScale(1);
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.SendEvent(ev::OnLeaveFightingScene);
    hub.SendEvent(ev::EndFighting);
    hub.SendEvent(ev::Net_OnSceneLoadOver_0i, 3);
    ReopenWindow(*state);
    eng::Log::Info("战斗场景返回大厅或主城");
    ClearGamePlayer();
    state->updateOpenBtn = true;
    // The room's completion check reads this engine's room flags.
    if (eng::Engine::HasCurrent()) lobbyroom::FlagsOf(eng::Engine::Current()).updateOpenBtn = true;
    // A start confirmation of the match just played must not count for the
    // next start: the host alone used to clear them, so a client kept its
    // copy of the host's and could never confirm again.
    for (const eng::Ref<LobbyPlayer>& room : roomPlayerList)
      if (room) room->okFighting = false;
    FightingNetworking& net = FightingNetworking::Instance();
    net.MainRole.reset();
    net.allRoleDic.clear();
  }
  FightingNetworking& net = FightingNetworking::Instance();
  net.netGuid = 100000;
  net.oliNetNum = 0;
  net.AiNetNum = 0;
  net.allPlayerNum = 0;
  PoolBase::Instance().RemoveAll();
  if (state && state->netFightingMode == NetFightingMode::NoNet) state->netFightingMode = NetFightingMode::Survival;
  lobbywnd::RecChoiceBtnBg(LobbyUI::Instance());
  if (state) state->jumpSceneIng = false;
  if (eng::Engine::HasCurrent()) lobbyroom::FlagsOf(eng::Engine::Current()).jumpSceneIng = false;
}

eng::Sequence LobbyManager::I_MainCity() {
  Instance().MainCityLoaded();
  co_await eng::Seconds(1.5);
  // Two loads within 1.5 s run two of these; each clears the flag at its end.
  if (const eng::Ref<NetState> state = NetState::instan) state->alreadyNetFighting = false;
}

void LobbyManager::PlaySceneLoaded(std::string_view scene) {
  const eng::Ref<NetState> state = NetState::instan;
  if ((scene == "Net1004" || scene == "Net2004") && state && state->isNet)
    lobbywnd::MarkGameStart<NetFightingManager>();
}

eng::Sequence LobbyManager::RoleDataWait() {
  int maxToSyncNum = 0;
  co_await eng::Seconds(0.1);
  for (;;) {
    LobbyManager& lobby = Instance();
    bool allOK = false;
    std::size_t maxNum = 0;
    for (const auto& [id, player] : lobby.netGamePlayerDic) {
      ++maxNum;
      if (!player || !player->finishInfo) break;
      if (maxNum == lobby.netGamePlayerDic.size()) allOK = true;
    }
    if (++maxToSyncNum == 6) {
      maxToSyncNum = 0;
      if (lobby.mainGamePlayer) lobby.mainGamePlayer->SendRoleData();
    }
    if (allOK) {
      if (const eng::Ref<NetState> state = NetState::instan) {
        state->alreadyNetFighting = true;
        if (state->isServer && lobby.mainGamePlayer) lobby.mainGamePlayer->SendSetServerGamePlayer();
      }
      KvEventCenter& hub = KvEventCenter::Instance();
      hub.SendEvent(ev::Net_OnSceneLoadOver_0i, 666);
      hub.SendEvent(ev::OnFightingSceneLoadOver);
      co_return;
    }
    co_await eng::Seconds(0.1);
  }
}

eng::Sequence LobbyManager::I_NetSurMode() { co_await RoleDataWait(); }
eng::Sequence LobbyManager::I_NetDefMode() { co_await RoleDataWait(); }
