/*
 * Keeps the registries of room players and player objects consistent and turns connection changes
 * into state the game can read. Connecting and closing write the flags in NetState and repeat them
 * as events on KvEventCenter; losing the host also empties the registries and opens the lobby
 * window with a message. The stop functions reach the networking layer through `manager` and raise
 * stoppingOnPurpose around their calls, which LobbyNetManager checks before it reports a lost
 * connection. The speed tier is worked out separately and stored in NetState too.
 */
#include "net/lobby_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_net_manager.h"
#include "net/lobby_ui.h"
#include "net/lobby_window_calls.h"
#include "net/net_state.h"

void LobbyManager::AddGamePlayer(eng::NetworkInstanceId id, NetGamePlayer& player) {
  netGamePlayerDic[id] = &player;
}

void LobbyManager::RemoveGamePlayer(eng::NetworkInstanceId id, const NetGamePlayer& player) {
  const auto it = netGamePlayerDic.find(id);
  // The id alone is not enough: a newer object may have taken it over, and its entry must survive
  // the old one's removal. The two references below are compared by object, so they are cleared
  // even when the entry stays.
  if (it != netGamePlayerDic.end() && it->second.get() == &player) netGamePlayerDic.erase(id);
  if (mainGamePlayer.get() == &player) mainGamePlayer.reset();
  if (serverGamePlayer.get() == &player) serverGamePlayer.reset();
}

void LobbyManager::AddRoomPlayer(LobbyPlayer& room) {
  // Entries whose room player is gone are dropped first, so they do not take up places in the
  // order.
  std::erase_if(roomPlayerList, [](const eng::Ref<LobbyPlayer>& entry) { return !entry; });
  if (std::find(roomPlayerList.begin(), roomPlayerList.end(), eng::Ref<LobbyPlayer>(&room)) == roomPlayerList.end())
    roomPlayerList.emplace_back(&room);
}

void LobbyManager::RemoveRoomPlayer(const LobbyPlayer& room) {
  std::erase_if(roomPlayerList,
                [&room](const eng::Ref<LobbyPlayer>& entry) { return !entry || entry.get() == &room; });
  if (mainRoomPlayer.get() == &room) mainRoomPlayer.reset();
  if (serverRoomPlayer.get() == &room) serverRoomPlayer.reset();
}

void LobbyManager::ClearAllPlayer() {
  mainRoomPlayer.reset();
  serverRoomPlayer.reset();
  roomPlayerList.clear();
  ClearGamePlayer();
}

void LobbyManager::ClearGamePlayer() {
  netGamePlayerDic.clear();
  mainGamePlayer.reset();
  serverGamePlayer.reset();
}

void LobbyManager::CloseNet() {
  ++closeNetCalls;
  eng::Log::Info("LobbyManager: CloseNet");
  // The flags fall before the events go out, so a listener that reads NetState sees the closed
  // state. Without a NetState the events are still sent.
  if (const eng::Ref<NetState> state = NetState::instan) {
    state->isNet = false;
    state->isClient = false;
    state->isServer = false;
  }
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Set_IsUnet, false);
  hub.SendEvent(ev::Set_IsClient, false);
  hub.SendEvent(ev::Set_IsServer, false);
}

void LobbyManager::SendReturnToLobby() {
  // Counted before the manager is looked up, so the request shows in the count even in an offline
  // match, where nothing is sent.
  ++returnToLobbyCalls;
  eng::Log::Info("LobbyManager: SendReturnToLobby");
  if (LobbyNetManager* live = manager.get()) live->ServerReturnToLobby();  // logs when no host runs
}

