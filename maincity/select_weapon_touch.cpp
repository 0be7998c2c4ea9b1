/*
 * Builds the scrolling list of weapons and keeps its entries in step with the picker. Init
 * replaces the entries with one toggle per weapon, and the picker then calls in to scroll to an
 * entry, mark the shown weapon or refresh the language. The toggles and the names are appended
 * together, so both lists share their indexes.
 */
#include "maincity/select_weapon_touch.h"

#include "actors/weapon_base.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "maincity/select_weapon.h"
#include "maincity/weapon_store.h"
#include "maincity/weapon_toggle.h"

// Turns an entry index into a scroll position from 1 for the first to 0 for the last: of 10
// entries, index 4 gives 1 - 5/10 = 0.5 and index 9 gives 0. Values above 0.8 snap to 1, so index
// 1 of 20 (0.9) stays at the start.
float SelectWeaponTouch::AutoSelectPosition(int i, int n) {
  const float x = i <= 0 || n <= 0 ? 0.0f : static_cast<float>(i + 1) / static_cast<float>(n);
  const float y = 1 - x;
  if (y > 0.8f) return 1;
  return y < 0 ? 0 : y;
}

void SelectWeaponTouch::Awake() {
  if (!sr) sr = eng::Ref<eng::ScrollRect>(object().GetComponent<eng::ScrollRect>());
}

// Can be called again: the old entries are destroyed first, so none appear twice.
void SelectWeaponTouch::Init(const std::vector<WeaponBase*>& weapons) {
  for (const auto& entry : wts)
    if (entry) eng::Destroy(entry->object());
  wts.clear();
  weaponList.clear();
  if (!pos) {
    eng::Log::Error("WeaponPicker: the weapon list has no content object; the list stays empty");
    return;
  }
  pos->sizeDelta = {kEntryWidth, kEntryHeight * static_cast<float>(weapons.size())};
  if (weapons.empty()) return;
  auto tmpl = eng::LoadTemplate(kEntryTemplate);
  if (!tmpl) {
    eng::Log::Error(std::string("WeaponPicker: no entry template ") + kEntryTemplate + "; the list stays empty");
    return;
  }
  for (WeaponBase* weapon : weapons) {
    eng::Object& entry = eng::Instantiate(*tmpl, &pos->object().transform());
    entry.transform().SetLocalScale({1, 1, 1});
    // Placed by the number of entries kept so far, so a skipped one leaves no gap.
    if (auto* rect = entry.GetComponent<eng::RectTransform>())
      rect->anchoredPosition = {0, -kEntryGap / 2 - kEntryHeight * static_cast<float>(wts.size())};
    WeaponToggle* toggle = entry.GetComponent<WeaponToggle>();
    if (!toggle) {
      eng::Log::Error(std::string("WeaponPicker: ") + kEntryTemplate + " has no WeaponToggle");
      eng::Destroy(entry);
      continue;
    }
    toggle->Init(*weapon);
    wts.emplace_back(toggle);
    weaponList.push_back(weapon->staticInfo.name);
  }
}

void SelectWeaponTouch::OpenAutoSelect(int index) {
  if (sr) sr->SetVerticalNormalizedPosition(AutoSelectPosition(index, static_cast<int>(wts.size())));
}

// Without a picker the other slot's name is empty, and the entries still learn which weapon is
// shown.
void SelectWeaponTouch::UpdateSelectPanel(int slot, const WeaponBase& shown) {
  SelectWeapon* picker = selectWeaponUI.get();
  const std::string other = picker ? picker->OtherSlotWeapon(slot) : std::string();
  for (const auto& entry : wts)
    if (entry) entry->UpdatePanel(other, shown.staticInfo.name);
}

void SelectWeaponTouch::UpdateAllWeaponLangue() {
  for (const auto& entry : wts)
    if (entry) entry->UpdateLangue();
}
