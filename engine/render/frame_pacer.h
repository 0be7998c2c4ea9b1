// The frame-rate cap: how long to wait after a frame so frames start no
// more often than the device's target frame rate asks. The deadlines run
// on from each other, so frames that finish early and late average out to
// the target; a frame later than a whole frame time starts a new run of
// deadlines instead of being followed by a burst of catch-up frames.
#pragma once

#include <chrono>

namespace eng {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Called as each frame is shown, with the time it is shown at; the next
  // frame should start after the wait. Zero for a target of 0 or less (the
  // platform's own pace, no cap of ours), for the first frame, and after a
  // frame that ran a whole frame time late.
  Clock::duration WaitAfterFrame(Clock::time_point now, int framesPerSecond);

 private:
  Clock::time_point deadline_{};
  bool running_ = false;
};

}  // namespace eng
