// Loading the eighteen tables: the start-up event, the tables that stop it,
// repeated keys and the rows the loader builds.
#include "app/data/data_center.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/data/language.h"
#include "effects/audio_mgr.h"
#include "effects/effect_mgr.h"
#include "engine/base/log.h"
#include "engine/platform/crypto.h"
#include "tests/app/config_assets.h"

namespace {

using apptest::ConfigTest;
using apptest::EventCounter;
using apptest::ReadContentTable;

// Each test starts with the shipped tables in `assets` and a running engine. A test that changes a
// table edits the assets first, starts the engine again and only then calls Init. The outcome is
// then read from four places: the DataInited flag, the initFailure record, the number of
// OnDataInited events and the captured log.
class DataCenterInit : public ConfigTest {
 protected:
  void SetUp() override {
    assets.PutContent();
    StartEngine();
  }
};

TEST_F(DataCenterInit, ShippedTablesLoadWithoutAFaultAndRaiseOnDataInitedOnce) {
  // The counter and the log capture must exist before Init runs, because the event and the log
  // entries are raised during that call.
  EventCounter inited(ev::OnDataInited);
  eng::LogCapture log;
  DataCenter data;
  data.Init();
  ASSERT_TRUE(data.DataInited);
  EXPECT_FALSE(data.initFailure);
  EXPECT_EQ(inited.count, 1);
  // A warning fails the test as much as an error does: a load of the shipped tables may write Info
  // entries only.
  for (const eng::LogEntry& entry : log.Entries()) {
    EXPECT_EQ(entry.level, eng::LogLevel::Info) << entry.message;
  }
  // The sound and effect rows are kept for their managers.
  EXPECT_TRUE(data.AudioCfgDic.contains("SFX_Battle_Revive_pfb"));
  EXPECT_TRUE(data.CommonEffectDic.contains("Eft_Buff_Poisoning"));
  // Init on this local data centre also fills the shared Language instance, so the text can be
  // read there. An id without a row would give kUndefinedText.
  EXPECT_NE(Language::Instance().GetText("GoldText"), Language::kUndefinedText);
}

// The managers are made before the game's data centre loads and hear it
// finish; one made later reads the loaded rows at once.
TEST_F(DataCenterInit, TheSoundAndEffectManagersReadTheRowsOfTheGamesDataCentreOnly) {
  AudioMgr& audio = AudioMgr::Instance();
  EffectMgr& effects = EffectMgr::Instance();
  // Only the sound manager is initialised before the load, so it has to take its rows when the
  // game's data centre finishes. The effect manager stays uninitialised until the end, to cover
  // the late case.
  audio.Init();
  DataCenter side;
  side.Init();
  // The side load has to succeed, otherwise the empty dictionary checked next would prove nothing.
  ASSERT_TRUE(side.DataInited);
  EXPECT_TRUE(audio.audioCfgDic.empty()) << "a data centre made on the side leaves the managers alone";

  DataCenter::Instance().Init();
  ASSERT_TRUE(DataCenter::Instance().DataInited);
  EXPECT_TRUE(audio.audioCfgDic.contains("SFX_Battle_Revive_pfb"));
  EXPECT_TRUE(effects.commonEftCfgDic.empty()) << "not initialised yet";
  effects.Init();
  EXPECT_TRUE(effects.commonEftCfgDic.contains("Eft_Buff_Poisoning"));
}

TEST_F(DataCenterInit, AMissingTableStopsTheStartNamingIt) {
  // The tuple of records is unpacked only for its types: each one's kTable gives a table name. A
  // record type added to ConfigTableRecords is therefore covered without a change here.
  std::apply(
      [&](auto... record) {
        for (std::string_view name : {decltype(record)::kTable...}) {
          // Puts back the table removed in the previous round, so that exactly one table is
          // missing each time.
          assets.PutContent();
          assets.Remove(name);
          StartEngine();
          EventCounter inited(ev::OnDataInited);
          eng::LogCapture log;
          DataCenter data;
          data.Init();
          const std::string asset = "Configs/" + std::string(name);
          EXPECT_FALSE(data.DataInited) << asset;
          EXPECT_EQ(inited.count, 0) << asset;
          // This must be an ASSERT, since the next check reads through initFailure. It returns
          // from the lambda, which also ends the loop over the remaining tables.
          ASSERT_TRUE(data.initFailure) << asset;
          EXPECT_EQ(data.initFailure->table, asset);
          EXPECT_TRUE(log.Contains("The configuration table \"" + asset + "\" cannot be loaded: the asset is missing",
                                   eng::LogLevel::Error))
              << asset;
        }
      },
      ConfigTableRecords{});
}

TEST_F(DataCenterInit, ATableThatCannotBeDecipheredStopsTheStartNamingIt) {
  const KvEncryption encryption;
  const std::string plain = ReadContentTable("Weapon");
  // AesEncrypt returns Base64 text. It is decoded here so that the damage below hits bytes of the
  // cipher text and not characters of the Base64 form.
  const std::string bytes = eng::Base64Decode(encryption.AesEncrypt(plain));
  // Works on a copy of the bytes, so the cases don't add up. An XOR with a non-zero value is
  // certain to change the byte, and the length stays the same.
  const auto flipped = [&](std::size_t at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x5a);
    return eng::Base64Encode(changed);
  };
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // The expected reason tells how far the load got. A changed last block, a foreign key or plain
  // text has to fail while deciphering, whereas a change further forward still deciphers but
  // yields damaged text. AES blocks are 16 bytes long, so offset 3 lies in the first one.
  const Case cases[] = {
      {"last block changed", flipped(bytes.size() - 1), "cannot be deciphered"},
      {"first block changed", flipped(3), "damaged text"},
      {"a middle block changed", flipped(bytes.size() / 2), "damaged text"},
      {"plain text shipped as it is", plain, "cannot be deciphered"},
      {"another pass phrase",
       eng::Base64Encode(eng::Aes256EcbEncrypt(plain, eng::Md5Hex("some other pass phrase"))),
       "cannot be deciphered"},
      {"empty", "", "the asset is empty"},
  };
  for (const Case& c : cases) {
    // PutRaw is used because these texts are already in the form the asset holds, damage included.
    // Each case overwrites the same table, so nothing has to be restored between rounds.
    assets.PutRaw("Weapon", c.text);
    StartEngine();
    EventCounter inited(ev::OnDataInited);
    eng::LogCapture log;
    DataCenter data;
    data.Init();
    EXPECT_FALSE(data.DataInited) << c.what;
    EXPECT_EQ(inited.count, 0) << c.what;
    ASSERT_TRUE(data.initFailure) << c.what;
    EXPECT_EQ(data.initFailure->table, "Configs/Weapon") << c.what;
    // The reason is searched for a fragment, so it may carry further detail around it.
    EXPECT_NE(data.initFailure->reason.find(c.reason), std::string::npos) << c.what << ": " << data.initFailure->reason;
    EXPECT_TRUE(log.Contains("\"Configs/Weapon\" cannot be loaded", eng::LogLevel::Error)) << c.what;
  }
}

