/*
 * Prepares the player's save and the in-memory UserArgs at startup. The constructor runs
 * InitUserModel, which picks a path by the first-run flag: a new player gets a save written with
 * starting values, an old one keeps theirs. Both paths then read the save into UserArgs through
 * LoadRunArgs and fill in ownership through OwnEverything. The tables must already be in
 * DataCenter, because names are checked against them and their lists decide what is granted.
 */
#include "app/data/user_model.h"

#include <array>
#include <string_view>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"

namespace {

constexpr std::string_view kFirstRole = "C10001";
// The order matters: index 0 belongs to S_OneWeapon and index 1 to S_TwoWeapon, both when the
// first save is written and when LoadRunArgs picks a fallback for a slot.
constexpr std::string_view kFirstWeapons[] = {"WUZI", "DBS"};
constexpr std::string_view kOpenMaps[] = {"1001", "1002", "1003", "1004"};
constexpr int kStartingGold = 1000;
// The first story mission is "F" + (S_MaxFilm + 10010): "F10011".
constexpr int kFilmNumberBase = 10010;

// A stored name becomes resource paths, text ids and keys later on, so only
// a configured one is used. The store keeps what it holds: a later build
// that configures the name again finds it untouched.
std::string CheckedName(std::string_view key, const std::string& stored, std::string_view kind, bool configured,
                        std::string_view fallback) {
  // Callers pass true for an empty stored name as well, so a choice that was never made stays
  // empty and logs no error.
  if (configured) return stored;
  eng::Log::Error("The stored " + std::string(kind) + " \"" + stored + "\" (" + std::string(key) +
                  ") is not configured; " + (fallback.empty() ? std::string("none") : std::string(fallback)) +
                  " is used instead");
  return std::string(fallback);
}

bool IsLanguageColumn(std::string_view name) {
  for (std::string_view column : {Define::L_Chinese, Define::L_ChineseTraditional, Define::L_English,
                                  Define::L_Korea, Define::L_Japanese}) {
    if (name == column) return true;
  }
  return false;
}

}  // namespace

UserModel::UserModel() { InitUserModel(); }

void UserModel::InitUserModel() {
  RecorderCenter& records = RecorderCenter::Instance();
  if (records.GetInt(Consts::S_IsFristGame, 0) != 0) {
    OldPlayerInit();
  } else {
    NewPlayerInit();
    // The flag is set after the defaults are written, so if NewPlayerInit throws, the next start
    // takes the first-run path again instead of loading a half-written save.
    records.SetInt(Consts::S_IsFristGame, 1);
  }
  DataCenter::Instance().m_UserArgs.playTimes = 0;
}

void UserModel::NewPlayerInit() {
  RecorderCenter& records = RecorderCenter::Instance();
  AppLoggerAgent& analytics = AppLoggerAgent::Instance();
  UserArgs& args = DataCenter::Instance().m_UserArgs;

  analytics.OnBalance("+Gold", "NoviceReward" + args.levelXmlName, kStartingGold);
  analytics.OnReward(AppLoggerKey::GetRewardGoldKey("NoviceReward"), kStartingGold);
  records.SetInt(Consts::S_Gold, kStartingGold);
  records.SetInt(Consts::S_Gem, 0);
  // A role's ownership is the text "true" under the role's own name, while a weapon's name below
  // holds an integer level. OwnEverything relies on the same two forms.
  records.SetString(kFirstRole, "true");
  analytics.OnUse(AppLoggerKey::GetUseRoleKey(kFirstRole), 1);
  records.SetString(Consts::S_CurrectRole, kFirstRole);
  for (std::string_view weapon : kFirstWeapons) records.SetInt(weapon, 1);
  records.SetString(Consts::S_OneWeapon, kFirstWeapons[0]);
  records.SetString(Consts::S_TwoWeapon, kFirstWeapons[1]);
  records.SetInt(Consts::S_LockedFps, 0);
  records.SetInt(Consts::S_OptionSound, 1);
  records.SetInt(Consts::S_OptionMuisc, 1);

  records.SetString(Consts::S_MoneyTaskTargetName, RecorderCenter::kFirstMoneyTaskTarget);
  records.SetInt(Consts::S_MoneyTaskTargetNumber, RecorderCenter::kFirstMoneyTaskKills);
  records.SetInt(Consts::S_MoneyTaskMoneyNumber, RecorderCenter::kFirstMoneyTaskReward);
  records.SetInt(Consts::S_MoneyTaskTargetRate, 0);
  records.SetInt(Consts::S_MoneyTaskUpdateTimes, 0);

  // This must be stored before the next line reads it back: 1 + 10010 gives "F10011", whereas the
  // default of 0 would mark "F10010".
  records.SetInt(Consts::S_MaxFilm, 1);
  records.SetInt("F" + std::to_string(records.GetInt(Consts::S_MaxFilm, 0) + kFilmNumberBase), 1);

  // Nothing has chosen a language yet, so this stores the empty text.
  records.SetString(Consts::S_Language, args.language);
  records.SetInt(Consts::S_SetQuality, 1);
  records.SetInt(Consts::S_LockedFps, 1);
  args.IsLockedFps = 1;
  // The device is reached through the current engine, so without one the cap is not applied here,
  // though the setting is still stored.
  if (eng::Engine::HasCurrent()) eng::Engine::Current().device().SetTargetFrameRate(30);

  // The language was just written from args, so it is not read back. The starting role and weapons
  // still pass the table check that an old player's choices get.
  LoadRunArgs(false);
  OwnEverything();
}

