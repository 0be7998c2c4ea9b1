// Loading the eighteen configuration tables into the data centre.
#include "app/data/data_center.h"

#include <utility>

#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

// Keeps the first row of every key in `list` (file order) and `dic`.
template <class T, class Key>
void IndexUnique(std::vector<T>& list, NameMap<T>& dic, Key key) {
  // try_emplace answers false for a key already in `dic` and leaves the stored row alone, and that
  // answer decides whether the row stays in `list`. Of two rows with the Id "a", the first enters
  // both and the second neither. The dictionary holds copies, so a later change to a list row does
  // not reach it.
  table::KeepFirstOfEachKey(
      list, table::AssetPath<T>(), [&](const T& row) { return dic.try_emplace(key(row), row).second; }, key);
}

// Keeps the first row of every key in `list`, for tables without a dictionary of their own.
template <class T, class Key>
void DropRepeats(std::vector<T>& list, Key key) {
  // Used only to spot repeats and dropped on return; what remains is the pruned list.
  NameMap<T> seen;
  IndexUnique(list, seen, key);
}

// Appends every row to the group of its key, in file order.
template <class T, class Key>
void Group(const std::vector<T>& list, NameMap<std::vector<T>>& dic, Key key) {
  // Nothing is dropped here: two rows with the same key both join the group. The groups hold
  // copies, separate from the rows in `list`.
  for (const T& row : list) dic[key(row)].push_back(row);
}

}  // namespace

DataCenter::DataCenter() = default;

// May run again: the old state is wiped before anything is read. After a failure the tables read
// before the failing one stay filled, so DataInited, not a non-empty table, tells whether the data
// is complete.
void DataCenter::Init() {
  DataInited = false;
  initFailure.reset();
  ClearTables();
  if (!LoadTables()) {
    // initFailure can be dereferenced here because LoadTables returns false only after a failed
    // read, and parseFromTxtFile sets it on that path.
    eng::Log::Error("The configuration table \"" + initFailure->table + "\" cannot be loaded: " +
                    initFailure->reason + ". The game cannot start without it.");
    return;
  }
  // Both flags are set before the event goes out, so a listener that checks DataInited finds it
  // true.
  DataInited = true;
  inited = true;
  KvEventCenter::Instance().SendEvent(ev::OnDataInited);
}

// Reading appends to the lists and try_emplace keeps what is already stored, so without this a
// second load would treat the new rows as repeats of the old ones. A table added to LoadTables
// needs its containers cleared here too. Pointers and references handed out by earlier lookups are
// invalid afterwards.
void DataCenter::ClearTables() {
  languageList.clear();
  AudioCfgDic.clear();
  CommonEffectDic.clear();
  RoleArgsList.clear();
  RoleArgsDic.clear();
  WeaponStaticArgsList.clear();
  WeaponStaticArgsDic.clear();
  WeaponDynamicArgsList.clear();
  WeaponDynamicArgsDic.clear();
  LevelInfoArgsList.clear();
  LevelInfoArgsDic.clear();
  ObstacleArgsList.clear();
  ObstacleArgsDic.clear();
  MonsterBornArgsList.clear();
  MonsterBornArgsListDicByType.clear();
  MonsterBornArgsDicByName.clear();
  MonsterArgsList.clear();
  MonsterArgsDic.clear();
  MonsterList.clear();
  PropArgsList.clear();
  PropArgsDic.clear();
  FilmArgsList.clear();
  FilmArgsDic.clear();
  FilmMonsterArgsList.clear();
  FilmMonsterArgsDic.clear();
  buffDataDic.clear();
  roleFeatureDataDic.clear();
  BossChallengeList.clear();
  BossChallengeDic.clear();
  BcmDic.clear();
  // A list cached from the tables of an earlier load would outlive them.
  retMt.reset();
}

