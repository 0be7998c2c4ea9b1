// The weapon showcase: every weapon's display model on the weapon stand and one
// equip sound per weapon. The hub adds it to the object tagged
// "T_MainCityWeaponPoint"; the weapon picker drives it. A weapon whose model
// cannot be made is logged and left off the list; one without its sound stays
// listed and equips silently.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class AudioSource;
}
class WeaponBase;

class MainWeaponPrefab : public eng::Component {
 public:
  static constexpr const char* kModelFolder = "Weapon\\MainCityPrefabs\\";

  void Init();
  // One model per weapon row, in table order, each hidden under the stand.
  std::vector<eng::Ref<WeaponBase>> InitWeaponPrefabs();
  const std::vector<eng::Ref<WeaponBase>>& GetList() const { return weaponList; }
  // From its start; the sound option is the caller's to consult.
  void playEquWeaponSound(const std::string& name);
  // The first position of that weapon; 0 when none has it.
  int Getindex(std::string_view weaponName) const;
  // Shows only the model at `a`; nullptr (nothing shown) out of range.
  WeaponBase* OpenSelectWapon(int a);
  void CloseAllWeapon();

  // The equip sound's object name for a weapon.
  static std::string EquipSoundPath(std::string_view weapon);

  std::vector<eng::Ref<WeaponBase>> weaponList;
  std::map<std::string, eng::Ref<eng::AudioSource>, std::less<>> audios;
};
