#include "actors/actors_components.h"

#include "actors/developer_components.h"
#include "actors/flashligh.h"
#include "actors/kv_monster.h"
#include "actors/kv_player.h"
#include "actors/kv_weapon.h"
#include "actors/main_player_input.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/render/renderer.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/joystick.h"
#include "level/time_system_ui.h"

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
  // Added to the local player's role by code, which then binds it.
  registry.Register<MainPlayerInput>("MainPlayerInput");
  registry.Register<PlayerControllerTest>("PlayerControllerTest")
      .Field("moveJoy", &PlayerControllerTest::moveJoy)
      .Field("playerCC", &PlayerControllerTest::playerCC);
  registry.Register<Test>("Test")
      .Field("power", &Test::power)
      .Field("number", &Test::number)
      .Field("crit", &Test::crit);
  registry.Register<Flashligh>("Flashligh")
      .Field("Texts", &Flashligh::Texts)
      .Field("openImage", &Flashligh::openImage)
      .Field("closeImage", &Flashligh::closeImage)
      .Field("timeSystem", &Flashligh::timeSystem)
      .Field("powersImage", &Flashligh::powersImage)
      .Field("batteryNumberText", &Flashligh::batteryNumberText)
      .Field("colorred", &Flashligh::colorred)
      .Op("OnLightClick", &Flashligh::OnLightClick)
      .Op("LV1", &Flashligh::LV1)
      .Op("LV2", &Flashligh::LV2)
      .Op("LV3", &Flashligh::LV3);
}
