// The weapon picker's scrolling list: one entry (the template
// "Textures/UI/Prefabs/weaponToggle") per showcase weapon, 110 units apart in a content of
// 210 x (count x 110) under a vertical scroll view (drag or wheel). Opening
// scrolls so that the shown weapon's entry is in view.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class RectTransform;
class ScrollRect;
}  // namespace eng
class SelectWeapon;
class WeaponBase;
class WeaponToggle;

class SelectWeaponTouch : public eng::Component {
 public:
  static constexpr float kEntryWidth = 210;
  static constexpr float kEntryHeight = 110;
  static constexpr float kEntryGap = 10;  // between entries of 100 units; half of it above the first
  static constexpr const char* kEntryTemplate = "Textures/UI/Prefabs/weaponToggle";

  // The list position (1 = top) that OpenAutoSelect gives entry `i` of `n`.
  static float AutoSelectPosition(int i, int n);

  void Awake() override;
  // Builds one entry per weapon, in order, replacing the entries of an
  // earlier call. Without the entry template the list stays empty (logged).
  void Init(const std::vector<WeaponBase*>& weapons);
  void OpenAutoSelect(int index);
  // Every entry's marks for the open slot `slot` (0 or 1) and the weapon shown.
  void UpdateSelectPanel(int slot, const WeaponBase& shown);
  void UpdateAllWeaponLangue();

  // Template.
  eng::Ref<SelectWeapon> selectWeaponUI;
  eng::Ref<eng::RectTransform> pos;
  // The scroll view on this object.
  eng::Ref<eng::ScrollRect> sr;

  std::vector<eng::Ref<WeaponToggle>> wts;
  std::vector<std::string> weaponList;
};
