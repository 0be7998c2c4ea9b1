// One weapon model carried by a player role: its two configuration rows, its
// clip and reserve, the effect pools its shots draw from, and the part of the
// model that stands for a loaded clip. A role carries two, made from
// "Weapon\Prefabs\" + name; only the one in hand is active. The main city's
// weapon screens use Init, InitLv and the rows for display.
//
// Invariants: 0 <= CurClip <= MaxClip, 0 <= CurAmmo <= MaxAmmo, and
// MaxAmmo = Capacity - Clip.
#pragma once

#include <string>
#include <string_view>

#include "app/data/weapon_records.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Animator;
class Object;
}  // namespace eng

class RoleBase;

class WeaponBase : public eng::Component {
 public:
  // The static row of `weaponName` and the level stored under that name (0
  // when absent), then InitLv. False, logged, with nothing changed, when the
  // name has no row.
  bool Init(std::string_view weaponName);
  // The same with the caller's level (a team-mate's weapon: its level comes
  // from the owner's device).
  bool Init(std::string_view weaponName, int lv);
  // The row of (name, lv), level 0 read as 1, then AmmoMax. False, logged,
  // with nothing changed, when there is no such row.
  bool InitLv(int lv);
  // Clip and reserve to their maxima.
  void AmmoMax();
  // Keeps the owner and registers the weapon's effect pools: shot and hit
  // effects with effectNumber objects each, the prewarm effect (1) when
  // isPrewarm > 0, the muzzle effect (isSelfEffect objects) when
  // isSelfEffect > 0. Pools are keyed by template name, so roles carrying
  // the same weapon share them.
  virtual void InitEffects(RoleBase& role);

  // One cartridge and the crosshair, cool-down and arms events; false with
  // nothing done on an empty clip or an inactive weapon object.
  bool Shot();
  bool HasClip() const { return CurClip > 0; }
  bool HasAmmo() const { return CurAmmo > 0; }
  bool CanReload() const { return CurClip < MaxClip && CurAmmo > 0; }
  bool IsAmmoMax() const { return CurClip == MaxClip && CurAmmo == MaxAmmo; }
  // Moves what the reserve holds, at most what the clip lacks.
  void Reload();
  // "<clip>/<reserve>" for the HUD.
  std::string AmmoString() const;

  // The loaded-clip part of the model off / on; the model's own animator
  // off / on. Each does nothing when the template has no such part.
  void HideWeapon();
  void FishReload();
  void EndAnimator();
  void StartAnimator();

  // Set once Init has found the weapon's rows.
  bool initialised() const { return initialised_; }
  const std::string& name() const { return staticInfo.name; }
  RoleBase* owner() const { return owner_.get(); }

  WeaponStaticArgs staticInfo;
  WeaponDynamicArgs dynamicInfo;
  eng::Ref<eng::Object> weaponHide;  // template: visible only while the clip holds cartridges
  eng::Ref<eng::Animator> weaponAni;  // template: the model's own animator

  int CurClip = 0;
  int MaxClip = 0;
  int CurAmmo = 0;
  int MaxAmmo = 0;

 private:
  eng::Ref<RoleBase> owner_;
  bool initialised_ = false;
};