// The frame-rate cap itself is applied later, by the settings screens.
void UserModel::OldPlayerInit() {
  LoadRunArgs(true);
  OwnEverything();
}

void UserModel::LoadRunArgs(bool withLanguage) {
  RecorderCenter& records = RecorderCenter::Instance();
  const DataCenter& data = DataCenter::Instance();
  UserArgs& args = DataCenter::Instance().m_UserArgs;

  if (withLanguage) {
    const std::string language = records.GetString(Consts::S_Language, "");
    // An unknown language falls back to the empty text, the same value a first run stores before a
    // language is chosen.
    args.language =
        CheckedName(Consts::S_Language, language, "language", language.empty() || IsLanguageColumn(language), "");
  }
  const std::string role = records.GetString(Consts::S_CurrectRole, "");
  // The first role serves as fallback only if the tables hold it; otherwise currectRole ends up
  // empty, so readers must allow for that.
  args.currectRole = CheckedName(Consts::S_CurrectRole, role, "role", role.empty() || data.IsRoleConfigured(role),
                                 data.IsRoleConfigured(kFirstRole) ? kFirstRole : std::string_view{});
  const std::array<std::string_view, 2> keys = {Consts::S_OneWeapon, Consts::S_TwoWeapon};
  for (std::size_t slot = 0; slot < keys.size(); ++slot) {
    const std::string weapon = records.GetString(keys[slot], "");
    const std::string_view fallback =
        data.IsWeaponConfigured(kFirstWeapons[slot]) ? kFirstWeapons[slot] : std::string_view{};
    args.equWeapon[slot] =
        CheckedName(keys[slot], weapon, "weapon", weapon.empty() || data.IsWeaponConfigured(weapon), fallback);
  }
  // A key missing from the save reads as 0 here, while a first run stores 1 for all four of these
  // settings.
  args.IsLockedFps = records.GetInt(Consts::S_LockedFps, 0);
  args.OptionSound = records.GetInt(Consts::S_OptionSound, 0);
  args.OptionMusic = records.GetInt(Consts::S_OptionMuisc, 0);
  args.SetQuality = records.GetInt(Consts::S_SetQuality, 0);
}

void UserModel::OwnEverything() {
  RecorderCenter& records = RecorderCenter::Instance();
  const DataCenter& data = DataCenter::Instance();
  for (const RoleArgs& role : data.RoleArgsList) {
    const std::string owned = records.GetString(role.Name, "");
    // Only a missing entry or "false" is replaced; any other stored text is left as it is.
    if (owned.empty() || owned == "false") records.SetString(role.Name, "true");
  }
  for (const WeaponStaticArgs& weapon : data.WeaponStaticArgsList) {
    // Level 0 means the weapon has no stored level yet. Higher levels are kept, so a weapon at
    // level 3 is not set back to 1.
    if (records.GetInt(weapon.name, 0) == 0) records.SetInt(weapon.name, 1);
  }
  for (std::string_view map : kOpenMaps) records.SetString(map, "true");
}
