/*
 * Checks that a builder's ids count up from zero and go back to zero just before the largest int
 * would be handed out.
 */
#include "foundation/kv_guid_builder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Starts the counter anywhere, so the wrap needs no 2^31 calls.
class GuidBuilderAt : public KvGuidBuilder {
 public:
  explicit GuidBuilderAt(int next) { guid = next; }
};

TEST(KvGuidBuilder, IdsStartAtZeroAndIncrease) {
  KvGuidBuilder builder;
  EXPECT_EQ(builder.GetGuid(), 0);
  EXPECT_EQ(builder.GetGuid(), 1);
  EXPECT_EQ(builder.GetGuid(), 2);
}

TEST(KvGuidBuilder, WrapsToZeroWithoutHandingOutTheLargestInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Two ids remain before the wrap, kMax - 2 and kMax - 1; the third call gives 0.
  GuidBuilderAt builder(kMax - 2);
  EXPECT_EQ(builder.GetGuid(), kMax - 2);
  EXPECT_EQ(builder.GetGuid(), kMax - 1);
  EXPECT_EQ(builder.GetGuid(), 0);
  EXPECT_EQ(builder.GetGuid(), 1);
}

}  // namespace
