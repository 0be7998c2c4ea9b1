// Enciphered configuration tables as they ship: Base64 of the cipher text.
// What deciphers is read as the table of every record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/data/table_text.h"
#include "foundation/kv_encryption.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/table_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  static const KvEncryption encryption;
  std::string error;
  const std::optional<std::string> plain = table::DecipherText(fuzz::Text(data, size), encryption, error);
  if (!plain) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  fuzz::TableRecords::ReadAsEach(*plain);
  return 0;
}
