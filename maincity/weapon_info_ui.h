// The weapon picker's stats card: name, weight, clip and reserve, power,
// critical rate (twice, in green, for the current role's favoured weapon),
// penetration, the level pips and the fire-mode mark of one weapon at one
// level.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng
class ShowImage;
class WeaponBase;

class WeaponInfoUI : public eng::Component {
 public:
  // The weight as the card writes it: plain decimal, at most 7 significant
  // digits, no trailing zeros, then "公斤" for the Chinese choice, else "KG".
  static std::string WeightText(float kilograms, bool chinese);

  // Localises the static labels by their object names.
  void UpdateText();
  // Shows `w` at level `lv` (level 0 reads the level-1 row); sets w's rows
  // to that level.
  void UpdateInfo(WeaponBase& w, int lv);

  // Template.
  eng::Ref<eng::Text> weight, weaponName, clip, clipCapacity, power, critRate, penetrate;
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<ShowImage> weaponLV;
  eng::Ref<eng::Object> autoType, handType;
  eng::Ref<eng::Image> weaponImage;
};

// The weapon icon "Weapon/UI/<name>" on `image`; a missing picture leaves the
// image as it is.
void ShowWeaponIcon(eng::Image* image, const std::string& name);
