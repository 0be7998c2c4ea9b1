#include "engine/net/detail/enet_link_conditioner.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace eng::detail {
namespace {

constexpr enet_uint8 kWake = 0xEE;

// ENet hands the intercept only the host, and a host has no user pointer:
// the conditioners are found by their host here.
std::mutex g_conditionersLock;
std::unordered_map<ENetHost*, EnetLinkConditioner*>& Conditioners() {
  static std::unordered_map<ENetHost*, EnetLinkConditioner*> map;
  return map;
}

}  // namespace

EnetLinkConditioner::EnetLinkConditioner(LinkConditions conditions)
    : conditions_(conditions), random_(conditions.seed) {}

EnetLinkConditioner::~EnetLinkConditioner() {
  if (host_) {
    std::lock_guard lock(g_conditionersLock);
    Conditioners().erase(host_);
  }
  if (wakeSocket_ != ENET_SOCKET_NULL) enet_socket_destroy(wakeSocket_);
}

bool EnetLinkConditioner::active() const {
  return conditions_.latencySeconds > 0 || conditions_.jitterSeconds > 0 || conditions_.lossRate > 0;
}

void EnetLinkConditioner::Attach(ENetHost* host) {
  if (!active()) return;
  host_ = host;
  host->intercept = &EnetLinkConditioner::Intercept;
  wakeSocket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  ENetAddress bind{};
  enet_address_set_host_ip(&bind, "127.0.0.1");
  bind.port = 0;
  enet_socket_bind(wakeSocket_, &bind);
  enet_socket_get_address(wakeSocket_, &wakeFrom_);
  std::lock_guard lock(g_conditionersLock);
  Conditioners()[host] = this;
}

int ENET_CALLBACK EnetLinkConditioner::Intercept(ENetHost* host, ENetEvent*) {
  EnetLinkConditioner* conditioner = nullptr;
  {
    std::lock_guard lock(g_conditionersLock);
    auto it = Conditioners().find(host);
    if (it != Conditioners().end()) conditioner = it->second;
  }
  return conditioner ? conditioner->OnDatagram(host) : 0;
}

int EnetLinkConditioner::OnDatagram(ENetHost* host) {
  auto now = std::chrono::steady_clock::now();
  bool wake = host->receivedAddress.port == wakeFrom_.port && host->receivedAddress.host == wakeFrom_.host &&
              host->receivedDataLength == 1 && host->receivedData[0] == kWake;
  if (!wake) {
    if (std::uniform_real_distribution<double>(0, 1)(random_) < conditions_.lossRate) return 1;
    double delay = conditions_.latencySeconds +
                   std::uniform_real_distribution<double>(-conditions_.jitterSeconds, conditions_.jitterSeconds)(random_);
    delay = std::max(0.0, delay);
    held_.push_back(Held{now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(delay)),
                         host->receivedAddress,
                         std::vector<enet_uint8>(host->receivedData, host->receivedData + host->receivedDataLength)});
    return 1;
  }
  // The earliest due datagram takes the wake datagram's place.
  auto due = std::min_element(held_.begin(), held_.end(), [](const Held& a, const Held& b) { return a.due < b.due; });
  if (due == held_.end() || due->due > now) return 1;
  // Into ENet's own receive buffer: ENet copies whole command structures from
  // where a command starts, reading past a short datagram's end, so the bytes
  // need the room of a full datagram behind them.
  std::copy(due->bytes.begin(), due->bytes.end(), host->packetData[0]);
  host->receivedAddress = due->from;
  host->receivedData = host->packetData[0];
  host->receivedDataLength = due->bytes.size();
  held_.erase(due);
  return 0;
}

void EnetLinkConditioner::WakeDue() {
  if (!host_) return;
  if (self_.port == 0) {
    // A client's socket has its port from its first send on.
    enet_socket_get_address(host_->socket, &self_);
    // Tests listen on loopback; a host bound to any address is reached there too.
    enet_address_set_host_ip(&self_, "127.0.0.1");
    if (self_.port == 0) return;
  }
  auto now = std::chrono::steady_clock::now();
  std::size_t due = std::count_if(held_.begin(), held_.end(), [&](const Held& h) { return h.due <= now; });
  enet_uint8 byte = kWake;
  ENetBuffer buffer{};
  buffer.data = &byte;
  buffer.dataLength = 1;
  for (std::size_t i = 0; i < due; ++i) enet_socket_send(wakeSocket_, &self_, &buffer, 1);
}

}  // namespace eng::detail
