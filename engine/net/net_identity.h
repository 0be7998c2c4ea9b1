// Marks an object as networked: the host gives it its network id when it
// spawns it, and the same id names its copy on every peer until it is
// destroyed. Its NetBehaviours, in component order, are numbered from 0.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/network_id.h"

namespace eng {

class NetBehaviour;
class NetRuntime;

class NetIdentity : public Component {
 public:
  static constexpr int kNoConnection = -1;

  // The spawnable template this object is made from (set by spawns; a
  // template may name it for objects the game instantiates itself).
  std::string assetName;

  NetworkInstanceId netId() const { return netId_; }
  bool isServer() const { return isServer_; }
  bool isClient() const { return isClient_; }
  bool isLocalPlayer() const { return isLocalPlayer_; }
  bool hasAuthority() const { return hasAuthority_; }
  // The connection that owns the object (host side), or kNoConnection.
  int ownerConnection() const { return owner_; }
  bool sceneObject() const { return sceneObject_; }

  const std::vector<NetBehaviour*>& behaviours() const { return behaviours_; }
  NetRuntime* runtime() const { return runtime_; }

  void OnDestroy() override;

 private:
  friend class NetRuntime;

  NetworkInstanceId netId_;
  bool isServer_ = false;
  bool isClient_ = false;
  bool isLocalPlayer_ = false;
  bool hasAuthority_ = false;
  bool sceneObject_ = false;
  bool started_ = false;
  std::uint32_t sceneIndex_ = 0;
  int owner_ = kNoConnection;
  std::vector<NetBehaviour*> behaviours_;
  NetRuntime* runtime_ = nullptr;
};

}  // namespace eng
