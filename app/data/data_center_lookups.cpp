// The typed lookups of the data centre.
#include <limits>
#include <string>

#include "app/data/data_center.h"
#include "app/data/table_cells.h"
#include "engine/base/log.h"

namespace {

// For "role" and "Bob" this logs: No role "Bob" is configured. The views are turned into strings
// because + does not join them with literals.
void ReportMissing(std::string_view what, std::string_view name) {
  eng::Log::Warning("No " + std::string(what) + " \"" + std::string(name) + "\" is configured");
}

// The transparent comparison of NameMap lets a string_view search without building a std::string.
// The pointer leads into the map and stays valid until the entry is removed, at the latest by the
// next Init. A miss is not logged here, so each caller words its own message.
template <class T>
const T* Find(const NameMap<T>& dic, std::string_view key) {
  const auto it = dic.find(key);
  return it == dic.end() ? nullptr : &it->second;
}

// Static, so that the reference GetLevelMonsterList returns on a miss outlives the call.
const std::vector<MonsterBornArgs>& NoMonsterRows() {
  static const std::vector<MonsterBornArgs> none;
  return none;
}

}  // namespace

// With 3 players "Net2004" becomes "Net200403". The match is exact, so a name that already carries
// its suffix passes through unchanged.
std::string DataCenter::MonsterLevelKey(std::string_view levelName, int playerCount) {
  if (levelName != "Net2004") return std::string(levelName);
  return "Net20040" + std::to_string(playerCount);
}

std::optional<RoleArgs> DataCenter::GetRoleInfo(std::string_view roleName) const {
  const RoleArgs* row = Find(RoleArgsDic, roleName);
  if (!row) {
    ReportMissing("role", roleName);
    return std::nullopt;
  }
  // Works on a copy so that the shared row keeps its raw text. The sound lists are split anew on
  // each call, and the copy's explanation is blank; code that needs that text must read the table
  // row.
  RoleArgs copy = *row;
  copy.GDKIndex = 0;
  copy.explanation.clear();
  copy.WalkAudioList = table::SplitList(copy.WalkAudios);
  copy.RunAudioList = table::SplitList(copy.RunAudios);
  return copy;
}

std::string DataCenter::GetRoleGoodWeapon(std::string_view roleName) const {
  const RoleArgs* row = Find(RoleArgsDic, roleName);
  if (!row) {
    ReportMissing("role", roleName);
    return {};
  }
  // May itself be empty when the row has no weapon, and then nothing is logged.
  return row->Weapon;
}

std::vector<std::string> DataCenter::GetRoleNames() const {
  std::vector<std::string> names;
  names.reserve(RoleArgsList.size());
  // Walks the list rather than the dictionary to keep file order; the map would give the names
  // sorted.
  for (const RoleArgs& row : RoleArgsList) names.push_back(row.Name);
  return names;
}

const WeaponStaticArgs* DataCenter::GetWeaponStaticInfo(std::string_view weaponName) const {
  const WeaponStaticArgs* row = Find(WeaponStaticArgsDic, weaponName);
  if (!row) ReportMissing("weapon", weaponName);
  return row;
}

// Only 0 is shifted; any other level must have a row of its own. The log names the shifted level,
// so a miss for level 0 reads "level 1".
const WeaponDynamicArgs* DataCenter::GetWeaponDynamicInfo(std::string_view name, int lv) const {
  // A weapon stored at level 0 is locked but still shows its first level.
  const int level = lv == 0 ? 1 : lv;
  const auto levels = WeaponDynamicArgsDic.find(name);
  if (levels != WeaponDynamicArgsDic.end()) {
    const auto row = levels->second.find(level);
    if (row != levels->second.end()) return &row->second;
  }
  ReportMissing("weapon level", std::string(name) + " level " + std::to_string(level));
  return nullptr;
}

