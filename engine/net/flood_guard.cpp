/*
 * Charges each message against two token buckets. Admit tops both up for the time passed, then
 * either takes the cost of the message or counts a drop. The timestamps kept between calls mark
 * the last refill, the start of the current run of excess and its latest drop; the run's length
 * decides between Drop and Disconnect.
 */
#include "engine/net/flood_guard.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

FloodGuard::FloodGuard(const NetLimits& limits)
    : limits_(limits),
      messages_(limits.messagesPerSecond * limits.burstSeconds),
      bytes_(limits.bytesPerSecond * limits.burstSeconds) {}

void FloodGuard::Refill(double now) {
  // The first call just sets the time: last_ starts at -1 and the buckets start full.
  if (last_ >= 0 && now > last_) {
    double dt = now - last_;
    messages_ = std::min<double>(messages_ + dt * limits_.messagesPerSecond, limits_.messagesPerSecond * limits_.burstSeconds);
    bytes_ = std::min<double>(bytes_ + dt * limits_.bytesPerSecond, limits_.bytesPerSecond * limits_.burstSeconds);
  }
  last_ = now;
}

FloodGuard::Verdict FloodGuard::Admit(std::size_t bytes, double now, const std::string& who) {
  Refill(now);
  if (messages_ >= 1 && bytes_ >= static_cast<double>(bytes)) {
    messages_ -= 1;
    bytes_ -= static_cast<double>(bytes);
    // A second with no excess ends the run.
    if (excessSince_ >= 0 && now - lastExcess_ > 1) excessSince_ = -1;
    return Verdict::Accept;
  }
  ++dropped_;
  ++droppedSinceWarning_;
  // Drops at 10.0, 10.8 and 11.5 form one run from 10.0; one at 12.6 starts another.
  if (excessSince_ < 0 || now - lastExcess_ > 1) excessSince_ = now;
  lastExcess_ = now;
  if (now - lastWarning_ >= 1) {
    Log::Warning("Net: " + who + " sends more than " + std::to_string(static_cast<int>(limits_.messagesPerSecond)) +
                 " messages or " + std::to_string(static_cast<int>(limits_.bytesPerSecond)) + " bytes a second; " +
                 std::to_string(droppedSinceWarning_) + " messages dropped");
    lastWarning_ = now;
    droppedSinceWarning_ = 0;
  }
  if (now - excessSince_ >= limits_.excessSecondsToDisconnect) return Verdict::Disconnect;
  return Verdict::Drop;
}

}  // namespace eng