// A second Init after a fix starts from empty tables, not from the old ones.
TEST_F(DataCenterInit, AFailedLoadCanBeRepeatedOnceTheTableIsBack) {
  assets.Remove("Films");
  StartEngine();
  DataCenter data;
  data.Init();
  ASSERT_FALSE(data.DataInited);
  assets.PutContent();
  StartEngine();
  // The same object loads again, since a new one would have empty tables in any case.
  data.Init();
  EXPECT_TRUE(data.DataInited);
  EXPECT_FALSE(data.initFailure);
  // Rows left over from the first attempt would stand twice in the list but once in the
  // dictionary, which keeps one row for each key. Equal sizes show that the list was emptied too.
  EXPECT_EQ(data.RoleArgsList.size(), data.RoleArgsDic.size());
}

// Each case appends one row whose key the shipped table already has and whose other values stand
// out, such as 999 or 99. The checks mostly ask that the stored value is not the appended one, so
// they need not know the shipped values.
TEST_F(DataCenterInit, ARepeatedKeyIsLoggedAndItsFirstRowKept) {
  struct Case {
    const char* table;
    const char* repeat;  // appended to the shipped table
    const char* key;     // as the log names it
    std::function<void(const DataCenter&)> check;
  };
  const Case cases[] = {
      {"Role",
       "C10001,1,1,60,30,1,0,999,50,100,10,170,NO,0,2,x,,,,1\n", "C10001",
       [](const DataCenter& d) {
         EXPECT_NE(d.RoleArgsDic.at("C10001").Hp, 999);
         // The repeated row must stay out of the list as well as the dictionary, or code that
         // walks the list would see the role twice.
         EXPECT_EQ(d.RoleArgsList.size(), d.RoleArgsDic.size());
       }},
      {"WeaponLevel", "WUZI,1,99,99,999,0,0,0\n", "WUZI level 1",
       [](const DataCenter& d) {
         EXPECT_NE(d.GetWeaponDynamicInfo("WUZI", 1)->Power, 999);
         const std::string shipped = ReadContentTable("WeaponLevel");
         // The newlines are counted and one is taken off for the header: a header and 5 rows have
         // 6 newlines, which gives 5. The text read here is the shipped one, without the appended
         // row.
         EXPECT_EQ(d.WeaponDynamicArgsList.size(),
                   static_cast<std::size_t>(std::count(shipped.begin(), shipped.end(), '\n') - 1));
       }},
      {"LevelMonsters", "1001,30001,9,9,1,99,elite\n", "1001 30001",
       [](const DataCenter& d) {
         EXPECT_EQ(d.GetLevelMonsterStartDay("1001", "30001"), 0);
         // The appended row gives the class elite, so a loader that filed it by class before
         // checking the key would leave 30001 in this list.
         for (const MonsterBornArgs& row : d.GetLevelMonsterList("1001", "elite")) EXPECT_NE(row.MonsterName, "30001");
       }},
      {"Buffs", "1,,,,,99,1,0,0,0,\n", "1",
       [](const DataCenter& d) { EXPECT_NE(d.GetBuffData(BuffType::Revive)->MaxTime, 99.0f); }},
      {"Language", "GoldText,x,x,x,x,x\n", "GoldText",
       [](const DataCenter&) { EXPECT_NE(Language::Instance().GetText("GoldText"), "x"); }},
      {"Weapon", "WUZI,2000,1,3.5,AT,Pistol,6,0.15,0,30,0,0.1,0,0,20,0,5,0,1,1,9,9,9,0,0,0,7\n", "WUZI",
       [](const DataCenter& d) {
         EXPECT_NE(d.GetWeaponScale("WUZI"), 7.0f);
         EXPECT_NE(d.GetWeaponTranform("WUZI", "Pos"), eng::Vector3(9, 9, 9));
         EXPECT_EQ(d.WeaponStaticArgsList.size(), d.WeaponStaticArgsDic.size());
       }},
      {"Prop", "1001,food,1,1,99,1\n", "1001 food",
       [](const DataCenter& d) {
         EXPECT_NE(d.GetPropArgs("1001", "food")->MaxNumber, 99);
         // A prop is keyed by level and name together, so the rows are counted for that pair.
         EXPECT_EQ(std::count_if(d.PropArgsList.begin(), d.PropArgsList.end(),
                                 [](const PropArgs& row) { return row.LevelName == "1001" && row.Name == "food"; }),
                   1);
       }},
      {"RoleFeatures", "C10001,9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1#1,1#1,1#1,0,0,0,0\n", "C10001",
       [](const DataCenter& d) { EXPECT_NE(d.GetRoleFeatureData("C10001")->Grenade, 9); }},
      {"BossChallengeMonsters", "B1,30001,99,1,1\n", "B1",
       [](const DataCenter& d) { EXPECT_NE(d.BcmDic.at("B1").Number, 99); }},
      {"Audios", "SFX_Battle_Revive_pfb,second\\,7\n", "SFX_Battle_Revive_pfb",
       [](const DataCenter& d) { EXPECT_NE(d.AudioCfgDic.at("SFX_Battle_Revive_pfb").MaxNum, 7); }},
      {"CommonEffects", "Eft_Buff_Revive,second\\,,99\n", "Eft_Buff_Revive",
       [](const DataCenter& d) { EXPECT_NE(d.CommonEffectDic.at("Eft_Buff_Revive").RecycleTime, 99.0f); }},
  };
  for (const Case& c : cases) {
    // Undoes the row that the previous case appended to its table.
    assets.PutContent();
    // The repeat goes to the end, which makes the shipped row the first. This relies on the
    // shipped text ending in a newline; without it the repeat would run on into the last row.
    assets.Put(c.table, ReadContentTable(c.table) + c.repeat);
    StartEngine();
    eng::LogCapture log;
    DataCenter data;
    data.Init();
    // A repeated key is logged as an error but does not stop the load, unlike a missing or damaged
    // table.
    ASSERT_TRUE(data.DataInited) << c.table;
    EXPECT_TRUE(log.Contains("Configs/" + std::string(c.table) + " repeats the key \"" + std::string(c.key) + "\"",
                             eng::LogLevel::Error))
        << c.table;
    c.check(data);
  }
}

