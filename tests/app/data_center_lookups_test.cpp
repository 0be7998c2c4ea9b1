// The typed lookups of the data centre, on small tables of their own.
#include "app/data/data_center.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "tests/app/config_assets.h"

namespace {

using Names = std::vector<std::string>;

// PutContent runs first so that the tables not replaced here, such as Buffs and RoleFeatures,
// still load. The small tables then go over the shipped ones, and every test gets its own freshly
// loaded `data`. Many rows stand out of name order on purpose, for instance C10004 before C10001,
// so that a lookup that sorted its answer would be noticed.
class DataCenterLookups : public apptest::ConfigTest {
 protected:
  void SetUp() override {
    assets.PutContent();
    assets.Put("Role",
               "Name,GDKIndex,useType,Weight,Age,Level,Price,Hp,Speed,Vit,Luk,Stomach,Weapon,Superpowers,LockType,"
               "explanation,WalkAudios,RunAudios,DeadAudio,Apply\n"
               "C10004,8,2,70,0,2,300,180,55,130,30,210,NO,1,1,second,,SFX_R1_pfb,SFX_D_pfb,1\n"
               "C10001,7,1,60.5,30,1,0,150,50,120,20,200,WUZI,0,2,first,SFX_W1_pfb#SFX_W2_pfb,,SFX_D_pfb,1\n");
    assets.Put("Weapon", "name,weight,Scale\nDBS,4.8,1.2\nWUZI,3.5,1\n");
    assets.Put("WeaponLevel",
               "Name,Level,Clip,Power\nWUZI,1,30,12\nWUZI,2,32,15\nWUZI,3,34,18\nWUZI,4,36,21\nWUZI,5,38,24\n"
               "DBS,1,2,60\n");
    assets.Put("Levels", "Name,SceneIndex\n2001,12\n1001,4\nNet2004,11\n");
    assets.Put("Obstacles", "LevelName,Number,Name\n1001,4,Barricade\n2001,1,SandBag\n1001,2,BurntCar\n");
    // The last two rows carry the player count in the level name: Net200402 is Net2004 for two
    // players and Net200403 for three.
    assets.Put("LevelMonsters",
               "LevelName,MonsterName,StartDay,EndDay,IsSocial,MaxNumber,MonsterType\n"
               "1001,30001,0,999,1,20,ordinary\n1001,30004,2,8,1,10,ordinary\n1001,40004,3,999,1,3,elite\n"
               "Net200402,50010,5,999,0,1,boss\nNet200403,50009,6,999,0,2,boss\n");
    assets.Put("Monsters",
               "Name,Type,Level,VoxAudios,Skills,HurtAudios,GDKIndex\n"
               "30001,0,1,SFX_a_pfb#SFX_b_pfb,,SFX_h_pfb,11\n50009,2,8,,S1#S2,,12\n");
    assets.Put("MonsterList", "MonsterName\n50009\n30001\n");
    assets.Put("Prop", "LevelName,Name,Rate\n1001,food,60\nBoss,ammo,70\n");
    assets.Put("Films", "Name,SceneId,Type\nF10012,13,4\nF10011,13,2\n");
    // The rows of the two films alternate, and D has the number 0, so grouping by film and the
    // repeat count are both put to the test.
    assets.Put("FilmMonsters", "FilmName,MonsterName,Number\nF10011,A,2\nF10012,C,1\nF10011,B,1\nF10012,D,0\n");
    StartEngine();
    data.Init();
    // When this fails in SetUp, GoogleTest skips the test body, so no lookup runs on tables that
    // did not load.
    ASSERT_TRUE(data.DataInited);
  }

  // The player count sits in a shared instance that outlives the test. Left at 3, it would change
  // the level key in later tests.
  void TearDown() override { FightingNetworking::Instance().allPlayerNum = 0; }

