// Per-connection limit on what a peer may send: two buckets (messages and
// bytes) that refill at their rates and hold `burstSeconds` of each. A
// message that finds either bucket short is dropped; a warning goes out at
// most once a second; excess that goes on for the limit's time asks for the
// connection to end.
#pragma once

#include <cstddef>
#include <string>

#include "engine/net/net_limits.h"

namespace eng {

class FloodGuard {
 public:
  enum class Verdict { Accept, Drop, Disconnect };

  explicit FloodGuard(const NetLimits& limits);
  // `now` is the runtime's unscaled clock; `who` names the peer in the warning.
  Verdict Admit(std::size_t bytes, double now, const std::string& who);
  std::size_t dropped() const { return dropped_; }

 private:
  void Refill(double now);

  NetLimits limits_;
  double messages_;
  double bytes_;
  double last_ = -1;
  double excessSince_ = -1;  // start of the current run of excess
  double lastExcess_ = -1;
  double lastWarning_ = -1e9;
  std::size_t dropped_ = 0;
  std::size_t droppedSinceWarning_ = 0;
};

}  // namespace eng
