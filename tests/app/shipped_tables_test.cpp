// The game's own tables (content/Configs) hold every row the game names by
// id, and their rows point only at rows that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/define.h"
#include "app/data/language.h"
#include "effects/audio_mgr.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/build_table.h"
#include "tests/app/config_assets.h"

namespace {

// Loads the game's real tables into a DataCenter of the test's own and checks the content itself
// rather than the code that parses it. The fixture puts the content in place, starts an engine and
// runs Init; the tests then follow references outwards. They go from ids spelled out here to rows,
// from rows to the texts, sounds, monsters and levels they refer to, and from level rows to the
// scene build table. Lookups are by exact key, many of them put together from a row's name. The
// checks are largely EXPECTs, so one run can list several broken rows.
class ShippedTables : public apptest::ConfigTest {
 protected:
  // The order is fixed: content, then engine, then the load that reads it. A fatal failure in
  // SetUp makes GoogleTest skip the test body, so the tests may count on loaded tables.
  void SetUp() override {
    assets.PutContent();
    StartEngine();
    data.Init();
    ASSERT_TRUE(data.DataInited);
  }

  // The match is exact, so an id's suffix such as "_pfb" counts as part of the key.
  bool HasSound(std::string_view id) const { return data.AudioCfgDic.contains(id); }

