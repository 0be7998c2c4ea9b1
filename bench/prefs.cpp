// The preference store against SQLite doing the same work directly with a
// prepared statement that is kept: the store's overhead is the ratio of
// PrefsGetInt to RawSqliteGetInt (and of the sets), run side by side.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "engine/platform/prefs.h"

namespace {

constexpr int kKeys = 200;

std::string Key(int i) { return "WeaponLevel" + std::to_string(i); }

void RawSqliteGetInt(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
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
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  const std::string key = "Gold";
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++value);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
  }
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

BENCHMARK_MAIN();
