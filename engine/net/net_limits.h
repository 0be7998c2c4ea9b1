// The networking layer's limits and intervals, in one place. The settings
// file fills them in; the defaults are what a room of four needs.
#pragma once

#include <cstddef>

#include "net_settings.h"

namespace eng {

// The byte and rate limits come from settings/net.cfg (eng::net::Limits).
struct NetLimits {
  std::size_t maxPacketBytes = net::Limits{}.maxPacketBytes;    // one packet, both ways
  std::size_t maxWaitingBytes = net::Limits{}.maxWaitingBytes;  // data queued for one peer
  float timeoutSeconds = net::Limits{}.timeoutMs / 1000.0f;     // a peer silent this long is gone
  // Flood guard, per connection: a bucket of `burstSeconds` worth of each rate.
  float messagesPerSecond = static_cast<float>(net::Limits{}.maxMessagesPerSecond);
  float bytesPerSecond = static_cast<float>(net::Limits{}.maxBytesPerSecond);
  float burstSeconds = net::Limits{}.burstMs / 1000.0f;
  float excessSecondsToDisconnect = net::Limits{}.excessMsBeforeDisconnect / 1000.0f;
  // Shortest time between two state updates of one behaviour.
  float sendInterval = 0.1f;
  float transformSendInterval = 0.05f;
};

}  // namespace eng