void LobbyManager::StopHost() {
  ++stopHostCalls;
  eng::Log::Info("LobbyManager: StopHost");
  LobbyNetManager* live = manager.get();
  if (!live) return;
  // Stopping can make the layer report a disconnect during these calls. While this flag is up,
  // LobbyNetManager::OnLobbyClientDisconnect ignores it, so the registries and windows are not
  // reset as if the host had left. It must come down again afterwards, or a real loss would go
  // unnoticed.
  stoppingOnPurpose = true;
  // On a client this stops its client: the host's stop covers both.
  live->eng::NetLobbyManager::StopHost();
  live->eng::NetLobbyManager::StopClient();
  stoppingOnPurpose = false;
}

void LobbyManager::StopClient() {
  LobbyNetManager* live = manager.get();
  if (!live) return;
  stoppingOnPurpose = true;
  live->eng::NetLobbyManager::StopClient();
  stoppingOnPurpose = false;
}

void LobbyManager::OnClientConnected() {
  // isServer is left alone, since this reaction says only that a client is connected.
  if (const eng::Ref<NetState> state = NetState::instan) {
    state->isNet = true;
    state->isClient = true;
  }
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Set_IsUnet, true);
  hub.SendEvent(ev::Set_IsClient, true);
}

void LobbyManager::OnClientDisconnected() {
  LobbyUI* ui = LobbyUI::Instance();
  // The room scan started below would otherwise hide the message.
  lobbywnd::SetInfoWndDontClose(ui, true);
  ClearAllPlayer();
  CloseNet();
  lobbywnd::SetWnd(ui, lobbywnd::Window::Lobby);
  // Still waiting in the room (the room player started and the play scene
  // was not entered since): the host left. Otherwise the match was lost.
  const bool inRoom = lobbywnd::InfoWndForNetClose(ui);
  // inRoom was read before this call and the mark is lowered only after it, so the message matches
  // the state at the moment of the loss.
  lobbywnd::ShowInfoClosing(ui, Language::Instance().GetText(inRoom ? "NetUI_ServerLeave"
                                                                    : "NetUI_ServerLeaveToStartGame"));
  if (inRoom) lobbywnd::SetInfoWndForNetClose(ui, false);
}

void LobbyManager::OnClientLeftLobby() { lobbywnd::SetInfoWndForNetClose(LobbyUI::Instance(), false); }

// The weaker of the two classes decides. With 2500 MHz and 6000 MB the processor reaches the third
// limit (2400, class 4) and the memory the fourth (5700, class 3), so the tier is 7 - 3 = 4. The
// limits must stay in descending order, because the first one reached wins.
RecommendSpeen LobbyManager::SpeedTier(int processorMHz, int memoryMB) {
  // Thresholds from the best class (6) down; anything lower is class 1.
  auto classOf = [](int value, const int (&limits)[5]) {
    for (int i = 0; i < 5; ++i)
      if (value >= limits[i]) return 6 - i;
    return 1;
  };
  static constexpr int kProcessor[5] = {3000, 2700, 2400, 2100, 1900};
  static constexpr int kMemory[5] = {7500, 6900, 6300, 5700, 5100};
  return static_cast<RecommendSpeen>(7 - std::min(classOf(processorMHz, kProcessor), classOf(memoryMB, kMemory)));
}

void LobbyManager::InitRecommendSpeen() {
  if (!eng::Engine::HasCurrent()) return;
  const eng::Device& device = eng::Engine::Current().device();
  eng::Log::Info("系统内存大小: " + std::to_string(device.systemMemorySize()));
  eng::Log::Info("处理器的数量: " + std::to_string(device.processorCount()));
  eng::Log::Info("处理器的频率: " + std::to_string(device.processorFrequency()));
  const RecommendSpeen tier = SpeedTier(device.processorFrequency(), device.systemMemorySize());
  if (const eng::Ref<NetState> state = NetState::instan) state->recommendSpeen = tier;
}

// The map's transparent comparison lets the view be looked up without building a string, and find
// adds no entry for an event that was never relayed.
int LobbyManager::RelayedSends(std::string_view event) const {
  const auto it = relayedSends.find(event);
  return it == relayedSends.end() ? 0 : it->second;
}
