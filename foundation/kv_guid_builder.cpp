/*
 * Hands out a counter's values, which repeat after 2147483647 calls.
 */
#include "foundation/kv_guid_builder.h"

#include <limits>

int KvGuidBuilder::GetGuid() {
  if (guid == std::numeric_limits<int>::max()) guid = 0;
  return guid++;
}
