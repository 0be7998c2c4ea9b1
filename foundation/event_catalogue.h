// Every event the game raises or hears, with its payload types in order: the
// message format of the event hub, written once. The typed ids (ev::UpdateHp_0f)
// and the list of entries (kv::kEventCatalogue) both follow from the table, so
// they cannot drift apart; sending or listening through an id checks the
// payload at compile time.
//
// Names are literal texts compared exactly. Two end in a blank, at sender and
// listener alike; their ids end in _Blank instead (ev::RevivePash_Blank is
// "RevivePash "). The suffixes of a name hint at its payload but do not bind
// it: "ShakeCamera_0f_1f" carries a third value, a vector.
//
// Constants of the app layer that name events nothing raises or hears are not
// events and are not listed.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "foundation/event_id.h"
#include "foundation/event_payloads.h"

// EVENT(identifier, "literal name", payload types...)
// clang-format off
#define DUSKFRONT_EVENT_CATALOGUE(EVENT) \
  /* Game, HUD and stage events */ \
  EVENT(AddBatteryNumber, "AddBatteryNumber") \
  EVENT(AddKillNumber_0i, "AddKillNumber_0i", int) \
  EVENT(AddOneDefEnemy, "AddOneDefEnemy") \
  EVENT(AmmoFull, "AmmoFull") \
  EVENT(BossLevelAddKillNumber_0i, "BossLevelAddKillNumber_0i", int) \
  EVENT(BreakReloadByMoveRun, "BreakReloadByMoveRun", eng::Ref<RoleBase>) \
  EVENT(Camera_Ani_0b, "Camera_Ani_0b", bool) \
  EVENT(Camera_Sniper_0b, "Camera_Sniper_0b", bool) \
  EVENT(Camera_StartMove, "Camera_StartMove") \
  EVENT(ChangeScene_0i, "ChangeScene_0i", int) \
  EVENT(CloseGrowBlindWait, "CloseGrowBlindWait") \
  EVENT(CloseHungerWaring, "CloseHungerWaring") \
  EVENT(CreateMainPalyer, "CreateMainPalyer") \
  EVENT(DeadIng_0i, "DeadIng_0i", int) \
  EVENT(DoUICamera, "DoUICamera") \
  EVENT(EndFighting, "EndFighting") \
  EVENT(EnlargeCorssHairBody_0i_1b, "EnlargeCorssHairBody_0i_1b", int, bool) \
  EVENT(EnlargeCorssHairBodyWhenShot_0i_1f, "EnlargeCorssHairBodyWhenShot_0i_1f", int, float) \
  EVENT(FpsReload, "FpsReload") \
  EVENT(FpsShot, "FpsShot") \
  EVENT(GodKillYou, "GodKillYou") \
  EVENT(GoldIsStealByMonter_0i, "GoldIsStealByMonter_0i", int) \
  EVENT(InitLobbyUI, "InitLobbyUI") \
  EVENT(InitSDK, "InitSDK") \
  EVENT(InitWeaponUI_0o_1o, "InitWeaponUI_0o_1o", eng::Ref<WeaponBase>, eng::Ref<WeaponBase>) \
  EVENT(KillOneDefEnemy, "KillOneDefEnemy") \
  EVENT(KillOneFileEnemy, "KillOneFileEnemy") \
  EVENT(LoadSceneSync_0i, "LoadSceneSync_0i", int) \
  EVENT(MainCity_PlaySound_0i, "MainCity_PlaySound_0i", int) \
  EVENT(MainCity_UpdateGem, "MainCity_UpdateGem") \
  EVENT(MainCity_UpdateMoney, "MainCity_UpdateMoney") \
  EVENT(MoonComing, "MoonComing") \
  EVENT(OnBossLevelBossDead, "OnBossLevelBossDead") \
  EVENT(OnDataInited, "OnDataInited") \
  EVENT(OnFightingSceneLoadOver, "OnFightingSceneLoadOver") \
  EVENT(OnLeaveFightingScene, "OnLeaveFightingScene") \
  EVENT(OnMainPlayerCreated, "OnMainPlayerCreated") \
  EVENT(OnNewLevelChangeOver, "OnNewLevelChangeOver") \
  EVENT(OnQualityLvlChanged, "OnQualityLvlChanged") \
  EVENT(OnSceneLoadOver_0i, "OnSceneLoadOver_0i", int) \
  EVENT(OnTaskComplete_0s, "OnTaskComplete_0s", std::string) \
  EVENT(OnTimeStystemComplete, "OnTimeStystemComplete") \
  EVENT(OnUserDataInited, "OnUserDataInited") \
  EVENT(OpenGrowBlind, "OpenGrowBlind") \
  EVENT(OpenHungerWaring, "OpenHungerWaring") \
  EVENT(PickupGem_0i, "PickupGem_0i", int) \
  EVENT(PrepareNewLevelObjects, "PrepareNewLevelObjects") \
  EVENT(RainComing, "RainComing") \
  EVENT(RainEnd, "RainEnd") \
  EVENT(RainQuickEnd, "RainQuickEnd") \
  EVENT(RebackCrossHairBody, "RebackCrossHairBody") \
  EVENT(RevivePash_Blank, "RevivePash ") \
  EVENT(RoleThrowProp, "RoleThrowProp", propType, int, eng::Vector3) \
  EVENT(ScreenDrag_OnBeginDrag, "ScreenDrag_OnBeginDrag", const eng::PointerEventData*) \
  EVENT(ScreenDrag_OnDrag, "ScreenDrag_OnDrag", const eng::PointerEventData*) \
  EVENT(ScreenDrag_OnEndDrag, "ScreenDrag_OnEndDrag", const eng::PointerEventData*) \
  EVENT(ShakeCamera_0f_1f, "ShakeCamera_0f_1f", float, float, eng::Vector3) \
  EVENT(ShowAirdropSupply, "ShowAirdropSupply") \
  EVENT(ShowBuffTip_0i, "ShowBuffTip_0i", int) \
  EVENT(ShowCorssHairBody_0b, "ShowCorssHairBody_0b", bool) \
  EVENT(ShowCrit_0p_1v_2f, "ShowCrit_0p_1v_2f", eng::Ref<eng::Transform>, eng::Vector3, float) \
  EVENT(ShowDodamageAni, "ShowDodamageAni") \
  EVENT(ShowLevelup, "ShowLevelup") \
  EVENT(ShowMessage2_0o, "ShowMessage2_0o", std::shared_ptr<MessagInfoParams>) \
  EVENT(ShowMessage_0o, "ShowMessage_0o", std::shared_ptr<MessagInfoParams>) \
  EVENT(ShowMoneyTask, "ShowMoneyTask") \
  EVENT(StartFighting, "StartFighting") \
  EVENT(StartTask_0i, "StartTask_0i", int) \
  EVENT(SunComing, "SunComing") \
  EVENT(TimeSystemUI_ResTime, "TimeSystemUI_ResTime") \
  EVENT(UI_CloseChangeWeaponBtn, "UI_CloseChangeWeaponBtn") \
  EVENT(UI_HideReloadBtn, "UI_HideReloadBtn") \
  EVENT(UI_OpenChangeWeaponBtn, "UI_OpenChangeWeaponBtn") \
  EVENT(UI_UpdateAmmo, "UI_UpdateAmmo") \
  EVENT(UI_UpdateChangeWeaponAllUI, "UI_UpdateChangeWeaponAllUI") \
  EVENT(UI_UpdateChangeWeaponUIText, "UI_UpdateChangeWeaponUIText") \
  EVENT(UpdateDrinkNum_0i, "UpdateDrinkNum_0i", int) \
  EVENT(UpdateDrugNum_0i, "UpdateDrugNum_0i", int) \
  EVENT(UpdateFlashlight, "UpdateFlashlight") \
  EVENT(UpdateFoodNum_0i, "UpdateFoodNum_0i", int) \
  EVENT(UpdateGem, "UpdateGem") \
  EVENT(UpdateGemNoTween, "UpdateGemNoTween") \
  EVENT(UpdateGold, "UpdateGold") \
  EVENT(UpdateGoldNoTween, "UpdateGoldNoTween") \
  EVENT(UpdateGrenadeNum_0i, "UpdateGrenadeNum_0i", int) \
  EVENT(UpdateHp_0f, "UpdateHp_0f", float) \
  EVENT(UpdateHunger_0f, "UpdateHunger_0f", float) \
  EVENT(UpdateHungerColor_0C, "UpdateHungerColor_0C", eng::Color) \
  EVENT(UpdateShotCD, "UpdateShotCD") \
  EVENT(UpdateTime_0i, "UpdateTime_0i", int) \
  EVENT(UpdateVit_0f, "UpdateVit_0f", float) \
  /* Ambient and effect sound events */ \
  EVENT(Eax_CloseAutoMatSound, "Eax_CloseAutoMatSound") \
  EVENT(Eax_CloseEaxSound, "Eax_CloseEaxSound") \
  EVENT(Eax_CloseGetAmmoSound, "Eax_CloseGetAmmoSound") \
  EVENT(Eax_CloseHpLowSound, "Eax_CloseHpLowSound") \
  EVENT(Eax_CloseRepTower, "Eax_CloseRepTower") \
  EVENT(Eax_CloseUnlockSupply, "Eax_CloseUnlockSupply") \
  EVENT(Eax_EndRain_0f, "Eax_EndRain_0f", float) \
  EVENT(Eax_GodKill_0V3, "Eax_GodKill_0V3", eng::Vector3) \
  EVENT(Eax_OpenAutoMatSound, "Eax_OpenAutoMatSound") \
  EVENT(Eax_OpenEaxSound, "Eax_OpenEaxSound") \
  EVENT(Eax_OpenHpLowSound, "Eax_OpenHpLowSound") \
  EVENT(Eax_OpenRepTowar_0Tr, "Eax_OpenRepTowar_0Tr", eng::Ref<eng::Transform>) \
  EVENT(Eax_OpenSupplySound_0Tr, "Eax_OpenSupplySound_0Tr", eng::Ref<eng::Transform>) \
  EVENT(Eax_SanDian, "Eax_SanDian") \
  EVENT(Eax_StartRain_0f, "Eax_StartRain_0f", float) \
  EVENT(Eax_TowerBroke_0i, "Eax_TowerBroke_0i", int) \
  EVENT(Eax_TowerOk_0i_Blank, "Eax_TowerOk_0i ", int) \
  EVENT(Eax_UnlockSpully_0Tr, "Eax_UnlockSpully_0Tr", eng::Ref<eng::Transform>) \
  EVENT(EvtId_Eax_OpenGetAmmoSound_0Tr, "EvtId_Eax_OpenGetAmmoSound_0Tr", \
        eng::Ref<eng::Transform>) \
  /* Network relay and network-state events */ \
  EVENT(net_AirdropSuply, "net_AirdropSuply", std::string, int) \
  EVENT(net_BtnSetActive, "net_BtnSetActive", bool) \
  EVENT(net_BuyProp, "net_BuyProp", eng::NetworkInstanceId, propType) \
  EVENT(net_CameraChangeFollow, "net_CameraChangeFollow", eng::Ref<eng::Object>) \
  EVENT(net_CreateZombie, "net_CreateZombie", int, std::string) \
  EVENT(net_DefAddAmmoTime, "net_DefAddAmmoTime") \
  EVENT(net_DefAddBattery, "net_DefAddBattery") \
  EVENT(net_DefAddDefTower, "net_DefAddDefTower") \
  EVENT(net_DefAddGps, "net_DefAddGps") \
  EVENT(net_DefAddGreadePower, "net_DefAddGreadePower") \
  EVENT(net_DefAddHunger, "net_DefAddHunger") \
  EVENT(net_DefAddOpenSpeed, "net_DefAddOpenSpeed") \
  EVENT(net_DefAddRepairTowerSpeed, "net_DefAddRepairTowerSpeed") \
  EVENT(net_DefAddShopTime, "net_DefAddShopTime") \
  EVENT(net_DefInstProp, "net_DefInstProp", eng::Ref<eng::Object>, int) \
  EVENT(net_DefOpenSupply, "net_DefOpenSupply", int) \
  EVENT(net_DefPickupProp, "net_DefPickupProp", int, eng::NetworkInstanceId) \
  EVENT(net_DefTowerAttack, "net_DefTowerAttack", int, std::string) \
  EVENT(net_DefTowerBad, "net_DefTowerBad", std::string) \
  EVENT(net_DefTowerOK, "net_DefTowerOK", std::string) \
  EVENT(net_enemy_ChangeState, "net_enemy_ChangeState", StateTypeEnum, int, int) \
  EVENT(net_enemy_ChangeTarget, "net_enemy_ChangeTarget", eng::NetworkInstanceId, int) \
  EVENT(net_enemy_DoDamage, "net_enemy_DoDamage", int, int, bool, int, int) \
  EVENT(net_enemy_FindPlayerED, "net_enemy_FindPlayerED", eng::NetworkInstanceId, int) \
  EVENT(net_enemy_RefreshSelf, "net_enemy_RefreshSelf", int) \
  EVENT(net_enemyA_Deading, "net_enemyA_Deading", int) \
  EVENT(net_enemyC_Deading, "net_enemyC_Deading", int) \
  EVENT(net_enemyE_Deading, "net_enemyE_Deading", int) \
  EVENT(net_IningJS, "net_IningJS") \
  EVENT(Net_InitDefModel02, "Net_InitDefModel02") \
  EVENT(Net_InitSurModel02, "Net_InitSurModel02") \
  EVENT(net_InstFlamethrowerPrewarmEffect, "net_InstFlamethrowerPrewarmEffect", \
        bool, eng::NetworkInstanceId) \
  EVENT(net_InstGrenade, "net_InstGrenade", eng::Ref<eng::Object>, eng::Vector3, int) \
  EVENT(net_NextHour, "net_NextHour") \
  EVENT(net_NowRain, "net_NowRain", int) \
  EVENT(Net_OnSceneLoadOver_0i, "Net_OnSceneLoadOver_0i", int) \
  EVENT(net_OpenRevivePre, "net_OpenRevivePre", eng::NetworkInstanceId) \
  EVENT(net_PlayerAniBool, "net_PlayerAniBool", std::string, bool, eng::NetworkInstanceId) \
  EVENT(net_PlayerAniFloat, "net_PlayerAniFloat", std::string, float, eng::NetworkInstanceId) \
  EVENT(net_PlayerAniTrigger, "net_PlayerAniTrigger", std::string, eng::NetworkInstanceId) \
  EVENT(net_ReadyGrenade, "net_ReadyGrenade", eng::NetworkInstanceId) \
  EVENT(net_RemovePropDic, "net_RemovePropDic", int) \
  EVENT(net_RoleChangeState, "net_RoleChangeState", StateTypeEnum, int, eng::NetworkInstanceId) \
  EVENT(net_RoleChangeWeapon, "net_RoleChangeWeapon", std::string, eng::NetworkInstanceId) \
  EVENT(net_RoleDoDamage, "net_RoleDoDamage", \
        eng::NetworkInstanceId, int, std::string, bool, int, int, int) \
  EVENT(net_RoleIsRunOrWalk, "net_RoleIsRunOrWalk", bool, eng::NetworkInstanceId) \
  EVENT(net_RoleReload, "net_RoleReload", float, eng::NetworkInstanceId) \
  EVENT(net_RoleSendFlameEffect, "net_RoleSendFlameEffect", bool, eng::NetworkInstanceId) \
  EVENT(net_RoleSetRevie, "net_RoleSetRevie", bool) \
  EVENT(net_RoleShot, "net_RoleShot", eng::NetworkInstanceId) \
  EVENT(net_RoleUseDrink, "net_RoleUseDrink", eng::NetworkInstanceId) \
  EVENT(net_RoleUseDrug, "net_RoleUseDrug", eng::NetworkInstanceId) \
  EVENT(net_RoleUseFood, "net_RoleUseFood", eng::NetworkInstanceId) \
  EVENT(net_SetFlashligh, "net_SetFlashligh", bool, eng::NetworkInstanceId) \
  EVENT(net_ShowLevelUp, "net_ShowLevelUp") \
  EVENT(net_StopGrenade, "net_StopGrenade", eng::NetworkInstanceId) \
  EVENT(net_SurInstOil, "net_SurInstOil", int, eng::Ref<eng::Object>) \
  EVENT(net_SurInstProp, "net_SurInstProp", \
        eng::Ref<eng::Object>, eng::Vector3, std::string, std::string) \
  EVENT(net_SurInstTrap, "net_SurInstTrap", int, eng::Ref<eng::Object>) \
  EVENT(net_SurOilBoom, "net_SurOilBoom", int) \
  EVENT(net_SurOpenSupply, "net_SurOpenSupply", std::string, std::string) \
  EVENT(net_SurPropFactoryInst, "net_SurPropFactoryInst", int, std::string, eng::Ref<eng::Object>) \
  EVENT(net_SurTrapBoom, "net_SurTrapBoom", int) \
  EVENT(net_Treatment, "net_Treatment", eng::NetworkInstanceId) \
  EVENT(net_UISetFlashligh, "net_UISetFlashligh", bool, eng::NetworkInstanceId) \
  EVENT(net_UseGrenade, "net_UseGrenade", eng::Vector3, int, eng::NetworkInstanceId) \
  EVENT(net_xiaBo_KillAllEnemy, "net_xiaBo_KillAllEnemy") \
  EVENT(net_xiaBo_ReturnTime, "net_xiaBo_ReturnTime") \
  EVENT(netUI_CloseHungerWaring, "netUI_CloseHungerWaring", eng::NetworkInstanceId) \
  EVENT(netUI_OpenHungerWaring, "netUI_OpenHungerWaring", eng::NetworkInstanceId) \
  EVENT(netUI_UpdateHp, "netUI_UpdateHp", float, eng::NetworkInstanceId) \
  EVENT(netUI_UpdateHunger, "netUI_UpdateHunger", float, eng::NetworkInstanceId) \
  EVENT(netUI_UpdateHungerColor, "netUI_UpdateHungerColor", eng::Color, eng::NetworkInstanceId) \
  EVENT(netUI_UpdateVit, "netUI_UpdateVit", float, eng::NetworkInstanceId) \
  EVENT(RoleThrowProp_Send, "RoleThrowProp_Send", eng::NetworkInstanceId, propType, eng::Vector3) \
  EVENT(Set_IsClient, "Set_IsClient", bool) \
  EVENT(Set_IsServer, "Set_IsServer", bool) \
  EVENT(Set_IsUnet, "Set_IsUnet", bool) \
  EVENT(Unet_CreateMainPalyer, "Unet_CreateMainPalyer") \
  /* end of the table */
