/*
 * Refills the list from the shared random source; a count below 1 leaves it empty.
 */
#include "level/drop_data.h"

#include "foundation/kv_random_util.h"

void DropData::RandomDrops(int count) {
  KvRandomUtil& random = KvRandomUtil::Instance();
  listItem.clear();
  if (count < 1) return;
  const int n = random.Range(1, count + 1);
  for (int i = 0; i < n; ++i) listItem.push_back({random.Range(0, 2) == 0 ? PropType::Drug : PropType::Gemp});
}
