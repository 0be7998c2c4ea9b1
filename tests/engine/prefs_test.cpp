#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <unistd.h>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempFolder;
using testsupport::WriteBytes;

using Value = std::variant<int, float, std::string>;

// Defaults no test ever stores, so a default is told from a stored value.
constexpr int kIntDefault = -424242;
constexpr float kFloatDefault = -4242.5f;
const std::string kTextDefault = "<default>";

bool Store(eng::Prefs& prefs, const std::string& key, const Value& value) {
  return std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) return prefs.SetInt(key, v);
        if constexpr (std::is_same_v<T, float>) return prefs.SetFloat(key, v);
        if constexpr (std::is_same_v<T, std::string>) return prefs.SetString(key, v);
      },
      value);
}

// Reads `key` with the getter of the alternative `index` of Value.
Value Read(const eng::Prefs& prefs, const std::string& key, std::size_t index) {
  switch (index) {
    case 0: return prefs.GetInt(key, kIntDefault);
    case 1: return prefs.GetFloat(key, kFloatDefault);
    default: return prefs.GetString(key, kTextDefault);
  }
}

Value DefaultOf(std::size_t index) {
  switch (index) {
    case 0: return kIntDefault;
    case 1: return kFloatDefault;
    default: return kTextDefault;
  }
}

struct RoundTrip {
  std::string key;
  Value value;
};

const std::vector<RoundTrip> kRoundTrips = {
    {"Gold", 1000},
    {"Zero", 0},
    {"Negative", -1},
    {"IntMax", std::numeric_limits<int>::max()},
    {"IntMin", std::numeric_limits<int>::min()},
    {"Volume", 0.75f},
    {"NegativeZero", -0.0f},
    {"Tiny", 1e-30f},
    {"FloatMax", std::numeric_limits<float>::max()},
    {"Infinite", std::numeric_limits<float>::infinity()},
    {"CurrectRole", std::string("C10001")},
    {"EmptyText", std::string()},
    {"语言", std::string("简体中文")},
    {"玩家名字", std::string("幸存者·一号 🧟")},
    {"WithNul", std::string("a\0b", 3)},
    {"Quote'd \"key\"", std::string("'); DROP TABLE prefs; --")},
    {"", std::string("the empty key is a key like any other")},
    {std::string(1000, 'k'), std::string(100000, 'v')},
};

TEST(PrefsValues, EveryTypedValueReadsBackAsStored) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  for (const auto& [key, value] : kRoundTrips) ASSERT_TRUE(Store(prefs, key, value)) << key;
  for (const auto& [key, value] : kRoundTrips) {
    EXPECT_TRUE(prefs.HasKey(key)) << key;
    const Value back = Read(prefs, key, value.index());
    if (const float* f = std::get_if<float>(&value)) {
      // Bitwise, so -0.0 is told from 0.0.
      EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(back))) << key;
    }
    EXPECT_EQ(back, value) << key;
  }
}

TEST(PrefsValues, EmptyViewsAreTheEmptyKeyAndTextNotNull) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  ASSERT_TRUE(prefs.SetString(std::string_view(), std::string_view()));
  EXPECT_TRUE(prefs.HasKey(""));
  EXPECT_EQ(prefs.GetString("", kTextDefault), "");
}

TEST(PrefsValues, ReadingAKeyAsAnotherTypeGivesTheDefault) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  const std::vector<Value> stored = {7, 7.0f, std::string("7")};
  for (std::size_t type = 0; type < stored.size(); ++type) {
    const std::string key = "key" + std::to_string(type);
    ASSERT_TRUE(Store(prefs, key, stored[type]));
    for (std::size_t asType = 0; asType < stored.size(); ++asType) {
      if (asType == type) continue;
      EXPECT_EQ(Read(prefs, key, asType), DefaultOf(asType)) << "stored as " << type << ", read as " << asType;
    }
  }
}

TEST(PrefsValues, SettingAnotherTypeReplacesTheValueAndItsType) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  ASSERT_TRUE(prefs.SetInt("Language", 3));
  ASSERT_TRUE(prefs.SetString("Language", "English"));
  EXPECT_EQ(prefs.GetString("Language"), "English");
  EXPECT_EQ(prefs.GetInt("Language", kIntDefault), kIntDefault);
  ASSERT_TRUE(prefs.SetFloat("Language", 2.5f));
  EXPECT_EQ(prefs.GetFloat("Language"), 2.5f);
  EXPECT_EQ(prefs.GetString("Language", kTextDefault), kTextDefault);
}