  DataCenter data;
};

TEST_F(DataCenterLookups, RoleInfoIsACopyWithItsSoundListsSplit) {
  std::optional<RoleArgs> role = data.GetRoleInfo("C10001");
  ASSERT_TRUE(role);
  EXPECT_EQ(role->Hp, 150);
  EXPECT_FLOAT_EQ(role->Weight, 60.5f);
  // The table gives 7 for GDKIndex and "first" for the explanation, yet the copy handed out has 0
  // and an empty text: GetRoleInfo does not pass these two on.
  EXPECT_EQ(role->GDKIndex, 0);
  EXPECT_EQ(role->explanation, "");
  EXPECT_EQ(role->WalkAudioList, (Names{"SFX_W1_pfb", "SFX_W2_pfb"}));
  // An empty cell must give a list with no names, not one with a single empty name that would
  // later be played as a sound.
  EXPECT_EQ(role->RunAudioList, Names{});
  // Writing to the copy must leave the table's own row at 150.
  role->Hp = 1;
  EXPECT_EQ(data.RoleArgsDic.at("C10001").Hp, 150);
  EXPECT_EQ(data.GetRoleGoodWeapon("C10001"), "WUZI");
  // NO is returned as it stands in the table. It is a value of the row and differs from the empty
  // answer for an unknown role.
  EXPECT_EQ(data.GetRoleGoodWeapon("C10004"), "NO");
  EXPECT_EQ(data.GetRoleNames(), (Names{"C10004", "C10001"}));
}

TEST_F(DataCenterLookups, WeaponLevelZeroReadsAsLevelOneAndTheLastLevelCannotUpgrade) {
  EXPECT_EQ(data.GetWeaponDynamicInfo("WUZI", 0), data.GetWeaponDynamicInfo("WUZI", 1));
  EXPECT_EQ(data.GetWeaponDynamicInfo("WUZI", 3)->Power, 18);
  // A weapon can be upgraded when a row for the next level exists: WUZI has levels 1 to 5, so 4
  // can rise and 5 cannot. DBS has level 1 only and M134 has no row at all; both answer false.
  EXPECT_TRUE(data.IsWeaponCanUpgrade("WUZI", 4));
  EXPECT_FALSE(data.IsWeaponCanUpgrade("WUZI", 5));
  EXPECT_FALSE(data.IsWeaponCanUpgrade("DBS", 1));
  EXPECT_FALSE(data.IsWeaponCanUpgrade("M134", 1));
  // Levels come from the player's store, which may hold anything.
  EXPECT_FALSE(data.IsWeaponCanUpgrade("WUZI", INT_MAX));
  EXPECT_EQ(data.GetWeaponStaticInfo("DBS")->Scale, 1.2f);
  EXPECT_EQ(data.GetWeaponNames(), (Names{"DBS", "WUZI"}));
  EXPECT_EQ(data.GetLevelNames(), (Names{"2001", "1001", "Net2004"}));
  EXPECT_EQ(data.GetLevelInfo("1001")->SceneIndex, 4);
}

TEST_F(DataCenterLookups, ObstaclesOfALevelKeepFileOrderAndCanBeCounted) {
  // The pointer leads to the data centre's own list, not to a copy. That is why the m_number
  // written below is seen by the next lookup.
  std::vector<ObstacleArgs>* obstacles = data.GetObstacleArgs("1001");
  ASSERT_TRUE(obstacles);
  ASSERT_EQ(obstacles->size(), 2u);
  // In the table these two have the numbers 4 and 2 with a row of another level between them, so
  // the order is that of the file and not of Number.
  EXPECT_EQ((*obstacles)[0].Name, "Barricade");
  EXPECT_EQ((*obstacles)[1].Name, "BurntCar");
  (*obstacles)[0].m_number = 3;
  EXPECT_EQ((*data.GetObstacleArgs("1001"))[0].m_number, 3);
}

TEST_F(DataCenterLookups, MonsterRowsOfTheNetworkDefenceLevelFollowThePlayerCount) {
  // The count is read at each lookup, not at load time. With 2 players Net2004 is looked up as
  // Net200402, and after the change to 3 below as Net200403.
  FightingNetworking::Instance().allPlayerNum = 2;
  const std::vector<MonsterBornArgs>& two = data.GetLevelMonsterList("Net2004", "boss");
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].MonsterName, "50010");
  // A name that already carries the suffix is used as it is.
  ASSERT_EQ(data.GetLevelMonsterList("Net200403", "boss").size(), 1u);
  EXPECT_EQ(data.GetLevelMonsterStartDay("Net2004", "50010"), 5);
  FightingNetworking::Instance().allPlayerNum = 3;
  int maxNumber = 0;
  // The end day is the return value and the row's maximum comes back through the last argument,
  // here 999 and 2.
  EXPECT_EQ(data.GetLevelMonsterEndDay("Net2004", "50009", maxNumber), 999);
  EXPECT_EQ(maxNumber, 2);
  EXPECT_EQ(DataCenter::MonsterLevelKey("Net2004", 4), "Net200404");
  // The count is added for the network defence level; an ordinary name comes back unchanged.
  EXPECT_EQ(DataCenter::MonsterLevelKey("1001", 4), "1001");
}

