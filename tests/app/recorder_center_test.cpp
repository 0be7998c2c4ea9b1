// The stored-record accessor: the purse, the money task, the daily ad
// counters and the plain access, on an in-memory store.
#include "app/data/recorder_center.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "tests/app/config_assets.h"
#include "tests/support/fixed_wall_clock.h"

namespace {

class RecorderCenterTest : public apptest::ConfigTest {
 protected:
  // Each start gives an empty store, which the tests rely on when they read a key they have not
  // set.
  void SetUp() override { StartEngine(); }

  // Asks the current engine on every call, because some tests call StartEngine() again in the
  // middle and must then reach the new store.
  eng::Prefs& store() { return engine->prefs(); }

  RecorderCenter records;
};

TEST_F(RecorderCenterTest, ThePurseStaysBetweenZeroAndItsCap) {
  enum class Op { AddGold, SubGold, AddGem, SubGem };
  struct Case {
    const char* what;
    Op op;
    int stored;
    int num;
    int expected;
  };
  // The expected values follow from three steps: the stored amount is brought into 0..cap, the
  // change is applied without wrapping, and the result is brought into range again. A save of
  // 500'000'000 gold first becomes 210'000'000, and taking 1 leaves 209'999'999. A save of -40
  // first becomes 0, and adding 10 gives 10, not 0. INT_MAX and INT_MIN are there because 100 +
  // INT_MAX does not fit an int and INT_MIN cannot be negated in one.
  const Case cases[] = {
      {"gold up to the cap", Op::AddGold, 209'999'998, 5, 210'000'000},
      {"gold at the cap", Op::AddGold, 210'000'000, 1, 210'000'000},
      {"gold below the cap", Op::AddGold, 1000, 250, 1250},
      {"gold: an amount that would wrap", Op::AddGold, 100, INT_MAX, 210'000'000},
      {"gold: adding a debt", Op::AddGold, 30, -50, 0},
      {"gold taken below zero", Op::SubGold, 3, 10, 0},
      {"gold taken to zero", Op::SubGold, 10, 10, 0},
      {"gold: taking a negative amount", Op::SubGold, 100, -50, 150},
      {"gold: taking the smallest int", Op::SubGold, 100, INT_MIN, 210'000'000},
      {"gold: a damaged save above the cap", Op::SubGold, 500'000'000, 1, 209'999'999},
      {"gold: a damaged save below zero", Op::AddGold, -40, 10, 10},
      {"gems up to the cap", Op::AddGem, 999'990, 50, 999'999},
      {"gems at the cap", Op::AddGem, 999'999, 1, 999'999},
      {"gems taken below zero", Op::SubGem, 3, 10, 0},
      {"gems taken", Op::SubGem, 30, 10, 20},
      {"gems: adding a debt", Op::AddGem, 5, -9, 0},
  };
  for (const Case& c : cases) {
    // Each operation acts on one of two keys, and the same key is used to set up the case and to
    // read its result.
    const std::string key(c.op == Op::AddGold || c.op == Op::SubGold ? Consts::S_Gold : Consts::S_Gem);
    store().SetInt(key, c.stored);
    switch (c.op) {
      case Op::AddGold:
        records.AddGold(c.num);
        break;
      case Op::SubGold:
        records.SubGold(c.num);
        break;
      case Op::AddGem:
        records.AddGem(c.num);
        break;
      case Op::SubGem:
        records.SubGem(c.num);
        break;
    }
    // The default of -1 lies outside the purse's range, so a key that went missing cannot pass for
    // an expected 0.
    EXPECT_EQ(store().GetInt(key, -1), c.expected) << c.what;
  }
}

TEST_F(RecorderCenterTest, EnoughMeansTheAmountLeavesNothingNegative) {
  store().SetInt("Gem", 3);
  EXPECT_FALSE(records.IsGemEngouh(10));
  // Having exactly the price is enough: 3 gems pay for 3.
  EXPECT_TRUE(records.IsGemEngouh(3));
  store().SetInt("Gem", 10);
  EXPECT_TRUE(records.IsGemEngouh(10));
  EXPECT_EQ(records.GetGold(), 0);  // absent
  EXPECT_TRUE(records.IsGoldEnough(0));
  EXPECT_FALSE(records.IsGoldEnough(1));
  // Reading applies the cap as well, so a damaged save does not show more than kMaxGold even
  // before anything is added or taken.
  store().SetInt("Gold", 500'000'000);
  EXPECT_EQ(records.GetGold(), RecorderCenter::kMaxGold);
}

TEST_F(RecorderCenterTest, PlainAccessReadsDefaultsAndDeleteRemovesAnyType) {
  EXPECT_EQ(records.GetInt("ReviveTime", 5), 5);
  EXPECT_EQ(records.GetString("CurrectRoleTryUse", "none"), "none");
  // The key is absent here: the default of 5 passed to the read above was not stored, so counting
  // starts from 0 and two increases give 2.
  records.IncreaseInt("ReviveTime");
  records.IncreaseInt("ReviveTime");
  EXPECT_EQ(records.GetInt("ReviveTime", 0), 2);
  // At INT_MAX the counter stays where it is; one more would overflow a signed int, which is
  // undefined behaviour.
  records.SetInt("OilBoomTimes", INT_MAX);
  records.IncreaseInt("OilBoomTimes");
  EXPECT_EQ(records.GetInt("OilBoomTimes", 0), INT_MAX);
  records.SetString("CurrectRoleTryUse", "C10006");
  records.SetInt("OneWeaponTryUse", 3);
  records.DeleteString("CurrectRoleTryUse");
  // This key holds an int. Despite its name DeleteString() removes the entry whatever its type,
  // and a key that was never stored is accepted quietly.
  records.DeleteString("OneWeaponTryUse");
  records.DeleteString("NeverStored");
  EXPECT_FALSE(store().HasKey("CurrectRoleTryUse"));
  EXPECT_FALSE(store().HasKey("OneWeaponTryUse"));
}

TEST_F(RecorderCenterTest, AFirstStartGetsTheFirstMoneyTaskAndStoresAllFiveKeys) {
  // InitMoneyTaskItem() has not been called: the first getter sets up the task itself, and doing
  // so writes the defaults to the store, as the loop below checks.
  EXPECT_EQ(records.GetMoneyTaskTargetName(), "30001");
  EXPECT_EQ(records.GetMoneyTaskTargetNumber(), 30);
  EXPECT_EQ(records.GetMoneyTaskMoneyNumber(), 30);
  EXPECT_EQ(records.GetMoneyTaskTargetRate(), 0);
  EXPECT_EQ(records.GetMoneyTaskUpdateTimes(), 0);
  // Only the rate's key carries the "S_" prefix. Saves are found by these exact strings, so a
  // renamed key would lose the player's progress.
  for (std::string_view key : {"MoneyTaskTargetName", "MoneyTaskTargetNumber", "S_MoneyTaskTargetRate",
                               "MoneyTaskMoneyNumber", "MoneyTaskUpdateTimes"}) {
    EXPECT_TRUE(store().HasKey(key)) << key;
  }
}

TEST_F(RecorderCenterTest, AStoredMoneyTaskIsKeptAndItsSettersWriteThrough) {
  // The values have to be stored before InitMoneyTaskItem() runs, because that call takes the task
  // over from the store.
  store().SetString("MoneyTaskTargetName", "40004");
  store().SetInt("MoneyTaskTargetNumber", 12);
  store().SetInt("S_MoneyTaskTargetRate", 11);
  store().SetInt("MoneyTaskMoneyNumber", 80);
  store().SetInt("MoneyTaskUpdateTimes", 2);
  records.InitMoneyTaskItem();
  EXPECT_EQ(records.GetMoneyTaskTargetName(), "40004");
  EXPECT_EQ(records.GetMoneyTaskTargetNumber(), 12);
  EXPECT_EQ(records.GetMoneyTaskUpdateTimes(), 2);
  records.IncreaseMoneyTaskTargetRate();
  EXPECT_EQ(records.GetMoneyTaskTargetRate(), 12);
  // The getter and the store are both checked: the step from 11 to 12 must reach the saved key as
  // well as the task in memory, or it would be lost at the next start.
  EXPECT_EQ(store().GetInt("S_MoneyTaskTargetRate"), 12);
  records.SetMoneyTaskTargetName("30009");
  records.SetMoneyTaskMoneyNumber(45);
  EXPECT_EQ(store().GetString("MoneyTaskTargetName"), "30009");
  EXPECT_EQ(store().GetInt("MoneyTaskMoneyNumber"), 45);
}

// The target names a monster's model and icon, so a name the tables do not
// know must not reach the resources.
TEST_F(RecorderCenterTest, AStoredMoneyTaskOfAnUnknownMonsterBecomesTheFirstOne) {
  // A name can be judged unknown only against loaded tables, so the content is put in place, the
  // engine started again and the data centre initialised before the bad name is stored.
  assets.PutContent();
  StartEngine();
  DataCenter::Instance().Init();
  ASSERT_TRUE(DataCenter::Instance().DataInited);
  store().SetString("MoneyTaskTargetName", "../Configs/Role");
  // A progress other than 0 shows that the whole task is replaced: keeping 7 would credit the new
  // target with progress made on the old one.
  store().SetInt("S_MoneyTaskTargetRate", 7);
  eng::LogCapture log;
  records.InitMoneyTaskItem();
  EXPECT_EQ(records.GetMoneyTaskTargetName(), "30001");
  EXPECT_EQ(records.GetMoneyTaskTargetRate(), 0);
  EXPECT_EQ(store().GetString("MoneyTaskTargetName"), "30001");
  EXPECT_TRUE(log.Contains("\"../Configs/Role\", which is not configured", eng::LogLevel::Error));
}

TEST_F(RecorderCenterTest, ANewDayRenewsTheAdCountersAndTheSameDayKeepsThem) {
  // The clock is pinned so that "today" in the table below is a known date and the result does not
  // depend on when the test runs.
  testsupport::FixedWallClock clock(eng::LocalDateTime{2026, 3, 5, 14, 30});
  struct Case {
    const char* what;
    std::function<void(eng::Prefs&)> stored;
    int times, taskTimes, cooldown;
  };
  // Each of these differs from its renewed value (10, 1 and 0), so a counter that was wrongly kept
  // or wrongly renewed is visible.
  const auto spent = [](eng::Prefs& p) {
    p.SetInt("S_LookAdTimesToday", 2);
    p.SetInt("LookADTaskUpdateToady", 0);
    p.SetInt("LookAdTimesCD", 40);
  };
  const Case cases[] = {
      {"first run", [](eng::Prefs&) {}, 10, 1, 0},
      {"another day", [&](eng::Prefs& p) { spent(p); p.SetString("PlayGameDate", "2026-03-04"); }, 10, 1, 0},
      {"today", [&](eng::Prefs& p) { spent(p); p.SetString("PlayGameDate", "2026-03-05"); }, 2, 0, 40},
      {"today, counters absent", [](eng::Prefs& p) { p.SetString("PlayGameDate", "2026-03-05"); }, 10, 1, 0},
  };
  for (const Case& c : cases) {
    // A new engine for each case empties the store. Without it the last case, which needs a
    // matching date but no counters, would find those of the case before.
    StartEngine();
    c.stored(store());
    // A new accessor as well, because the ad data is held in the object once it has been loaded.
    RecorderCenter fresh;
    fresh.initLookAdData();
    EXPECT_EQ(fresh.GetLookAdTodayTimes(), c.times) << c.what;
    EXPECT_EQ(fresh.GetLookAdTodayTaskTimes(), c.taskTimes) << c.what;
    EXPECT_EQ(fresh.GetLookAdTimeCd(), c.cooldown) << c.what;
  }
  // Renewing does not write the date: until the ad screen has, every start is a new day.
  StartEngine();
  RecorderCenter fresh;
  fresh.initLookAdData();
  EXPECT_FALSE(store().HasKey("PlayGameDate"));
  // The renewed counters are stored at once although the date is not.
  EXPECT_EQ(store().GetInt("S_LookAdTimesToday"), 10);
  fresh.SetLookAdDate("2026-03-05");
  fresh.SetLookAdHour(14);
  EXPECT_EQ(store().GetString("PlayGameDate"), "2026-03-05");
  EXPECT_EQ(store().GetInt("LookAdHour"), 14);
}

TEST_F(RecorderCenterTest, TriedRolesAreRememberedForThisRunOnly) {
  EXPECT_FALSE(records.IsInTryUse("C10006"));
  records.AddTryUse("C10006");
  // Adding the same role twice is not filtered: the list keeps both entries, hence the size of 2
  // below.
  records.AddTryUse("C10006");
  EXPECT_TRUE(records.IsInTryUse("C10006"));
  EXPECT_FALSE(records.IsInTryUse("C10005"));
  EXPECT_EQ(records.tryUseList->size(), 2u);
  // The list lives in the object and not in the store, so a new accessor has none until its first
  // AddTryUse().
  EXPECT_TRUE(RecorderCenter().tryUseList == std::nullopt);
}

TEST_F(RecorderCenterTest, InitRecorderDataLoadsBothRecordsAndRaisesOnUserDataInited) {
  // The counter has to listen before InitRecorderData() is called, as the event is raised during
  // that call.
  apptest::EventCounter done(ev::OnUserDataInited);
  records.InitRecorderData();
  EXPECT_EQ(done.count, 1);
  EXPECT_TRUE(records.curMoneyTaskItem);
  EXPECT_TRUE(records.lookAdData);
}

TEST(RecorderRecords, TextFormsRoundTripAndDamagedPiecesReadAsDefaults) {
  MoneyTaskItem task{"30009", 40, 3, 60, 1};
  const MoneyTaskItem back = MoneyTaskItem::FromString(task.ToString());
  // The order of the pieces is part of the saved form: the name comes first and the money number
  // fourth, which is why 60 is read back below.
  EXPECT_EQ(task.ToString(), "30009#40#3#60#1");
  EXPECT_EQ(back.MoneyTaskTargetName, "30009");
  EXPECT_EQ(back.MoneyTaskMoneyNumber, 60);
  // The fifth piece is not a number and the sixth is missing; both read as 0, while the pieces
  // before them keep their values.
  const LookAdData ads = LookAdData::FromString("2026-03-05#9#15#4#x");
  EXPECT_EQ(ads.Date, "2026-03-05");
  EXPECT_EQ(ads.Minute, 15);
  EXPECT_EQ(ads.TodayTaskAdTimes, 0);
  EXPECT_EQ(ads.LookAdTimeCd, 0);
  EXPECT_EQ(MoneyTaskItem::FromString("").MoneyTaskTargetName, "");
}

}  // namespace
