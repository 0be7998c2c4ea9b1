// The data centre: every configuration record, loaded from the eighteen
// enciphered tables at start, with the typed lookups the rest of the game
// uses, and the current run arguments (UserArgs, GameArgs).
//
// Init loads the tables in a fixed order (sounds, then texts, then the rest),
// hands the text rows to the texts, keeps the sound and common-effect rows
// keyed by id for their managers (which read them on "OnDataInited"), sets
// DataInited and raises "OnDataInited". A table that is missing or cannot be
// deciphered stops the load: DataInited stays false, initFailure names the
// table, the error is logged and "OnDataInited" is not raised, so the start
// ends with a clear message instead of running on part of its data.
//
// Lookups that find no row log the name they were asked for and answer
// empty (a null pointer, an empty optional); callers read empty as "not
// configured". Records handed out by pointer or reference are shared and
// must not be changed; the lookups that return values hand out copies.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/config_records.h"
#include "app/data/config_table.h"
#include "app/data/legacy_records.h"
#include "app/data/run_args.h"
#include "engine/core/math.h"
#include "foundation/kv_encryption.h"
#include "foundation/kv_singleton.h"

template <class T>
using NameMap = std::map<std::string, T, std::less<>>;

class DataCenter : public KvSingleton<DataCenter> {
 public:
  // Why the last Init stopped.
  struct InitFailure {
    std::string table;   // the asset, "Configs/Role"
    std::string reason;  // "the asset is missing", ...
  };

  // The game uses Instance(); a data centre of its own is for tests only.
  DataCenter();

  void Init() override;

  // Reads the table asset `path` and appends one T per data line to `list`.
  // False (and initFailure set, the error logged) when the table cannot be
  // read at all.
  template <class T>
  bool parseFromTxtFile(std::vector<T>& list, std::string_view path);
  // One record of T from one data line.
  template <class T>
  static T createDataModule(const std::vector<std::string_view>& headLine, const std::vector<std::string_view>& data,
                            std::string_view table = "Configs/?", std::size_t line = 0);

  // --- Lookups (data_center_lookups.cpp).
  std::optional<RoleArgs> GetRoleInfo(std::string_view roleName) const;
  std::string GetRoleGoodWeapon(std::string_view roleName) const;  // empty when not configured
  std::vector<std::string> GetRoleNames() const;
  const WeaponStaticArgs* GetWeaponStaticInfo(std::string_view weaponName) const;
  // Level 0 reads as level 1.
  const WeaponDynamicArgs* GetWeaponDynamicInfo(std::string_view name, int lv) const;
  bool IsWeaponCanUpgrade(std::string_view name, int lv) const;
  // weaponPos for the type "Pos", weaponRot for any other.
  std::optional<eng::Vector3> GetWeaponTranform(std::string_view name, std::string_view type) const;
  std::optional<float> GetWeaponScale(std::string_view name) const;
  std::vector<std::string> GetWeaponNames() const;
  const LevelInfoArgs* GetLevelInfo(std::string_view levelName) const;
  std::vector<std::string> GetLevelNames() const;
  // Not const: the obstacle placer counts its copies in ObstacleArgs.m_number.
  std::vector<ObstacleArgs>* GetObstacleArgs(std::string_view levelName);
  // The spawn rows of a level and class ("ordinary", "elite", "boss",
  // "specia") in file order; an empty list when there are none.
  const std::vector<MonsterBornArgs>& GetLevelMonsterList(std::string_view levelName,
                                                          std::string_view monsterType) const;
  std::optional<int> GetLevelMonsterStartDay(std::string_view levelName, std::string_view monsterName) const;
  // The row's EndDay, and its MaxNumber into `maxNumber` (left alone when there is no row).
  std::optional<int> GetLevelMonsterEndDay(std::string_view levelName, std::string_view monsterName,
                                           int& maxNumber) const;
  // A copy with eType, the split sound and skill lists, EndDay 999 and MaxNumber 1.
  std::optional<MonsterArgs> GetMonsterArgs(std::string_view monsterName) const;
  // Built on the first call; the same list afterwards.
  const std::vector<std::string>& GetEnemyList();
  const PropArgs* GetPropArgs(std::string_view levelName, std::string_view propName) const;
  const std::vector<FilmArgs>& GetFilmArges() const { return FilmArgsList; }
  const FilmArgs* GetFilmArge(std::string_view filmName) const;
  // Each monster of the mission repeated as often as it comes.
  std::optional<std::vector<std::string>> GetFilmMonsters(std::string_view filmName) const;
  std::optional<BuffData> GetBuffData(BuffType type) const;
  std::optional<RoleFeatureData> GetRoleFeatureData(std::string_view name) const;

  // Whether a name read from the store (or anywhere outside the tables) is a
  // configured one: such names become resource paths, text ids and keys, so
  // they are checked before they are used. Nothing is logged.
  bool IsRoleConfigured(std::string_view name) const { return RoleArgsDic.contains(name); }
  bool IsWeaponConfigured(std::string_view name) const { return WeaponStaticArgsDic.contains(name); }
  bool IsMonsterConfigured(std::string_view name) const { return MonsterArgsDic.contains(name); }
  bool IsLevelConfigured(std::string_view name) const { return LevelInfoArgsDic.contains(name); }
  bool IsFilmConfigured(std::string_view name) const { return FilmArgsDic.contains(name); }

