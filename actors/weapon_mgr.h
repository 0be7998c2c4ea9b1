// The registry of the actor layer's weapon objects, keyed by the id each
// received when it was made. The launcher initialises it second of its
// singletons. The weapons belong to the fight scene: the registry forgets
// them when a fight is left.
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "foundation/kv_singleton.h"

class KvWeapon;

class WeaponMgr : public KvSingleton<WeaponMgr> {
 public:
  WeaponMgr() = default;

  // A new empty map, and a listener of "OnLeaveFightingScene" that empties
  // it, registered once however often Init runs.
  void Init() override;

  // A copy of the template "Weapon\Prefabs\<weaponName>" at the world
  // origin, with its KvWeapon (added when the template has none) numbered
  // by KvGuidBuilder and registered. A missing template is logged by the
  // loader and gives nullptr, registering nothing.
  KvWeapon* CreateWeapon(const std::string& weaponName);
  // The registered weapon, or nullptr (also once its object is gone).
  KvWeapon* GetWeapon(int id) const;

  std::map<int, eng::Ref<KvWeapon>> weaponDic;

 private:
  void eh_leaveFightingScene();
  bool listening_ = false;
};
