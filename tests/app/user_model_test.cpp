// The player's defaults: the first start on an empty store, a later start on
// the same store, names the tables do not know, and a damaged store file.
#include "app/data/user_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/data/app_logger_agent.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "tests/app/config_assets.h"
#include "tests/support/temp_folder.h"

namespace {

// Gives each test a running engine, a preference store in memory and the loaded content tables.
// The test then constructs a UserModel, whose constructor does the work being checked: it fills or
// reads the store and sets the shared arguments in DataCenter. A second LoadTables followed by a
// second model plays the part of a later start.
class UserModelTest : public apptest::ConfigTest {
 protected:
  void SetUp() override {
    assets.PutContent();
    LoadTables();
  }

  // The first call finds no engine and begins with an empty store. Later calls take the store out
  // of the old engine before StartEngine is called, so what an earlier model saved is still there.
  void LoadTables() {
    // The store is the engine's: keep it across a reload of the tables.
    eng::Prefs kept = engine ? std::move(engine->prefs()) : eng::Prefs::InMemory();
    StartEngine().UsePrefs(std::move(kept));
    // DataCenter is a singleton, so its arguments are cleared here; otherwise a test could find
    // choices left by the model before and take them for loaded ones.
    DataCenter::Instance().m_UserArgs = UserArgs{};
    DataCenter::Instance().Init();
    // When this fails inside SetUp, the test body does not run. Called from a test body, it ends
    // only LoadTables, and the test carries on.
    ASSERT_TRUE(DataCenter::Instance().DataInited);
  }

  eng::Prefs& store() { return engine->prefs(); }
  UserArgs& args() { return DataCenter::Instance().m_UserArgs; }
  const DataCenter& data() { return DataCenter::Instance(); }