  // Not the object DataCenter::Instance() returns; the texts and fight sounds, by contrast, are
  // looked up in the Language and AudioMgr singletons.
  DataCenter data;
};

TEST_F(ShippedTables, EveryRowTheGameNamesByIdExists) {
  // The ids have gaps, C10012 and C10015 among them, so they are written out instead of counted
  // up.
  for (const char* role : {"C10001", "C10002", "C10003", "C10004", "C10005", "C10006", "C10007", "C10008",
                           "C10009", "C10010", "C10011", "C10013", "C10014", "C10016", "C10019", "C10020",
                           "C10022", "C10023", "C10024", "C10025", "C10026", "C10027", "C10029", "C10030",
                           "C10031", "C10032", "C10033", "C10034"}) {
    EXPECT_TRUE(data.RoleArgsDic.contains(role)) << role;
    // A role needs a row in both tables; one without the other fails here.
    EXPECT_TRUE(data.roleFeatureDataDic.contains(role)) << role;
  }
  // The pistols among them are the ones a role keeps in hand when it hides its weapon.
  for (const char* weapon : {"WUZI", "DBS", "UTS15", "AK47", "M134", "Flamethrower", "M9", "P226", "MARK7", "M500"}) {
    EXPECT_TRUE(data.WeaponStaticArgsDic.contains(weapon)) << weapon;
  }
  for (const char* level : {"1000", "1001", "1002", "1003", "1004", "1005", "2001", "Net1004", "Net2004"}) {
    EXPECT_TRUE(data.LevelInfoArgsDic.contains(level)) << level;
  }
  // Runs from F10011 to F10045: 11 is appended to "F100" to give the first id, 35 ids in all.
  for (int n = 11; n <= 45; ++n) EXPECT_TRUE(data.FilmArgsDic.contains("F100" + std::to_string(n))) << n;
  for (const char* monster : {"30001", "30004", "30006", "30007", "30009", "30014", "30035", "30051", "30054",
                              "40004", "40017", "50009", "50010", "51009", "51010",
                              // the bestiary draws these with a plain material until they are killed
                              "30020", "30021", "30047", "40009", "40012", "40015"}) {
    EXPECT_TRUE(data.MonsterArgsDic.contains(monster)) << monster;
    const std::vector<std::string>& bestiary = data.GetEnemyList();
    // A row alone is not enough: the monster must also be in the list GetEnemyList returns.
    EXPECT_NE(std::find(bestiary.begin(), bestiary.end(), monster), bestiary.end()) << monster << " is in the bestiary";
  }
  for (int players = 1; players <= 4; ++players) {
    // Spawn rows are grouped by level and number of players. DataCenter builds the key itself, so
    // the key's format is not repeated here.
    const std::string key = DataCenter::MonsterLevelKey("Net2004", players);
    EXPECT_TRUE(data.MonsterBornArgsListDicByType.contains(key)) << key;
  }
  // The loop casts the numbers 1 to 8 to BuffType, so a change to the enum's values changes which
  // rows are asked for.
  for (int buff = 1; buff <= 8; ++buff) EXPECT_TRUE(data.buffDataDic.contains(static_cast<BuffType>(buff))) << buff;
  for (const char* key : {"1001", "1002", "1003", "1004", "5001", "2001", "Net1004", "Net2004", "Boss", "Film"}) {
    for (const char* kind : {"food", "battery", "drink", "grenade", "drug", "ammo"}) {
      // The level key is tested before at() is called, since at() throws on a key that is absent;
      // this way a missing level is reported as a failed check and the other pairs are still
      // tried.
      EXPECT_TRUE(data.PropArgsDic.contains(key) && data.PropArgsDic.at(key).contains(kind)) << key << " " << kind;
    }
  }
  // With an empty list the loop below would pass without having checked a single boss.
  ASSERT_FALSE(data.BossChallengeList.empty());
  for (const BossChallenge& boss : data.BossChallengeList) {
    // The leading "B" matters beyond naming: GameModeOfLevel gives "B1" the boss-challenge mode,
    // while "b1" falls through to Wifi.
    EXPECT_TRUE(boss.Id.starts_with("B")) << boss.Id;
    // BcmDic is keyed by the challenge's Id, not by its BossId, so a challenge without an entry
    // there has no escort.
    EXPECT_TRUE(data.BcmDic.contains(boss.Id)) << boss.Id;
  }
  // Init comes before the walk over the manager's own map of fight sounds, whose values, not keys,
  // are the sound ids.
  AudioMgr::Instance().Init();
  for (const auto& [id, sound] : AudioMgr::Instance().fightSoundNameDic) EXPECT_TRUE(HasSound(sound)) << sound;
  // Played by id: a coin's fall (without the usual "_pfb"), an oil drum, a trap.
  for (const char* sound : {"SFX_Loot_GoldFall", "SFX_Battle_Bangalore_pfb", "SFX_Battle_BuffBlind_pfb"}) {
    EXPECT_TRUE(HasSound(sound)) << sound;
  }
  // A hit on a role plays one of three impact sounds drawn by number.
  for (int k = 1; k <= 3; ++k) {
    // For k = 1 this is "SFX_Impact_Role01_pfb"; the zero is part of the literal, so the scheme
    // holds for single digits.
    const std::string sound = "SFX_Impact_Role0" + std::to_string(k) + "_pfb";
    EXPECT_TRUE(HasSound(sound)) << sound;
  }
}

// Covers the fixed message ids first, then the text keys that are put together from a table row's
// name, address or type.
TEST_F(ShippedTables, EveryMessageTextHasARow) {
  for (std::string_view id :
       {Define::Tip_GoldText, Define::Tip_GrenadeText, Define::Tip_DrinkText, Define::Tip_DrugText,
        Define::Tip_BatteryText, Define::Tip_HitUseUpText, Define::Tip_HungerText, Define::Tip_EatFoodText,
        Define::Tip_CancelThrow, Define::Tip_MaxHpRevive, Define::Tip_Treatment, Define::Tip_IamHunger,
        Define::Tip_PropMax, Define::Tip_Hungering, Define::Tip_AmmoMax, Define::Tip_Gem, Define::Tip_Reload,
        Define::Tip_GrowBlind, Define::Tip_Dizzy, Define::Tip_SubSpeed, Define::Tip_DropMoney, Define::Tip_Immune,
        Define::Tip_Miss, Define::Tip_Dodge, Define::Tip_Chaos, Define::Tip_Poisoning, Define::Tip_BrokenTendon,
        Define::Tip_RepFinish, Define::Tip_FinishReload, Define::Tip_SupplyText}) {
    // The ids are string views, while the dictionary is asked with a std::string, hence the
    // conversion.
    EXPECT_TRUE(Language::Instance().textDic.contains(std::string(id))) << id;
  }
  const auto hasText = [](const std::string& id) { return Language::Instance().textDic.contains(id); };
  // The key is the weapon's name with "Text" appended, so a weapon named AK47 needs "AK47Text".
  for (const WeaponStaticArgs& weapon : data.WeaponStaticArgsList) EXPECT_TRUE(hasText(weapon.name + "Text"));
  for (const RoleArgs& role : data.RoleArgsList) {
    // Other values of the flag need no text. A role named C10001 with the flag at 1 needs
    // "C10001SuperPower".
    if (role.Superpowers == 1) {
      EXPECT_TRUE(hasText(role.Name + "SuperPower")) << role.Name;
    }
  }
  for (const MonsterArgs& monster : data.MonsterArgsList) {
    // A monster needs two texts, one found by its Address and one by its Name. Monsters with the
    // same Address share the first.
    EXPECT_TRUE(hasText("LevelNameText" + monster.Address)) << monster.Name;
    EXPECT_TRUE(hasText("Name" + monster.Name)) << monster.Name;
  }
  // Keyed by the mission's type, not its name: missions of type 2 all share "filmType2".
  for (const FilmArgs& film : data.FilmArgsList) EXPECT_TRUE(hasText("filmType" + std::to_string(film.Type)));
}

// Follows the references held in the rows. Adding a row to one table can therefore fail here until
// the tables it points at have been extended too.
TEST_F(ShippedTables, RowsPointOnlyAtRowsThatExist) {
  for (const RoleArgs& role : data.RoleArgsList) {
    // "NO" stands in the weapon column of a role that has none, so it is accepted without a weapon
    // row.
    EXPECT_TRUE(role.Weapon == "NO" || data.IsWeaponConfigured(role.Weapon)) << role.Name;
    // The walk and run sounds are taken from the row that GetRoleInfo finds by name, whereas
    // DeadAudio below is read from the listed row.
    const RoleArgs copy = *data.GetRoleInfo(role.Name);
    for (const std::string& sound : copy.WalkAudioList) EXPECT_TRUE(HasSound(sound)) << role.Name;
    for (const std::string& sound : copy.RunAudioList) EXPECT_TRUE(HasSound(sound)) << role.Name;
    EXPECT_TRUE(HasSound(role.DeadAudio)) << role.Name;
    for (int k = 1; k <= 3; ++k) {
      // substr(1) drops the leading letter, so C10001 needs "SFX_10001_hunrt01_pfb" to
      // "SFX_10001_hunrt03_pfb". The spelling "hunrt" is part of the key and must match the sound
      // table.
      EXPECT_TRUE(HasSound("SFX_" + role.Name.substr(1) + "_hunrt0" + std::to_string(k) + "_pfb")) << role.Name;
    }
  }
  for (const WeaponStaticArgs& weapon : data.WeaponStaticArgsList) {
    // Levels 1 to 5 must be present without a gap, and the next check fixes 5 as the top level by
    // expecting the upgrade from it to be refused.
    for (int level = 1; level <= 5; ++level) EXPECT_TRUE(data.GetWeaponDynamicInfo(weapon.name, level));
    EXPECT_FALSE(data.IsWeaponCanUpgrade(weapon.name, 5)) << weapon.name;
    // The sound ids are built from the weapon's name, so AK47 needs "SFX_Weapon_AK47_Equip_pfb"
    // and the matching reload sound; renaming a weapon means renaming both.
    EXPECT_TRUE(HasSound("SFX_Weapon_" + weapon.name + "_Equip_pfb")) << weapon.name;
    EXPECT_TRUE(HasSound("SFX_Weapon_" + weapon.name + "_Reload_pfb")) << weapon.name;
  }
  for (const MonsterBornArgs& row : data.MonsterBornArgsList) {
    EXPECT_TRUE(data.IsMonsterConfigured(row.MonsterName)) << row.LevelName << " " << row.MonsterName;
  }
  for (const FilmMonsterArgs& row : data.FilmMonsterArgsList) EXPECT_TRUE(data.IsMonsterConfigured(row.MonsterName));
  for (const MonsterListItem& item : data.MonsterList) EXPECT_TRUE(data.IsMonsterConfigured(item.MonsterName));
  for (const FilmArgs& film : data.FilmArgsList) {
    EXPECT_TRUE(data.IsLevelConfigured(film.SceneName)) << film.Name;
    // A mission with a valid map still fails if no monsters are found under its own name.
    EXPECT_TRUE(data.GetFilmMonsters(film.Name)) << film.Name;
  }
  for (const BossChallenge& boss : data.BossChallengeList) EXPECT_TRUE(data.IsMonsterConfigured(boss.BossId));
  for (const auto& [level, escort] : data.BcmDic) EXPECT_TRUE(data.IsMonsterConfigured(escort.MonsterName));
  for (const MonsterArgs& monster : data.MonsterArgsList) {
    const MonsterArgs copy = *data.GetMonsterArgs(monster.Name);
    for (const std::string& sound : copy.VoxAudioList) EXPECT_TRUE(HasSound(sound)) << monster.Name;
    for (const std::string& sound : copy.HurtAudioList) EXPECT_TRUE(HasSound(sound)) << monster.Name;
  }
  for (const auto& [type, buff] : data.buffDataDic) {
    // An empty id means the buff has no start effect, so only filled ones are followed. The sound
    // id below is treated alike, but in the sound table.
    if (!buff.StartEffectId.empty()) {
      EXPECT_TRUE(data.CommonEffectDic.contains(buff.StartEffectId)) << buff.StartEffectId;
    }
    if (!buff.StartAudioId.empty()) {
      EXPECT_TRUE(HasSound(buff.StartAudioId)) << buff.StartAudioId;
    }
  }
}

// The scene build table is laid out by these indices (content/Configs/README.md).
TEST_F(ShippedTables, FightScenesHaveTheirAgreedBuildIndices) {
  // The defence start loads index 4.
  const std::pair<const char*, int> levels[] = {{"2001", 4}, {"1000", 5},    {"1002", 6},     {"1003", 7},  {"1004", 8},
                                                {"1005", 9}, {"Net1004", 10}, {"Net2004", 11}, {"1001", 12}};
  // These nine levels fill the indices 4 to 12 without a gap, though not in the order of their
  // names: 1001 comes last.
  for (const auto& [level, index] : levels) EXPECT_EQ(data.GetLevelInfo(level)->SceneIndex, index) << level;
  // Each level row's index loads the scene of its name in the shipped build table.
  eng::Engine shipped(eng::EngineConfig{DUSKFRONT_TEST_ASSETS});
  // Read through a second engine rooted at the built content itself, not at the fixture's own
  // assets.
  eng::SceneBuildTable build;
  build.Load(shipped.Module<eng::Resources>());
  for (const auto& [level, index] : levels) {
    const eng::SceneInfo* scene = build.Find(index);
    // Find can come back empty for an index outside the table, and the next check dereferences the
    // result, so this one is fatal.
    ASSERT_TRUE(scene) << level;
    EXPECT_EQ(scene->name, level);
  }
  // Story missions and boss challenges are played on their survival map.
  for (const FilmArgs& film : data.FilmArgsList)
    EXPECT_EQ(film.SceneId, data.GetLevelInfo(film.SceneName)->SceneIndex) << film.Name;
  for (const BossChallenge& boss : data.BossChallengeList) {
    // The challenge row repeats an index that its level row also holds; moving a scene means
    // changing both.
    EXPECT_EQ(boss.SceneIndex, data.GetLevelInfo(boss.SceneName)->SceneIndex) << boss.Id;
  }
}

}  // namespace
