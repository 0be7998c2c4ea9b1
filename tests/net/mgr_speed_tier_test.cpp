// The device's speed tier: 7 minus the lower of the processor and memory
// classes, so the weaker half of the device decides.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/net/mgr_fixture.h"

namespace mgrtest {
namespace {

TEST(SpeedTier, TheWeakerOfProcessorAndMemoryDecides) {
  struct Case {
    int mhz;
    int mb;
    RecommendSpeen tier;
  };
  const Case cases[] = {
      {3000, 7500, RecommendSpeen::Max},     // both classes at their best
      {2999, 7500, RecommendSpeen::Hight},   // one below a processor threshold
      {3000, 7499, RecommendSpeen::Hight},   // classes 6 and 5
      {2700, 6900, RecommendSpeen::Hight},
      {2400, 6300, RecommendSpeen::Medium},
      {2100, 5700, RecommendSpeen::Low},
      {1900, 5100, RecommendSpeen::Bad},     // classes 2 and 2
      {1899, 16000, RecommendSpeen::No},     // a slow processor, whatever the memory
      {5000, 5099, RecommendSpeen::No},      // little memory, whatever the processor
      {0, 16000, RecommendSpeen::No},        // a frequency the device does not know
      {4000, 0, RecommendSpeen::No},
      {-5, -5, RecommendSpeen::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mhz) + " MHz, " + std::to_string(c.mb) + " MB");
    EXPECT_EQ(LobbyManager::SpeedTier(c.mhz, c.mb), c.tier);
  }
}

class SpeedTierAtStart : public LobbyDevice {};

TEST_F(SpeedTierAtStart, TheManagerLogsTheDeviceAndStoresItsTier) {
  engine.device().SetProcessor(8, 2400);
  engine.device().SetSystemMemorySize(8000);
  eng::LogCapture log;
  lobby().InitRecommendSpeen();
  EXPECT_EQ(state->recommendSpeen, RecommendSpeen::Medium);
  EXPECT_TRUE(log.Contains("系统内存大小: 8000"));
  EXPECT_TRUE(log.Contains("处理器的数量: 8"));
  EXPECT_TRUE(log.Contains("处理器的频率: 2400"));
}

}  // namespace
}  // namespace mgrtest
