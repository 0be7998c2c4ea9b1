#include "net/net_relay_local.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "net/lobby_manager.h"
#include "net/net_game_player.h"

// The status cards and the revive zone come with their own classes; until a
// build has them, what would reach them is logged.
#if __has_include("net/net_figthting_big_ui.h")
#include "net/net_figthting_big_ui.h"
#define DUSKFRONT_HAVE_STATUS_CARD 1
#endif
#if __has_include("net/net_treatment.h")
#include "net/net_treatment.h"
#define DUSKFRONT_HAVE_TREATMENT 1
#endif

namespace netrelay {

namespace {

bool IsLocal(const LobbyPlayer& room) {
  return &room == LobbyManager::Instance().mainRoomPlayer.get() || room.isLocalPlayer();
}

// The card's call when the card class has it (a generic lambda, so that a
// member the class lacks is no compile error).
template <class Call>
void OnCard(NetGamePlayer& player, std::string_view what, Call call) {
#ifdef DUSKFRONT_HAVE_STATUS_CARD
  if (NetFigthtingBigUI* card = player.roleBigUI.get()) {
    if constexpr (requires { call(*card); }) {
      call(*card);
      return;
    }
  }
#else
  (void)call;
#endif
  eng::Log::Info("LobbyManager: no status card takes " + std::string(what) + " of player " +
                 std::to_string(player.netId().value));
}

}  // namespace

void BtnSetActive(bool show) {
  for (const eng::Ref<LobbyPlayer>& entry : LobbyManager::Instance().roomPlayerList) {
    LobbyPlayer* room = entry.get();
    if (!room) continue;
    if (IsLocal(*room) && room->lobbyPlayerUI) {
      if (eng::Transform* button = room->lobbyPlayerUI->transform().Find("Fg/BtnReady"))
        button->object().SetActive(show);
    }
    if (!show) {
      room->SetVar<&LobbyPlayer::openReadyBtn>(false);
      room->SetVar<&LobbyPlayer::openReadyBtn_02>(false);
      room->SetVar<&LobbyPlayer::openReadyBtn_03>(false);
      // Every peer forgets the start confirmations here (the host alone used
      // to, in its jump to the play scene): a confirmation left on a client
      // from the last start would stop it confirming the next one.
      room->okFighting = false;
    }
  }
}

void OpenRevivePre(NetGamePlayer& player) {
  eng::Object* zone = player.roleTreatmentPre.get();
  if (!zone) {
    eng::Log::Warning("LobbyManager: player " + std::to_string(player.netId().value) + " has no revive zone to show");
    return;
  }
  zone->SetActive(true);
#ifdef DUSKFRONT_HAVE_TREATMENT
  auto show = [](auto& treatment) {
    if constexpr (requires { treatment.Show(); }) treatment.Show();
  };
  if (NetTreatment* treatment = zone->GetComponent<NetTreatment>()) show(*treatment);
#endif
}

void CreateMainPalyer() {
  if (!eng::Engine::HasCurrent()) return;
  for (eng::Object* object : eng::Engine::Current().FindObjectsWithTag("T_NetGamePlayer")) {
    NetGamePlayer* player = object ? object->GetComponent<NetGamePlayer>() : nullptr;
    if (player && player->isLocalPlayer()) {
      player->SendInstRole();
      return;
    }
  }
}

void RemovePropDic(int netObjectId) {
  if (NetGamePlayer* host = LobbyManager::Instance().serverGamePlayer.get()) host->allDrop.erase(netObjectId);
}

void CardUpdateHp(NetGamePlayer& player, float value) {
  OnCard(player, "a health value", [value](auto& card) -> decltype(card.UpdateHP(value)) { card.UpdateHP(value); });
}
void CardUpdateVit(NetGamePlayer& player, float value) {
  OnCard(player, "a stamina value", [value](auto& card) -> decltype(card.UpdateVit(value)) { card.UpdateVit(value); });
}
void CardUpdateHunger(NetGamePlayer& player, float value) {
  OnCard(player, "a hunger value",
         [value](auto& card) -> decltype(card.UpdateHunger(value)) { card.UpdateHunger(value); });
}
void CardUpdateHungerColor(NetGamePlayer& player, eng::Color color) {
  OnCard(player, "a hunger colour",
         [color](auto& card) -> decltype(card.UpdateHungerColor(color)) { card.UpdateHungerColor(color); });
}
void CardOpenHungerWaring(NetGamePlayer& player) {
  OnCard(player, "the hunger warning",
         [](auto& card) -> decltype(card.OpenHungerWaring()) { card.OpenHungerWaring(); });
}
void CardCloseHungerWaring(NetGamePlayer& player) {
  OnCard(player, "the hunger warning's end",
         [](auto& card) -> decltype(card.CloseHungerWaring()) { card.CloseHungerWaring(); });
}

}  // namespace netrelay
