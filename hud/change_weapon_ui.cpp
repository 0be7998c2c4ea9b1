#include "hud/change_weapon_ui.h"

#include <utility>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/input/key_names.h"
#include "engine/ui/button.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/local_role.h"
#include "hud/shot_ui.h"

namespace {

constexpr float kSwitchLock = 6.0f;
constexpr float kQuickSwitchLock = 2.0f;  // the role "C10005" switches faster

void ShowAmmo(const eng::Ref<eng::Text>& text, const eng::Ref<WeaponBase>& weapon) {
  if (!text) return;
  const std::string ammo = weapon ? weapon->AmmoString() : std::string();
  text->SetText(ammo);
  text->color = ammo == "0/0" ? eng::Color{1, 0.2f, 0.2f, 1} : eng::Color::White();
}

}  // namespace

void ChangeWeaponUI::bindUIListener() {
  if (changeButton) {
    if (auto* button = changeButton->GetComponent<eng::Button>()) {
      button->onClick.AddListener(eng::UiEvent<>::Listener::Bind(this, &ChangeWeaponUI::OnChangeWeapon));
    }
  }
  if (reloadButton) {
    if (auto* button = reloadButton->GetComponent<eng::Button>()) {
      button->onClick.AddListener(eng::UiEvent<>::Listener::Bind(this, &ChangeWeaponUI::OnReload));
    }
  }
}

// The panel's listeners, listed once for adding and removing.
#define CHANGE_WEAPON_UI_EVENTS(X)                               \
  X(ev::InitWeaponUI_0o_1o, &ChangeWeaponUI::eh_InitWeaponUI)    \
  X(ev::UI_HideReloadBtn, &ChangeWeaponUI::eh_HideReloadBtn)     \
  X(ev::UI_UpdateChangeWeaponUIText, &ChangeWeaponUI::Redraw)    \
  X(ev::UI_UpdateAmmo, &ChangeWeaponUI::Redraw)                  \
  X(ev::UI_UpdateChangeWeaponAllUI, &ChangeWeaponUI::Redraw)     \
  X(ev::UI_OpenChangeWeaponBtn, &ChangeWeaponUI::ShowReloadButton)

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

void ChangeWeaponUI::Start() {
  switchKey_ = eng::KeyFromName(switchKey);
  reloadKey_ = eng::KeyFromName(reloadKey);
  if (reloadButton) reloadButton->SetActive(false);
  lock_.Show(lockImage);
}

void ChangeWeaponUI::eh_InitWeaponUI(eng::Ref<WeaponBase> first, eng::Ref<WeaponBase> second) {
  current_ = std::move(first);
  other_ = std::move(second);
  if (shotUI && current_) shotUI->SetWeapon(*current_);
  Redraw();
}

void ChangeWeaponUI::eh_HideReloadBtn() {
  if (reloadButton) reloadButton->SetActive(false);
}

void ChangeWeaponUI::Redraw() {
  ShowAmmo(currentAmmo, current_);
  ShowAmmo(otherAmmo, other_);
  if (currentIcon && current_) currentIcon->SetSprite("Weapon/UI/" + current_->name());
}

void ChangeWeaponUI::ShowReloadButton() {
  const RoleBase* role = LocalRole();
  const bool offer = role && current_ && current_->CanReload() && !role->NeedReload;
  if (reloadButton && reloadButton->activeSelf() != offer) reloadButton->SetActive(offer);
}

void ChangeWeaponUI::OnChangeWeapon() {
  RoleBase* role = LocalRole();
  if (!role || !current_ || !other_ || lock_.running()) return;
  if (shotUI) shotUI->RecyclePrewarmEffect();
  current_->object().SetActive(false);
  other_->object().SetActive(true);
  std::swap(current_, other_);
  Redraw();
  if (shotUI) shotUI->SetWeapon(*current_);
  role->ChangeWeapon(*current_);
  const bool quick = DataCenter::Instance().m_UserArgs.currectRole == "C10005";
  lock_.Start(quick ? kQuickSwitchLock : kSwitchLock);
}

void ChangeWeaponUI::OnReload() {
  RoleBase* role = LocalRole();
  if (!role || !current_ || !current_->CanReload() || role->NeedReload) return;
  role->NeedReload = true;
  role->StartReload(0);
  if (reloadButton) reloadButton->SetActive(false);
}

void ChangeWeaponUI::Update() {
  lock_.Tick(eng::Time::deltaTime());
  lock_.Show(lockImage);
  ShowReloadButton();
  if (switchKey_ != eng::Key::None && eng::Input::GetKeyDown(switchKey_)) OnChangeWeapon();
  if (reloadKey_ != eng::Key::None && eng::Input::GetKeyDown(reloadKey_)) OnReload();
}
