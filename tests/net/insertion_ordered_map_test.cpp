// The registries of a match walk their players in arrival order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/insertion_ordered_map.h"

namespace {

std::vector<int> Keys(const InsertionOrderedMap<int, std::string>& map) {
  std::vector<int> keys;
  for (const auto& [k, v] : map) keys.push_back(k);
  return keys;
}

TEST(InsertionOrderedMap, KeepsArrivalOrderThroughUpdatesAndRemovals) {
  InsertionOrderedMap<int, std::string> map;
  map[3] = "c";
  map[1] = "a";
  map.try_emplace(2, "b");
  EXPECT_EQ(Keys(map), (std::vector<int>{3, 1, 2}));
  map[3] = "C";                            // an update keeps its place
  EXPECT_FALSE(map.try_emplace(1, "x").second);
  EXPECT_EQ(map.at(1), "a");
  EXPECT_EQ(map.erase(1), 1u);
  EXPECT_EQ(map.erase(9), 0u);
  map[1] = "again";                        // back in, now last
  EXPECT_EQ(Keys(map), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(map.at(3), "C");
  EXPECT_THROW(map.at(9), std::out_of_range);
}

}  // namespace