  // Ownership is stored in two ways: roles and maps hold the text "true" under their name, weapons
  // a number of at least 1. The weapon check is not for exactly 1, because a higher number, such
  // as the 3 for AK47 in a later test, has to be kept.
  void ExpectEverythingOwned() {
    for (const RoleArgs& role : data().RoleArgsList) EXPECT_EQ(store().GetString(role.Name), "true") << role.Name;
    for (const WeaponStaticArgs& weapon : data().WeaponStaticArgsList) {
      EXPECT_GE(store().GetInt(weapon.name), 1) << weapon.name;
    }
    for (const char* map : {"1001", "1002", "1003", "1004"}) EXPECT_EQ(store().GetString(map), "true") << map;
  }
};

TEST_F(UserModelTest, AFirstStartWritesTheFirstRunSave) {
  // Set to something other than 0 so that the check for 0 further down proves the start resets it.
  args().playTimes = 4;
  UserModel model;
  EXPECT_EQ(model.Name(), "M_UserModel");

  struct IntKey {
    const char* key;
    int value;
  };
  for (const IntKey& k : {IntKey{"IsFristGame", 1}, {"Gold", 1000}, {"Gem", 0}, {"WUZI", 1}, {"DBS", 1},
                          {"LockedFps", 1}, {"OptionSound", 1}, {"OptionMuisc", 1}, {"SetQuality", 1},
                          {"S_MaxFilm", 1}, {"F10011", 1}, {"MoneyTaskTargetNumber", 30},
                          {"MoneyTaskMoneyNumber", 30}, {"S_MoneyTaskTargetRate", 0}, {"MoneyTaskUpdateTimes", 0}}) {
    // The fallback -1 is none of the expected values, so a missing key fails even where 0 is
    // expected, as for Gem.
    EXPECT_EQ(store().GetInt(k.key, -1), k.value) << k.key;
  }
  EXPECT_EQ(store().GetString("CurrectRole"), "C10001");
  EXPECT_EQ(store().GetString("OneWeapon"), "WUZI");
  EXPECT_EQ(store().GetString("TwoWeapon"), "DBS");
  EXPECT_EQ(store().GetString("MoneyTaskTargetName"), "30001");
  EXPECT_TRUE(store().HasKey("Language"));
  // A key that was never written would come back as "absent", so the first start has to store the
  // language key itself.
  EXPECT_EQ(store().GetString("Language", "absent"), "");
  ExpectEverythingOwned();

  EXPECT_EQ(args().currectRole, "C10001");
  EXPECT_EQ(args().equWeapon[0], "WUZI");
  EXPECT_EQ(args().equWeapon[1], "DBS");
  EXPECT_EQ(args().IsLockedFps, 1);
  EXPECT_EQ(args().OptionSound, 1);
  EXPECT_EQ(args().OptionMusic, 1);
  EXPECT_EQ(args().SetQuality, 1);
  EXPECT_EQ(args().playTimes, 0);
  // The first start also applies the frame-rate lock it has just saved, which a later start does
  // not do.
  EXPECT_EQ(engine->device().targetFrameRate(), 30);
}

TEST_F(UserModelTest, AFirstStartReportsTheNoviceRewardAndTheFirstRole) {
  testsupport::TempFolder folder;
  engine->device().SetPersistentDataFolder(folder.path());
  // The agent outlives the test as a singleton, so it is switched on only while the model is
  // built. The device's folder is set beforehand, for the reports to land where they are read
  // below.
  AppLoggerAgent::Instance().isAgentActive = true;
  { UserModel model; }
  AppLoggerAgent::Instance().isAgentActive = false;
  const std::string reports = testsupport::ReadBytes(folder / "analytics.jsonl");
  EXPECT_NE(reports.find("NoviceReward"), std::string::npos) << reports;
  EXPECT_NE(reports.find("Reward_Gold_NoviceReward"), std::string::npos) << reports;
  EXPECT_NE(reports.find("UseRole_C10001"), std::string::npos) << reports;
}

TEST_F(UserModelTest, ALaterStartLoadsTheChoicesAndTouchesNothingElse) {
  { UserModel first; }
  // What a few sessions of play leave behind.
  store().SetInt("Gold", 5555);
  // Values such as 12 for Gem and 4 for S_MaxFilm differ from the 0 and 1 of a first start, so
  // writing the defaults again would be noticed.
  store().SetInt("Gem", 12);
  store().SetString("C10003", "false");
  store().SetInt("AK47", 3);
  store().SetInt("M134", 0);
  store().SetInt("S_MaxFilm", 4);
  store().SetInt("F10012", 2);
  store().SetString("MoneyTaskTargetName", "30009");
  store().SetInt("S_MoneyTaskTargetRate", 17);
  store().SetString("Language", "Japanese");
  store().SetString("CurrectRole", "C10005");
  store().SetString("TwoWeapon", "AK47");
  store().SetInt("OptionSound", 0);
  store().SetInt("LockedFps", 0);
  // A value the start would have to change if it applied a cap, for the last check of this test.
  engine->device().SetTargetFrameRate(-1);

  LoadTables();  // the next start: same store, tables loaded afresh
  // This has to follow LoadTables, which clears the arguments.
  args().playTimes = 9;
  UserModel later;

  EXPECT_EQ(store().GetInt("Gold"), 5555);
  EXPECT_EQ(store().GetInt("Gem"), 12);
  // Ownership is the exception to leaving the store alone: "false" becomes "true" here and the 0
  // of M134 becomes 1, while the 3 of AK47 stays because it already meets the minimum.
  EXPECT_EQ(store().GetString("C10003"), "true");
  EXPECT_EQ(store().GetInt("AK47"), 3);
  EXPECT_EQ(store().GetInt("M134"), 1);
  EXPECT_EQ(store().GetInt("S_MaxFilm"), 4);
  EXPECT_EQ(store().GetInt("F10012"), 2);
  EXPECT_EQ(store().GetString("MoneyTaskTargetName"), "30009");
  EXPECT_EQ(store().GetInt("S_MoneyTaskTargetRate"), 17);
  EXPECT_EQ(store().GetInt("IsFristGame"), 1);
  ExpectEverythingOwned();

  EXPECT_EQ(args().language, "Japanese");
  EXPECT_EQ(args().currectRole, "C10005");
  EXPECT_EQ(args().equWeapon[1], "AK47");
  EXPECT_EQ(args().OptionSound, 0);
  EXPECT_EQ(args().IsLockedFps, 0);
  EXPECT_EQ(args().playTimes, 0);
  // The frame-rate cap of a later start is the settings screens' to apply.
  EXPECT_EQ(engine->device().targetFrameRate(), -1);
}

TEST_F(UserModelTest, ARoleAddedToTheTableAfterTheFirstStartIsOwnedFromTheNextStart) {
  { UserModel first; }
  // The row is appended to the content table, so the other roles remain. The store was filled
  // before this role existed, and only the second LoadTables makes it known.
  assets.Put("Role", apptest::ReadContentTable("Role") +
                         "C10040,1,1,60,30,2,300,150,50,120,20,200,NO,0,2,new,,,SFX_Role_Dead_pfb,1\n");
  LoadTables();
  UserModel later;
  EXPECT_EQ(store().GetString("C10040"), "true");
}

// Stored names become resource paths, text ids and keys: a name the tables
// do not know is left in the store but never used.
TEST_F(UserModelTest, StoredNamesTheTablesDoNotKnowAreNotUsed) {
  { UserModel first; }
  store().SetString("CurrectRole", "../../Configs/Role");
  store().SetString("OneWeapon", "Weapon\\Prefabs\\Laser");
  store().SetString("TwoWeapon", "");
  store().SetString("Language", "Klingon");
  // The capture has to exist before the model is built, since the errors are logged during
  // construction.
  eng::LogCapture log;
  UserModel later;
  // Each use has a fallback of its own: the role goes to C10001 and the first weapon to WUZI,
  // while an unknown language leaves none chosen.
  EXPECT_EQ(args().currectRole, "C10001");
  EXPECT_EQ(args().equWeapon[0], "WUZI");
  EXPECT_EQ(args().equWeapon[1], "");
  EXPECT_EQ(args().language, "");
  EXPECT_EQ(store().GetString("CurrectRole"), "../../Configs/Role");
  EXPECT_TRUE(log.Contains("\"../../Configs/Role\" (CurrectRole) is not configured", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("\"Weapon\\Prefabs\\Laser\" (OneWeapon) is not configured", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("\"Klingon\" (Language) is not configured", eng::LogLevel::Error));
}

TEST_F(UserModelTest, ADamagedStoreFileIsMovedAsideAndTheStartGoesOnWithTheDefaults) {
  // Inside this test the name hides the fixture's data() method.
  testsupport::TempFolder data;
  const std::filesystem::path file = data / "prefs.db";
  // The length is passed because the text contains a zero byte, at which a string made from the
  // literal alone would end.
  testsupport::WriteBytes(file, std::string("this is no store\0\xff\xfe garbage", 28));
  eng::LogCapture log;
  // The file-backed store replaces the one from SetUp before the model is built, so the first-run
  // values go to the file.
  engine->UsePrefs(eng::Prefs::Open(file));
  ASSERT_TRUE(store().persistent());

  UserModel model;
  // The counter is created after the model and before InitRecorderData, so the one event it counts
  // belongs to that call.
  apptest::EventCounter done(ev::OnUserDataInited);
  RecorderCenter::Instance().InitRecorderData();

  EXPECT_EQ(done.count, 1);
  EXPECT_EQ(store().GetInt("Gold"), 1000);
  EXPECT_EQ(store().GetInt("IsFristGame"), 1);
  EXPECT_EQ(store().GetString("CurrectRole"), "C10001");
  // The rest of the new name after the prefix is left open, so the folder is searched for a
  // matching entry.
  bool movedAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
    movedAside |= entry.path().filename().string().starts_with("prefs.db.damaged-");
  }
  EXPECT_TRUE(movedAside);
  EXPECT_GT(log.CountAt(eng::LogLevel::Error), 0u);
  // The defaults are in the new file, not only in memory.
  engine->UsePrefs(eng::Prefs::InMemory());
  EXPECT_EQ(eng::Prefs::Open(file).GetInt("Gold"), 1000);
}

}  // namespace
