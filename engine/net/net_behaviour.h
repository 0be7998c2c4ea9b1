// A networked component: the base of every class that sends commands and
// client calls or has synchronised variables. It lives on an object with a
// NetIdentity.
//
// Synchronised variables own bits of the dirty mask in declaration order;
// SetSyncVar marks a bit when the value changes. Once a frame the host sends
// each dirty behaviour whose interval has passed to every ready remote
// client, if OnSerialize wrote anything, and clears its mask.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/network_id.h"
#include "engine/net/net_reader.h"
#include "engine/net/net_writer.h"

namespace eng {

class NetIdentity;
class NetRuntime;

class NetBehaviour : public Component {
 public:
  // The bare class name of the message tables ("NetGamePlayer").
  virtual std::string_view netClassName() const = 0;

  bool isServer() const;
  bool isClient() const;
  bool isLocalPlayer() const;
  bool hasAuthority() const;
  NetworkInstanceId netId() const;
  NetIdentity* identity() const;
  NetRuntime* runtime() const;
  // The connection whose command is running (0: the host's own client), or -1.
  int commandConnection() const;

  // Shortest time between two state updates; the layer's default (0.1 s).
  virtual float sendInterval() const;

  // Called once the object is spawned on this peer (host and clients).
  virtual void OnNetStart() {}
  // Called when this peer's connection owns the object: at spawn, and again
  // when the host hands it back (return to the lobby).
  virtual void OnStartLocalPlayer() {}
  // Called before the object goes because the host destroyed it or left.
  virtual void OnNetDestroy() {}

  // State: all variables when `initial`, else the mask then the marked ones.
  // Returns whether anything was written.
  virtual bool OnSerialize(NetWriter& writer, bool initial);
  virtual void OnDeserialize(NetReader& reader, bool initial);

  std::uint32_t dirtyBits() const { return dirtyBits_; }
  void SetDirtyBits(std::uint32_t bits) { dirtyBits_ |= bits; }
  void ClearDirtyBits() { dirtyBits_ = 0; }
  // A base with a mask of its own (the room player) adds it here.
  virtual bool IsDirty() const { return dirtyBits_ != 0; }
  virtual void ClearAllDirty() { dirtyBits_ = 0; }

  // Stores the value and marks `bit` when it differs from the field.
  template <class T>
  void SetSyncVar(T& field, const T& value, std::uint32_t bit) {
    SetSyncVarIn(dirtyBits_, field, value, bit);
  }
  template <class T>
  static void SetSyncVarIn(std::uint32_t& mask, T& field, const T& value, std::uint32_t bit) {
    if (field == value) return;
    field = value;
    mask |= bit;
  }
  // The same with a hook: on a host with an active local client the hook runs
  // first with the new value, once (a hook that sets the same variable again
  // does not run itself a second time).
  template <class T, class Hook>
  void SetSyncVar(T& field, const T& value, std::uint32_t bit, Hook&& hook) {
    if (field == value) return;
    if (HookApplies() && !(hookGuard_ & bit)) {
      hookGuard_ |= bit;
      hook(value);
      hookGuard_ &= ~bit;
    }
    field = value;
    dirtyBits_ |= bit;
  }

  // Reads a dirty mask and refuses bits beyond the class's `variables`.
  static bool ReadDirtyMask(NetReader& reader, std::uint32_t& mask, int variables);

 protected:
  // A command's send step. Without an active client: the error "Command
  // function <name> called on server.". On the host: `runHere` runs at once
  // and nothing is sent. Otherwise the command goes to the host, for an
  // object this peer has authority over (else refused with a warning).
  void SendCommand(std::int32_t id, std::string_view name, const std::function<void()>& runHere,
                   const std::function<void(NetWriter&)>& writeArguments);
  // A client call's send step. Without an active server: the error "RPC
  // Function <name> called on client.". Otherwise it goes to every ready
  // client, the host's own included (there at its next poll).
  void SendClientCall(std::int32_t id, std::string_view name, const std::function<void(NetWriter&)>& writeArguments);

 private:
  friend class NetRuntime;
  bool HookApplies() const;

  std::uint32_t dirtyBits_ = 0;
  std::uint32_t hookGuard_ = 0;
  double lastSendTime_ = -1e9;
};

}  // namespace eng