TEST_F(DataCenterLookups, ALevelWithoutRowsOfAClassGivesAnEmptyListThatIsNotStored) {
  const std::vector<MonsterBornArgs>& ordinary = data.GetLevelMonsterList("1001", "ordinary");
  ASSERT_EQ(ordinary.size(), 2u);
  EXPECT_EQ(ordinary[0].MonsterName, "30001");
  EXPECT_EQ(ordinary[1].MonsterName, "30004");
  EXPECT_TRUE(data.GetLevelMonsterList("1001", "boss").empty());
  // Reading the dictionary with operator[] would insert an empty boss list on the way. The lookup
  // must leave the stored lists as the table made them.
  EXPECT_FALSE(data.MonsterBornArgsListDicByType.at("1001").contains("boss"));
  int maxNumber = 0;
  EXPECT_EQ(data.GetLevelMonsterEndDay("1001", "30004", maxNumber), 8);
  EXPECT_EQ(maxNumber, 10);
}

TEST_F(DataCenterLookups, MonsterArgsAreFreshCopiesWithTheirDerivedFields) {
  std::optional<MonsterArgs> first = data.GetMonsterArgs("50009");
  std::optional<MonsterArgs> second = data.GetMonsterArgs("50009");
  ASSERT_TRUE(first && second);
  // The table's Type 2 becomes Boss in eType, while Type and GDKIndex are 0 in the copy although
  // the table gives 2 and 12.
  EXPECT_EQ(first->eType, MonsterType::Boss);
  EXPECT_EQ(first->Type, 0);
  EXPECT_EQ(first->GDKIndex, 0);
  // The Monsters table has no columns for these two. The copy starts with 999 and 1, while the
  // stored record keeps 0 for both.
  EXPECT_EQ(first->EndDay, 999);
  EXPECT_EQ(first->MaxNumber, 1);
  EXPECT_EQ(first->SkillList, (Names{"S1", "S2"}));
  EXPECT_EQ(first->VoxAudioList, Names{});
  first->EndDay = 4;
  EXPECT_EQ(second->EndDay, 999);
  EXPECT_EQ(data.GetMonsterArgs("30001")->VoxAudioList, (Names{"SFX_a_pfb", "SFX_b_pfb"}));
  EXPECT_EQ(data.GetMonsterArgs("30001")->HurtAudioList, Names{"SFX_h_pfb"});
  // The table's own record carries none of it.
  const MonsterArgs& stored = data.MonsterArgsDic.at("50009");
  // The derived fields are worked out on the copy alone, so the stored eType still has its default
  // although Type says 2.
  EXPECT_EQ(stored.eType, MonsterType::Ordinary);
  EXPECT_EQ(stored.Type, 2);
  EXPECT_EQ(stored.EndDay, 0);
  EXPECT_EQ(stored.MaxNumber, 0);
  EXPECT_TRUE(stored.SkillList.empty());
}

TEST_F(DataCenterLookups, TheEnemyListIsBuiltOnceInTableOrder) {
  const std::vector<std::string>& list = data.GetEnemyList();
  EXPECT_EQ(list, (Names{"50009", "30001"}));
  // The same address on the second call shows that the list is kept, so the reference from the
  // first call still refers to it.
  EXPECT_EQ(&data.GetEnemyList(), &list);
}

TEST_F(DataCenterLookups, FilmsKeepStoryOrderAndTheirMonstersRepeatByNumber) {
  ASSERT_EQ(data.GetFilmArges().size(), 2u);
  EXPECT_EQ(data.GetFilmArges()[0].Name, "F10012");
  EXPECT_EQ(data.GetFilmArge("F10011")->Type, 2);
  // A is listed with the number 2 and B with 1, so A comes twice. Below, D has the number 0 and
  // adds nothing.
  EXPECT_EQ(data.GetFilmMonsters("F10011"), (Names{"A", "A", "B"}));
  EXPECT_EQ(data.GetFilmMonsters("F10012"), Names{"C"});
  EXPECT_EQ(data.GetPropArgs("Boss", "ammo")->Rate, 70);
}

