// A random drop list of the actor layer: medicine and gems. Nothing calls it yet.
#pragma once

#include <vector>

#include "app/data/game_enums.h"

struct DropItem {
  PropType Type = PropType::None;
};

struct DropData {
  // 1 to `count` items (both included), each medicine or a gem at even odds.
  void RandomDrops(int count);

  int DropPointIndex = 0;  // not set by RandomDrops
  std::vector<DropItem> listItem;
};
