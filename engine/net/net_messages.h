// The bodies of the layer's messages, each with its writer and its reader.
// A reader returns false (the reader's error says why) for anything that is
// not exactly one well-formed body: a short body, a bad form, bytes left over.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/net/net_reader.h"
#include "engine/net/net_writer.h"

namespace eng {

struct HelloMessage {
  std::uint32_t protocolVersion = 0;
  std::uint64_t tableHash = 0;  // of the (class, channel) and (class, message id) tables
};

// An object made on the host, from a registered template or placed in the
// scene (then named by its place among the scene's networked objects).
struct SpawnMessage {
  static constexpr std::size_t kMaxBehaviours = 64;
  NetworkInstanceId netId;
  bool sceneObject = false;
  std::uint32_t sceneIndex = 0;
  std::string templateName;
  bool owned = false;  // the receiving connection owns it (its player object or room player)
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  std::vector<std::vector<std::uint8_t>> states;  // each behaviour's initial state, in order
};

struct DestroyMessage {
  NetworkInstanceId netId;
};

// Tells a client that it owns an object now (a hand-back) or no longer does.
struct OwnerMessage {
  NetworkInstanceId netId;
  bool owned = false;
};

// One behaviour's state update; the state is the rest of the body.
struct StateMessage {
  NetworkInstanceId netId;
  std::uint32_t behaviourIndex = 0;
  std::span<const std::uint8_t> state;
};

// An empty name: the host plays in no scene, the client is ready at once.
struct SceneChangeMessage {
  std::string sceneName;
};

struct ReadyToBeginMessage {
  bool ready = false;
};

// A command or a client call: message id, sender object, then the arguments.
struct CallMessage {
  std::int32_t messageId = 0;
  NetworkInstanceId netId;
  std::span<const std::uint8_t> arguments;
};

void Write(NetWriter& w, const HelloMessage& m);
void Write(NetWriter& w, const SpawnMessage& m);
void Write(NetWriter& w, const DestroyMessage& m);
void Write(NetWriter& w, const OwnerMessage& m);
void Write(NetWriter& w, const StateMessage& m);
void Write(NetWriter& w, const SceneChangeMessage& m);
void Write(NetWriter& w, const ReadyToBeginMessage& m);
void Write(NetWriter& w, const CallMessage& m);

bool Read(NetReader& r, HelloMessage& m);
bool Read(NetReader& r, SpawnMessage& m);
bool Read(NetReader& r, DestroyMessage& m);
bool Read(NetReader& r, OwnerMessage& m);
bool Read(NetReader& r, StateMessage& m);
bool Read(NetReader& r, SceneChangeMessage& m);
bool Read(NetReader& r, ReadyToBeginMessage& m);
bool Read(NetReader& r, CallMessage& m);
// Bodies with nothing in them (client ready, add player).
bool ReadEmpty(NetReader& r);

}  // namespace eng