// The order is fixed: the sounds and the texts are ready before any later
// table is read, and each step reads only what came before it.
bool DataCenter::LoadTables() {
  // The asset path follows from the row type of the list, so a call cannot pair a list with
  // another table's file. decay_t strips the reference that decltype gives for `list`; value_type
  // cannot be named through a reference.
  const auto read = [this](auto& list) {
    return parseFromTxtFile(list, table::AssetPath<typename std::decay_t<decltype(list)>::value_type>());
  };

  // A local list, since only the dictionary is kept for this table; the same holds for the
  // effects, buffs, features and escorts below.
  std::vector<AudioCfg> audios;
  if (!read(audios)) return false;
  IndexUnique(audios, AudioCfgDic, [](const AudioCfg& row) -> const std::string& { return row.Id; });

  if (!read(languageList)) return false;
  DropRepeats(languageList, [](const LanguageCfg& row) -> const std::string& { return row.Id; });
  // The texts of this data centre's table, also when it is not the singleton.
  Language::Instance().Init(languageList, eng::Engine::HasCurrent() ? eng::Engine::Current().device().systemLanguage()
                                                                    : eng::SystemLanguage::Unknown);

  if (!read(RoleArgsList)) return false;
  IndexUnique(RoleArgsList, RoleArgsDic, [](const RoleArgs& row) -> const std::string& { return row.Name; });

  if (!read(WeaponStaticArgsList)) return false;
  // The vectors must be filled before IndexUnique copies the rows: GetWeaponTranform reads the
  // dictionary's copies, which would otherwise miss them.
  for (WeaponStaticArgs& row : WeaponStaticArgsList) {
    row.weaponPos = {row.PosX, row.PosY, row.PosZ};
    row.weaponRot = {row.RotX, row.RotY, row.RotZ};
  }
  IndexUnique(WeaponStaticArgsList, WeaponStaticArgsDic,
              [](const WeaponStaticArgs& row) -> const std::string& { return row.name; });

  if (!read(WeaponDynamicArgsList)) return false;
  // The key is the pair of name and level: levels 1 and 2 of one weapon both stay, while a second
  // row for level 1 is dropped.
  table::KeepFirstOfEachKey(
      WeaponDynamicArgsList, table::AssetPath<WeaponDynamicArgs>(),
      [this](const WeaponDynamicArgs& row) {
        return WeaponDynamicArgsDic[row.Name].try_emplace(row.Level, row).second;
      },
      [](const WeaponDynamicArgs& row) { return row.Name + " level " + std::to_string(row.Level); });

  if (!read(LevelInfoArgsList)) return false;
  IndexUnique(LevelInfoArgsList, LevelInfoArgsDic,
              [](const LevelInfoArgs& row) -> const std::string& { return row.Name; });

  if (!read(ObstacleArgsList)) return false;
  // Grouped without dropping repeats, so a level may list the same obstacle in several rows.
  Group(ObstacleArgsList, ObstacleArgsDic, [](const ObstacleArgs& row) { return row.LevelName; });

  if (!read(MonsterBornArgsList)) return false;
  table::KeepFirstOfEachKey(
      MonsterBornArgsList, table::AssetPath<MonsterBornArgs>(),
      [this](const MonsterBornArgs& row) {
        // The name dictionary decides first, and a repeat returns before the list by type is
        // touched. A monster given twice for one level, first as "ordinary" and then as "elite",
        // therefore spawns only as "ordinary".
        if (!MonsterBornArgsDicByName[row.LevelName].try_emplace(row.MonsterName, row).second) return false;
        MonsterBornArgsListDicByType[row.LevelName][row.MonsterType].push_back(row);
        return true;
      },
      [](const MonsterBornArgs& row) { return row.LevelName + " " + row.MonsterName; });

  if (!read(MonsterArgsList)) return false;
  IndexUnique(MonsterArgsList, MonsterArgsDic, [](const MonsterArgs& row) -> const std::string& { return row.Name; });

  // Neither indexed nor pruned: repeated names stay and reach GetEnemyList.
  if (!read(MonsterList)) return false;

  if (!read(PropArgsList)) return false;
  table::KeepFirstOfEachKey(
      PropArgsList, table::AssetPath<PropArgs>(),
      [this](const PropArgs& row) { return PropArgsDic[row.LevelName].try_emplace(row.Name, row).second; },
      [](const PropArgs& row) { return row.LevelName + " " + row.Name; });

  if (!read(FilmArgsList)) return false;
  IndexUnique(FilmArgsList, FilmArgsDic, [](const FilmArgs& row) -> const std::string& { return row.Name; });

  if (!read(FilmMonsterArgsList)) return false;
  // Rows that repeat a monster within a film stay, and GetFilmMonsters adds their numbers up.
  Group(FilmMonsterArgsList, FilmMonsterArgsDic, [](const FilmMonsterArgs& row) { return row.FilmName; });

  std::vector<CommonEffect> effects;
  if (!read(effects)) return false;
  IndexUnique(effects, CommonEffectDic, [](const CommonEffect& row) -> const std::string& { return row.Id; });

  std::vector<BuffCfg> buffs;
  if (!read(buffs)) return false;
  const std::string buffTable = table::AssetPath<BuffCfg>();
  table::KeepFirstOfEachKey(
      buffs, buffTable,
      [&](const BuffCfg& row) {
        const auto type = static_cast<BuffType>(row.Id);
        // contains comes first because emplace evaluates its arguments before it looks at the key;
        // alone it would convert a repeated row just to throw the result away. The features below
        // do the same.
        return !buffDataDic.contains(type) && buffDataDic.emplace(type, BuffData::FromCfg(row, buffTable)).second;
      },
      [](const BuffCfg& row) { return std::to_string(row.Id); });

  std::vector<RoleFeatureCfg> features;
  if (!read(features)) return false;
  const std::string featureTable = table::AssetPath<RoleFeatureCfg>();
  table::KeepFirstOfEachKey(
      features, featureTable,
      [&](const RoleFeatureCfg& row) {
        return !roleFeatureDataDic.contains(row.Name) &&
               roleFeatureDataDic.emplace(row.Name, RoleFeatureData::FromCfg(row, featureTable)).second;
      },
      [](const RoleFeatureCfg& row) -> const std::string& { return row.Name; });

  if (!read(BossChallengeList)) return false;
  IndexUnique(BossChallengeList, BossChallengeDic,
              [](const BossChallenge& row) -> const std::string& { return row.Id; });

  std::vector<BossChallengeMonsters> escorts;
  if (!read(escorts)) return false;
  IndexUnique(escorts, BcmDic, [](const BossChallengeMonsters& row) -> const std::string& { return row.LevelName; });
  return true;
}
