// The room card of a room player: head, slot, weapons, stat bars and the
// ready state, drawn once the host has answered with the role.
#include <string>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/value_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "net/lobby_player.h"
#include "net/slot_colour.h"

namespace {

constexpr float kBarSeconds = 0.15f;
constexpr float kRoleWaitSeconds = 0.1f;  // between two looks for the host's answer

// Row n goes with kStatBars[n] and fills[n] in FillCard, so a stat that is moved or added here has
// to move in those too.
constexpr const char* kStatLabels[4][2] = {{"Fg/Info/hp/txHp", "NetUI_TxHP"},
                                           {"Fg/Info/spd/txSpd", "NetUI_TxSDP"},
                                           {"Fg/Info/vit/txVit", "NetUI_TxVIT"},
                                           {"Fg/Info/luk/txLuk", "NetUI_TxLUK"}};
constexpr const char* kStatBars[4] = {"Fg/Info/hp/scaleHp/Image", "Fg/Info/spd/scaleSpd/Image",
                                      "Fg/Info/vit/scaleVit/Image", "Fg/Info/luk/scaleLuk/Image"};

// The component on the card's child at `path`; a miss is logged and the
// caller leaves that part of the card alone.
template <class T>
T* Part(eng::Object& card, std::string_view path) {
  // A missing child and a child without the component end the same way: a null result and one
  // logged path.
  eng::Transform* child = card.transform().Find(path);
  T* part = child ? child->object().GetComponent<T>() : nullptr;
  if (!part) eng::Log::Error("LobbyPlayer: the room card has no " + std::string(path));
  return part;
}

// Takes null so that the result of Part or of GetComponent can be passed straight in.
void SetLanguageText(eng::Text* text, std::string_view id) {
  if (text) text->SetText(Language::Instance().GetText(id));
}

}  // namespace

// Looks every 0.1 s until roleID is filled, then fills the card once. The wait has no time limit
// of its own.
eng::Sequence LobbyPlayer::InitUIInfo() {
  while (roleID.empty()) co_await eng::Seconds(kRoleWaitSeconds);
  FillCard();
}

// Fills the card from the role, slot and weapon fields and shows it as the last step, so it is not
// switched on half filled. Parts that are missing are skipped one by one; the rest of the card is
// still drawn.
void LobbyPlayer::FillCard() {
  eng::Object* card = lobbyPlayerUI.get();
  if (!card) return;
  card->transform().SetLocalScale(1.0f);
  if (auto* head = Part<eng::Image>(*card, "Fg/Head/head")) head->SetSprite("_PreNet/UI/head/" + roleID);
  if (auto* slot = Part<eng::Text>(*card, "Fg/Head/playerNum/num")) slot->SetText(PlayerP);
  netui::TintWithSlotColour(Part<eng::Image>(*card, "Fg/Head/playerNum"), PlayerP);
  // Only x depends on the slot; the y of the card's layout stays.
  if (auto* place = card->GetComponent<eng::RectTransform>()) place->anchoredPosition.x = lobbyroom::CardX(PlayerP);
  if (auto* weapon = Part<eng::Image>(*card, "Fg/Weapon/weapon1/Image")) weapon->SetSprite("Weapon/UI/" + HotWeaponId1);
  if (auto* weapon = Part<eng::Image>(*card, "Fg/Weapon/weapon2/Image")) weapon->SetSprite("Weapon/UI/" + HotWeaponId2);

  // A role without a record shows empty bars.
  const std::optional<RoleArgs> role = DataCenter::Instance().GetRoleInfo(roleID);
  // The empty braces give four zeros, so a role without a record still runs through the loop below
  // and gets its labels.
  const std::array<float, 4> fills = role ? lobbyroom::StatFills(*role) : std::array<float, 4>{};
  for (int n = 0; n < 4; ++n) {
    SetLanguageText(Part<eng::Text>(*card, kStatLabels[n][0]), kStatLabels[n][1]);
    eng::Image* bar = Part<eng::Image>(*card, kStatBars[n]);
    if (!bar) continue;
    // The tween reads its start from fillAmount, so the bar is emptied first: a fill of 0.6 grows
    // from 0 to 0.6 in 0.15 s.
    bar->SetFillAmount(0);
    eng::tween::To<float>(
        *bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->SetFillAmount(v); }, fills[n], kBarSeconds);
  }

  eng::Transform* ready = card->transform().Find("Fg/BtnReady");
  // The button and the two texts are kept in members because InitReady and ResetCardAfterMatch use
  // them after this method has ended.
  btnReady = eng::Ref<eng::Button>(ready ? ready->object().GetComponent<eng::Button>() : nullptr);
  if (!btnReady) eng::Log::Error("LobbyPlayer: the room card has no Fg/BtnReady");
  txReady = eng::Ref<eng::Text>(Part<eng::Text>(*card, "Fg/TxReady"));
  txNoReady = eng::Ref<eng::Text>(Part<eng::Text>(*card, "Fg/TxNoReady"));
  SetLanguageText(txReady.get(), "NetUI_ReadyText");
  SetLanguageText(txNoReady.get(), "NetUI_NotReadyText");
  if (btnReady) btnReady->onClick.AddListener(eng::Delegate<void()>::Bind(this, &LobbyPlayer::Ready));
  // Needs the three references set above; with them still empty it would change nothing.
  InitReady();
  card->SetActive(true);
}

// The local player's card shows the button and neither text; another player's card hides the
// button and shows exactly one text. For a remote player with isReady true, TxReady is on and
// TxNoReady is off.
void LobbyPlayer::InitReady() {
  const bool local = isLocalPlayer();
  if (btnReady) {
    btnReady->object().SetActive(local);
    if (local) {
      // The label names what a click will do, not the present state: a ready player reads the
      // cancel text.
      if (eng::Transform* label = btnReady->object().transform().Find("Text"))
        SetLanguageText(label->object().GetComponent<eng::Text>(), isReady ? "NetUI_ReadyBtnCancel" : "NetUI_ReadyBtnReady");
    }
  }
  if (txReady) txReady->object().SetActive(!local && isReady);
  if (txNoReady) txNoReady->object().SetActive(!local && !isReady);
}

// Draws the not-ready look without reading isReady, because SceneCallBack calls this before it
// sends the command that clears the ready state.
void LobbyPlayer::ResetCardAfterMatch() {
  if (btnReady) {
    if (eng::Transform* label = btnReady->object().transform().Find("Text"))
      SetLanguageText(label->object().GetComponent<eng::Text>(), "NetUI_ReadyBtnReady");
  }
  // InitReady keeps both texts hidden on the local card, so only remote cards go back to the
  // not-ready text.
  if (isLocalPlayer()) return;
  if (txReady) txReady->object().SetActive(false);
  if (txNoReady) txNoReady->object().SetActive(true);
}
