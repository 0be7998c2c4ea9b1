// Adds latency ± jitter and loss to the datagrams an ENet host receives,
// through the host's intercept. A datagram that is to arrive later is held;
// when it is due, a one-byte wake datagram sent to the host's own socket
// brings the intercept back, which swaps the held datagram in for it. Used by
// tests only: with no conditions set, nothing is intercepted.
#pragma once

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "engine/net/transport.h"

namespace eng::detail {

class EnetLinkConditioner {
 public:
  explicit EnetLinkConditioner(LinkConditions conditions);
  ~EnetLinkConditioner();
  EnetLinkConditioner(const EnetLinkConditioner&) = delete;
  EnetLinkConditioner& operator=(const EnetLinkConditioner&) = delete;

  bool active() const;
  void Attach(ENetHost* host);
  // Sends one wake datagram for each held datagram that is due.
  void WakeDue();

 private:
  struct Held {
    std::chrono::steady_clock::time_point due;
    ENetAddress from;
    std::vector<enet_uint8> bytes;
  };

  static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* event);
  int OnDatagram(ENetHost* host);

  LinkConditions conditions_;
  std::mt19937 random_;
  ENetHost* host_ = nullptr;
  ENetSocket wakeSocket_ = ENET_SOCKET_NULL;
  ENetAddress wakeFrom_{};
  ENetAddress self_{};
  std::deque<Held> held_;  // in arrival order; due times may differ (jitter)
};

}  // namespace eng::detail
