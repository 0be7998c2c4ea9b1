#include "engine/render/frame_pacer.h"

namespace eng {

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now, int framesPerSecond) {
  if (framesPerSecond <= 0) {
    running_ = false;
    return Clock::duration::zero();
  }
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  // deadline_ is when the frame just shown was due to start; the next one is due a budget later.
  if (!running_ || now >= deadline_ + budget) {
    running_ = true;
    deadline_ = now;
    return Clock::duration::zero();
  }
  deadline_ += budget;
  return deadline_ - now;
}

}  // namespace eng
