// Records of the story missions, "Configs/Films" (in story order) and
// "Configs/FilmMonsters", and of the boss levels, "Configs/BossChallenge"
// (in card order) and "Configs/BossChallengeMonsters".
#pragma once

#include <string>

#include "app/data/table_columns.h"

// clang-format off
#define DUSKFRONT_FILM_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Name)       /* "F10011", ...: key of the mission's progress record */ \
  COLUMN(int, GDKIndex) \
  COLUMN(int, Index) \
  COLUMN(int, InnerIndex) \
  COLUMN(int, SceneId)            /* build index of the fight scene */ \
  COLUMN(int, EnvIndex)           /* environment "Environment/Film/F" + EnvIndex */ \
  COLUMN(int, TimeIndex)          /* day-and-light set-up, so the start hour */ \
  COLUMN(int, Type)               /* objective 1 to 5, text "filmType" + Type */ \
  COLUMN(std::string, SceneName)  /* level id of the map it plays on */ \
  COLUMN(int, CurrectMaxMonster) \
  COLUMN(int, MaxMonster) \
  COLUMN(int, UpdateMonsterType) \
  COLUMN(int, AccountType) \
  COLUMN(int, AccountTime) \
  COLUMN(int, AccountNumber) \
  COLUMN(int, Level) \
  COLUMN(int, MonsterRandom) \
  COLUMN(int, Reward)

#define DUSKFRONT_FILM_MONSTER_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, FilmName) \
  COLUMN(std::string, MonsterName) \
  COLUMN(int, Number)

#define DUSKFRONT_BOSS_CHALLENGE_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Id)         /* begins with "B"; environment "Environment/BossChallenge/" + Id */ \
  COLUMN(int, SceneIndex) \
  COLUMN(std::string, BossId) \
  COLUMN(std::string, SceneName) \
  COLUMN(std::string, EnvIndex) \
  COLUMN(std::string, TimeIndex) \
  COLUMN(std::string, UIIcon)

// One row per boss level: its escort wave.
#define DUSKFRONT_BOSS_CHALLENGE_MONSTERS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, LevelName) \
  COLUMN(std::string, MonsterName) \
  COLUMN(int, Number) \
  COLUMN(float, Cd)               /* seconds between waves */ \
  COLUMN(int, MaxWave)
// clang-format on

struct FilmArgs {
  DUSKFRONT_TABLE_RECORD(FilmArgs, "Films", DUSKFRONT_FILM_ARGS_FIELDS)
};

struct FilmMonsterArgs {
  DUSKFRONT_TABLE_RECORD(FilmMonsterArgs, "FilmMonsters", DUSKFRONT_FILM_MONSTER_ARGS_FIELDS)
};

struct BossChallenge {
  DUSKFRONT_TABLE_RECORD(BossChallenge, "BossChallenge", DUSKFRONT_BOSS_CHALLENGE_FIELDS)
};

struct BossChallengeMonsters {
  DUSKFRONT_TABLE_RECORD(BossChallengeMonsters, "BossChallengeMonsters", DUSKFRONT_BOSS_CHALLENGE_MONSTERS_FIELDS)
};
