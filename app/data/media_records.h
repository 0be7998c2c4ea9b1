// Records handed to their managers during the load: sounds
// ("Configs/Audios"), common effects ("Configs/CommonEffects") and the user
// texts ("Configs/Language", one column per language).
#pragma once

#include <string>

#include "app/data/table_columns.h"

// clang-format off
#define DUSKFRONT_AUDIO_CFG_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Id)     /* sound id; the template is Path + Id */ \
  COLUMN(std::string, Path) \
  COLUMN(int, MaxNum)         /* most copies playing at once */

#define DUSKFRONT_COMMON_EFFECT_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Id)     /* effect id; the template is Path + Id */ \
  COLUMN(std::string, Path) \
  COLUMN(std::string, StartAudios) \
  COLUMN(float, RecycleTime)  /* seconds until a shown effect is recycled */

#define DUSKFRONT_LANGUAGE_CFG_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Id) \
  COLUMN(std::string, Chinese) \
  COLUMN(std::string, HongKong) \
  COLUMN(std::string, English) \
  COLUMN(std::string, Korea) \
  COLUMN(std::string, Japanese)
// clang-format on

struct AudioCfg {
  DUSKFRONT_TABLE_RECORD(AudioCfg, "Audios", DUSKFRONT_AUDIO_CFG_FIELDS)
};

struct CommonEffect {
  DUSKFRONT_TABLE_RECORD(CommonEffect, "CommonEffects", DUSKFRONT_COMMON_EFFECT_FIELDS)
};

struct LanguageCfg {
  DUSKFRONT_TABLE_RECORD(LanguageCfg, "Language", DUSKFRONT_LANGUAGE_CFG_FIELDS)
};
