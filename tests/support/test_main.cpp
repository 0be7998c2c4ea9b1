// Shared main of the test programs: quiets the log's standard-error sink
// unless DUSKFRONT_TEST_LOG=1, so test output shows only failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "engine/base/log.h"

int main(int argc, char** argv) {
  const char* show = std::getenv("DUSKFRONT_TEST_LOG");
  eng::Log::SetStderrEnabled(show && std::string_view(show) == "1");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
