// The game's own constants. Where a name is also in Define the value is the
// same one, taken from there or from the shared key tables. The functions
// (date parts, handler adapters) come from ConstsFunctions.
#pragma once

#include <string_view>

#include "app/data/consts_functions.h"
#include "app/data/define.h"
#include "app/data/stored_keys.h"

struct Consts : ConstsFunctions {
  // --- Repeated from Define.
  static constexpr std::string_view T_Enemy = Define::T_Enemy;
  static constexpr std::string_view T_Metal = Define::T_Metal;
  static constexpr std::string_view T_Oil = Define::T_Oil;
  static constexpr std::string_view T_Player = Define::T_Player;
  static constexpr std::string_view T_ColliderMetal = Define::T_ColliderMetal;
  static constexpr std::string_view T_Collider = Define::T_Collider;
  static constexpr std::string_view L_Enemy = Define::L_Enemy;
  static constexpr std::string_view TR_Shot = Define::TR_Shot;
  static constexpr std::string_view TR_Reload = Define::TR_Reload;
  static constexpr std::string_view TR_BreakReload = Define::TR_BreakReload;
  static constexpr std::string_view TR_ChangeWeapon = Define::TR_ChangeWeapon;
  DUSKFRONT_STORED_RECORD_KEYS(DUSKFRONT_DECLARE_STORED_KEY)
  DUSKFRONT_ACHIEVEMENT_KEYS(DUSKFRONT_DECLARE_STORED_KEY)
  DUSKFRONT_AD_PACING_KEYS(DUSKFRONT_DECLARE_STORED_KEY)
  DUSKFRONT_DECLARE_AD_LIMITS

  // --- The trial use of a role or weapon after a rewarded video; deleted at every start.
  static constexpr std::string_view S_OneWeaponTryUse = "OneWeaponTryUse";
  static constexpr std::string_view S_TwoWeaponTryUse = "TwoWeaponTryUse";
  static constexpr std::string_view S_CurrectRoleTryUse = "CurrectRoleTryUse";

  // --- Tags.
  static constexpr std::string_view T_ObstaclePoint = "T_ObstaclePoint";
  static constexpr std::string_view T_UILevel = "T_UILevel";
  static constexpr std::string_view T_PlayerBirthPoint = "T_PlayerBirthPoint";
  static constexpr std::string_view T_FilmPlayerPoint = "T_FilmPlayerPoint";
  static constexpr std::string_view T_Wood = "T_Wood";
  static constexpr std::string_view T_Stone = "T_Stone";
  static constexpr std::string_view T_NPC = "T_NPC";

  // --- Names in the app-level registry: models, views and registry events.
  static constexpr std::string_view M_UserModel = "M_UserModel";
  static constexpr std::string_view M_LevelModel = "M_LevelModel";
  static constexpr std::string_view M_MainCityRole = "P_MainCityRole";
  static constexpr std::string_view UI_SelectLanguage = "UI_SelectLanguage";
  static constexpr std::string_view UI_Logo = "UI_Logo";
  static constexpr std::string_view UI_Loading = "UI_Loading";
  static constexpr std::string_view UI_MainCity = "UI_MainCity";
  static constexpr std::string_view UI_Noviceguide = "UI_Noviceguide";
  static constexpr std::string_view UI_Level = "UI_Level";
  static constexpr std::string_view UI_Role = "UI_Role";
  static constexpr std::string_view UI_Grenade = "UI_Grenade";
  static constexpr std::string_view UI_ChangeWeapon = "UI_ChangeWeapon";
  static constexpr std::string_view E_InitGame = "E_InitGame";
  static constexpr std::string_view E_EnterScene = "E_EnterScene";
  static constexpr std::string_view E_ExitScene = "E_ExitScene";
  static constexpr std::string_view E_Logo = "E_Logo";
  static constexpr std::string_view E_Loading = "E_Loading";
  static constexpr std::string_view E_MainCity = "E_MainCity";
  static constexpr std::string_view E_Level = "E_Level";
  static constexpr std::string_view E_InitLevelModel = "E_InitLevelModel";

  // --- Resource folders. The X_ paths name an XML form of the configuration
  // that nothing reads any more; the tables replaced it.
  static constexpr std::string_view X_UITextLanguage = "XML\\Language\\";
  static constexpr std::string_view X_Roles = "XML\\Role\\Roles";
  static constexpr std::string_view X_Weapons = "XML\\Weapon\\Weapons";
  static constexpr std::string_view X_Levels = "XML\\Level\\Level";
  static constexpr std::string_view X_Enemy = "XML\\Enemy\\";
  static constexpr std::string_view X_Film = "XML\\FlimXml";
  static constexpr std::string_view B_WeaponBone = Define::B_WeaponBone;
  static constexpr std::string_view P_RolePrefab = Define::P_RolePrefab;
  static constexpr std::string_view P_WeaponPrefab = Define::P_WeaponPrefab;
  static constexpr std::string_view P_UIPrefab = Define::P_UIPrefab;
  static constexpr std::string_view P_Obstacle = Define::P_Obstacle;
  static constexpr std::string_view P_PropEffect = Define::P_PropEffect;
  static constexpr std::string_view p_WeaponEffectPrefab = Define::p_WeaponEffectPrefab;
  static constexpr std::string_view p_EnemyPrefab = Define::p_EnemyPrefab;
  static constexpr std::string_view P_EaxAudio = Define::P_EaxAudio;
  static constexpr std::string_view P_EnemyAudio = Define::P_EnemyAudio;
  static constexpr std::string_view P_EaxAudio2 = Define::P_EaxAudio2;
  static constexpr std::string_view P_LevelUiSound = Define::P_LevelUiSound;

  // The weapon pictures of the battle HUD.
  static constexpr std::string_view U_WeaponUIPath = "Weapon\\UI\\";
  static constexpr std::string_view X_RolesNodePath = "/Roles/role";
  static constexpr std::string_view X_WeaponNodePath = "/Weapons/weapon";
  static constexpr std::string_view X_LevelNodePath = "/Levels/levelXml";
};
