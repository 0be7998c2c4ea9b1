/*
 * Announces a room over UDP broadcast on one side, and on the other collects such announcements
 * into a table with the latest text per sender address. Initialize checks the public settings and
 * copies the addresses, port, identity and interval into endpoints_; sending and receiving work
 * from that copy, so a later edit of those fields waits for the next Initialize. A start call then
 * opens the sockets and sets one of two flags, which exclude each other because CheckStart refuses
 * while either is set. Poll does the periodic work: it hands received bytes to Handle and repeats
 * the prebuilt datagram through SendBroadcast.
 */
#include "engine/net/discovery.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/net/detail/discovery_socket.h"
#include "engine/net/discovery_module.h"

namespace eng {

using net::DatagramFault;
using net::detail::DiscoverySocket;

// A client fills `listen`, whose first entry is the socket on the listen address and the one
// listeningPort reports; a host fills only `send`.
struct NetworkDiscovery::Sockets {
  std::vector<DiscoverySocket> listen;
  DiscoverySocket send;
};

namespace {

// Logs why `action` is refused; false, for the caller to return.
bool Fail(const char* action, const std::string& why) {
  Log::Error(std::string("NetworkDiscovery ") + action + ": " + why);
  return false;
}

}  // namespace

// Both are defined here, where Sockets is complete: a unique_ptr cannot destroy a type that is
// only declared.
NetworkDiscovery::NetworkDiscovery() = default;
NetworkDiscovery::~NetworkDiscovery() = default;

void NetworkDiscovery::UseSettings(const net::Settings& settings) {
  broadcastPort = settings.discoveryPort;
  broadcastKey = settings.broadcastKey;
  broadcastVersion = settings.broadcastVersion;
  broadcastSubVersion = settings.broadcastSubVersion;
  // Above the int range the cast would turn negative and Resolve would refuse it; 3,000,000,000
  // becomes 2,147,483,647 instead.
  broadcastInterval = static_cast<int>(std::min<std::uint32_t>(settings.broadcastIntervalMs, 0x7FFFFFFF));
  listenAddress = settings.listenAddress;
  broadcastAddress = settings.broadcastAddress;
}

// Writes `out` only once all checks have passed, so a refused Initialize leaves the earlier
// endpoints_ in place.
bool NetworkDiscovery::Resolve(Endpoints& out, const char* action) const {
  const auto listen = net::detail::ParseIpv4(listenAddress);
  const auto target = net::detail::ParseIpv4(broadcastAddress);
  if (!listen) return Fail(action, "the listen address \"" + listenAddress + "\" is not an IPv4 address");
  if (!target) return Fail(action, "the broadcast address \"" + broadcastAddress + "\" is not an IPv4 address");
  if (broadcastPort < 0 || broadcastPort > 65535) {
    return Fail(action, "the port " + std::to_string(broadcastPort) + " is not from 0 to 65535");
  }
  // Poll takes fmod by this interval: with 0 the result would be NaN, and no later send would ever
  // compare as due.
  if (broadcastInterval <= 0) {
    return Fail(action, "the interval of " + std::to_string(broadcastInterval) + " ms is not above 0");
  }
  // A sender bound to the loopback range cannot reach anything else: say so
  // now rather than fail every send.
  if (net::detail::IsLoopback(*listen) && !net::detail::IsLoopback(*target)) {
    return Fail(action, "listening on " + listenAddress + ", it broadcasts only on the loopback range, not to " +
                            broadcastAddress);
  }
  out = {*listen, *target, static_cast<std::uint16_t>(broadcastPort),
         {broadcastKey, broadcastVersion, broadcastSubVersion}, broadcastInterval};
  return true;
}

// A failure also clears initialized_, so starting is refused until a later call succeeds; the old
// table is then kept.
bool NetworkDiscovery::Initialize() {
  if (running()) return Fail("Initialize", "it is running; stop it first");
  initialized_ = Resolve(endpoints_, "Initialize");
  if (initialized_) received_.clear();
  return initialized_;
}

bool NetworkDiscovery::CheckStart(const char* action) {
  if (!initialized_) return Fail(action, "it is not initialised");
  if (running()) return Fail(action, "it is already running");
  if (!sockets_) sockets_ = std::make_unique<Sockets>();
  return true;
}

bool NetworkDiscovery::StartAsClient() {
  if (!CheckStart("StartAsClient")) return false;
  std::string error;
  auto main = DiscoverySocket::Open(endpoints_.listen, endpoints_.port, {.reuseAddress = true}, error);
  if (!main) return Fail("StartAsClient", error);
  // Port 0 makes the system choose, say 50000; the second socket has to bind that number too, so
  // it is read back from the first.
  const std::uint16_t port = main->localPort();
  sockets_->listen.push_back(std::move(*main));
  // Broadcasts reach only sockets bound to no address or to the broadcast
  // address itself, so a listener on one address binds that one too.
  if (endpoints_.listen != net::detail::kAnyAddress && endpoints_.target != endpoints_.listen) {
    if (auto heard = DiscoverySocket::Open(endpoints_.target, port, {.reuseAddress = true}, error)) {
      sockets_->listen.push_back(std::move(*heard));
    } else {
      Log::Warning("NetworkDiscovery StartAsClient: only datagrams sent to " + listenAddress +
                   " will be heard, not broadcasts: " + error);
    }
  }
  listening_ = true;
  return true;
}

bool NetworkDiscovery::StartAsServer() {
  if (!CheckStart("StartAsServer")) return false;
  // This port is where the broadcasts go; the sending socket itself binds port 0 below and takes
  // any free one.
  if (endpoints_.port == 0) return Fail("StartAsServer", "a host needs a port from 1 to 65535");
  std::string error;
  // Encoded once per start: changing broadcastData while broadcasting has no effect until the next
  // StartAsServer.
  if (!net::EncodeDiscoveryDatagram(endpoints_.identity, broadcastData, datagram_, error)) {
    return Fail("StartAsServer", error);
  }
  auto send = DiscoverySocket::Open(endpoints_.listen, 0, {.broadcast = true}, error);
  if (!send) return Fail("StartAsServer", error);
  sockets_->send = std::move(*send);
  broadcasting_ = true;
  sendFailing_ = false;
  sinceSend_ = 0;
  // A failure of this first send is only logged; the start still succeeds and Poll tries again.
  SendBroadcast();
  return true;
}

void NetworkDiscovery::StopBroadcast() {
  // Emptied in place rather than freed, since a handler may call this while Poll is walking the
  // sockets. initialized_ stays set, so a new start needs no Initialize.
  if (sockets_) *sockets_ = Sockets{};
  listening_ = false;
  broadcasting_ = false;
}

std::uint16_t NetworkDiscovery::listeningPort() const {
  return listening_ && sockets_ && !sockets_->listen.empty() ? sockets_->listen.front().localPort() : 0;
}

std::uint64_t NetworkDiscovery::droppedDatagrams() const {
  return std::accumulate(dropped_.begin(), dropped_.end(), std::uint64_t{0});
}

void NetworkDiscovery::OnReceivedBroadcast(const std::string& /*fromAddress*/, const std::string& /*data*/) {}

void NetworkDiscovery::SendBroadcast() {
  std::string error;
  if (sockets_->send.SendTo(endpoints_.target, endpoints_.port, datagram_, error)) {
    sendFailing_ = false;
  } else if (!sendFailing_) {
    // Once per run of failures: a host whose network went away would
    // otherwise log twice a second.
    sendFailing_ = true;
    Log::Warning("NetworkDiscovery: the room broadcast failed and is retried every interval: " + error);
  }
}

void NetworkDiscovery::Poll(float unscaledDeltaTime) {
  // Turns false when a handler destroys this component; it is tested right after Handle, before
  // the loop conditions read members again.
  const Ref<NetworkDiscovery> self(this);
  // One byte past the largest datagram, with the size the socket reports,
  // tells an oversize datagram from one that fits.
  std::array<std::uint8_t, net::kMaxDiscoveryDatagramBytes + 1> buffer;
  // Shared by all the sockets: 64 datagrams on the first leave nothing for the second until the
  // next poll.
  int budget = kMaxDatagramsPerPoll;
  // The handler may stop discovery or destroy this component: check after each call.
  for (std::size_t s = 0; listening_ && s < sockets_->listen.size() && budget > 0; ++s) {
    while (budget > 0 && listening_ && s < sockets_->listen.size()) {
      const auto got = sockets_->listen[s].Receive(buffer);
      if (!got) break;
      --budget;
      // The span is cut to the 1,025 bytes of the buffer, while the reported size goes along uncut
      // for Handle to judge.
      Handle(std::span(buffer.data(), std::min(got->size, buffer.size())), got->size, got->from);
      if (!self) return;
    }
  }
  if (!broadcasting_) return;
  // A single NaN added here would stay in the sum and end the sending for good.
  if (std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0) sinceSend_ += unscaledDeltaTime;
  const float interval = static_cast<float>(endpoints_.intervalMs) / 1000.0f;
  if (sinceSend_ >= interval) {
    // One send a poll at most: a long frame does not make a burst.
    sinceSend_ = std::fmod(sinceSend_, interval);
    SendBroadcast();
  }
}

void NetworkDiscovery::Handle(std::span<const std::uint8_t> bytes, std::size_t size, std::uint32_t from) {
  if (size > net::kMaxDiscoveryDatagramBytes) return Drop(DatagramFault::Long);
  net::DiscoveryMessage message;
  if (const DatagramFault fault = net::DecodeDiscoveryDatagram(bytes, message); fault != DatagramFault::None) {
    return Drop(fault);
  }
  if (message.identity != endpoints_.identity) return Drop(DatagramFault::WrongIdentity);
  const std::string address = net::detail::FormatIpv4(from);
  auto it = std::find_if(received_.begin(), received_.end(),
                         [&](const ReceivedBroadcast& r) { return r.address == address; });
  if (it == received_.end()) {
    // Only new addresses are refused when the table is full; the 64 known ones go on updating.
    if (received_.size() >= kMaxSenders) return Drop(DatagramFault::SenderTableFull);
    it = received_.insert(received_.end(), ReceivedBroadcast{address, {}});
  }
  // The table is updated first, so the handler already sees the new text. The handler comes last
  // and gets locals, because it may destroy this component.
  it->text = message.text;
  ++accepted_;
  Guarded("NetworkDiscovery.OnReceivedBroadcast", [&] { OnReceivedBroadcast(address, message.text); });
}

void NetworkDiscovery::OnEnable() { engine().Module<DiscoveryModule>().Add(*this); }

// Disabling only ends the polling: the sockets stay open and running() stays true until
// StopBroadcast. The module may already be gone, hence the null check.
void NetworkDiscovery::OnDisable() {
  if (auto* module = engine().FindModule<DiscoveryModule>()) module->Remove(*this);
}

void NetworkDiscovery::OnDestroy() { StopBroadcast(); }

}  // namespace eng
