// Increasing integer ids for the weapons of the actor layer. Main thread only.
#pragma once

#include "foundation/kv_singleton.h"

class KvGuidBuilder : public KvSingleton<KvGuidBuilder> {
 public:
  // The game uses Instance(); a builder of its own is for tests only.
  KvGuidBuilder() = default;

  // 0, 1, 2, ... up to 2147483646, then 0 again: the largest int is never
  // handed out, and the counter never overflows.
  int GetGuid();

 protected:
  int guid = 0;  // the next id
};
