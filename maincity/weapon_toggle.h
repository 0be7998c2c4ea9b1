// One entry of the weapon picker's list, named after its weapon: icon, name
// and the marks of the weapon that sits in the other slot, of the selected
// weapon and of a locked one. A click on an entry that is not the selected
// one shows its weapon.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng
class SelectWeapon;
class WeaponBase;

class WeaponToggle : public eng::Component, public eng::IPointerClickHandler {
 public:
  // The icon's colour while the entry is out of reach (in the other slot or locked).
  static constexpr eng::Color kDimmed{0.5f, 0.5f, 0.5f, 0.3f};

  void Init(WeaponBase& weapon);
  // Sets the marks and the icon for `other` (the other slot's weapon) and
  // `selected` (the weapon shown); hides the picker's equip button when this
  // entry is both.
  void UpdatePanel(const std::string& other, const std::string& selected);
  void UpdateLangue();
  void OnPointerClick(const eng::PointerEventData& eventData) override;

  const std::string& weapon() const { return weapon_; }

  // Template.
  eng::Ref<eng::Text> weaponName;
  eng::Ref<eng::Object> currect, falsebg, equdbg, isUnlock;
  eng::Ref<SelectWeapon> ewt;
  eng::Ref<eng::Image> weaponImage;
  eng::Ref<eng::Text> text, qyudText;

 private:
  std::string weapon_;
};
