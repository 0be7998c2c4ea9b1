// The role picker's number form for weights.
#include <gtest/gtest.h>

#include "maincity/role_texts.h"

namespace {

// Checks that weights are rounded to seven significant digits and written without an exponent:
// 12.345678 becomes 12.34568, while 1e9 is spelled out with all its zeros.
TEST(RolePickerNumbers, WeightsArePlainDecimalsOfAtMostSevenDigitsWithoutTrailingZeros) {
  const std::pair<float, const char*> cases[] = {
      {48.0f, "48"}, {55.5f, "55.5"}, {0.125f, "0.125"}, {0.1f, "0.1"}, {1234567.8f, "1234568"},
      {12.345678f, "12.34568"}, {0.0f, "0"}, {-3.5f, "-3.5"}, {1e9f, "1000000000"}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(roletexts::PlainNumber(value), expected) << value;
}

}  // namespace
