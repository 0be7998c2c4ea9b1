// Records of the weapon table "Configs/Weapon" and of the weapon-level table
// "Configs/WeaponLevel". A weapon's name keys its stored level, its template
// "Weapon\Prefabs\" + name, its icon, its text and its effect pools.
#pragma once

#include <string>

#include "app/data/table_columns.h"
#include "engine/core/math.h"

// clang-format off
#define DUSKFRONT_WEAPON_STATIC_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, name) \
  COLUMN(int, GDKIndex) \
  COLUMN(int, useType)        /* 2: can be tried after a rewarded video */ \
  COLUMN(float, weight)       /* kilograms; slows a role that weighs less than six times it */ \
  COLUMN(std::string, type)   /* "AT" automatic fire, "MT" the other mode */ \
  COLUMN(std::string, aniType) \
  COLUMN(int, crosshair)      /* spread per shot, pixels */ \
  COLUMN(float, crosshairtime) \
  COLUMN(int, effectType)     /* 0: each shot spawns the shot effect */ \
  COLUMN(int, range) \
  COLUMN(int, price)          /* gold when unlockType is 0, gems when 1 */ \
  COLUMN(float, speed)        /* fire interval in seconds */ \
  COLUMN(int, unitPrice) \
  COLUMN(int, unlockType) \
  COLUMN(int, effectNumber) \
  COLUMN(int, isPrewarm) \
  COLUMN(int, isSelfEffect) \
  COLUMN(float, delayTime) \
  COLUMN(float, recycleTime) \
  COLUMN(int, wallop)         /* knock-back strength */ \
  COLUMN(float, PosX) \
  COLUMN(float, PosY) \
  COLUMN(float, PosZ) \
  COLUMN(float, RotZ)         /* the table keeps Z before X and Y */ \
  COLUMN(float, RotX) \
  COLUMN(float, RotY) \
  COLUMN(float, Scale) \
  FIELD(eng::Vector3, weaponPos)  /* (PosX, PosY, PosZ), set by the loader */ \
  FIELD(eng::Vector3, weaponRot)  /* (RotX, RotY, RotZ), set by the loader */

#define DUSKFRONT_WEAPON_DYNAMIC_ARGS_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Name) \
  COLUMN(int, Level)          /* 1 to 5 */ \
  COLUMN(int, Clip) \
  COLUMN(int, Capacity)       /* total cartridges, clip included */ \
  COLUMN(int, Power) \
  COLUMN(int, CritRate)       /* percent */ \
  COLUMN(int, Penetrate) \
  COLUMN(int, NextLvPrice)    /* gold for the next level */
// clang-format on

struct WeaponStaticArgs {
  DUSKFRONT_TABLE_RECORD(WeaponStaticArgs, "Weapon", DUSKFRONT_WEAPON_STATIC_ARGS_FIELDS)
};

struct WeaponDynamicArgs {
  DUSKFRONT_TABLE_RECORD(WeaponDynamicArgs, "WeaponLevel", DUSKFRONT_WEAPON_DYNAMIC_ARGS_FIELDS)
};
