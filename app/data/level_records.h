// Records of the maps and what each map holds: "Configs/Levels",
// "Configs/Obstacles", "Configs/LevelMonsters" and "Configs/Prop". Level ids
// are texts: "1000" the tutorial, "1001" to "1005" survival, "2001" defence,
// "Net1004" and "Net2004" their network forms.
#pragma once

#include <string>

#include "app/data/table_columns.h"

// clang-format off
#define DUSKFRONT_LEVEL_INFO_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Name) \
  COLUMN(int, GDKIndex) \
  COLUMN(int, IsOpen)         /* 1: the map can be chosen */ \
  COLUMN(int, Type) \
  COLUMN(int, SceneIndex)     /* build index of the fight scene */ \
  COLUMN(int, SceneLv) \
  COLUMN(int, OrdinaryEnemyMaxNumber) \
  COLUMN(int, EliteEnemyMaxNumber) \
  COLUMN(int, BossEnemyMaxNumber) \
  COLUMN(int, SpeciaEnemyMaxNumber)  /* special enemies alive at once */

#define DUSKFRONT_OBSTACLE_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, LevelName) \
  COLUMN(int, Number)         /* most copies on the level; 0 or less: no limit */ \
  COLUMN(std::string, Name)   /* template name */ \
  FIELD(int, m_number)        /* copies placed so far in this level */

// For "Net2004" a game of N players reads the rows of "Net2004" + "0" + N.
#define DUSKFRONT_MONSTER_BORN_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, LevelName) \
  COLUMN(std::string, MonsterName) \
  COLUMN(int, StartDay)       /* in defence levels: the wave of a boss */ \
  COLUMN(int, EndDay) \
  COLUMN(int, IsSocial)       /* above 0: may spawn as a regular enemy */ \
  COLUMN(int, MaxNumber) \
  COLUMN(std::string, MonsterType)  /* "ordinary", "elite", "boss" or "specia" */

// LevelName is a level id, "Boss" or "Film"; Name is the pick-up kind and its pool.
#define DUSKFRONT_PROP_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, LevelName) \
  COLUMN(std::string, Name) \
  COLUMN(int, Index) \
  COLUMN(int, Rate)           /* percent chance that a refresh adds any */ \
  COLUMN(int, MaxNumber)      /* most lying on the map at once */ \
  COLUMN(int, UpdateNumber)   /* most one refresh adds */
// clang-format on

struct LevelInfoArgs {
  DUSKFRONT_TABLE_RECORD(LevelInfoArgs, "Levels", DUSKFRONT_LEVEL_INFO_ARGS_FIELDS)
};

struct ObstacleArgs {
  DUSKFRONT_TABLE_RECORD(ObstacleArgs, "Obstacles", DUSKFRONT_OBSTACLE_ARGS_FIELDS)
};

struct MonsterBornArgs {
  DUSKFRONT_TABLE_RECORD(MonsterBornArgs, "LevelMonsters", DUSKFRONT_MONSTER_BORN_ARGS_FIELDS)
};

struct PropArgs {
  DUSKFRONT_TABLE_RECORD(PropArgs, "Prop", DUSKFRONT_PROP_ARGS_FIELDS)
};
