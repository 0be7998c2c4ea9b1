#include "actors/actors_components.h"

#include "actors/kv_monster.h"
#include "actors/kv_player.h"
#include "actors/kv_weapon.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/resources/component_registry.h"

void RegisterActorsComponents(eng::ComponentRegistry& registry) {
  registry.Register<KvWeapon>("KvWeapon").Field("Guid", &KvWeapon::Guid);
  // The actors are created and placed in code; templates only carry them.
  registry.Register<KvMonster>("KvMonster");
  registry.Register<KvPlayer>("KvPlayer");
  // What a role's and a weapon's templates set; everything else is code's.
  registry.Register<RoleBase>("RoleBase")
      .Field("effectAngle", &RoleBase::effectAngle)
      .Field("effect", &RoleBase::effect)
      .Field("eyeEffect", &RoleBase::eyeEffect)
      .Field("smr", &RoleBase::smr)
      .Field("red", &RoleBase::red)
      // Called by name by the role animator's clips (Role/Animator/Role).
      .Op("WalkSound", &RoleBase::WalkSound)
      .Op("RunSound", &RoleBase::RunSound)
      .Op("ReloadError", &RoleBase::ReloadError);
  registry.Register<WeaponBase>("WeaponBase")
      .Field("weaponHide", &WeaponBase::weaponHide)
      .Field("weaponAni", &WeaponBase::weaponAni);
}
