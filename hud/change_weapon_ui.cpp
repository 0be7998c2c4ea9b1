/*
 * Keeps two weapon slots and a reference to the weapon in hand, and redraws icons and ammunition
 * from them when an event or a click asks for it. The init event fills the slots; while either
 * weapon is missing a switch is refused. A switch moves the reference to the other slot, redraws,
 * informs the fire button and the role, and sets isStart. From then on FixedUpdate counts time up
 * to cdTime and opens the button again.
 */
#include "hud/change_weapon_ui.h"

#include <string>
#include <utility>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/local_role.h"
#include "hud/shot_ui.h"
#include "hud/ui_level.h"
#include "net/net_state.h"

namespace {

const eng::Color kEmptyRed{1, 0.2f, 0.2f, 1};
constexpr const char* kNoAmmo = "0/0";

void SetShown(const eng::Ref<eng::Image>& image, bool shown) {
  if (image && image->object().activeSelf() != shown) image->object().SetActive(shown);
}

// A weapon named "Rifle" loads "Weapon/UI/Rifle"; with no weapon the image keeps its earlier
// sprite.
void ShowIcon(const eng::Ref<eng::Image>& image, const WeaponBase* weapon) {
  if (image && weapon) image->SetSprite("Weapon/UI/" + weapon->name());
}

}  // namespace

// The panel's listeners, listed once for adding and removing.
#define CHANGE_WEAPON_UI_EVENTS(X)                                      \
  X(ev::UI_UpdateChangeWeaponUIText, &ChangeWeaponUI::eh_UpdateUIText)  \
  X(ev::UI_UpdateChangeWeaponAllUI, &ChangeWeaponUI::eh_UpdateAllUI)    \
  X(ev::UI_HideReloadBtn, &ChangeWeaponUI::eh_HideReloadBtn)            \
  X(ev::UI_CloseChangeWeaponBtn, &ChangeWeaponUI::eh_CloseChangeWeaponBtn) \
  X(ev::UI_OpenChangeWeaponBtn, &ChangeWeaponUI::eh_OpenChangeWeaponBtn) \
  X(ev::InitWeaponUI_0o_1o, &ChangeWeaponUI::eh_InitWeaponUI)

void ChangeWeaponUI::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
#define CHANGE_WEAPON_UI_ADD(id, method) hub.AddListener(id, this, method);
  CHANGE_WEAPON_UI_EVENTS(CHANGE_WEAPON_UI_ADD)
#undef CHANGE_WEAPON_UI_ADD
}

void ChangeWeaponUI::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
#define CHANGE_WEAPON_UI_REMOVE(id, method) hub.RemoveListener(id, this, method);
  CHANGE_WEAPON_UI_EVENTS(CHANGE_WEAPON_UI_REMOVE)
#undef CHANGE_WEAPON_UI_REMOVE
}

// Looks in the panel's own reference first, then in the level root, and searches the scene last. A
// hit is kept for later calls; a miss returns null and the next call searches again.
ShotUI* ChangeWeaponUI::Shot() {
  if (!shotUI) {
    if (UILevel* level = UILevel::instance().get(); level && level->shotUI) {
      shotUI = level->shotUI;
    } else if (ShotUI* found = engine().FindObjectOfType<ShotUI>()) {
      shotUI = eng::Ref<ShotUI>(found);
    }
  }
  return shotUI.get();
}

// Worked out from the weapon in hand on each call, so the result flips as soon as currectWeapon
// changes.
WeaponBase* ChangeWeaponUI::Other() const {
  return currectWeapon.get() == m_Weapon1.get() ? m_Weapon2.get() : m_Weapon1.get();
}

const WeaponBase* ChangeWeaponUI::other() const { return Other(); }

bool ChangeWeaponUI::canSwitch() const {
  return currectWeapon && Other() && !isStart && (!btn || btn->interactable);
}

void ChangeWeaponUI::eh_InitWeaponUI(eng::Ref<WeaponBase> first, eng::Ref<WeaponBase> second) {
  isStart = false;
  time = 0;
  // Overwrites any cdTime set on the template.
  cdTime = DataCenter::Instance().m_UserArgs.currectRole == "C10005" ? kQuickSwitchLock : kSwitchLock;
  if (const eng::Transform* parent = object().transform().parent()) {
    if (auto* level = parent->object().GetComponent<UILevel>()) uiLevel = eng::Ref<UILevel>(level);
  }
  const bool net = NetState::instan && NetState::instan->isNet;
  if (!net) {
    if (first) first->object().SetActive(true);
    // With the same weapon in both slots, hiding the second would hide the one just shown.
    if (second && second.get() != first.get()) second->object().SetActive(false);
  }
  // Copied before the move on the next line, which may leave first empty.
  currectWeapon = first;
  m_Weapon1 = std::move(first);
  m_Weapon2 = std::move(second);
  ShowIcon(currectWeaponImage, m_Weapon1.get());
  ShowIcon(otherWeaponImage, m_Weapon2.get());
  auto levelAmmo = [](const eng::Ref<eng::Text>& text, const WeaponBase* w) {
    if (!text || !w) return;
    // The reserve is the capacity less the clip: Clip 30 and Capacity 120 give "30/90". Later
    // redraws take the text from AmmoString instead.
    text->SetText(std::to_string(w->dynamicInfo.Clip) + "/" +
                  std::to_string(w->dynamicInfo.Capacity - w->dynamicInfo.Clip));
  };
  levelAmmo(currectWeaponClipText, m_Weapon1.get());
  levelAmmo(otherWeaponClipText, m_Weapon2.get());
  if (ShotUI* shot = Shot(); shot && m_Weapon1) shot->InitUI(*m_Weapon1);
}

