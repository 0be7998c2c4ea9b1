// Plain configuration tables, through the table parser and the binder of
// every record. The first byte picks the record; the rest is the table.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/table_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  if (size == 0) return 0;
  fuzz::TableRecords::ReadAs(data[0], fuzz::Text(data + 1, size - 1));
  return 0;
}
