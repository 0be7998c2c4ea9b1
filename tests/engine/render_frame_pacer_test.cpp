// The frame-rate cap: frames start a frame time apart however long each
// one takes, and a late frame is not followed by a burst.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/render/frame_pacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = eng::FramePacer::Clock;

TEST(RenderFramePacer, WaitsOutTheRestOfEachFrameAtTheTargetRate) {
  struct Case {
    const char* what;
    int fps;
    std::chrono::milliseconds work;  // how long each frame takes to draw
    std::chrono::milliseconds wait;  // expected wait after the second and later frames
  };
  for (const Case& c : {Case{"30 a second, quick frames", 30, 10ms, 23ms}, Case{"120 a second", 120, 2ms, 6ms},
                        Case{"frames slower than the target", 30, 40ms, 0ms}, Case{"no target", -1, 5ms, 0ms},
                        Case{"a target of 0", 0, 5ms, 0ms}}) {
    SCOPED_TRACE(c.what);
    eng::FramePacer pacer;
    Clock::time_point now{};
    EXPECT_EQ(pacer.WaitAfterFrame(now, c.fps), Clock::duration::zero());  // the first frame has nothing to keep to
    for (int frame = 0; frame < 5; ++frame) {
      now += c.work;
      auto wait = pacer.WaitAfterFrame(now, c.fps);
      const double waited = std::chrono::duration<double, std::milli>(wait).count();
      EXPECT_NEAR(waited, static_cast<double>(c.wait.count()), 1.0);
      now += wait;
    }
  }
}

TEST(RenderFramePacer, LateFrameStartsAFreshRunOfDeadlines) {
  eng::FramePacer pacer;
  Clock::time_point now{};
  pacer.WaitAfterFrame(now, 50);  // 20 ms a frame
  now += 200ms;                   // a stall of ten frames
  EXPECT_EQ(pacer.WaitAfterFrame(now, 50), Clock::duration::zero());
  now += 5ms;
  // Not five catch-up frames at once: the next frame waits for its own time.
  EXPECT_EQ(pacer.WaitAfterFrame(now, 50), 15ms);
}

}  // namespace