TEST(PrefsValues, AbsentKeyGivesTheCallersDefault) {
  const eng::Prefs prefs = eng::Prefs::InMemory();
  EXPECT_FALSE(prefs.HasKey("Gold"));
  EXPECT_EQ(prefs.GetInt("Gold"), 0);
  EXPECT_EQ(prefs.GetInt("S_LookAdTimesToday", 10), 10);
  EXPECT_EQ(prefs.GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("CurrectRole"), "");
  EXPECT_EQ(prefs.GetString("CurrectRole", "C10001"), "C10001");
}

TEST(PrefsValues, ANotANumberFloatStaysNotANumber) {
  // SQLite turns a bound NaN into NULL; it must not come back as 0.
  eng::Prefs prefs = eng::Prefs::InMemory();
  ASSERT_TRUE(prefs.SetFloat("Broken", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(std::isnan(prefs.GetFloat("Broken", 1.0f)));
}

TEST(PrefsValues, KeysMatchExactlyWithoutCaseFoldingOrPatterns) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  ASSERT_TRUE(prefs.SetInt("Gold", 1));
  ASSERT_TRUE(prefs.SetInt("%", 2));
  EXPECT_FALSE(prefs.HasKey("gold"));
  EXPECT_FALSE(prefs.HasKey("Gold "));
  EXPECT_FALSE(prefs.HasKey("_old"));
  EXPECT_EQ(prefs.GetInt("%"), 2);
  ASSERT_TRUE(prefs.DeleteKey("%"));
  EXPECT_TRUE(prefs.HasKey("Gold"));
}

TEST(PrefsValues, DeleteKeyRemovesThatKeyWhateverItsType) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  ASSERT_TRUE(prefs.SetString("OneWeaponTryUse", "WUZI"));
  ASSERT_TRUE(prefs.SetInt("Gold", 5));
  EXPECT_TRUE(prefs.DeleteKey("OneWeaponTryUse"));
  EXPECT_FALSE(prefs.HasKey("OneWeaponTryUse"));
  EXPECT_EQ(prefs.GetString("OneWeaponTryUse", "none"), "none");
  EXPECT_EQ(prefs.GetInt("Gold"), 5);
  EXPECT_TRUE(prefs.DeleteKey("NeverStored"));
}

TEST(PrefsValues, DeleteAllEmptiesTheStoreAndItStaysUsable) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  for (const auto& [key, value] : kRoundTrips) ASSERT_TRUE(Store(prefs, key, value));
  EXPECT_TRUE(prefs.DeleteAll());
  for (const auto& [key, value] : kRoundTrips) EXPECT_FALSE(prefs.HasKey(key)) << key;
  ASSERT_TRUE(prefs.SetInt("Gold", 1));
  EXPECT_EQ(prefs.GetInt("Gold"), 1);
}

TEST(PrefsValues, AMovedFromStoreAnswersDefaults) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  ASSERT_TRUE(prefs.SetInt("Gold", 1));
  eng::Prefs taken = std::move(prefs);
  EXPECT_EQ(taken.GetInt("Gold"), 1);
  EXPECT_EQ(prefs.GetInt("Gold", 9), 9);  // NOLINT(bugprone-use-after-move): defined as empty
  EXPECT_FALSE(prefs.SetInt("Gold", 2));
}

// --- File stores ---------------------------------------------------------

std::chrono::system_clock::time_point FixedTime() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
}

eng::PrefsOptions FixedClock() {
  eng::PrefsOptions options;
  options.clock = FixedTime;
  return options;
}

std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  const std::string prefix = file.filename().string() + ".damaged-";
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with(prefix) && !companion) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(PrefsFile, ValuesSurviveClosingAndReopening) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    eng::Prefs prefs = eng::Prefs::Open(file);
    ASSERT_TRUE(prefs.persistent());
    for (const auto& [key, value] : kRoundTrips) ASSERT_TRUE(Store(prefs, key, value));
    ASSERT_TRUE(prefs.DeleteKey("Gold"));
  }
  eng::Prefs reopened = eng::Prefs::Open(file);
  for (const auto& [key, value] : kRoundTrips) {
    if (key == "Gold") {
      EXPECT_FALSE(reopened.HasKey(key));
    } else {
      EXPECT_EQ(Read(reopened, key, value.index()), value) << key;
    }
  }
}

TEST(PrefsFile, ASetIsCommittedWhenItReturns) {
  // A second connection sees the value while the first is still open: it is
  // in the file, not in a buffer waiting for the store to close.
  TempFolder folder;
  const auto file = folder / "prefs.db";
  eng::Prefs writer = eng::Prefs::Open(file);
  ASSERT_TRUE(writer.SetInt("Gold", 1234));
  eng::Prefs reader = eng::Prefs::Open(file);
  EXPECT_EQ(reader.GetInt("Gold"), 1234);
  ASSERT_TRUE(writer.SetString("CurrectRole", "C10002"));
  EXPECT_EQ(reader.GetString("CurrectRole"), "C10002");
  ASSERT_TRUE(writer.DeleteAll());
  EXPECT_FALSE(reader.HasKey("Gold"));
}

