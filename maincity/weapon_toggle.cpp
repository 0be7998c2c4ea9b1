#include "maincity/weapon_toggle.h"

#include "actors/weapon_base.h"
#include "app/data/language.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "maincity/select_weapon.h"
#include "maincity/weapon_info_ui.h"
#include "maincity/weapon_store.h"

namespace {

void Show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

// The picker that holds the entry: on its fourth ancestor (list content,
// viewport, scroll view, panel), else the nearest ancestor with one.
SelectWeapon* PickerOf(eng::Object& entry) {
  eng::Transform* t = &entry.transform();
  for (int i = 0; i < 4 && t; ++i) t = t->parent();
  if (t)
    if (SelectWeapon* picker = t->object().GetComponent<SelectWeapon>()) return picker;
  for (t = entry.transform().parent(); t; t = t->parent())
    if (SelectWeapon* picker = t->object().GetComponent<SelectWeapon>()) return picker;
  return nullptr;
}

}  // namespace

void WeaponToggle::Init(WeaponBase& weapon) {
  weapon_ = weapon.staticInfo.name;
  object().SetName(weapon_);
  ShowWeaponIcon(weaponImage.get(), weapon_);
  ewt = eng::Ref<SelectWeapon>(PickerOf(object()));
  Show(currect, false);
  Show(falsebg, false);
  Show(equdbg, false);
  Show(isUnlock, false);
  UpdateLangue();
}

void WeaponToggle::UpdateLangue() {
  if (weaponName) weaponName->SetText(Language::Instance().GetText(weapon_ + "Text"));
  Language::Instance().SetText(qyudText);
  Language::Instance().SetText(text);
}

void WeaponToggle::UpdatePanel(const std::string& other, const std::string& selected) {
  const bool inOther = !other.empty() && weapon_ == other;
  const bool isSelected = weapon_ == selected;
  const bool owned = ewt ? ewt->store().Level(weapon_) != 0 : false;
  // A locked weapon that sits in the other slot and is selected shows only
  // its lock; otherwise each mark stands for one of the three facts.
  const bool lockedPick = inOther && isSelected && !owned;
  Show(equdbg, inOther && !lockedPick);
  Show(currect, isSelected && !lockedPick);
  Show(isUnlock, !owned && (isSelected || !inOther));
  Show(falsebg, !inOther && !isSelected && owned);
  const bool white = !inOther && owned;
  if (weaponImage) weaponImage->color = white ? eng::Color::White() : kDimmed;
  if (inOther && isSelected && ewt) ewt->HideEequiBtn();
}

void WeaponToggle::OnPointerClick(const eng::PointerEventData& /*eventData*/) {
  if (currect && currect->activeInHierarchy()) return;
  if (!ewt) return;
  ewt->SelectUpdate(weapon_);
  ewt->playSound(10);
}
