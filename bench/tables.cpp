// Loading the game's eighteen configuration tables against the least any
// reader of them must do, in the same run:
//   PlainCsvSplit    splits the plain CSV text of every table into lines and
//                    cells (no deciphering, no records);
//   LoadAllTables    deciphers every table (Base64, AES-256-ECB, UTF-8
//                    check) and binds every line into its record;
//   DataCenterInit   the whole start-up load from the assets folder: the
//                    above plus the indexing, the managers and the event.
// The cost of the table format and binding is LoadAllTables / PlainCsvSplit,
// printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/data/config_records.h"
#include "app/data/config_table.h"
#include "app/data/data_center.h"
#include "bench/support/ratio_reporter.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "foundation/kv_encryption.h"

namespace {

std::filesystem::path ContentConfigs() {
  return std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content" / "Configs";
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped tables, plain and enciphered, by table name.
struct Tables {
  Tables() {
    const KvEncryption encryption;
    std::apply(
        [&](auto... record) {
          ((plain[std::string(decltype(record)::kTable)] =
                Read(ContentConfigs() / (std::string(decltype(record)::kTable) + ".csv"))),
           ...);
        },
        ConfigTableRecords{});
    for (const auto& [name, text] : plain) {
      if (text.empty()) std::fprintf(stderr, "bench_tables: content/Configs/%s.csv is missing\n", name.c_str());
      cipher[name] = encryption.AesEncrypt(text);
    }
  }

  std::map<std::string, std::string> plain;
  std::map<std::string, std::string> cipher;
};

const Tables& Shipped() {
  static const Tables tables;
  return tables;
}

void PlainCsvSplit(benchmark::State& state) {
  const Tables& tables = Shipped();
  std::vector<std::string_view> cells;
  for (auto _ : state) {
    std::size_t count = 0;
    for (const auto& [name, text] : tables.plain) {
      for (std::string_view line : table::SplitLines(text)) {
        table::SplitCells(line, cells);
        count += cells.size();
      }
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(PlainCsvSplit);

template <class Record>
std::size_t LoadOne(const Tables& tables, const KvEncryption& encryption) {
  const std::string name(Record::kTable);
  std::string error;
  const std::optional<std::string> plain = table::DecipherText(tables.cipher.at(name), encryption, error);
  std::vector<Record> rows;
  if (!plain || !table::ParseTable(*plain, name, rows, error)) return 0;
  benchmark::DoNotOptimize(rows.data());
  return rows.size();
}

void LoadAllTables(benchmark::State& state) {
  const Tables& tables = Shipped();
  const KvEncryption encryption;
  for (auto _ : state) {
    const std::size_t rows =
        std::apply([&](auto... record) { return (LoadOne<decltype(record)>(tables, encryption) + ...); },
                   ConfigTableRecords{});
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(LoadAllTables);

void DataCenterInit(benchmark::State& state) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "duskfront-bench-tables";
  std::filesystem::create_directories(root / "Configs");
  for (const auto& [name, text] : Shipped().cipher) std::ofstream(root / "Configs" / (name + ".txt")) << text;
  eng::Log::SetStderrEnabled(false);
  {
    eng::Engine engine(eng::EngineConfig{root});
    DataCenter data;
    for (auto _ : state) {
      data.Init();
      benchmark::DoNotOptimize(data.DataInited);
    }
    if (!data.DataInited) state.SkipWithError("the tables did not load");
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(DataCenterInit);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "LoadAllTables", "PlainCsvSplit",
                                    "decipher, parse and bind / split the plain text");
}
