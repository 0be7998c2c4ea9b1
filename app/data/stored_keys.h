// The keys of the preference store that both constant classes carry, each
// written once here. The feature that owns a key writes and reads it; the
// misspellings ("IsFristGame", "OptionMuisc", "WaveNuber", "SingInday") are
// the real keys of every player's save and must not be corrected.
//
// KEY(constant name, stored key)
#pragma once

// clang-format off
#define DUSKFRONT_STORED_RECORD_KEYS(KEY) \
  KEY(S_Language, "Language") \
  KEY(S_IsFristGame, "IsFristGame") \
  KEY(S_Gold, "Gold") \
  KEY(S_Gem, "Gem") \
  KEY(S_CurrectRole, "CurrectRole") \
  KEY(S_LoadingIndexImage, "LoadingIndexImage") \
  KEY(S_UserID, "UserID") \
  KEY(S_SetQuality, "SetQuality") \
  KEY(S_LockedFps, "LockedFps") \
  KEY(S_OptionSound, "OptionSound") \
  KEY(S_OptionMuisc, "OptionMuisc") \
  KEY(S_OneWeapon, "OneWeapon") \
  KEY(S_TwoWeapon, "TwoWeapon") \
  KEY(S_MoneyTaskTargetName, "MoneyTaskTargetName") \
  KEY(S_MoneyTaskTargetNumber, "MoneyTaskTargetNumber") \
  KEY(S_MoneyTaskTargetRate, "S_MoneyTaskTargetRate") \
  KEY(S_MoneyTaskMoneyNumber, "MoneyTaskMoneyNumber") \
  KEY(S_MoneyTaskUpdateTimes, "MoneyTaskUpdateTimes") \
  KEY(S_DeadNumber, "DeadNumber") \
  KEY(S_DeadPoison, "S_DeadPoison") \
  KEY(S_PlayLeftGameTimes, "PlayerGameTime") \
  KEY(S_PlayDefGameTimes, "PlayDefGameTimes") \
  KEY(S_PlayRescueGameTimes, "PlayRescueGameTimes") \
  KEY(S_FinshMoneyTask, "FinshMoneyTask") \
  KEY(S_RepTowerTimes, "RepTowerTimes") \
  KEY(S_BadWeather, "S_BadWeather") \
  KEY(S_DefWaveNumber, "WaveNuber") \
  KEY(S_RescueNumber, "RescueNumber") \
  KEY(S_HungerDeadTimes, "HungerDeadTime") \
  KEY(S_OilBoomDeadTimes, "OilBoomDeadTime") \
  KEY(S_PoisoningDeadTimes, "PoisoningDeadTimes") \
  KEY(S_OilBoomTimes, "OilBoomTimes") \
  KEY(S_SanDianTimes, "SanDianTimes") \
  KEY(S_ReviveTimes, "ReviveTime") \
  KEY(S_FindRoleTimes, "FindRoleTime") \
  KEY(S_LookAdTimesCD, "LookAdTimesCD") \
  KEY(S_LookADTimeTarget, "S_LookADTimesTarget") \
  KEY(S_LookADTimes, "LookADTimes") \
  KEY(S_DoubleReward, "S_DoubleReward") \
  KEY(S_PlayGameDate, "PlayGameDate") \
  KEY(S_LookADTaskUpdateToady, "LookADTaskUpdateToady") \
  KEY(S_LookAdTimesToday, "S_LookAdTimesToday") \
  KEY(S_SingInDay, "SingInday") \
  KEY(S_SingInTimes, "SingInTimes") \
  KEY(S_MaxFilm, "S_MaxFilm")

// Granted by writing 1; nothing reads them back.
#define DUSKFRONT_ACHIEVEMENT_KEYS(KEY) \
  KEY(Ach_FirstDead, "Ach_FirstDead") \
  KEY(Ach_FinshTeach, "Ach_FinshTeach") \
  KEY(Ach_MoneyTaskFinsh10, "Ach_MoneyTaskFinsh10") \
  KEY(Ach_MoneyTaskFinsh50, "Ach_MoneyTaskFinsh50") \
  KEY(Ach_MoneyTaskFinsh100, "Ach_MoneyTaskFinsh100") \
  KEY(Ach_LeftOneDay, "Ach_LeftOneDay") \
  KEY(Ach_OilBoomKill10, "Ach_OilBoomKill10") \
  KEY(Ach_HunghtKill10, "Ach_HunghtKill10") \
  KEY(Ach_NoUseWeapon, "Ach_NoUseWeapon") \
  KEY(Ach_RepTower, "Ach_RepTower") \
  KEY(Ach_BadWeather, "Ach_BadWeather") \
  KEY(Ach_GodKillYou, "Ach_GodKillYou") \
  KEY(Ach_GodNotKillYou, "Ach_GodNotKillYou") \
  KEY(Ach_Cheat, "Ach_Cheat") \
  KEY(Ach_Def01, "Ach_Def01") \
  KEY(Ach_Def02, "Ach_Def02") \
  KEY(Ach_Def03, "Ach_Def03") \
  KEY(Ach_Def04, "Ach_Def04") \
  KEY(ACH_1001Left, "ACH_1001Left") \
  KEY(ACH_1001LeftKing, "ACH_1001LeftKing") \
  KEY(ACH_1002Left, "ACH_1002Left") \
  KEY(ACH_1002LeftKing, "ACH_1002LeftKing") \
  KEY(ACH_1003Left, "ACH_1003Left") \
  KEY(ACH_1003LeftKing, "ACH_1003LeftKing") \
  KEY(ACH_1004Left, "ACH_1004Left") \
  KEY(ACH_1004LeftKing, "ACH_1004LeftKing")

// The wall-clock time of the last rewarded-video bookkeeping.
#define DUSKFRONT_AD_PACING_KEYS(KEY) \
  KEY(LookAdHour, "LookAdHour") \
  KEY(LookAdMin, "LookAdMin")
// clang-format on

#define DUSKFRONT_DECLARE_STORED_KEY(name, key) static constexpr std::string_view name = key;

// The rewarded-video limits that go with the pacing keys: views per day and
// money-task refreshes by video per day.
#define DUSKFRONT_DECLARE_AD_LIMITS          \
  static constexpr int MAX_LOOKAD_TIMES = 10; \
  static constexpr int MAX_LOOKAD_TASKTIMES = 1;