bool DataCenter::IsWeaponCanUpgrade(std::string_view name, int lv) const {
  // The level comes from the player's store: a damaged save may hold the
  // largest int, whose next level does not exist (and cannot be computed).
  if (lv == std::numeric_limits<int>::max()) return false;
  const auto levels = WeaponDynamicArgsDic.find(name);
  // Looks for exactly the next level: with rows 1 to 5, level 4 can be upgraded and level 5
  // cannot. Level 0 is not shifted here, so it asks for row 1. An unknown weapon gives false
  // without a log.
  return levels != WeaponDynamicArgsDic.end() && levels->second.contains(lv + 1);
}

std::optional<eng::Vector3> DataCenter::GetWeaponTranform(std::string_view name, std::string_view type) const {
  const WeaponStaticArgs* row = GetWeaponStaticInfo(name);
  if (!row) return std::nullopt;
  // The comparison is case-sensitive, so "pos" yields the rotation.
  return type == "Pos" ? row->weaponPos : row->weaponRot;
}

std::optional<float> DataCenter::GetWeaponScale(std::string_view name) const {
  const WeaponStaticArgs* row = GetWeaponStaticInfo(name);
  if (!row) return std::nullopt;
  return row->Scale;
}

std::vector<std::string> DataCenter::GetWeaponNames() const {
  std::vector<std::string> names;
  names.reserve(WeaponStaticArgsList.size());
  for (const WeaponStaticArgs& row : WeaponStaticArgsList) names.push_back(row.name);
  return names;
}

const LevelInfoArgs* DataCenter::GetLevelInfo(std::string_view levelName) const {
  const LevelInfoArgs* row = Find(LevelInfoArgsDic, levelName);
  if (!row) ReportMissing("level", levelName);
  return row;
}

std::vector<std::string> DataCenter::GetLevelNames() const {
  std::vector<std::string> names;
  names.reserve(LevelInfoArgsList.size());
  for (const LevelInfoArgs& row : LevelInfoArgsList) names.push_back(row.Name);
  return names;
}

// The level name is used as given, without MonsterLevelKey. The pointer leads to the stored rows,
// so a caller's changes are seen by later calls until the next Init.
std::vector<ObstacleArgs>* DataCenter::GetObstacleArgs(std::string_view levelName) {
  const auto it = ObstacleArgsDic.find(levelName);
  if (it == ObstacleArgsDic.end()) {
    ReportMissing("obstacle list of the level", levelName);
    return nullptr;
  }
  return &it->second;
}

const std::vector<MonsterBornArgs>& DataCenter::GetLevelMonsterList(std::string_view levelName,
                                                                     std::string_view monsterType) const {
  // The player count is read on each call, so the same level name can lead to another list once
  // the count changes.
  const std::string key = MonsterLevelKey(levelName, NetworkPlayerCount());
  const auto level = MonsterBornArgsListDicByType.find(key);
  if (level == MonsterBornArgsListDicByType.end()) {
    ReportMissing("monster spawn list of the level", key);
    return NoMonsterRows();
  }
  // A level without rows of one class (most have no boss) is normal: no log.
  const auto rows = level->second.find(monsterType);
  return rows == level->second.end() ? NoMonsterRows() : rows->second;
}

std::optional<int> DataCenter::GetLevelMonsterStartDay(std::string_view levelName,
                                                       std::string_view monsterName) const {
  const std::string key = MonsterLevelKey(levelName, NetworkPlayerCount());
  const auto level = MonsterBornArgsDicByName.find(key);
  if (level != MonsterBornArgsDicByName.end()) {
    if (const MonsterBornArgs* row = Find(level->second, monsterName)) return row->StartDay;
  }
  // One message covers both an unknown level and a monster missing from a known one; it shows the
  // key searched for, with any player suffix.
  ReportMissing("monster spawn row", key + " " + std::string(monsterName));
  return std::nullopt;
}

