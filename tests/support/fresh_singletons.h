// A base for fixtures whose tests reach the game's singletons: built before
// the fixture's own members (its engine), it drops every singleton an
// earlier test made, so each test starts as a fresh process would.
#pragma once

#include "foundation/singleton_reset.h"

namespace testsupport {

struct FreshSingletons {
  FreshSingletons() { kv::ResetAllSingletons(); }
};

}  // namespace testsupport
