#include <gtest/gtest.h>

#include "engine/core/log.h"

TEST(LogCapture, SeesLinesWrittenWhileItLives) {
  eng::LogCapture outer;
  {
    eng::LogCapture inner;
    eng::Log::Error("first");
    EXPECT_TRUE(inner.Contains("first", eng::LogLevel::Error));
  }
  eng::Log::Warning("second");
  EXPECT_EQ(outer.Entries().size(), 2u);
  EXPECT_FALSE(outer.Contains("second", eng::LogLevel::Error));
}
