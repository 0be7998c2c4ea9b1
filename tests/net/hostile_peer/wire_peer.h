// A client that speaks the layer's wire by hand: it says hello, follows the
// host's scene changes, keeps the objects the host spawned and counts the
// client calls it hears, and sends whatever frames it is given, well-formed
// or not. The hostile peer drives one to play along with a room and then
// attack it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/network_id.h"
#include "engine/net/net_frame.h"
#include "engine/net/net_limits.h"
#include "engine/net/net_writer.h"
#include "engine/net/transport.h"

struct WireObject {
  std::string templateName;
  bool owned = false;
  bool sceneObject = false;
};

class WirePeer {
 public:
  WirePeer(const std::string& address, std::uint16_t port, std::uint64_t tableHash);

  // Polls the transport and handles what arrived; sends what is queued.
  void Poll(double now);

  bool connected() const { return connected_; }
  bool gone() const { return gone_; }
  const std::string& scene() const { return scene_; }
  const std::map<eng::NetworkInstanceId, WireObject>& objects() const { return objects_; }
  // The first object of a template that this peer owns (its room player,
  // its player object), if any.
  std::optional<eng::NetworkInstanceId> Owned(const std::string& templateName) const;
  // Every object of a template, owned or not.
  std::vector<eng::NetworkInstanceId> All(const std::string& templateName) const;
  // How many client calls of that id arrived.
  int Heard(std::int32_t messageId) const;
  std::uint64_t bytesSent() const { return bytesSent_; }

  // Called for every client call: (message id, sender object, arguments).
  std::function<void(std::int32_t, eng::NetworkInstanceId, std::span<const std::uint8_t>)> onClientCall;

  void SendCommand(std::int32_t messageId, eng::NetworkInstanceId object, const eng::NetWriter& arguments);
  void SendFrame(eng::NetKind kind, const eng::NetWriter& body);
  void SendRaw(std::vector<std::uint8_t> packet);
  void SendAddPlayer();

 private:
  void OnFrame(const eng::Frame& frame);
  void Queue(std::vector<std::uint8_t> frame);

  std::uint64_t tableHash_;
  eng::NetLimits limits_;
  std::unique_ptr<eng::Transport> transport_;
  eng::PeerHandle host_ = 0;
  bool linked_ = false;
  bool connected_ = false;
  bool gone_ = false;
  std::string scene_;
  std::map<eng::NetworkInstanceId, WireObject> objects_;
  std::map<std::int32_t, int> heard_;
  std::vector<std::vector<std::uint8_t>> pending_;
  std::uint64_t bytesSent_ = 0;
};