TEST_F(DataCenterLookups, BuffsAndRoleFeaturesAreHandedOutAsClones) {
  std::optional<BuffData> buff = data.GetBuffData(BuffType::BrokenTendon);
  ASSERT_TRUE(buff);
  // This buff comes from the shipped table, so its number of excludes is noted first instead of
  // being written down here.
  const std::size_t excludes = buff->ExcludeList.size();
  buff->ExcludeList.push_back(BuffType::Revive);
  EXPECT_EQ(data.GetBuffData(BuffType::BrokenTendon)->ExcludeList.size(), excludes);
  std::optional<RoleFeatureData> features = data.GetRoleFeatureData("C10001");
  ASSERT_TRUE(features);
  features->Grenade = 99;
  EXPECT_NE(data.GetRoleFeatureData("C10001")->Grenade, 99);
}

TEST_F(DataCenterLookups, ANameWithNoRowIsLoggedAndAnswersEmpty) {
  struct Case {
    const char* lookup;
    std::function<bool()> empty;
    const char* logged;
  };
  // Starts at a value no row would put there, so the end day case can show that a failed lookup
  // leaves the caller's variable untouched.
  int maxNumber = 7;
  // Each lookup is wrapped in a function so that it runs in the loop, once the log capture exists.
  // A key of two parts is logged with both, such as "WUZI level 6".
  const Case cases[] = {
      {"GetRoleInfo", [&] { return !data.GetRoleInfo("C99999"); }, "\"C99999\""},
      {"GetRoleGoodWeapon", [&] { return data.GetRoleGoodWeapon("C99999").empty(); }, "\"C99999\""},
      {"GetWeaponStaticInfo", [&] { return !data.GetWeaponStaticInfo("Laser"); }, "\"Laser\""},
      {"GetWeaponDynamicInfo", [&] { return !data.GetWeaponDynamicInfo("WUZI", 6); }, "\"WUZI level 6\""},
      {"GetWeaponTranform", [&] { return !data.GetWeaponTranform("Laser", "Pos"); }, "\"Laser\""},
      {"GetWeaponScale", [&] { return !data.GetWeaponScale("Laser"); }, "\"Laser\""},
      {"GetLevelInfo", [&] { return !data.GetLevelInfo("1009"); }, "\"1009\""},
      {"GetObstacleArgs", [&] { return !data.GetObstacleArgs("1009"); }, "\"1009\""},
      {"GetLevelMonsterList", [&] { return data.GetLevelMonsterList("1009", "ordinary").empty(); }, "\"1009\""},
      {"GetLevelMonsterStartDay", [&] { return !data.GetLevelMonsterStartDay("1001", "99999"); }, "\"1001 99999\""},
      {"GetLevelMonsterEndDay",
       [&] { return !data.GetLevelMonsterEndDay("1001", "99999", maxNumber) && maxNumber == 7; }, "\"1001 99999\""},
      {"GetMonsterArgs", [&] { return !data.GetMonsterArgs("99999"); }, "\"99999\""},
      {"GetPropArgs", [&] { return !data.GetPropArgs("1001", "ammo"); }, "\"1001 ammo\""},
      {"GetFilmArge", [&] { return !data.GetFilmArge("F19999"); }, "\"F19999\""},
      {"GetFilmMonsters", [&] { return !data.GetFilmMonsters("F19999"); }, "\"F19999\""},
      {"GetBuffData", [&] { return !data.GetBuffData(static_cast<BuffType>(42)); }, "\"42\""},
      {"GetRoleFeatureData", [&] { return !data.GetRoleFeatureData("C99999"); }, "\"C99999\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case, since several share a key such as C99999 and an earlier warning
    // would otherwise satisfy a later check.
    eng::LogCapture log;
    EXPECT_TRUE(c.empty()) << c.lookup;
    // An unknown name in a lookup is a warning; the faults found while loading are errors.
    EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Warning)) << c.lookup;
  }
}

}  // namespace
