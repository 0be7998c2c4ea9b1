// The preference store. Two ratios, each against a baseline run beside it:
// - a frame that writes 100 keys into the store kept in a real file, against
//   the same 100 writes into an in-memory SQLite database: what the frame
//   pays for keeping its writes;
// - the store's get and set against SQLite doing the same work directly with
//   a kept statement (single figures, printed for the store's overhead).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/platform/prefs.h"

namespace {

constexpr int kKeys = 200;
constexpr int kWritesPerFrame = 100;

std::string Key(int i) { return "WeaponLevel" + std::to_string(i); }

const std::vector<std::string>& FrameKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> made;
    for (int i = 0; i < kWritesPerFrame; ++i) made.push_back(Key(i));
    return made;
  }();
  return keys;
}

constexpr const char* kCreateSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

void Upsert(sqlite3_stmt* upsert, const std::string& key, int value) {
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert, 2, value);
  sqlite3_step(upsert);
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
}

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() / ("duskfront-bench-prefs-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// 100 upserts into an in-memory database, each its own transaction as the
// store's writes were: the cost of the writes with no disk behind them.
void MemoryDatabase100Writes(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, kUpsertSql, -1, &upsert, nullptr);
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : FrameKeys()) Upsert(upsert, key, value);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(MemoryDatabase100Writes)->Repetitions(5)->ReportAggregatesOnly(true);

// 100 sets into the store kept in a file, then the end of the frame; with
// `waitForTheCommit`, then a wait for the writer thread's commit too.
void FileStoreFrames(benchmark::State& state, bool waitForTheCommit) {
  ScratchFolder folder;
  eng::Prefs prefs = eng::Prefs::Open(folder / "prefs.db");
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : FrameKeys()) prefs.SetInt(key, value);
    if (waitForTheCommit) {
      prefs.Flush();
    } else {
      prefs.EndFrame();
    }
  }
  prefs.Flush();
}

// One frame of the game: what the frame thread pays.
void FileStore100WritesInOneFrame(benchmark::State& state) { FileStoreFrames(state, false); }
BENCHMARK(FileStore100WritesInOneFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// What the writer spends on a frame's changes, off the frame thread (printed only).
void FileStore100WritesCommitted(benchmark::State& state) { FileStoreFrames(state, true); }
BENCHMARK(FileStore100WritesCommitted)->Repetitions(5)->ReportAggregatesOnly(true);

void RawSqliteGetInt(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr);
  for (int i = 0; i < kKeys; ++i) {
    const std::string sql = "INSERT INTO prefs VALUES('" + Key(i) + "', 0, " + std::to_string(i) + ")";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &select, nullptr);
  int i = 0;
  const std::string key = Key(kKeys / 2);
  for (auto _ : state) {
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW && sqlite3_column_int(select, 0) == 0) i += sqlite3_column_int(select, 1);
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
  }
  benchmark::DoNotOptimize(i);
  sqlite3_finalize(select);
  sqlite3_close(db);
}
BENCHMARK(RawSqliteGetInt);

void PrefsGetInt(benchmark::State& state) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  for (int i = 0; i < kKeys; ++i) prefs.SetInt(Key(i), i);
  const std::string key = Key(kKeys / 2);
  int sum = 0;
  for (auto _ : state) sum += prefs.GetInt(key);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(PrefsGetInt);

void RawSqliteSetInt(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, kUpsertSql, -1, &upsert, nullptr);
  const std::string key = "Gold";
  int value = 0;
  for (auto _ : state) Upsert(upsert, key, ++value);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(RawSqliteSetInt);

void PrefsSetInt(benchmark::State& state) {
  eng::Prefs prefs = eng::Prefs::InMemory();
  int value = 0;
  for (auto _ : state) prefs.SetInt("Gold", ++value);
}
BENCHMARK(PrefsSetInt);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "FileStore100WritesInOneFrame", "MemoryDatabase100Writes",
                                    "100 writes in one frame, file store / in-memory database");
}
