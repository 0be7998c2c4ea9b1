// The framework's shared constants: stage ids, language columns, layers,
// tags, animator triggers, resource folders, message text ids, item ids,
// stored-record keys and event names. Senders and listeners agree only on
// the exact text, so a name is spelt here once and used from here.
#pragma once

#include <string_view>

#include "app/data/stored_keys.h"
#include "foundation/event_catalogue.h"

struct Define {
  // --- Stage ids: 1 to 3 load the scene of that build index; a fight is 666, not 4.
  static constexpr int SceneId_Start = 0;
  static constexpr int SceneId_Logo = 1;
  static constexpr int SceneId_Loading = 2;
  static constexpr int SceneId_MainCity = 3;
  static constexpr int SceneId_Fighting = 666;

  // --- Columns of the language table.
  static constexpr std::string_view L_Chinese = "Chinese";
  static constexpr std::string_view L_ChineseTraditional = "HongKong";
  static constexpr std::string_view L_English = "English";
  static constexpr std::string_view L_Korea = "Korea";
  static constexpr std::string_view L_Japanese = "Japanese";

  // --- Layers.
  static constexpr std::string_view L_Character = "Character";
  static constexpr std::string_view L_Enemy = "L_Enemy";
  static constexpr std::string_view L_NPC = "L_NPC";
  static constexpr int Layer_SceneBlock = 8;

  // --- Tags.
  static constexpr std::string_view T_Player = "Player";
  static constexpr std::string_view T_MainPlayer = "T_MainPlayer";
  static constexpr std::string_view T_Collider = "T_Collider";
  static constexpr std::string_view T_ColliderMetal = "T_ColliderMetal";
  static constexpr std::string_view T_Enemy = "T_Enemy";
  static constexpr std::string_view T_Metal = "T_Metal";
  static constexpr std::string_view T_SecneWall = "SceneWall";
  static constexpr std::string_view T_Floor = "Floor";
  static constexpr std::string_view T_Oil = "T_Oil";
  static constexpr std::string_view T_MonsterBornPoint = "MonsterBornPoint";

  // --- Animator triggers.
  static constexpr std::string_view TR_Shot = "Shot";
  static constexpr std::string_view TR_Reload = "Reload";
  static constexpr std::string_view TR_BreakReload = "BreakReload";
  static constexpr std::string_view TR_ChangeWeapon = "ChangeWeapon";
  static constexpr std::string_view TR_Dead = "Dead";
  static constexpr std::string_view TR_Revive = "Revive";
  static constexpr std::string_view TR_OnHit = "OnHit";

  // --- Resource folders. Each ends with a backslash, so a name is appended directly.
  static constexpr std::string_view P_WeaponPrefab = "Weapon\\Prefabs\\";
  static constexpr std::string_view P_UIPrefab = "Textures\\UI\\Prefabs\\";
  static constexpr std::string_view P_EaxAudio = "Audio\\SFX\\Prefab\\";
  static constexpr std::string_view P_EnemyAudio = "Audio\\SFX\\Prefab\\";
  static constexpr std::string_view P_EnemyPrefab = "Enemy\\Prefabs\\";
  static constexpr std::string_view p_EnemyPrefab = "Enemy\\Prefabs\\";
  static constexpr std::string_view P_EaxAudio2 = "Audio\\EAX\\";
  static constexpr std::string_view P_PropEffect = "Effect\\Prop\\";
  static constexpr std::string_view p_WeaponEffectPrefab = "Effect\\Weapon\\";
  static constexpr std::string_view P_MeleeEft = "Effect\\Prefab\\";
  static constexpr std::string_view P_UIWeaponImg = "UI\\Textures\\UIWeapon\\";
  static constexpr std::string_view P_UI_Prefabs = "UI\\Prefabs\\";
  static constexpr std::string_view P_RolePrefab = "Role\\Prefabs\\";
  static constexpr std::string_view P_Obstacle = "Environment\\Obstacle\\";
  static constexpr std::string_view P_LevelUiSound = "Audio\\UI\\Prefab\\";

  // The hand that carries the weapon, below a role's model.
  static constexpr std::string_view B_WeaponBone =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand";

  // --- Message text ids (keys of the language table). Tip_Dizzy and Tip_Chaos are both "Chaos".
  static constexpr std::string_view Tip_GoldText = "GoldText";
  static constexpr std::string_view Tip_GrenadeText = "GrenadeText";
  static constexpr std::string_view Tip_DrinkText = "DrinkText";
  static constexpr std::string_view Tip_DrugText = "DrugText";
  static constexpr std::string_view Tip_BatteryText = "BatteryText";
  static constexpr std::string_view Tip_HitUseUpText = "HitUseUpText";
  static constexpr std::string_view Tip_HungerText = "HungerText";
  static constexpr std::string_view Tip_EatFoodText = "EatFoodText";
  static constexpr std::string_view Tip_CancelThrow = "CancelThrow";
  static constexpr std::string_view Tip_MaxHpRevive = "MaxHpRevive";
  static constexpr std::string_view Tip_Treatment = "Treatment";
  static constexpr std::string_view Tip_IamHunger = "IamHunger";
  static constexpr std::string_view Tip_PropMax = "PropMax";
  static constexpr std::string_view Tip_Hungering = "Hungering";
  static constexpr std::string_view Tip_AmmoMax = "AmmoMax";
  static constexpr std::string_view Tip_Gem = "Gem";
  static constexpr std::string_view Tip_Reload = "Reload";
  static constexpr std::string_view Tip_GrowBlind = "GrowBlind";
  static constexpr std::string_view Tip_Dizzy = "Chaos";
  static constexpr std::string_view Tip_SubSpeed = "SubSpeed";
  static constexpr std::string_view Tip_DropMoney = "DropMoney";
  static constexpr std::string_view Tip_Immune = "Immune";
  static constexpr std::string_view Tip_Miss = "Miss";
  static constexpr std::string_view Tip_Dodge = "Dodge";
  static constexpr std::string_view Tip_Chaos = "Chaos";
  static constexpr std::string_view Tip_Poisoning = "Poisoning";
  static constexpr std::string_view Tip_BrokenTendon = "BrokenTendon";
  static constexpr std::string_view Tip_RepFinish = "RepFinish";
  static constexpr std::string_view Tip_FinishReload = "FinishReload";
  static constexpr std::string_view Tip_SupplyText = "SupplyText";

