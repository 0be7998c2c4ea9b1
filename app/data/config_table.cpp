/*
 * Holds the steps of table reading that do not depend on the record type, for the header's
 * templates to call. A failed decipher is handed back to the caller, while the two Report
 * functions only log and let reading go on.
 */
#include "app/data/config_table.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/resources/resources.h"

namespace table {

std::optional<std::string> DecipherTable(std::string_view assetPath, const KvEncryption& encryption,
                                         std::string& error) {
  // Held until the return, as the text is read from it.
  const std::shared_ptr<const eng::TextAsset> asset = eng::LoadText(assetPath);
  if (!asset) {
    error = "the asset is missing";
    return std::nullopt;
  }
  return DecipherText(asset->text(), encryption, error);
}

void ReportEmptyLine(std::string_view table, std::size_t line) {
  eng::Log::Warning(std::string(table) + " line " + std::to_string(line) + " is empty and was skipped");
}

void ReportRepeatedKey(std::string_view table, std::string_view key) {
  eng::Log::Error(std::string(table) + " repeats the key \"" + std::string(key) +
                  "\"; its first row is kept and the repeated row left out");
}

}  // namespace table
