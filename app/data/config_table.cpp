#include "app/data/config_table.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/crypto.h"
#include "engine/resources/resources.h"
#include "foundation/kv_encryption.h"

namespace table {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// What the UTF-8 decoding puts where the bytes were not text: cipher text
// that was changed deciphers to blocks of noise that almost never are.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

std::optional<std::string> DecipherTable(std::string_view assetPath, const KvEncryption& encryption,
                                         std::string& error) {
  const std::shared_ptr<const eng::TextAsset> asset = eng::LoadText(assetPath);
  if (!asset) {
    error = "the asset is missing";
    return std::nullopt;
  }
  std::optional<std::string> plain;
  try {
    plain = encryption.AesDecrypt(asset->text(), {});
  } catch (const eng::CryptoError& failure) {
    error = std::string("it cannot be deciphered: ") + failure.what();
    return std::nullopt;
  }
  if (!plain) {
    error = "the asset is empty";
    return std::nullopt;
  }
  if (plain->find(kReplacementCharacter) != std::string::npos) {
    error = "it deciphers to damaged text";
    return std::nullopt;
  }
  if (plain->starts_with(kByteOrderMark)) plain->erase(0, kByteOrderMark.size());
  return plain;
}

void ReportEmptyLine(std::string_view table, std::size_t line) {
  eng::Log::Warning(std::string(table) + " line " + std::to_string(line) + " is empty and was skipped");
}

}  // namespace table
