/*
 * Copies weapon templates into the scene and files each copy under a new id, so other code can
 * keep an int instead of a pointer. Leaving a fight empties the map without destroying an object
 * here.
 */
#include "actors/weapon_mgr.h"

#include "actors/kv_weapon.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_guid_builder.h"

void WeaponMgr::Init() {
  weaponDic.clear();
  // The map is cleared before this test, so a repeated Init still resets it.
  if (listening_) return;
  listening_ = true;
  KvEventCenter::Instance().AddListener(ev::OnLeaveFightingScene, this, &WeaponMgr::eh_leaveFightingScene);
}

KvWeapon* WeaponMgr::CreateWeapon(const std::string& weaponName) {
  auto prefab = eng::LoadTemplate("Weapon\\Prefabs\\" + weaponName);
  if (!prefab) return nullptr;
  eng::Object& made = eng::Instantiate(*prefab, {0, 0, 0}, eng::kIdentity);
  KvWeapon* weapon = made.GetComponent<KvWeapon>();
  if (!weapon) weapon = &made.AddComponent<KvWeapon>();
  weapon->Guid = KvGuidBuilder::Instance().GetGuid();
  weaponDic[weapon->Guid] = weapon;
  return weapon;
}

KvWeapon* WeaponMgr::GetWeapon(int id) const {
  auto found = weaponDic.find(id);
  return found == weaponDic.end() ? nullptr : found->second.get();
}

void WeaponMgr::eh_leaveFightingScene() { weaponDic.clear(); }
