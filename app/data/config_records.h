// Every record of the eighteen configuration tables, and the tables in the
// order the data centre loads them: sounds and texts first, so that their
// managers are ready before any later table is read.
#pragma once

#include <tuple>

#include "app/data/buff_records.h"
#include "app/data/film_records.h"
#include "app/data/level_records.h"
#include "app/data/media_records.h"
#include "app/data/monster_records.h"
#include "app/data/role_records.h"
#include "app/data/weapon_records.h"

using ConfigTableRecords =
    std::tuple<AudioCfg, LanguageCfg, RoleArgs, WeaponStaticArgs, WeaponDynamicArgs, LevelInfoArgs, ObstacleArgs,
               MonsterBornArgs, MonsterArgs, MonsterListItem, PropArgs, FilmArgs, FilmMonsterArgs, CommonEffect,
               BuffCfg, RoleFeatureCfg, BossChallenge, BossChallengeMonsters>;

inline constexpr std::size_t kConfigTableCount = std::tuple_size_v<ConfigTableRecords>;
static_assert(kConfigTableCount == 18);
