// Every record the game reads from a configuration table, for the table
// targets: ReadIntoEveryRecord reads a plain text as each of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/buff_records.h"
#include "app/data/config_table.h"
#include "app/data/film_records.h"
#include "app/data/level_records.h"
#include "app/data/media_records.h"
#include "app/data/monster_records.h"
#include "app/data/role_records.h"
#include "app/data/weapon_records.h"

namespace fuzz {

template <class... Records>
struct RecordList {
  static constexpr std::size_t kCount = sizeof...(Records);

  // Reads `plain` as the table of record number `which` (modulo the count).
  static void ReadAs(std::size_t which, std::string_view plain) {
    std::size_t at = 0;
    ((at++ == which % kCount ? Read<Records>(plain) : void()), ...);
  }
  static void ReadAsEach(std::string_view plain) { (Read<Records>(plain), ...); }

 private:
  template <class Record>
  static void Read(std::string_view plain) {
    std::vector<Record> rows;
    std::string error;
    const bool read = table::ParseTable(plain, table::AssetPath<Record>(), rows, error);
    // A table that was not read says why and gives no rows.
    if (!read && (error.empty() || !rows.empty())) __builtin_trap();
  }
};

using TableRecords =
    RecordList<BuffCfg, FilmArgs, FilmMonsterArgs, BossChallenge, BossChallengeMonsters, LevelInfoArgs, ObstacleArgs,
               MonsterBornArgs, PropArgs, AudioCfg, CommonEffect, LanguageCfg, MonsterArgs, MonsterListItem, RoleArgs,
               RoleFeatureCfg, WeaponStaticArgs, WeaponDynamicArgs>;

}  // namespace fuzz
