/*
 * Joins transports within one process and moves events between their inboxes. Connect stores a
 * Link on both sides, each naming the other transport and the handle used there, so Send,
 * Disconnect and the destructor can push an event straight into the other side's inbox. Poll hands
 * that inbox to its caller and then applies the time-outs. Transports point at each other directly
 * and refer to the network, so the network must outlive them.
 */
#include "engine/net/memory_transport.h"

namespace eng {

std::unique_ptr<Transport> MemoryNetwork::MakeTransport(const NetLimits& limits) {
  return std::make_unique<MemoryTransport>(*this, limits);
}

void MemoryNetwork::SetSilenced(std::uint16_t port, bool silenced) {
  auto it = listeners_.find(port);
  if (it != listeners_.end()) it->second->silenced_ = silenced;
}

MemoryTransport::MemoryTransport(MemoryNetwork& network, const NetLimits& limits) : network_(network), limits_(limits) {}

MemoryTransport::~MemoryTransport() {
  if (port_ != 0) network_.listeners_.erase(port_);
  for (auto& [handle, link] : links_) {
    TransportEvent gone{TransportEvent::Kind::Disconnected, link.otherHandle, DisconnectReason::Closed, {}};
    // The peer reads through link.other in its own Send and Poll, so its links to this object must
    // go before the object does.
    link.other->ForgetLink(this);
    link.other->Deliver(std::move(gone));
  }
}

bool MemoryTransport::Listen(const std::string&, std::uint16_t port) {
  // Port 0 asks for a free one: the search starts at nextPort_ and skips ports in use, so with
  // 40000 taken it gives 40001.
  if (port == 0) {
    while (network_.listeners_.count(network_.nextPort_)) ++network_.nextPort_;
    port = network_.nextPort_++;
  }
  if (network_.listeners_.count(port)) return false;
  network_.listeners_[port] = this;
  port_ = port;
  return true;
}

std::optional<PeerHandle> MemoryTransport::Connect(const std::string&, std::uint16_t port) {
  auto it = network_.listeners_.find(port);
  if (it == network_.listeners_.end() || it->second == this) return std::nullopt;
  MemoryTransport* host = it->second;
  PeerHandle mine = nextHandle_++;
  // Both sides count handles on their own: a link may be 1 here and 3 on the host. An event must
  // therefore carry the receiver's handle.
  PeerHandle theirs = host->AddLink(this, mine);
  links_[mine] = Link{host, theirs, -1};
  Deliver(TransportEvent{TransportEvent::Kind::Connected, mine, DisconnectReason::None, {}});
  host->Deliver(TransportEvent{TransportEvent::Kind::Connected, theirs, DisconnectReason::None, {}});
  return mine;
}

PeerHandle MemoryTransport::AddLink(MemoryTransport* other, PeerHandle otherHandle) {
  PeerHandle handle = nextHandle_++;
  links_[handle] = Link{other, otherHandle, -1};
  return handle;
}

bool MemoryTransport::Send(PeerHandle peer, std::span<const std::uint8_t> packet) {
  auto it = links_.find(peer);
  if (it == links_.end() || packet.size() > limits_.maxPacketBytes) return false;
  // A silenced side neither sends nor hears, like a machine that went away.
  if (silenced_ || it->second.other->silenced_) return true;
  it->second.other->Deliver(TransportEvent{TransportEvent::Kind::Received, it->second.otherHandle, DisconnectReason::None,
                                           std::vector<std::uint8_t>(packet.begin(), packet.end())});
  return true;
}

std::size_t MemoryTransport::waitingBytes(PeerHandle) const { return 0; }

void MemoryTransport::Deliver(TransportEvent event) { inbox_.push_back(std::move(event)); }

void MemoryTransport::ForgetLink(MemoryTransport* other) {
  std::erase_if(links_, [&](const auto& entry) { return entry.second.other == other; });
}

void MemoryTransport::Poll(double now, std::vector<TransportEvent>& events) {
  // Events already queued come out even while silenced, as silence acts in Send.
  while (!inbox_.empty()) {
    events.push_back(std::move(inbox_.front()));
    inbox_.pop_front();
  }
  // Time-outs: a link over which nothing can pass ends after the limit.
  for (auto it = links_.begin(); it != links_.end();) {
    Link& link = it->second;
    bool silent = silenced_ || link.other->silenced_;
    if (!silent) {
      link.lastHeard = now;
      ++it;
      continue;
    }
    // A link not heard yet starts its wait now instead of at -1. With a limit of 5, silence since
    // 10 ends the link at the first poll from 15 on.
    if (link.lastHeard < 0) link.lastHeard = now;
    if (now - link.lastHeard >= limits_.timeoutSeconds) {
      events.push_back(TransportEvent{TransportEvent::Kind::Disconnected, it->first, DisconnectReason::Timeout, {}});
      it = links_.erase(it);
    } else {
      ++it;
    }
  }
}

void MemoryTransport::Disconnect(PeerHandle peer, DisconnectReason reason) {
  auto it = links_.find(peer);
  if (it == links_.end()) return;
  // Copied, because the erase destroys the entry that `it` points to.
  Link link = it->second;
  links_.erase(it);
  link.other->links_.erase(link.otherHandle);
  link.other->Deliver(TransportEvent{TransportEvent::Kind::Disconnected, link.otherHandle, reason, {}});
}

}  // namespace eng
