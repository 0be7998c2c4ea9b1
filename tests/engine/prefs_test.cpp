/*
 * Tests eng::Prefs, a store of typed values by key, first in memory, then in a SQLite file, then
 * with that file damaged, locked or unwritable. Values go in and come back through the typed
 * getters and setters, while raw SQLite connections look at the file from outside or spoil it. The
 * store answers from memory and commits later, so a test that checks the file must first flush,
 * close the store or wait for its writer. Each file test works in its own temporary folder, and a
 * LogCapture made before the step under test shows what that step reported.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempFolder;
using testsupport::WriteBytes;

using Value = std::variant<int, float, std::string>;

// The table as the tests write it by hand: the journal test creates it with this text, and the
// NULL damage puts this text back into sqlite_master after loosening it for one insert.
constexpr const char* kPrefsTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Defaults no test ever stores, so a default is told from a stored value.
constexpr int kIntDefault = -424242;
// A binary float holds this value exactly, so comparing it with == is reliable.
constexpr float kFloatDefault = -4242.5f;
const std::string kTextDefault = "<default>";

// The alternative held by `value` picks the setter, so the stored type follows the C++ type of the
// test data: 1000 goes through SetInt, 0.75f through SetFloat. Returns what the setter returned.
bool Store(eng::Prefs& prefs, const std::string& key, const Value& value) {
  return std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The visitor is instantiated once per alternative, and `if constexpr` drops the calls
        // that do not fit. With a plain `if`, SetInt would also have to compile for a std::string.
        if constexpr (std::is_same_v<T, int>) return prefs.SetInt(key, v);
        if constexpr (std::is_same_v<T, float>) return prefs.SetFloat(key, v);
        if constexpr (std::is_same_v<T, std::string>) return prefs.SetString(key, v);
      },
      value);
}

// Reads `key` with the getter of the alternative `index` of Value.
Value Read(const eng::Prefs& prefs, const std::string& key, std::size_t index) {
  // The numbers follow the order of Value: 0 is int, 1 is float, 2 is std::string. Reordering the
  // variant means changing this switch and the one in DefaultOf.
  switch (index) {
    case 0: return prefs.GetInt(key, kIntDefault);
    case 1: return prefs.GetFloat(key, kFloatDefault);
    default: return prefs.GetString(key, kTextDefault);
  }
}

// Gives what Read returns for a key that has no value of type `index`, held in the same
// alternative, so the two compare equal as variants.
Value DefaultOf(std::size_t index) {
  switch (index) {
    case 0: return kIntDefault;
    case 1: return kFloatDefault;
    default: return kTextDefault;
  }
}

// One key with the value to store under it; the alternative held in `value` also selects the
// getter that reads it back.
struct RoundTrip {
  std::string key;
  Value value;
};

// Keys must stay unique, since all entries are stored before any is read and a repeated key would
// lose its first value. "Gold" must stay too: the reopening test deletes it and expects it gone.
// The explicit length 3 in "WithNul" keeps the byte after the NUL, which a plain literal would cut
// off.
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

// Stores everything before reading anything, so a write that disturbs another key's value shows as
// well as one that is stored wrongly.
TEST(PrefsValues, EveryTypedValueReadsBackAsStored) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  for (const auto& [key, value] : kRoundTrips) ASSERT_TRUE(Store(prefs, key, value)) << key;
  for (const auto& [key, value] : kRoundTrips) {
    EXPECT_TRUE(prefs.HasKey(key)) << key;
    const Value back = Read(prefs, key, value.index());
    // The variant comparison below takes -0.0f and 0.0f as equal, so a lost sign would pass
    // without this extra check.
    if (const float* f = std::get_if<float>(&value)) {
      // Bitwise, so -0.0 is told from 0.0.
      EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(back))) << key;
    }
    EXPECT_EQ(back, value) << key;
  }
}

// A default-constructed string_view has a null data pointer, and SQLite binds a null text pointer
// as NULL, not as empty text. Both the key and the value must still arrive as empty strings.
TEST(PrefsValues, EmptyViewsAreTheEmptyKeyAndTextNotNull) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  ASSERT_TRUE(prefs.SetString(std::string_view(), std::string_view()));
  EXPECT_TRUE(prefs.HasKey(""));
  EXPECT_EQ(prefs.GetString("", kTextDefault), "");
}

// Stores 7 as int, float and text, then reads each with the two other getters, six mismatched
// reads in all. No conversion may happen, even where one is obvious, as from the text "7" to the
// int 7.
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

// A key holds one value of one type: after text replaces the int 3, GetInt must give its default
// and not the old 3, and the same goes for the text once a float replaces it.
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

// Pins both the defaults used when the caller names none, 0 and empty text, and that a default
// named by the caller comes back unchanged.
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
  // The default passed here is 1.0, so neither a fallback to the default nor a NULL read as 0 can
  // pass for NaN.
  EXPECT_TRUE(std::isnan(prefs.GetFloat("Broken", 1.0f)));
}

// Each probe would hit under a looser match: "gold" if case were folded, "Gold " if trailing
// spaces were ignored, "_old" if keys were LIKE patterns. Deleting "%" as a pattern would take
// "Gold" with it.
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

// Needs no type from the caller, leaves other keys alone, and counts deleting a key that was never
// stored as success.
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

// Setting a key after the wipe shows that the store itself, not just its rows, is still in working
// order.
TEST(PrefsValues, DeleteAllEmptiesTheStoreAndItStaysUsable) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  for (const auto& [key, value] : kRoundTrips) ASSERT_TRUE(Store(prefs, key, value));
  EXPECT_TRUE(prefs.DeleteAll());
  for (const auto& [key, value] : kRoundTrips) EXPECT_FALSE(prefs.HasKey(key)) << key;
  ASSERT_TRUE(prefs.SetInt("Gold", 1));
  EXPECT_EQ(prefs.GetInt("Gold"), 1);
}

// Moving hands the values to the new object. The old one may still be called: its getters give the
// caller's default and its setters return false.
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

// Pins the store's clock to one second, so two files moved aside in the same test compete for the
// same time-stamped name.
eng::PrefsOptions FixedClock() {
  eng::PrefsOptions options;
  options.clock = FixedTime;
  return options;
}

// Finds the stores moved aside from `file`, in name order. Their "-wal", "-shm" and "-journal"
// companions are left out, so the size of the result is the number of damaged stores and not of
// files.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  const std::string prefix = file.filename().string() + ".damaged-";
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with(prefix) && !companion) found.push_back(entry.path());
  }
  // A directory iterator gives its entries in no set order, so they are sorted to give the callers
  // a repeatable one.
  std::sort(found.begin(), found.end());
  return found;
}

// There is no Flush: leaving the inner scope destroys the store, and that alone must bring all
// changes to the file, the deletion of "Gold" included.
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

// What another connection finds in the file: the store's own values sit in
// memory, so only a second reader tells what was committed.
std::optional<int> IntInFile(const std::filesystem::path& file, const std::string& key) {
  // Gives nullopt alike for a file that does not open, a missing table, a missing row and a row of
  // another type. A test that expects nullopt therefore shows only that no such int can be read.
  sqlite3* db = nullptr;
  std::optional<int> found;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 0", -1, &select, nullptr) ==
        SQLITE_OK) {
      // Length -1 makes SQLite stop at the first NUL, so this helper cannot look up a key with a
      // NUL inside it.
      sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(select) == SQLITE_ROW) found = sqlite3_column_int(select, 0);
    }
    sqlite3_finalize(select);
  }
  // sqlite3_open_v2 usually hands out a handle even when it fails, so the close runs on both
  // paths; closing a null handle does nothing.
  sqlite3_close(db);
  return found;
}

TEST(PrefsFile, AFramesChangesReachTheFileTogetherWhenItEnds) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  eng::Prefs writer = eng::Prefs::Open(file);
  // Two keys are set, so the check after Flush covers changes that belong to one commit. Flush
  // must not return before that commit is done, as the file is read straight after it.
  ASSERT_TRUE(writer.SetInt("Gold", 1234));
  ASSERT_TRUE(writer.SetInt("Level", 7));
  EXPECT_EQ(writer.GetInt("Gold"), 1234) << "the store reads its own changes at once";
  EXPECT_EQ(IntInFile(file, "Gold"), std::nullopt) << "nothing is written before the frame ends";
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(IntInFile(file, "Gold"), 1234);
  EXPECT_EQ(IntInFile(file, "Level"), 7);

  // The order within a frame matters: the wipe comes first and the new Level after it, so 8 must
  // survive while Gold goes. Applied the other way round, the file would end up empty.
  ASSERT_TRUE(writer.DeleteAll());
  ASSERT_TRUE(writer.SetInt("Level", 8));
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(IntInFile(file, "Gold"), std::nullopt);
  EXPECT_EQ(IntInFile(file, "Level"), 8);
}

TEST(PrefsFile, TheEnginesFrameHandsItsChangesToTheFile) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  eng::Engine engine;
  engine.UsePrefs(eng::Prefs::Open(file));
  engine.prefs().SetInt("Gold", 55);
  engine.RunFrame(0.02f);
  // The writer commits on its own thread; no Flush here, so only the frame
  // can have handed the change over.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Polls every 5 ms for at most 5 s; the check after the loop decides, so running out of time
  // fails the test instead of hanging it.
  while (IntInFile(file, "Gold") != 55 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(IntInFile(file, "Gold"), 55);

  engine.prefs().SetInt("Gold", 56);
  // Replacing the engine's store closes the old one. No frame ran since 56 was set and the file is
  // read at once, so the close must have committed before UsePrefs returns.
  engine.UsePrefs(eng::Prefs::InMemory());
  EXPECT_EQ(IntInFile(file, "Gold"), 56) << "a store that closes commits what is left";
}

TEST(PrefsFile, KeepsAWriteAheadJournal) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  eng::Prefs prefs = eng::Prefs::Open(file);
  ASSERT_TRUE(prefs.SetInt("Gold", 1));
  ASSERT_TRUE(prefs.Flush());
  // Checked while the store is open, because SQLite normally removes the "-wal" file when the last
  // connection closes.
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db-wal"));
}

// Runs `sql` on `file` in write-ahead mode and closes without folding the
// journal into the file, as a process killed before its first checkpoint.
void LeaveInTheJournal(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Must be set before the close: by default the last connection to close copies the journal into
  // the main file and deletes it, which would leave nothing of the state the callers want. The
  // journal mode is switched ahead of `sql` for the same reason, so that its statements are
  // written to the journal.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, ("PRAGMA journal_mode=WAL;" + sql).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST(PrefsFile, AStoreWhoseRowsAreStillOnlyInTheJournalOpensWithThem) {
  // The main file holds a header with no schema yet, the journal everything else.
  TempFolder folder;
  const auto file = folder / "prefs.db";
  // Builds by hand a complete store that Open accepts as its own: the table, both header numbers
  // and one row. The 0 in the row is the type code of an int, so GetInt must find the 12.
  LeaveInTheJournal(file, std::string(kPrefsTableSql) +
                              "; PRAGMA application_id=1148414800; PRAGMA user_version=1;"
                              "INSERT INTO prefs VALUES('Gold', 0, 12);");
  // Guards the setup: had the journal been folded into the file, the test would pass without
  // testing anything.
  ASSERT_TRUE(std::filesystem::exists(folder / "prefs.db-wal"));

  eng::LogCapture log;
  eng::Prefs prefs = eng::Prefs::Open(file);
  EXPECT_TRUE(prefs.persistent());
  EXPECT_EQ(prefs.GetInt("Gold"), 12);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  EXPECT_TRUE(AsideFiles(file).empty());
}

// Two levels, "a" and "b", are missing, so making just the last folder would not be enough. Making
// a new store is ordinary and must log no error.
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

// SQLite takes a file of zero bytes for an empty database, so there is nothing to preserve and no
// reason to move it aside.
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
  // Makes "prefs.db" itself a folder with something in it. The run must go on from memory, with an
  // error naming the path, and the folder must be neither moved nor emptied.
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
  // Writes 60 values of 2000 bytes, 120000 bytes of text, so the file has many pages to cut or
  // overwrite. The store closes on return, so callers can work on the bytes of the file directly.
  eng::Prefs prefs = eng::Prefs::Open(file);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(prefs.SetString("key" + std::to_string(i), std::string(2000, 'x')));
}

// Sets one byte of the closed store `file`.
void PokeByte(const std::filesystem::path& file, std::size_t offset, unsigned char value) {
  // A failed ASSERT leaves only this helper and the calling test runs on. The size check comes
  // before the write, so an offset past the end never touches the string.
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), offset);
  bytes[offset] = static_cast<char>(value);
  WriteBytes(file, bytes);
}

// Replaces the first `from` in the bytes of `file` by `to`, of the same length.
void ReplaceBytes(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  // Equal length matters because SQLite finds its records by offset within a page: a longer or
  // shorter text would shift all bytes behind it and cause a different kind of damage.
  std::string bytes = ReadBytes(file);
  const auto at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, from.size(), to);
  WriteBytes(file, bytes);
}


void RunSql(const std::filesystem::path& file, const char* sql) {
  // sqlite3_open creates a missing file, and the damages that start from another program's
  // database rely on that.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// One way to spoil a store. `make` gets a path in a fresh folder where no file exists yet and must
// leave the damaged file there with all its own connections closed. `name` becomes part of the
// test's name, so it may hold letters, digits and underscores only.
struct Damage {
  const char* name;
  void (*make)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"RandomBytes",
     [](const std::filesystem::path& file) {
       // A fixed seed gives the same bytes in every run, so a failure can be repeated.
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       WriteBytes(file, bytes);
     }},
    {"CutInsideTheHeader",
     [](const std::filesystem::path& file) {
       FillStore(file);
       // A SQLite header is 100 bytes long, so at 60 the file still starts like a database but its
       // header is incomplete.
       std::filesystem::resize_file(file, 60);
     }},
    {"CutInsideThePages",
     [](const std::filesystem::path& file) {
       FillStore(file);
       // Half of a whole number of pages plus 100 bytes never ends on a page boundary. With 10
       // pages of 4096 bytes the cut is at 20580, five whole pages and 100 bytes of the sixth.
       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 + 100);
     }},
    {"PagesOverwritten",
     [](const std::filesystem::path& file) {
       FillStore(file);
       std::string bytes = ReadBytes(file);
       // Overwrites bytes 4096 to 12287, the second and third page at 4096 bytes each. The first
       // page, with the header and the schema, stays intact, so the damage shows only once the
       // pages behind it are read.
       for (std::size_t i = 4096; i < bytes.size() && i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
       WriteBytes(file, bytes);
     }},
    {"TablesOfAnotherProgram",
     [](const std::filesystem::path& file) {
       RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"ApplicationIdOfAnotherProgram",
     [](const std::filesystem::path& file) {
       // The table bears the store's own name, so finding a table called prefs must not be enough
       // to accept the file.
       RunSql(file, "PRAGMA application_id=1234; CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);");
     }},
    // SQLite answers "unsupported file format": no later start could use it.
    {"UnknownSchemaFormatInTheHeader",
     [](const std::filesystem::path& file) {
       FillStore(file);
       PokeByte(file, 47, 9);  // the low byte of the big-endian number at 44
     }},
    // SQLite opens it read-only, so nothing would be saved in it again.
    {"UnknownWriteVersionInTheHeader",
     [](const std::filesystem::path& file) {
       FillStore(file);
       PokeByte(file, 18, 7);
     }},
    {"UnknownReadVersionInTheHeader",
     [](const std::filesystem::path& file) {
       FillStore(file);
       // Offset 19 holds the read version, where SQLite knows 1 and 2; with a higher number it
       // refuses to read the file at all.
       PokeByte(file, 19, 7);
     }},
    // A valid header and no tables, but its free-page list points past the
    // end: making the table in it would write into damage.
    {"FreshLookingWithABrokenFreeList",
     [](const std::filesystem::path& file) {
       // Some 200 rows of 500 bytes fill over twenty pages, and dropping the table puts them on
       // the free list while the file keeps its size. That leaves a database without tables whose
       // header does point to free pages.
       RunSql(file,
              "CREATE TABLE t(x); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 200) "
              "INSERT INTO t SELECT randomblob(500) FROM c; DROP TABLE t;");
       // Offset 32 is the highest byte of a big-endian number, so 0x7f there makes the page number
       // at least 2130706432.
       PokeByte(file, 32, 0x7f);  // the first free page's number, now far past the end
     }},
    // A lookup of a key misses its row, so a written key seems to vanish.
    {"RowsOutOfKeyOrder",
     [](const std::filesystem::path& file) {
       {
         // The inner scope closes the store first, so the rows are in the main file when its bytes
         // are edited, not just in the journal.
         eng::Prefs prefs = eng::Prefs::Open(file);
         prefs.SetInt("Alpha", 1);
         prefs.SetInt("Gold", 2);
         prefs.SetInt("Omega", 3);
       }
       // The row keeps its first place but its key now sorts last: the stored order is Zlpha,
       // Gold, Omega. The page itself is still well formed, so only a check of the key order can
       // tell.
       ReplaceBytes(file, "Alpha", "Zlpha");
     }},
    {"NullInAColumnThatMustHoldAValue",
     [](const std::filesystem::path& file) {
       { eng::Prefs prefs = eng::Prefs::Open(file); }
       // Takes three steps, as the real table would refuse the NULL: drop NOT NULL from the stored
       // schema text, insert the row, put the strict text back. The insert runs on a second
       // connection because SQLite parses the schema once per connection, and the first one would
       // still hold the strict version.
       const std::string loose = std::string("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = '") +
                                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER, value) WITHOUT ROWID" +
                                 "' WHERE name = 'prefs';";
       RunSql(file, loose.c_str());
       const std::string strict = std::string("INSERT INTO prefs VALUES('Gold', NULL, 5);"
                                              "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = '") +
                                  kPrefsTableSql + "' WHERE name = 'prefs';";
       RunSql(file, strict.c_str());
     }},
};

class PrefsDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsDamagedFile, IsMovedAsideWithAnErrorAndTheStoreStartsEmpty) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  GetParam().make(file);
  // Taken after the damage and before the store opens, so the comparison below also catches an
  // Open that alters the file before moving it.
  const std::string original = ReadBytes(file);

  eng::LogCapture log;
  {
    eng::Prefs prefs = eng::Prefs::Open(file, FixedClock());
    EXPECT_TRUE(prefs.persistent());
    // FillStore writes "key1", so finding it here would mean that rows of the damaged file were
    // taken over.
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_TRUE(prefs.SetInt("Gold", 77));
  }

  const auto aside = AsideFiles(file);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(aside[0].filename().string().starts_with("prefs.db.damaged-")) << aside[0];
  // Compares lengths, 17 characters of prefix and 15 of date and time, 32 in all, since the hour
  // in the name may depend on the time zone. It also rules out anything added to the name when no
  // other file claims it.
  EXPECT_EQ(aside[0].filename().string().size(), std::string("prefs.db.damaged-yyyyMMdd-HHmmss").size());
  EXPECT_EQ(ReadBytes(aside[0]), original) << "the damaged file must be kept byte for byte";

  // Both paths must be in the same entry: one line with the file and another with its new place
  // would leave `named` false.
  bool named = false;
  for (const auto& entry : log.Entries()) {
    named |= entry.level == eng::LogLevel::Error && entry.message.find(file.string()) != std::string::npos &&
             entry.message.find(aside[0].string()) != std::string::npos;
  }
  EXPECT_TRUE(named) << "one error line must name the file and where it went";

  // The fresh store must be recognised as the store's own on the next start. If it were taken for
  // damage again, the value would be gone and an error logged.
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
  // Only "-journal" is checked for absence, because the fresh store is open in write-ahead mode
  // and may have a "-wal" of its own under the old name.
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-journal"));
}

TEST(PrefsDamagedFileAside, AnotherProgramsDatabaseGoesAsideAsFoundWithItsJournal) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  // Leaves the rows in "-wal" only, as a crash of that program would.
  LeaveInTheJournal(file, "CREATE TABLE scores(points); INSERT INTO scores VALUES(42);");
  // Both files are read before the store opens: merely opening and closing the database could fold
  // its journal into the main file, and the copies would no longer show how it was found.
  const std::string mainBytes = ReadBytes(file);
  const std::string walBytes = ReadBytes(folder / "prefs.db-wal");
  ASSERT_FALSE(walBytes.empty());

  eng::Prefs prefs = eng::Prefs::Open(file, FixedClock());
  const auto aside = AsideFiles(file);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), mainBytes);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), walBytes);

  // Comes after the byte comparisons, as this connection may change the files when it closes.
  // SQLite looks for the journal under the database's name plus "-wal", so the 42 can be read only
  // if both files were renamed to match.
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
  // Sorted because the test does not prescribe which of the two names belongs to which file, only
  // that both contents survive.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, '1'), std::string(4096, '2')}));
}

TEST(PrefsDamagedFileAside, DamageFoundWhileInUseLosesNeitherTheStoredValuesNorTheRuns) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    eng::Prefs prefs = eng::Prefs::Open(file);
    prefs.SetInt("Gold", 1000);
    prefs.SetString("CurrectRole", "C10003");
  }
  // Opened while the file is still sound, so Gold and CurrectRole are in memory before the page is
  // spoiled.
  eng::Prefs prefs = eng::Prefs::Open(file, FixedClock());
  ASSERT_TRUE(prefs.persistent());
  // The table's page is overwritten behind the store's back, and another
  // connection's commit makes the store's connection read the file again.
  std::string bytes = ReadBytes(file);
  // The overwrite covers bytes 4096 to 8191, the second page, so the file must have at least two;
  // filling past the end of the string would be undefined.
  ASSERT_GE(bytes.size(), 2u * 4096u);
  std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, static_cast<char>(0xA5));
  WriteBytes(file, bytes);
  RunSql(file, "PRAGMA user_version=1");

  eng::LogCapture log;
  // This change gives Flush something to commit, and the commit is where the damage comes to
  // light. Gold and CurrectRole were not touched in this run, so finding them afterwards shows
  // that the fresh store receives all values in memory and not just the latest change.
  ASSERT_TRUE(prefs.SetInt("Level", 4));
  EXPECT_TRUE(prefs.Flush()) << "the run's values go into a fresh store";
  EXPECT_EQ(AsideFiles(file).size(), 1u);
  EXPECT_TRUE(log.Contains("aside", eng::LogLevel::Error));
  EXPECT_TRUE(prefs.persistent());

  eng::Prefs reopened = eng::Prefs::Open(file);
  EXPECT_EQ(reopened.GetInt("Gold"), 1000);
  EXPECT_EQ(reopened.GetString("CurrectRole"), "C10003");
  EXPECT_EQ(reopened.GetInt("Level"), 4);
}

// --- Write failures ------------------------------------------------------

// Another copy of the game holding the write lock stands in for a disk that
// refuses writes: the commit fails inside SQLite in the same way.
class HeldWriteLock {
 public:
  // BEGIN IMMEDIATE takes the write lock at once without changing anything. A plain BEGIN would
  // take no lock until the first statement needs one, and the store's commits would go through.
  explicit HeldWriteLock(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~HeldWriteLock() { Release(); }
  // May be called any number of times: the null handle marks the lock as released, so a test can
  // let go early and the destructor then does nothing.
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Without waiting for the lock, a commit fails at once, which keeps these tests fast and their
// outcome independent of timing.
eng::PrefsOptions NoWaitForLocks() {
  eng::PrefsOptions options;
  options.busyTimeout = std::chrono::milliseconds(0);
  return options;
}

TEST(PrefsWriteFailure, IsLoggedOnceAndTheChangesAreKeptAndWrittenLater) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  eng::Prefs prefs = eng::Prefs::Open(file, NoWaitForLocks());
  ASSERT_TRUE(prefs.SetInt("Gold", 100));
  ASSERT_TRUE(prefs.SetString("CurrectRole", "C10001"));
  // Commits a known state before the lock is taken, so the file must still show 100 while the
  // store already answers 50.
  ASSERT_TRUE(prefs.Flush());

  HeldWriteLock lock(file);
  eng::LogCapture log;
  EXPECT_TRUE(prefs.SetInt("Gold", 50));
  EXPECT_TRUE(prefs.DeleteKey("CurrectRole"));
  // The setters succeeded although nothing can be written: they report that a change was taken,
  // Flush whether it reached the file.
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(prefs.SetInt("Level", 3));
  EXPECT_FALSE(prefs.Flush());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u) << "a failing disk is reported once, not every frame";
  EXPECT_TRUE(log.Contains(file.string(), eng::LogLevel::Error));
  EXPECT_EQ(prefs.GetInt("Gold"), 50) << "the game goes on with its own values";
  EXPECT_FALSE(prefs.HasKey("CurrectRole"));
  EXPECT_EQ(IntInFile(file, "Gold"), 100);

  lock.Release();
  // No value is set again after the lock is released, so this Flush must write what both failed
  // attempts left over: Gold, Level and the deletion of CurrectRole.
  EXPECT_TRUE(prefs.Flush());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  eng::Prefs reader = eng::Prefs::Open(file);
  EXPECT_EQ(reader.GetInt("Gold"), 50);
  EXPECT_EQ(reader.GetInt("Level"), 3);
  EXPECT_FALSE(reader.HasKey("CurrectRole"));
}

TEST(PrefsWriteFailure, ChangesStillUnwrittenWhenTheStoreClosesAreCountedInAnError) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  // Held by pointer so the test can close the store at a chosen moment, while the lock is still
  // held and the log is being captured.
  auto prefs = std::make_unique<eng::Prefs>(eng::Prefs::Open(file, NoWaitForLocks()));
  HeldWriteLock lock(file);
  prefs->SetInt("Gold", 1);
  prefs->SetInt("Level", 2);
  eng::LogCapture log;
  prefs.reset();
  // Two different keys were set and neither was written, hence the count of 2. The wording is
  // matched literally, so changing the message means changing this line.
  EXPECT_TRUE(log.Contains("2 change(s) could not be saved in " + file.string(), eng::LogLevel::Error));
}

// --- Stores this process cannot write ------------------------------------

enum class Unwritable { File, Folder, FileSystem };

// Makes the store unwritable for this process only: file modes for a user
// that is not the superuser (who drops to "nobody" here, as modes do not
// stop it), a read-only mount in a mount namespace of the process's own for
// the file system. Returns why it could not.
std::string MakeUnwritable(Unwritable how, const std::filesystem::path& folder) {
  if (how == Unwritable::FileSystem) {
    // Gives the process its own mount namespace, so the mounts below are not seen by the rest of
    // the system and vanish when the process ends.
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    // The order matters. Marking all mounts private stops changes from spreading to the parent
    // namespace; binding the folder onto itself turns it into a mount of its own; only then can
    // the remount make just that folder read-only.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      return std::string("mount: ") + std::strerror(errno);
    }
    return {};
  }
  // The file is read-only in both cases. For File the folder stays writable at 0777, so files can
  // be created next to the store; for Folder, 0555 forbids that too. The modes are set before the
  // user changes, as the new user would not own these paths.
  std::filesystem::permissions(folder / "prefs.db", std::filesystem::perms(0444));
  std::filesystem::permissions(folder, std::filesystem::perms(how == Unwritable::Folder ? 0555 : 0777));
  // The group goes first: once the user is no longer the superuser, the process has lost the right
  // to change its group.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
    return std::string("setuid: ") + std::strerror(errno);
  }
  return {};
}

// Runs in a child process: opens the unwritable store and checks it; prints
// what went wrong and exits 1, or exits 0. _exit, since the leak checker
// cannot stop the threads of a process that changed its user.
[[noreturn]] void OpenUnwritableStore(Unwritable how, const std::filesystem::path& folder) {
  std::string wrong;
  // Collects every failed check instead of stopping at the first, so one run of the child shows
  // all that went wrong.
  auto expect = [&](bool ok, const char* what) {
    if (!ok) wrong += std::string(what) + "; ";
  };
  const std::string why = MakeUnwritable(how, folder);
  // A setup that failed exits with 2, apart from the 1 of a failed check. The parent accepts
  // nothing but 0, so it fails in either case.
  if (!why.empty()) {
    std::fprintf(stderr, "cannot make the store unwritable: %s\n", why.c_str());
    ::_exit(2);
  }
  const auto file = folder / "prefs.db";
  {
    // The inner scope closes the store before the process ends, since _exit runs no destructors.
    // `wrong` lives outside it, so it can still be printed afterwards.
    eng::LogCapture log;
    eng::Prefs prefs = eng::Prefs::Open(file);
    expect(!prefs.persistent(), "the store must say it is not kept");
    expect(prefs.GetInt("Gold") == 500, "the stored value must show");
    expect(prefs.GetString("CurrectRole") == "C10002", "the stored text must show");
    expect(prefs.SetInt("Gold", 400), "a set must be taken");
    expect(prefs.GetInt("Gold") == 400, "the change must be kept in memory");
    expect(log.CountAt(eng::LogLevel::Warning) == 1, "one warning");
    expect(log.Contains(file.string(), eng::LogLevel::Warning), "the warning names the file");
    expect(log.CountAt(eng::LogLevel::Error) == 0, "no error");
    // The log is added only after a check has failed; added in every case, it would make `wrong`
    // non-empty and turn a good run into exit code 1.
    if (!wrong.empty()) {
      for (const auto& entry : log.Entries()) wrong += "[log] " + entry.message + "; ";
    }
  }
  std::fprintf(stderr, "%s\n", wrong.c_str());
  ::_exit(wrong.empty() ? 0 : 1);
}

class PrefsUnwritable : public ::testing::TestWithParam<Unwritable> {};

// The child process of EXPECT_EXIT takes the change of user, modes or mounts, so this process
// keeps its rights and can compare the file afterwards. The store is filled and closed beforehand,
// so `before` holds the finished file.
TEST_P(PrefsUnwritable, TheStoreIsReadAndTheRunKeepsItsChangesInMemory) {
  if (GetParam() == Unwritable::FileSystem && ::geteuid() != 0) GTEST_SKIP() << "mounting needs the superuser";
  TempFolder top;
  const auto folder = top / "store";
  const auto file = folder / "prefs.db";
  {
    eng::Prefs prefs = eng::Prefs::Open(file);
    prefs.SetInt("Gold", 500);
    prefs.SetString("CurrectRole", "C10002");
  }
  const std::string before = ReadBytes(file);
  EXPECT_EXIT(OpenUnwritableStore(GetParam(), folder), ::testing::ExitedWithCode(0), "");

  // The modes set by the child stay on disk after it ends. They are put back so that the store can
  // be opened for writing below and the temporary folder can be removed.
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  EXPECT_EQ(ReadBytes(file), before) << "the file is left as it was";
  EXPECT_TRUE(AsideFiles(file).empty());
  // Must be 500 and not the 400 set by the child: a change made in an unwritable store lasts only
  // for that run.
  EXPECT_EQ(eng::Prefs::Open(file).GetInt("Gold"), 500);
}

INSTANTIATE_TEST_SUITE_P(Ways, PrefsUnwritable,
                         ::testing::Values(Unwritable::File, Unwritable::Folder, Unwritable::FileSystem),
                         [](const auto& info) {
                           switch (info.param) {
                             case Unwritable::File: return std::string("ReadOnlyFile");
                             case Unwritable::Folder: return std::string("ReadOnlyFolder");
                             default: return std::string("ReadOnlyFileSystem");
                           }
                         });

}  // namespace
