// The weapon model that a player actor of the actor layer carries, made and
// numbered by WeaponMgr.
#pragma once

#include "app/data/legacy_records.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/base/ref.h"

namespace eng {
class Object;
}

class KvWeapon : public eng::Component {
 public:
  void Awake() override;

  // Takes the level data of key lvl + weaponId * 1000 and hangs the model
  // under parentTr at that data's pose. A missing key (or no level data at
  // all) is logged and leaves the weapon where and as it was: false.
  virtual bool Init(int weaponId, eng::Transform* parentTr, int lvl);

  // How far its bullets fly.
  float AtkRange() const { return MyInfo.BulletFlyDistance; }

  eng::Ref<eng::Object> WeaponGo;
  int Guid = -1;  // until WeaponMgr numbers it
  WeaponDataItem MyInfo;
  eng::Vector3 effectAngle{0, 0, 0};  // nothing reads it
};
