/*
 * Turns the host's traffic into a small picture of the room and sends hand-made packets back. Poll
 * drives it all: it takes the transport's events, OnFrame updates the scene, the objects and the
 * call counts that Owned, All and Heard answer from, and then the queue goes out. The Send
 * functions only add to that queue, so a caller has to keep polling for anything to leave. Packets
 * leave in the order they were queued, except the hello, which goes in front.
 */
#include "tests/net/hostile_peer/wire_peer.h"

#include "engine/net/net_messages.h"
#include "engine/net/net_reader.h"

WirePeer::WirePeer(const std::string& address, std::uint16_t port, std::uint64_t tableHash)
    : tableHash_(tableHash), transport_(eng::MakeEnetTransport(limits_)) {
  // If Connect gives no handle, host_ stays 0 and no error is raised. Sending waits for linked_,
  // which only a Connected event sets.
  if (auto peer = transport_->Connect(address, port)) host_ = *peer;
}

namespace {

// "_PreNet/LobbyPlayer" is a "LobbyPlayer".
bool OfTemplate(const std::string& path, const std::string& name) {
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? path : path.substr(slash + 1)) == name;
}

}  // namespace

std::optional<eng::NetworkInstanceId> WirePeer::Owned(const std::string& templateName) const {
  // First means lowest in the map's id order, not first to arrive.
  for (const auto& [id, object] : objects_)
    if (object.owned && OfTemplate(object.templateName, templateName)) return id;
  return std::nullopt;
}

std::vector<eng::NetworkInstanceId> WirePeer::All(const std::string& templateName) const {
  std::vector<eng::NetworkInstanceId> ids;
  for (const auto& [id, object] : objects_)
    if (OfTemplate(object.templateName, templateName)) ids.push_back(id);
  return ids;
}

int WirePeer::Heard(std::int32_t messageId) const {
  auto it = heard_.find(messageId);
  return it == heard_.end() ? 0 : it->second;
}

void WirePeer::Poll(double now) {
  std::vector<eng::TransportEvent> events;
  transport_->Poll(now, events);
  for (eng::TransportEvent& event : events) {
    switch (event.kind) {
      case eng::TransportEvent::Kind::Connected: {
        linked_ = true;
        eng::FrameBuilder hello(eng::NetKind::Hello);
        eng::Write(hello.body(), eng::HelloMessage{1, tableHash_});
        // Put in front because the caller may have queued frames before the link was up, and the
        // hello has to reach the host ahead of them.
        pending_.insert(pending_.begin(), hello.End());
        break;
      }
      case eng::TransportEvent::Kind::Disconnected:
        gone_ = true;
        break;
      case eng::TransportEvent::Kind::Received: {
        // One packet may carry several frames; they are handled in the order they stand in it.
        std::vector<eng::Frame> frames;
        std::string error;
        eng::SplitFrames(event.bytes, frames, error);
        for (const eng::Frame& frame : frames) OnFrame(frame);
        break;
      }
    }
  }
  // Before the link is up the queue is kept, not dropped. After a disconnect nothing more is sent
  // or counted in bytesSent_.
  if (linked_ && !gone_) {
    for (auto& packet : pending_) {
      bytesSent_ += packet.size();
      // Each queued entry goes out as a packet of its own, so a malformed one from SendRaw does
      // not run into its neighbours.
      transport_->Send(host_, packet);
    }
    pending_.clear();
    transport_->Flush();
  }
}

void WirePeer::OnFrame(const eng::Frame& frame) {
  eng::NetReader r(frame.body);
  switch (static_cast<eng::NetKind>(frame.kind)) {
    case eng::NetKind::Hello:
      // The host's own hello has come back, which is a later point than linked_: that flag only
      // says the transport is up.
      connected_ = true;
      break;
    case eng::NetKind::SceneChange: {
      eng::SceneChangeMessage m;
      if (!eng::Read(r, m)) break;
      scene_ = m.sceneName;
      // Objects that belong to the old scene go with it. Spawned ones, such as the room player,
      // stay until the host destroys them.
      for (auto it = objects_.begin(); it != objects_.end();)
        it = it->second.sceneObject ? objects_.erase(it) : std::next(it);
      // Queued while events are being handled, so the answer leaves at the end of this same Poll.
      Queue(eng::FrameBuilder(eng::NetKind::ClientReady).End());
      break;
    }
    case eng::NetKind::Spawn: {
      eng::SpawnMessage m;
      if (!eng::Read(r, m)) break;
      objects_[m.netId] = WireObject{m.templateName, m.owned, m.sceneObject};
      break;
    }
    case eng::NetKind::Destroy: {
      eng::DestroyMessage m;
      if (eng::Read(r, m)) objects_.erase(m.netId);
      break;
    }
    case eng::NetKind::Owner: {
      eng::OwnerMessage m;
      if (!eng::Read(r, m)) break;
      // An id that was never spawned here is ignored; indexing the map would create an object with
      // no template.
      if (auto it = objects_.find(m.netId); it != objects_.end()) it->second.owned = m.owned;
      break;
    }
    case eng::NetKind::ClientCall: {
      eng::CallMessage m;
      if (!eng::Read(r, m)) break;
      ++heard_[m.messageId];
      if (onClientCall) onClientCall(m.messageId, m.netId, m.arguments);
      break;
    }
    default:
      break;
  }
}

void WirePeer::Queue(std::vector<std::uint8_t> frame) { pending_.push_back(std::move(frame)); }

void WirePeer::SendCommand(std::int32_t messageId, eng::NetworkInstanceId object, const eng::NetWriter& arguments) {
  eng::FrameBuilder frame(eng::NetKind::Command);
  eng::Write(frame.body(), eng::CallMessage{messageId, object, arguments.bytes()});
  Queue(frame.End());
}

void WirePeer::SendFrame(eng::NetKind kind, const eng::NetWriter& body) {
  eng::FrameBuilder frame(kind);
  // The body is copied as it is and not checked against the kind, which lets a caller send a kind
  // that clients don't normally send.
  frame.body().WriteBytes(body.bytes());
  Queue(frame.End());
}

void WirePeer::SendRaw(std::vector<std::uint8_t> packet) { Queue(std::move(packet)); }

void WirePeer::SendAddPlayer() { Queue(eng::FrameBuilder(eng::NetKind::AddPlayer).End()); }