  // --- Item ids.
  static constexpr int IId_Gold = 1;
  static constexpr int IId_Gem = 2;
  static constexpr int IId_Grenade = 3;
  static constexpr int IId_Drug = 4;
  static constexpr int IId_Drink = 5;

  // --- Data names and the default role id.
  static constexpr std::string_view D_UserArgs = "UserArgs";
  static constexpr std::string_view D_UserLevel = "UserLevel";
  static constexpr int DefaultRoleId = 2001;

  // --- Stored-record, achievement and rewarded-video pacing keys.
  DUSKFRONT_STORED_RECORD_KEYS(DUSKFRONT_DECLARE_STORED_KEY)
  DUSKFRONT_ACHIEVEMENT_KEYS(DUSKFRONT_DECLARE_STORED_KEY)
  DUSKFRONT_AD_PACING_KEYS(DUSKFRONT_DECLARE_STORED_KEY)
  DUSKFRONT_DECLARE_AD_LIMITS

  // --- Network object names.
  static constexpr std::string_view LobbyGamePlayer = "LobbyGamePlayer";
  static constexpr std::string_view NetGamePlayer = "NetGamePlayer";

  // --- Event names, taken from the event catalogue so they cannot drift from
  // it. Each event is here twice: as "EvtId_" + its catalogue id, the
  // framework's habit, and as the id alone, as the relay families ("net_",
  // "netUI_", "Net_", "Set_") spell theirs. A name ending in a blank has an id
  // ending in _Blank: EvtId_RevivePash_Blank is "RevivePash ". Sending goes
  // through the typed ids (ev::), which also check the payload; these texts
  // are for code that must compare names.
#define DUSKFRONT_DEFINE_EVENT_NAME(id, text, ...)                         \
  static constexpr std::string_view EvtId_##id = decltype(ev::id)::name; \
  static constexpr std::string_view id = decltype(ev::id)::name;
  DUSKFRONT_EVENT_CATALOGUE(DUSKFRONT_DEFINE_EVENT_NAME)
#undef DUSKFRONT_DEFINE_EVENT_NAME

  // Event names that nothing raises or hears: kept so old call sites still
  // spell them the same, but no listener waits for them.
  static constexpr std::string_view EvtId_ChangeWeapon_0o = "ChangeWeapon_0o";
  static constexpr std::string_view EvtId_UpdateBatteryNum_0i = "UpdateBatteryNum_0i";
  static constexpr std::string_view EvtId_StartOpeningSupply_0o = "StartOpeningSupply_0o";
  static constexpr std::string_view EvtId_BreakOpeningSupply = "BreakOpeningSupply";
  static constexpr std::string_view EvtId_UI_ChangeWeapon = "UI_ChangeWeapon";
  static constexpr std::string_view EvtId_UI_StartReload = "UI_StartReload";
  static constexpr std::string_view EvtId_OnSceneUnload = "OnSceneUnload";
  static constexpr std::string_view EvtId_InitMonsterAudios = "InitMonsterAudios";
  static constexpr std::string_view EvtId_CreateMonster = "CreateMonster";
  static constexpr std::string_view EvtId_MonsterDie = "MonsterDie";
  static constexpr std::string_view EvtId_OpenDoor = "OpenDoor";
  static constexpr std::string_view EvtId_PlayerMoveTypeChanged_0i = "PlayerMoveTypeChanged_0i";
  static constexpr std::string_view EvtId_GameOver = "GameOver";
  static constexpr std::string_view EvtId_UpdateMainPlayerHP_0i_1i_2i = "UpdateMainPlayerHP_0i_1i_2i";
  static constexpr std::string_view EvtId_ShowBuffIcon_0e = "ShowBuffIcon_0e";
  static constexpr std::string_view EvtId_HideBuffIcon_0e = "HideBuffIcon_0e";
  static constexpr std::string_view EvtId_HideAllBuff = "HideAllBuff";
  static constexpr std::string_view EvtId_ShowBalance = "ShowBalance";
  static constexpr std::string_view EvtId_OnShowSelectSkillUI = "OnShowSelectSkillUI";
  static constexpr std::string_view EvtId_OnShowNewLevelChangeUI = "OnShowNewLevelChangeUI";
  static constexpr std::string_view EvtId_UpdateBattleMoney_0i_1i = "UpdateBattleMoney_0i_1i";
};
