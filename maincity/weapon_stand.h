// The weapon picker's view of the weapon showcase: the stand object that the
// hub gives a MainWeaponPrefab, holding one display model per weapon (a child
// with a WeaponBase, in the weapon table's order), one equip sound per weapon
// (a child "UI_Weapon_<name>_Equip_pfb" with an AudioSource) and the stand's
// ObjectRotate. The picker reads the stand through this class only, so it
// works on any stand built that way and does nothing on a stand that lacks a
// piece (a missing model or sound leaves that weapon without one).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace eng {
class Object;
}
class ObjectRotate;
class WeaponBase;

class WeaponStand {
 public:
  WeaponStand() = default;
  explicit WeaponStand(eng::Object* stand);

  bool valid() const;
  // The models' weapons in the stand's order (refreshed from the stand).
  std::vector<WeaponBase*> GetList() const;
  int Count() const;
  // Position of the weapon named `weaponName`; 0 when none is.
  int Getindex(std::string_view weaponName) const;
  // Shows only the model at `a` and returns its weapon; nullptr (and nothing
  // shown) when `a` is out of range.
  WeaponBase* OpenSelectWapon(int a) const;
  WeaponBase* At(int a) const;
  void CloseAllWeapon() const;
  // Plays that weapon's equip sound from its start; nothing without one.
  void playEquWeaponSound(std::string_view name) const;
  ObjectRotate* Rotate() const;

 private:
  eng::Ref<eng::Object> stand_;
};
