/*
 * Binds a weapon object to its level data: Init copies the matching row into MyInfo, then poses
 * the model from that copy.
 */
#include "actors/kv_weapon.h"

#include <string>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

void KvWeapon::Awake() { WeaponGo = &object(); }

bool KvWeapon::Init(int weaponId, eng::Transform* parentTr, int lvl) {
  const auto& levels = DataCenter::Instance().WeaponDataDic;
  // Computed in 64 bits so a large id cannot overflow before the range test below; weapon 12 at
  // level 3 gives 12003.
  const long long key = static_cast<long long>(weaponId) * 1000 + lvl;
  const WeaponDataItem* item = nullptr;
  if (levels && key == static_cast<int>(key)) {
    auto found = levels->find(static_cast<int>(key));
    if (found != levels->end()) item = &found->second;
  }
  if (!item) {
    eng::Log::Error("KvWeapon: no weapon level data " + std::to_string(key) + " (weapon " +
                    std::to_string(weaponId) + ", level " + std::to_string(lvl) + ")");
    return false;
  }
  MyInfo = *item;
  transform().SetParent(parentTr, true);
  transform().SetLocalPosition(MyInfo.Pos);
  transform().SetLocalEulerAngles(MyInfo.Rot);
  return true;
}
