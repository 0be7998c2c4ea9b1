// The networking layer's limits and intervals, in one place. The settings
// file fills them in; the defaults are what a room of four needs.
#pragma once

#include <cstddef>

namespace eng {

struct NetLimits {
  std::size_t maxPacketBytes = 64 * 1024;    // one packet, both ways
  std::size_t maxWaitingBytes = 1024 * 1024;  // data queued for one peer
  float timeoutSeconds = 10;                  // a peer silent this long is gone
  // Flood guard, per connection: a bucket of `burstSeconds` worth of each rate.
  float messagesPerSecond = 400;
  float bytesPerSecond = 32 * 1024;
  float burstSeconds = 1;
  float excessSecondsToDisconnect = 10;
  // Shortest time between two state updates of one behaviour.
  float sendInterval = 0.1f;
  float transformSendInterval = 0.05f;
};

}  // namespace eng
