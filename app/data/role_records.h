// Records of the role table "Configs/Role" and of the role-feature table
// "Configs/RoleFeatures" (read as RoleFeatureCfg, kept as RoleFeatureData).
// A role's Name keys its ownership record, its texts and its models.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/table_columns.h"

// clang-format off
#define DUSKFRONT_ROLE_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Name) \
  COLUMN(int, GDKIndex) \
  COLUMN(int, useType)          /* 2: can be tried after a rewarded video */ \
  COLUMN(float, Weight)         /* kilograms */ \
  COLUMN(int, Age)              /* 0 shows as two question marks */ \
  COLUMN(int, Level)            /* rarity 1, 2 or 3 */ \
  COLUMN(int, Price) \
  COLUMN(int, Hp) \
  COLUMN(int, Speed) \
  COLUMN(int, Vit) \
  COLUMN(int, Luk)              /* dodge chance in percent is Luk / 2 */ \
  COLUMN(int, Stomach)          /* hunger rate is Stomach / 100 */ \
  COLUMN(std::string, Weapon)   /* favoured weapon, or "NO" */ \
  COLUMN(int, Superpowers) \
  COLUMN(int, LockType) \
  COLUMN(std::string, explanation) \
  COLUMN(std::string, WalkAudios) \
  COLUMN(std::string, RunAudios) \
  COLUMN(std::string, DeadAudio) \
  COLUMN(std::string, Apply)    /* "1": has a model in the main city's line-up */ \
  FIELD(std::vector<std::string>, WalkAudioList) \
  FIELD(std::vector<std::string>, RunAudioList)

#define DUSKFRONT_ROLE_FEATURE_CFG_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Name) \
  COLUMN(int, Grenade) \
  COLUMN(int, Drug) \
  COLUMN(int, Battery) \
  COLUMN(int, Drink) \
  COLUMN(int, Food) \
  COLUMN(int, LibaoGrenade) \
  COLUMN(int, LibaoDrug) \
  COLUMN(int, LibaoBattery) \
  COLUMN(int, LibaoDrink) \
  COLUMN(int, LibaoFood) \
  COLUMN(std::string, Revive) \
  COLUMN(std::string, Dizzy) \
  COLUMN(std::string, SubSpeed) \
  COLUMN(std::string, Poisoning) \
  COLUMN(std::string, UseDrug) \
  COLUMN(std::string, UseDrink) \
  COLUMN(std::string, UseFood) \
  COLUMN(std::string, StealMoney) \
  COLUMN(std::string, WalkVitTime)  /* day value "#" night value */ \
  COLUMN(std::string, IdleVitTime) \
  COLUMN(std::string, IdleHpTime) \
  COLUMN(int, OnMoonBuff) \
  COLUMN(int, OnRainBuff) \
  COLUMN(int, IgnoreLayer1) \
  COLUMN(int, IgnoreLayer2)
// clang-format on

struct RoleArgs {
  DUSKFRONT_TABLE_RECORD(RoleArgs, "Role", DUSKFRONT_ROLE_ARGS_FIELDS)
};

struct RoleFeatureCfg {
  DUSKFRONT_TABLE_RECORD(RoleFeatureCfg, "RoleFeatures", DUSKFRONT_ROLE_FEATURE_CFG_FIELDS)
};

// The fight features of one role; every player role in a fight has its own copy.
struct RoleFeatureData {
  std::string Name;
  int Grenade = 0;  // consumables carried into a fight
  int Drug = 0;
  int Battery = 0;
  int Drink = 0;
  int Food = 0;
  int LibaoGrenade = 0;
  int LibaoDrug = 0;
  int LibaoBattery = 0;
  int LibaoDrink = 0;
  int LibaoFood = 0;
  std::string Revive;
  std::string Dizzy;
  std::string SubSpeed;
  std::string Poisoning;
  std::string UseDrug;
  std::string UseDrink;
  std::string UseFood;
  std::string StealMoney;
  float SunWalkVitTime = 0;  // stamina and health intervals by day and by night
  float SunIdleVitTime = 0;
  float SunIdleHpTime = 0;
  float MoonWalkVitTime = 0;
  float MoonIdleVitTime = 0;
  float MoonIdleHpTime = 0;
  BuffType OnMoonBuff{};
  BuffType OnRainBuff{};
  int IgnoreLayer1 = 0;  // when both are set, collisions between them are off for the role
  int IgnoreLayer2 = 0;

  // Every field copied: a role in a fight changes its own copy only.
  RoleFeatureData Clone() const { return *this; }

  // The day and night values come from "day#night" cells; a piece that is
  // missing or not a number is logged against `source` and stays 0.
  static RoleFeatureData FromCfg(const RoleFeatureCfg& cfg, std::string_view source);
};