TEST_F(DataCenterInit, BuffsAndRoleFeaturesAreConvertedFromTheirRows) {
  // Three rows cover the forms of the Excludes column: a list of two ids, an empty cell, and a
  // list with a part that is no number.
  assets.Put("Buffs",
             "Id,StartEffectId,StartAudioId,EndEffectId,EndAudioId,MaxTime,ChangeTime,Prop,Rate,AbsNum,Excludes\n"
             "2,Eft_Buff_SubSpeed,,,,5,1,5,0.5,0,2#5\n"
             "3,,,,,4,1,0,0,0,\n"
             "4,,,,,3,1,666,0,0,2#x\n");
  // The time columns hold a pair, the sun value before the # and the moon value after it. C10002
  // has a WalkVitTime without a second value.
  assets.Put("RoleFeatures",
             "Name,Grenade,WalkVitTime,IdleVitTime,IdleHpTime\n"
             "C10001,2,0.6#0.3,0.2#0.25,2#3.5\n"
             "C10002,1,0.6,0.2#0.25,2#3\n");
  StartEngine();
  eng::LogCapture log;
  DataCenter data;
  data.Init();
  ASSERT_TRUE(data.DataInited);

  // The lookup returns a temporary optional, so the record is copied out before that ends.
  const BuffData slow = *data.GetBuffData(BuffType::SubSpeed);
  EXPECT_EQ(slow.Type, BuffType::SubSpeed);
  EXPECT_EQ(slow.PropType, RolePropType::MoveSpeed);
  // The cell "2#5" becomes SubSpeed and Poisoning. Buff 2 is SubSpeed itself, so a buff may
  // exclude its own kind.
  EXPECT_EQ(slow.ExcludeList, (std::vector<BuffType>{BuffType::SubSpeed, BuffType::Poisoning}));
  // An empty cell gives an empty list, not a list with one blank or zero entry.
  EXPECT_TRUE(data.GetBuffData(BuffType::GrowBlind)->ExcludeList.empty());
  const BuffData dizzy = *data.GetBuffData(BuffType::Dizzy);
  EXPECT_EQ(dizzy.PropType, RolePropType::NoSubSpeed);
  // From "2#x" the 2 is kept and the x is dropped with an error, so one bad part does not cost the
  // row or the rest of its list.
  EXPECT_EQ(dizzy.ExcludeList, std::vector<BuffType>{BuffType::SubSpeed});
  EXPECT_TRUE(log.Contains("buff 4 excludes \"x\"", eng::LogLevel::Error));

  const RoleFeatureData first = *data.GetRoleFeatureData("C10001");
  EXPECT_EQ(first.Grenade, 2);
  EXPECT_FLOAT_EQ(first.SunWalkVitTime, 0.6f);
  EXPECT_FLOAT_EQ(first.MoonWalkVitTime, 0.3f);
  EXPECT_FLOAT_EQ(first.SunIdleVitTime, 0.2f);
  EXPECT_FLOAT_EQ(first.MoonIdleVitTime, 0.25f);
  EXPECT_FLOAT_EQ(first.SunIdleHpTime, 2.0f);
  EXPECT_FLOAT_EQ(first.MoonIdleHpTime, 3.5f);
  const RoleFeatureData second = *data.GetRoleFeatureData("C10002");
  EXPECT_FLOAT_EQ(second.SunWalkVitTime, 0.6f);
  // A lone "0.6" is taken as the sun value, and the moon value falls to 0. The row still loads,
  // with an error that names the role, the column and the text.
  EXPECT_EQ(second.MoonWalkVitTime, 0.0f);
  EXPECT_TRUE(log.Contains("role C10002 column WalkVitTime holds \"0.6\"", eng::LogLevel::Error));
}

