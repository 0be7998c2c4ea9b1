// The buff table "Configs/Buffs", read as BuffCfg and kept as BuffData, which
// every applied buff holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/table_columns.h"

// clang-format off
#define DUSKFRONT_BUFF_CFG_FIELDS(COLUMN, FIELD) \
  COLUMN(int, Id)                 /* a BuffType value, 1 to 8 */ \
  COLUMN(std::string, StartEffectId) \
  COLUMN(std::string, StartAudioId) \
  COLUMN(std::string, EndEffectId) \
  COLUMN(std::string, EndAudioId) \
  COLUMN(float, MaxTime)          /* duration when a buff is applied without one */ \
  COLUMN(float, ChangeTime)       /* seconds between two ticks */ \
  COLUMN(int, Prop)               /* a RolePropType value */ \
  COLUMN(float, Rate) \
  COLUMN(int, AbsNum) \
  COLUMN(std::string, Excludes)   /* BuffType values separated by "#" */
// clang-format on

struct BuffCfg {
  DUSKFRONT_TABLE_RECORD(BuffCfg, "Buffs", DUSKFRONT_BUFF_CFG_FIELDS)
};

struct BuffData {
  BuffType Type{};
  std::string StartEffectId;  // a common effect shown while the buff lasts
  std::string StartAudioId;
  std::string EndEffectId;
  std::string EndAudioId;
  float MaxTime = 0;
  float ChangeTime = 0;
  RolePropType PropType{};
  float Rate = 0;
  int AbsNum = 0;
  std::vector<BuffType> ExcludeList;

  // A copy whose ExcludeList is its own.
  BuffData Clone() const { return *this; }

  // A piece of Excludes that is not a whole number is logged against
  // `source` and left out.
  static BuffData FromCfg(const BuffCfg& cfg, std::string_view source);
};