TEST(PrefsFile, KeepsAWriteAheadJournal) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  eng::Prefs prefs = eng::Prefs::Open(file);
  ASSERT_TRUE(prefs.SetInt("Gold", 1));
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db-wal"));
}

TEST(PrefsFile, NewStoreIsMadeWithItsMissingFolders) {
  TempFolder folder;
  const auto file = folder.path() / "a" / "b" / "prefs.db";
  eng::LogCapture log;
  eng::Prefs prefs = eng::Prefs::Open(file);
  EXPECT_TRUE(prefs.persistent());
  EXPECT_EQ(prefs.path(), file);
  EXPECT_TRUE(prefs.SetInt("Gold", 1));
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST(PrefsFile, AnEmptyFileIsANewStoreNotDamage) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  WriteBytes(file, "");
  eng::LogCapture log;
  eng::Prefs prefs = eng::Prefs::Open(file, FixedClock());
  EXPECT_TRUE(prefs.persistent());
  EXPECT_TRUE(AsideFiles(file).empty());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST(PrefsFile, AFolderInThePlaceOfTheFileLeavesItAloneAndKeepsValuesInMemory) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  std::filesystem::create_directories(file / "inside");
  eng::LogCapture log;
  eng::Prefs prefs = eng::Prefs::Open(file);
  EXPECT_FALSE(prefs.persistent());
  EXPECT_TRUE(log.Contains(file.string(), eng::LogLevel::Error));
  EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
  EXPECT_TRUE(prefs.SetInt("Gold", 3));
  EXPECT_EQ(prefs.GetInt("Gold"), 3);
}

// --- Damaged files -------------------------------------------------------

void FillStore(const std::filesystem::path& file) {
  eng::Prefs prefs = eng::Prefs::Open(file);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(prefs.SetString("key" + std::to_string(i), std::string(2000, 'x')));
}

void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  void (*make)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"RandomBytes",
     [](const std::filesystem::path& file) {
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       WriteBytes(file, bytes);
     }},
    {"CutInsideTheHeader",
     [](const std::filesystem::path& file) {
       FillStore(file);
       std::filesystem::resize_file(file, 60);
     }},
    {"CutInsideThePages",
     [](const std::filesystem::path& file) {
       FillStore(file);
       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 + 100);
     }},
    {"PagesOverwritten",
     [](const std::filesystem::path& file) {
       FillStore(file);
       std::string bytes = ReadBytes(file);
       for (std::size_t i = 4096; i < bytes.size() && i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
       WriteBytes(file, bytes);
     }},
    {"TablesOfAnotherProgram",
     [](const std::filesystem::path& file) {
       RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"ApplicationIdOfAnotherProgram",
     [](const std::filesystem::path& file) {
       RunSql(file, "PRAGMA application_id=1234; CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);");
     }},
};

class PrefsDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsDamagedFile, IsMovedAsideWithAnErrorAndTheStoreStartsEmpty) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  GetParam().make(file);
  const std::string original = ReadBytes(file);

  eng::LogCapture log;
  {
    eng::Prefs prefs = eng::Prefs::Open(file, FixedClock());
    EXPECT_TRUE(prefs.persistent());
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_TRUE(prefs.SetInt("Gold", 77));
  }

  const auto aside = AsideFiles(file);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(aside[0].filename().string().starts_with("prefs.db.damaged-")) << aside[0];
  EXPECT_EQ(aside[0].filename().string().size(), std::string("prefs.db.damaged-yyyyMMdd-HHmmss").size());
  EXPECT_EQ(ReadBytes(aside[0]), original) << "the damaged file must be kept byte for byte";

  bool named = false;
  for (const auto& entry : log.Entries()) {
    named |= entry.level == eng::LogLevel::Error && entry.message.find(file.string()) != std::string::npos &&
             entry.message.find(aside[0].string()) != std::string::npos;
  }
  EXPECT_TRUE(named) << "one error line must name the file and where it went";

  eng::LogCapture quiet;
  eng::Prefs reopened = eng::Prefs::Open(file, FixedClock());
  EXPECT_EQ(reopened.GetInt("Gold"), 77);
  EXPECT_EQ(quiet.CountAt(eng::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsDamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsDamagedFileAside, JournalFilesGoAlongWithTheFile) {
  // A journal left next to the fresh store would be replayed into it.
  TempFolder folder;
  const auto file = folder / "prefs.db";
  WriteBytes(file, std::string(4096, 'z'));
  WriteBytes(folder / "prefs.db-wal", "stale wal");
  WriteBytes(folder / "prefs.db-journal", "stale journal");

  eng::Prefs prefs = eng::Prefs::Open(file, FixedClock());
  ASSERT_TRUE(prefs.persistent());
  const auto aside = AsideFiles(file);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "stale wal");
  EXPECT_EQ(ReadBytes(aside[0].string() + "-journal"), "stale journal");
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-journal"));
}