// clang-format on

namespace ev {

// Turns a table row into a constant whose type holds the whole message format. __VA_OPT__ emits
// the comma only when the row has payload types: AddKillNumber_0i becomes
// EventId<"AddKillNumber_0i", int>, while AddBatteryNumber becomes EventId<"AddBatteryNumber">,
// without a dangling comma that would not compile. EventId accepts 0 to 5 types or 7, so a row
// with six stops the build; net_RoleDoDamage uses the form with seven. The constants are inline
// because a header defines them: all translation units share one object per id.
#define DUSKFRONT_EVENT_ID(id, text, ...) \
  inline constexpr kv::EventId<text __VA_OPT__(, ) __VA_ARGS__> id{};
// Declares the ids in table order. No semicolon follows, because each expanded row brings its own.
// The first column has to be a valid and unique C++ identifier: a second row with the same one
// would redefine the constant and fail to compile. The literal text cannot serve as the identifier
// when it holds a blank, hence the separate column. The helper macro is dropped right after this
// use, while the table macro stays defined, since the catalogue below expands it again.
DUSKFRONT_EVENT_CATALOGUE(DUSKFRONT_EVENT_ID)
#undef DUSKFRONT_EVENT_ID

}  // namespace ev

namespace kv {

// One table row as plain data, for code that walks the events instead of naming one. The typed ids
// cannot share an array because each has a type of its own; this struct is their common form. It
// describes the payload only as text and a count, so it cannot check a value that is sent: that
// check stays with the typed id.
struct EventCatalogueEntry {
  // Views the characters stored in the id's template argument, which last for the whole program,
  // so copies of an entry stay valid. The view leaves out the literal's terminator: "RevivePash "
  // occupies 12 characters as an array and has length 11 here.
  std::string_view name;     // exact, trailing blank included
  // Views a literal that the preprocessor makes from the row, so it lasts as long as the program
  // too. It keeps the spelling and resolves no types: RoleThrowProp gives "propType, int,
  // eng::Vector3". Blanks and continued lines between the types collapse to single blanks, so
  // net_RoleDoDamage reads as if it were written on one line.
  std::string_view payload;  // the payload types as written in the table, "" for none
  // Comes from the id's parameter pack, not from counting commas in the payload text, and is
  // therefore limited to 0 to 5 or 7 like the id itself. ShowCrit_0p_1v_2f has 3, UpdateGem has 0.
  std::size_t arity;
};

// Element type and length are deduced from the rows, so the array grows with the table and has no
// size to edit. Each row looks its id up in ev, which is why the ids must be declared first; name
// and arity are read from the id's type, so an entry reports exactly what senders and listeners
// compile against. AddBatteryNumber is entry 0 with payload "" and arity 0, AddKillNumber_0i entry
// 1 with "int" and 1. Inserting a row shifts all later entries, so an index is no lasting number
// for an event.
inline constexpr std::array kEventCatalogue = {
#define DUSKFRONT_EVENT_ENTRY(id, text, ...) \
  EventCatalogueEntry{decltype(ev::id)::name, #__VA_ARGS__, decltype(ev::id)::arity},
    DUSKFRONT_EVENT_CATALOGUE(DUSKFRONT_EVENT_ENTRY)
#undef DUSKFRONT_EVENT_ENTRY
};

// Written by hand on purpose of the assertion below: derived from kEventCatalogue.size(), it would
// agree with any table and the comparison would prove nothing. Adding one row means raising it to
// 190, removing one means lowering it to 188, in the same change.
inline constexpr std::size_t kEventCount = 189;

// Compares the names pair by pair and stops at the first match. Being consteval, it runs only in
// the compiler and costs nothing in the game, but the work grows with the square of the table: 189
// rows make 189 * 188 / 2 = 17766 pairs. Identifiers need no such test, since a repeated one
// already fails as a redefinition.
consteval bool EventNamesAreUnique() {
  // For the last row the inner loop starts at size() and does not run, so i needs no shorter
  // bound.
  for (std::size_t i = 0; i < kEventCatalogue.size(); ++i) {
    // Starting at i + 1 visits each pair once and keeps a row from being compared with itself,
    // which would report every table as having a duplicate.
    for (std::size_t j = i + 1; j < kEventCatalogue.size(); ++j) {
      // Compares length and bytes, so case and blanks count: "RevivePash" and "RevivePash " would
      // pass as two events. Payloads are left out deliberately: two rows with one name but
      // different payloads would give two valid id types with the same key, and sender and
      // listener could then disagree on the format. Hashes are not compared either, only the
      // texts.
      if (kEventCatalogue[i].name == kEventCatalogue[j].name) return false;
    }
  }
  // Reached only after all pairs differ.
  return true;
}

// Catches a row added or lost by accident, for instance in a merge, in each translation unit that
// includes this header. It compares totals only: replacing one row with another, or reordering
// rows, leaves the count at 189 and passes. Code that still uses the id of a removed row fails by
// itself, because the constant no longer exists.
static_assert(kEventCatalogue.size() == kEventCount,
              "the catalogue lists every event raised or heard, no more, no fewer");
// Guards against a copied row whose identifier was changed but whose text was not. Both ids would
// compile and carry the same name and hash, so the hub could not tell the two events apart. The
// message does not say which name is repeated; search the table's second column for it.
static_assert(EventNamesAreUnique(), "an event name appears twice in the catalogue");

}  // namespace kv