  // The level key of the monster lookups: "Net2004" becomes "Net2004" + "0" +
  // the number of players of the network game; any other name stays.
  static std::string MonsterLevelKey(std::string_view levelName, int playerCount);

  // --- Legacy model (data_center_legacy.cpp): declared for the dormant actor
  // layer; nothing loads it, so every lookup answers empty.
  bool IsItemMax(int id, int num) const;
  int GetItemMaxNum(int id) const;
  const MapLevel* GetMapLevel() const;
  std::optional<eng::Vector3> GetPlayerBornPoint() const;
  EffectCfg* GetEffectCfg(std::string_view eftId);

  // --- Run arguments.
  UserArgs m_UserArgs;
  GameArgs m_GameArgs;

  // --- State of the load.
  bool DataInited = false;
  std::optional<InitFailure> initFailure;

  // --- Tables. Lists keep file order; a row whose key repeats an earlier
  // row's is left out of both list and dictionary (and logged).
  std::vector<LanguageCfg> languageList;
  // Read by the sound and common-effect managers once the load is over.
  NameMap<AudioCfg> AudioCfgDic;
  NameMap<CommonEffect> CommonEffectDic;
  std::vector<RoleArgs> RoleArgsList;
  NameMap<RoleArgs> RoleArgsDic;
  std::vector<WeaponStaticArgs> WeaponStaticArgsList;
  NameMap<WeaponStaticArgs> WeaponStaticArgsDic;
  std::vector<WeaponDynamicArgs> WeaponDynamicArgsList;
  NameMap<std::map<int, WeaponDynamicArgs>> WeaponDynamicArgsDic;
  std::vector<LevelInfoArgs> LevelInfoArgsList;
  NameMap<LevelInfoArgs> LevelInfoArgsDic;
  std::vector<ObstacleArgs> ObstacleArgsList;
  NameMap<std::vector<ObstacleArgs>> ObstacleArgsDic;
  std::vector<MonsterBornArgs> MonsterBornArgsList;
  NameMap<NameMap<std::vector<MonsterBornArgs>>> MonsterBornArgsListDicByType;
  NameMap<NameMap<MonsterBornArgs>> MonsterBornArgsDicByName;
  std::vector<MonsterArgs> MonsterArgsList;
  NameMap<MonsterArgs> MonsterArgsDic;
  std::vector<MonsterListItem> MonsterList;
  std::vector<PropArgs> PropArgsList;
  NameMap<NameMap<PropArgs>> PropArgsDic;
  std::vector<FilmArgs> FilmArgsList;
  NameMap<FilmArgs> FilmArgsDic;
  std::vector<FilmMonsterArgs> FilmMonsterArgsList;
  NameMap<std::vector<FilmMonsterArgs>> FilmMonsterArgsDic;
  std::map<BuffType, BuffData> buffDataDic;
  NameMap<RoleFeatureData> roleFeatureDataDic;
  std::vector<BossChallenge> BossChallengeList;
  NameMap<BossChallenge> BossChallengeDic;
  NameMap<BossChallengeMonsters> BcmDic;

  // Cache of GetEnemyList.
  std::optional<std::vector<std::string>> retMt;

  // The never-filled legacy dictionaries.
  std::optional<std::vector<MapScene>> MapSceneList;
  std::optional<NameMap<MapScene>> MapSceneDic;
  std::optional<std::map<int, WeaponCfg>> WeaponCfgDic;
  std::optional<std::map<int, WeaponDataItem>> WeaponDataDic;
  std::optional<NameMap<SkillCfg>> SkillCfgDic;
  std::optional<std::vector<ItemCfg>> ItemList;
  std::optional<std::map<int, ItemCfg>> ItemDic;
  std::optional<NameMap<BehaviourTreeItemCfg>> AIDic;
  std::optional<std::map<int, std::map<int, MapLevel>>> MapLevelsDic;
  std::optional<NameMap<EffectCfg>> effectCfgDic;

  const KvEncryption encryption;

 private:
  bool LoadTables();
  void ClearTables();
  // The network game's player count for the "Net2004" key.
  static int NetworkPlayerCount();
};

template <class T>
bool DataCenter::parseFromTxtFile(std::vector<T>& list, std::string_view path) {
  std::string reason;
  if (table::LoadTable(path, encryption, list, reason)) return true;
  initFailure = InitFailure{std::string(path), reason};
  return false;
}

template <class T>
T DataCenter::createDataModule(const std::vector<std::string_view>& headLine,
                               const std::vector<std::string_view>& data, std::string_view table, std::size_t line) {
  const table::Binder<T> binder(headLine);
  return binder.Bind(data, table::RowSource{table, line, headLine.empty() ? std::string_view{} : headLine[0]});
}
