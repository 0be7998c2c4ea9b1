// Records of the monster table "Configs/Monsters" and of the bestiary order
// "Configs/MonsterList". A monster's Name keys its pool, its kill counters
// (Name + "Num"), its texts and its icon "Enemy/UI/" + Name.
#pragma once

#include <string>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/table_columns.h"

// clang-format off
#define DUSKFRONT_MONSTER_ARGS_FIELDS(COLUMN, FIELD) \
  FIELD(MonsterType, eType)   /* Type read as a MonsterType, by the lookup */ \
  COLUMN(int, GDKIndex) \
  COLUMN(std::string, Name) \
  COLUMN(int, Type)           /* 0 ordinary, 1 elite, 2 boss, 3 special */ \
  COLUMN(int, Level)          /* 1 to 9: kill score, gold and money-task size */ \
  COLUMN(int, Hp) \
  COLUMN(int, Power) \
  COLUMN(float, MoveSpeed)    /* the navigation speed is a tenth of it */ \
  COLUMN(float, Radii) \
  COLUMN(float, AngleSpeed) \
  COLUMN(int, Gravity)        /* knock-back resistance */ \
  COLUMN(int, IsPatrol) \
  COLUMN(float, AttackRate) \
  COLUMN(float, AttackRange) \
  COLUMN(float, AttackAngle) \
  COLUMN(int, EnemyType) \
  COLUMN(int, TrackDis) \
  COLUMN(std::string, Address)    /* home level; bestiary text "LevelNameText" + Address */ \
  COLUMN(std::string, VoxAudios) \
  COLUMN(std::string, HurtAudios) \
  FIELD(std::vector<std::string>, VoxAudioList) \
  FIELD(std::vector<std::string>, HurtAudioList) \
  COLUMN(int, IsHide) \
  COLUMN(int, IsLookAt) \
  COLUMN(int, IsFirstAttack) \
  COLUMN(int, IsSelfBoom) \
  COLUMN(float, SelfBoomTime) \
  COLUMN(float, BoomShakeTime) \
  COLUMN(int, AttackTypeNumber) \
  COLUMN(int, DeadTypeNumber) \
  COLUMN(int, RepelTypeNumber) \
  COLUMN(float, HpOffset) \
  COLUMN(float, CritOffset) \
  COLUMN(float, CritScale) \
  COLUMN(int, BloodColorIndex) \
  COLUMN(float, ScaleValueTitle) \
  COLUMN(int, IsNotHit) \
  COLUMN(int, DropGold) \
  COLUMN(int, MinGold) \
  COLUMN(int, MaxGold) \
  COLUMN(int, DropGem) \
  COLUMN(int, MinGem) \
  COLUMN(int, MaxGem) \
  COLUMN(std::string, AICfgId) \
  COLUMN(std::string, Skills) \
  FIELD(std::vector<std::string>, SkillList) \
  FIELD(int, EndDay)          /* 999 from the lookup, then the level's own */ \
  FIELD(int, MaxNumber)       /* 1 from the lookup, then the level's own */

#define DUSKFRONT_MONSTER_LIST_ITEM_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, MonsterName)
// clang-format on

struct MonsterArgs {
  DUSKFRONT_TABLE_RECORD(MonsterArgs, "Monsters", DUSKFRONT_MONSTER_ARGS_FIELDS)
};

struct MonsterListItem {
  DUSKFRONT_TABLE_RECORD(MonsterListItem, "MonsterList", DUSKFRONT_MONSTER_LIST_ITEM_FIELDS)
};
