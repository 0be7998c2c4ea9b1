// The table tool: turns a readable configuration table (content/Configs/
// <Name>.csv) into the enciphered text asset the game reads
// (assets/Configs/<Name>.txt), and back for inspection.
//
//   table_tool encipher <Name>.csv <Name>.txt
//   table_tool decipher <Name>.txt <Name>.csv
//
// Before enciphering it checks the table against the column table of its
// record, the same one the game binds with: a cell the game could not read
// (a "0,5" typed for "0.5", a word in a number column, a row too short for
// its header) fails the build here, naming the file, line and column, rather
// than surfacing as a default value in play. Columns the record does not
// know and empty lines are reported as warnings, as the game would skip them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "app/data/config_records.h"
#include "app/data/table_cells.h"
#include "app/data/table_columns.h"
#include "app/data/table_text.h"
#include "engine/core/utf8.h"
#include "foundation/kv_encryption.h"

namespace {

struct Report {
  std::string file;
  int errors = 0;

  void Error(std::size_t line, const std::string& message) {
    std::fprintf(stderr, "%s:%zu: error: %s\n", file.c_str(), line, message.c_str());
    ++errors;
  }
  void Warning(std::size_t line, const std::string& message) const {
    std::fprintf(stderr, "%s:%zu: warning: %s\n", file.c_str(), line, message.c_str());
  }
};

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written next to the target and renamed over it, so a failed run never
// leaves half a table where the build expects a whole one.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Most of a small table reaches the disk only when the stream is closed:
    // a disk that fills up then must still fail the run.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, error);
  return !error;
}

template <class Record>
void CheckTable(const std::vector<std::string_view>& lines, Report& report) {
  std::vector<std::string_view> header;
  table::SplitCells(lines[0], header);
  // The positions of the record's columns, and which header cells they use.
  std::vector<bool> known(header.size(), false);
  std::apply(
      [&](const auto&... column) {
        (([&] {
           for (std::size_t i = 0; i < header.size(); ++i) {
             if (header[i] == column.name) {
               known[i] = true;
               return;
             }
           }
           report.Warning(1, "no column " + std::string(column.name) + "; every row keeps its default");
         }()),
         ...);
      },
      Record::Columns());
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (!known[i]) report.Warning(1, "column \"" + std::string(header[i]) + "\" is not read by the game");
  }
  // The game takes such a text for a damaged or wrong table and will not start.
  if (!table::Binder<Record>(header).NamesAnyColumn()) {
    report.Error(1, "the header names none of the table's columns");
    return;
  }

  std::vector<std::string_view> cells;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::size_t line = n + 1;
    if (lines[n].empty()) {
      report.Warning(line, "empty line; the game skips it");
      continue;
    }
    table::SplitCells(lines[n], cells);
    if (cells.size() != header.size()) {
      report.Error(line, "has " + std::to_string(cells.size()) + " cells, the header " +
                             std::to_string(header.size()));
      continue;
    }
    std::apply(
        [&](const auto&... column) {
          (([&] {
             for (std::size_t i = 0; i < header.size(); ++i) {
               if (header[i] != column.name) continue;
               Record probe{};
               const table::CellResult result = table::ParseCell(cells[i], probe.*column.member);
               if (result != table::CellResult::Ok) {
                 using Field = std::remove_reference_t<decltype(probe.*column.member)>;
                 report.Error(line, "column " + std::string(column.name) + " holds \"" + std::string(cells[i]) +
                                        "\", which is not a " + std::string(table::TypeName<Field>()) +
                                        (result == table::CellResult::OutOfRange ? " in range" : "") +
                                        " (numbers use \".\" as the decimal separator)");
               }
               return;
             }
           }()),
           ...);
        },
        Record::Columns());
  }
}

// Finds the record whose table is `name` and checks the lines against it.
template <std::size_t I = 0>
bool CheckByName(std::string_view name, const std::vector<std::string_view>& lines, Report& report) {
  if constexpr (I == std::tuple_size_v<ConfigTableRecords>) {
    return false;
  } else {
    using Record = std::tuple_element_t<I, ConfigTableRecords>;
    if (Record::kTable == name) {
      CheckTable<Record>(lines, report);
      return true;
    }
    return CheckByName<I + 1>(name, lines, report);
  }
}

int Encipher(const std::filesystem::path& source, const std::filesystem::path& target) {
  Report report{source.string()};
  std::optional<std::string> text = ReadFile(source);
  if (!text) {
    std::fprintf(stderr, "%s: error: cannot be read\n", report.file.c_str());
    return 1;
  }
  table::DropByteOrderMark(*text);
  if (eng::ToValidUtf8(*text) != *text) {
    std::fprintf(stderr, "%s: error: is not UTF-8 text\n", report.file.c_str());
    return 1;
  }
  const std::vector<std::string_view> lines = table::SplitLines(*text);
  if (lines.empty() || lines[0].empty()) {
    std::fprintf(stderr, "%s: error: has no header line\n", report.file.c_str());
    return 1;
  }
  const std::string name = source.stem().string();
  if (!CheckByName(name, lines, report)) {
    std::fprintf(stderr, "%s: error: no configuration table is called %s\n", report.file.c_str(), name.c_str());
    return 1;
  }
  if (report.errors > 0) return 1;
  const std::string cipher = KvEncryption().AesEncrypt(*text);
  // The game refuses some valid UTF-8 as damaged (a replacement character is
  // what noise deciphers to): such a table must fail here, not at start.
  std::string refusal;
  if (!table::DecipherText(cipher, KvEncryption(), refusal)) {
    std::fprintf(stderr, "%s: error: the game would refuse it: %s\n", report.file.c_str(), refusal.c_str());
    return 1;
  }
  if (!WriteFile(target, cipher)) {
    std::fprintf(stderr, "%s: error: cannot be written\n", target.string().c_str());
    return 1;
  }
  return 0;
}

int Decipher(const std::filesystem::path& source, const std::filesystem::path& target) {
  const std::optional<std::string> text = ReadFile(source);
  if (!text) {
    std::fprintf(stderr, "%s: error: cannot be read\n", source.string().c_str());
    return 1;
  }
  // Refused as the game refuses it: what reads back here is what the game reads.
  std::string error;
  const std::optional<std::string> plain = table::DecipherText(*text, KvEncryption(), error);
  if (!plain) {
    std::fprintf(stderr, "%s: error: %s\n", source.string().c_str(), error.c_str());
    return 1;
  }
  if (!WriteFile(target, *plain)) {
    std::fprintf(stderr, "%s: error: cannot be written\n", target.string().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "encipher") return Encipher(args[1], args[2]);
  if (args.size() == 3 && args[0] == "decipher") return Decipher(args[1], args[2]);
  std::fputs(
      "usage: table_tool encipher <Name>.csv <Name>.txt\n"
      "       table_tool decipher <Name>.txt <Name>.csv\n",
      stderr);
  return 2;
}