TEST(PrefsDamagedFileAside, AnotherProgramsDatabaseGoesAsideAsFoundWithItsJournal) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    // Leaves the rows in "-wal" only, as a crash of that program would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores(points); INSERT INTO scores VALUES(42);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string mainBytes = ReadBytes(file);
  const std::string walBytes = ReadBytes(folder / "prefs.db-wal");
  ASSERT_FALSE(walBytes.empty());

  eng::Prefs prefs = eng::Prefs::Open(file, FixedClock());
  const auto aside = AsideFiles(file);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), mainBytes);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), walBytes);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(aside[0].c_str(), &db), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT points FROM scores", -1, &select, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(select, 0), 42);
  sqlite3_finalize(select);
  sqlite3_close(db);
}

TEST(PrefsDamagedFileAside, ALaterDamagedFileNeverOverwritesAnEarlierOne) {
  // Same clock second both times, so the second must find a name of its own.
  TempFolder folder;
  const auto file = folder / "prefs.db";
  WriteBytes(file, std::string(4096, '1'));
  { eng::Prefs first = eng::Prefs::Open(file, FixedClock()); }
  WriteBytes(file, std::string(4096, '2'));
  { eng::Prefs second = eng::Prefs::Open(file, FixedClock()); }

  const auto aside = AsideFiles(file);
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, '1'), std::string(4096, '2')}));
}

// --- Write failures ------------------------------------------------------

TEST(PrefsWriteFailure, IsLoggedAndTheKeyKeepsItsEarlierValue) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  eng::PrefsOptions options;
  options.busyTimeout = std::chrono::milliseconds(0);
  eng::Prefs prefs = eng::Prefs::Open(file, options);
  ASSERT_TRUE(prefs.SetInt("Gold", 100));
  ASSERT_TRUE(prefs.SetString("CurrectRole", "C10001"));

  // Another copy of the game holding the write lock stands in for a disk
  // that refuses writes: the set fails inside SQLite in the same way.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  eng::LogCapture log;
  EXPECT_FALSE(prefs.SetInt("Gold", 50));
  EXPECT_FALSE(prefs.DeleteKey("CurrectRole"));
  EXPECT_FALSE(prefs.DeleteAll());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains("\"Gold\"", eng::LogLevel::Error));
  EXPECT_EQ(prefs.GetInt("Gold"), 100);
  EXPECT_EQ(prefs.GetString("CurrectRole"), "C10001");

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(prefs.SetInt("Gold", 50));
  EXPECT_EQ(prefs.GetInt("Gold"), 50);
}

TEST(PrefsReadOnly, AStoreThatCannotBeWrittenIsReadAndTheRunKeepsChangesInMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "file modes do not stop the superuser";
  const struct {
    const char* name;
    std::filesystem::perms file;
    std::filesystem::perms folder;
  } cases[] = {
      {"read-only file", std::filesystem::perms(0444), std::filesystem::perms(0755)},
      {"read-only folder", std::filesystem::perms(0444), std::filesystem::perms(0555)},
  };
  for (const auto& c : cases) {
    TempFolder top;
    const auto folder = top / "store";
    const auto file = folder / "prefs.db";
    {
      eng::Prefs prefs = eng::Prefs::Open(file);
      ASSERT_TRUE(prefs.SetInt("Gold", 500));
    }
    std::filesystem::permissions(file, c.file);
    std::filesystem::permissions(folder, c.folder);

    eng::LogCapture log;
    {
      eng::Prefs prefs = eng::Prefs::Open(file);
      EXPECT_FALSE(prefs.persistent()) << c.name;
      EXPECT_EQ(prefs.GetInt("Gold"), 500) << c.name;
      EXPECT_TRUE(prefs.SetInt("Gold", 400)) << c.name;
      EXPECT_EQ(prefs.GetInt("Gold"), 400) << c.name;
      EXPECT_TRUE(log.Contains(file.string(), eng::LogLevel::Error)) << c.name;
    }
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    EXPECT_EQ(eng::Prefs::Open(file).GetInt("Gold"), 500) << c.name << ": the file is left as it was";
    EXPECT_TRUE(AsideFiles(file).empty()) << c.name;
  }
}

}  // namespace