std::optional<int> DataCenter::GetLevelMonsterEndDay(std::string_view levelName, std::string_view monsterName,
                                                     int& maxNumber) const {
  const std::string key = MonsterLevelKey(levelName, NetworkPlayerCount());
  const auto level = MonsterBornArgsDicByName.find(key);
  if (level != MonsterBornArgsDicByName.end()) {
    if (const MonsterBornArgs* row = Find(level->second, monsterName)) {
      maxNumber = row->MaxNumber;
      return row->EndDay;
    }
  }
  ReportMissing("monster spawn row", key + " " + std::string(monsterName));
  return std::nullopt;
}

std::optional<MonsterArgs> DataCenter::GetMonsterArgs(std::string_view monsterName) const {
  const MonsterArgs* row = Find(MonsterArgsDic, monsterName);
  if (!row) {
    ReportMissing("monster", monsterName);
    return std::nullopt;
  }
  MonsterArgs copy = *row;
  // The copy's Type is zeroed below, so callers must go by eType.
  copy.eType = static_cast<MonsterType>(row->Type);
  copy.GDKIndex = 0;
  copy.Type = 0;
  copy.VoxAudioList = table::SplitList(copy.VoxAudios);
  copy.HurtAudioList = table::SplitList(copy.HurtAudios);
  copy.SkillList = table::SplitList(copy.Skills);
  // Kinds without a level row never retire and come one at a time until the
  // spawner sets the level's own values.
  copy.EndDay = 999;
  copy.MaxNumber = 1;
  return copy;
}

// Not const, because the first call fills the cache. Called before the tables are loaded, it would
// cache an empty list, which stays until ClearTables resets it. That reset also ends the life of
// the returned reference.
const std::vector<std::string>& DataCenter::GetEnemyList() {
  if (!retMt) {
    retMt.emplace();
    retMt->reserve(MonsterList.size());
    for (const MonsterListItem& item : MonsterList) retMt->push_back(item.MonsterName);
  }
  return *retMt;
}

const PropArgs* DataCenter::GetPropArgs(std::string_view levelName, std::string_view propName) const {
  const auto level = PropArgsDic.find(levelName);
  if (level != PropArgsDic.end()) {
    // The same pick-up name may exist in several levels with different values, so both names are
    // needed to find a row.
    if (const PropArgs* row = Find(level->second, propName)) return row;
  }
  ReportMissing("pick-up", std::string(levelName) + " " + std::string(propName));
  return nullptr;
}

const FilmArgs* DataCenter::GetFilmArge(std::string_view filmName) const {
  const FilmArgs* row = Find(FilmArgsDic, filmName);
  if (!row) ReportMissing("film mission", filmName);
  return row;
}

std::optional<std::vector<std::string>> DataCenter::GetFilmMonsters(std::string_view filmName) const {
  const auto rows = FilmMonsterArgsDic.find(filmName);
  if (rows == FilmMonsterArgsDic.end()) {
    ReportMissing("monster list of the film mission", filmName);
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const FilmMonsterArgs& row : rows->second) {
    // Rows of 2 "A" and 1 "B" give A, A, B. A Number of 0 or less adds nothing, so a configured
    // film can return an empty list, which differs from the nullopt of an unknown one.
    for (int i = 0; i < row.Number; ++i) names.push_back(row.MonsterName);
  }
  return names;
}

std::optional<BuffData> DataCenter::GetBuffData(BuffType type) const {
  const auto it = buffDataDic.find(type);
  if (it == buffDataDic.end()) {
    // Logged as a number, the same value as the row's Id in the table.
    ReportMissing("buff", std::to_string(static_cast<int>(type)));
    return std::nullopt;
  }
  // Hands out a clone rather than the stored record, as GetRoleFeatureData does.
  return it->second.Clone();
}

std::optional<RoleFeatureData> DataCenter::GetRoleFeatureData(std::string_view name) const {
  const RoleFeatureData* row = Find(roleFeatureDataDic, name);
  if (!row) {
    ReportMissing("role feature", name);
    return std::nullopt;
  }
  return row->Clone();
}