void ChangeWeaponUI::ChangeWeapon() {
  RoleBase* role = LocalRole();
  if (!role || !canSwitch()) return;
  ShotUI* shot = Shot();
  if (shot) shot->ReclyEffect();
  currectWeapon->object().SetActive(false);
  // The old weapon had to be hidden before this line, since afterwards Other() names the weapon
  // just put away. canSwitch has already shown that both exist.
  currectWeapon = eng::Ref<WeaponBase>(Other());
  currectWeapon->object().SetActive(true);
  // Reads currectWeapon and Other(), so it must follow the exchange.
  eh_UpdateAllUI();
  if (shot) shot->UpdateChangeWeapon(*currectWeapon);
  role->ChangeWeapon(*currectWeapon);
  if (btn) btn->interactable = false;
  SetShown(cdImage, true);
  if (cdImage) cdImage->SetFillAmount(1);
  time = 0;
  isStart = true;
}

void ChangeWeaponUI::ReloadOnClick() {
  RoleBase* role = LocalRole();
  if (!role) return;
  role->NeedReload = true;
  role->StartReload(0);
  // Hidden directly; the next eh_UpdateUIText decides whether it comes back.
  if (reloadBtn) reloadBtn->object().SetActive(false);
}

void ChangeWeaponUI::eh_HideReloadBtn() {
  if (reloadBtn) reloadBtn->object().SetActive(false);
}

void ChangeWeaponUI::eh_CloseChangeWeaponBtn() {
  if (btn) btn->interactable = false;
  SetShown(red, false);
  SetShown(gruy, true);
}

void ChangeWeaponUI::eh_OpenChangeWeaponBtn() {
  // During the switch's own cool-down only the look changes here; FixedUpdate opens the button
  // when the time is up.
  if (btn && !isStart) btn->interactable = true;
  SetShown(red, true);
  SetShown(gruy, false);
}

void ChangeWeaponUI::eh_UpdateAllUI() {
  const WeaponBase* other = Other();
  ShowIcon(currectWeaponImage, currectWeapon.get());
  ShowIcon(otherWeaponImage, other);
  if (otherWeaponClipText && other) {
    const std::string ammo = other->AmmoString();
    otherWeaponClipText->SetText(ammo);
    // Outside "0/0" the text takes its icon's colour of the moment.
    otherWeaponClipText->color =
        ammo == kNoAmmo ? kEmptyRed : (otherWeaponImage ? otherWeaponImage->color : eng::Color::White());
  }
  eh_UpdateUIText();
}

void ChangeWeaponUI::eh_UpdateUIText() {
  const WeaponBase* w = currectWeapon.get();
  if (!w) return;
  if (currectWeaponClipText) {
    const std::string ammo = w->AmmoString();
    currectWeaponClipText->SetText(ammo);
    currectWeaponClipText->color = ammo == kNoAmmo ? kEmptyRed : eng::Color::White();
  }
  if (!reloadBtn) return;
  const RoleBase* role = LocalRole();
  // Without a local role the reload button is hidden.
  const bool offer = w->CanReload() && role && !role->NeedReload;
  if (reloadBtn->object().activeSelf() != offer) reloadBtn->object().SetActive(offer);
}

void ChangeWeaponUI::FixedUpdate() {
  if (!isStart) return;
  time += eng::Time::deltaTime();
  // With cdTime 6 and time 1.5 the fill is 4.5 / 6 = 0.75. A cdTime of 0 gives an empty fill and
  // ends the lock in this same step.
  if (cdImage) cdImage->SetFillAmount(cdTime > 0 ? (cdTime - time) / cdTime : 0.0f);
  if (time < cdTime) return;
  // The last step can overshoot cdTime and leave the fill below 0, so it is set to 0 before
  // hiding.
  if (cdImage) cdImage->SetFillAmount(0);
  SetShown(cdImage, false);
  if (btn) btn->interactable = true;
  time = 0;
  isStart = false;
}