// The role screen shows an age of 0 as two question marks.
TEST_F(DataCenterInit, ARoleTableWithoutTheAgeColumnLoadsEveryAgeAsZero) {
  // The header names three columns only. The fields without a column keep their defaults, and the
  // load still succeeds.
  assets.Put("Role", "Name,Hp,Weapon\nC10001,130,WUZI\nC10002,167,NO\n");
  StartEngine();
  DataCenter data;
  data.Init();
  ASSERT_TRUE(data.DataInited);
  ASSERT_EQ(data.RoleArgsList.size(), 2u);
  for (const RoleArgs& role : data.RoleArgsList) EXPECT_EQ(role.Age, 0) << role.Name;
  EXPECT_EQ(data.GetRoleInfo("C10002")->Hp, 167);
}

TEST_F(DataCenterInit, WeaponPoseVectorsComeFromTheirColumnsWhateverTheColumnOrder) {
  // The position and rotation columns are mixed and every value differs, so a loader that went by
  // place in the row would give a wrong vector.
  assets.Put("Weapon", "RotZ,name,PosX,RotX,PosY,RotY,PosZ,Scale\n30,WUZI,0.1,10,-0.2,20,0.35,1.5\n");
  StartEngine();
  DataCenter data;
  data.Init();
  ASSERT_TRUE(data.DataInited);
  EXPECT_EQ(data.GetWeaponTranform("WUZI", "Pos"), eng::Vector3(0.1f, -0.2f, 0.35f));
  EXPECT_EQ(data.GetWeaponTranform("WUZI", "Rot"), eng::Vector3(10, 20, 30));
  EXPECT_EQ(data.GetWeaponScale("WUZI"), 1.5f);
}

}  // namespace
