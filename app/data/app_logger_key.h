// The key texts of the analytics reports: the page keys of the screens, and
// builders that put a reason, level or item name into its pattern.
#pragma once

#include <string>
#include <string_view>

// The builders share Format and differ only in their prefix.
struct AppLoggerKey {
  // Pages, for OnSubStart and OnSubEnd.
  static constexpr std::string_view UI_SiginIn = "UI_Sign";
  // The text, not the constant's name, is what a report carries, and the two differ here as in
  // UI_Monster, UI_Role and UI_Film.
  static constexpr std::string_view UI_DailyTask = "UI_MoneyTask";
  static constexpr std::string_view UI_SelectWeapon = "UI_SelectWeapon";
  static constexpr std::string_view UI_Monster = "UI_MonsterList";
  // Consts has a UI_Role too, with the text "UI_Role", so the two cannot be swapped.
  static constexpr std::string_view UI_Role = "UI_RoleList";
  static constexpr std::string_view UI_Shop = "UI_Shop";
  static constexpr std::string_view UI_Film = "UI_FilmLevel";
  static constexpr std::string_view UI_Survive = "UI_Survive";
  static constexpr std::string_view UI_Defense = "UI_Defense";
  static constexpr std::string_view UI_Wifi = "UI_Wifi";
  static constexpr std::string_view UI_Achievement = "UI_Achievement";
  static constexpr std::string_view UI_Setting = "UI_Setting";
  static constexpr std::string_view UI_MoreGame = "UI_MoreGame";

  static std::string GetRewardGoldKey(std::string_view reason) { return Format("Reward_Gold_", reason); }
  static std::string GetRewardGemKey(std::string_view reason) { return Format("Reward_Gem_", reason); }
  static std::string GetUseSceneKey(std::string_view levelName) { return Format("EnterMap_", levelName); }
  static std::string GetExchBuyProp(std::string_view propName) { return Format("Exch_BuyProp_", propName); }
  static std::string GetExchUnlockWeapon(std::string_view weapon) { return Format("Exch_UnlockWeapon_", weapon); }
  static std::string GetExchUpgradeWeapon(std::string_view weapon) { return Format("Exch_UpgradeWeapon_", weapon); }
  // Differs from GetExchUnlockWeapon by "Gem_" after the prefix: a weapon "A" gives
  // "Exch_UnlockWeapon_Gem_A" here and "Exch_UnlockWeapon_A" there. A weapon name beginning with
  // "Gem_" would make the two kinds of key overlap.
  static std::string GetExchUnlockWeaponByGem(std::string_view weapon) {
    return Format("Exch_UnlockWeapon_Gem_", weapon);
  }
  static std::string GetUseWeaponKey(std::string_view weapon) { return Format("UseWeapon_", weapon); }
  static std::string GetUseRoleKey(std::string_view role) { return Format("UseRole_", role); }
  // The player's progress: the stored "S_MaxFilm" (0 when absent) in decimal.
  static std::string GetFilmLevelKey();

 private:
  // The argument is appended unchecked, so an empty one leaves the bare prefix, such as
  // "UseRole_". The result owns its text, so the argument may be a temporary.
  static std::string Format(std::string_view prefix, std::string_view argument) {
    std::string key(prefix);
    key += argument;
    return key;
  }
};
