/*
 * Answers a component's questions about its network state through the NetIdentity on the same
 * object, and passes commands and client calls on to the runtime. Nothing is cached: a query looks
 * the identity up again, and without an identity or a runtime it falls back to false, an empty id,
 * null, -1 or the default interval. The two send methods check which side is active before they
 * write any arguments.
 */
#include "engine/net/net_behaviour.h"

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_runtime.h"

namespace eng {

NetIdentity* NetBehaviour::identity() const { return GetComponent<NetIdentity>(); }

NetRuntime* NetBehaviour::runtime() const {
  NetIdentity* id = identity();
  return id ? id->runtime() : nullptr;
}

bool NetBehaviour::isServer() const {
  NetIdentity* id = identity();
  return id && id->isServer();
}

bool NetBehaviour::isClient() const {
  NetIdentity* id = identity();
  return id && id->isClient();
}

bool NetBehaviour::isLocalPlayer() const {
  NetIdentity* id = identity();
  return id && id->isLocalPlayer();
}

bool NetBehaviour::hasAuthority() const {
  NetIdentity* id = identity();
  return id && id->hasAuthority();
}

NetworkInstanceId NetBehaviour::netId() const {
  NetIdentity* id = identity();
  return id ? id->netId() : NetworkInstanceId{};
}

int NetBehaviour::commandConnection() const {
  NetRuntime* r = runtime();
  return r ? r->commandConnection() : -1;
}

float NetBehaviour::sendInterval() const {
  NetRuntime* r = runtime();
  return r ? r->limits().sendInterval : NetLimits{}.sendInterval;
}

bool NetBehaviour::OnSerialize(NetWriter& writer, bool initial) {
  // The zero mask is needed because OnDeserialize reads one from every update that is not initial.
  if (!initial) writer.WritePacked(0);
  return false;
}

void NetBehaviour::OnDeserialize(NetReader& reader, bool initial) {
  if (!initial) {
    std::uint32_t mask = 0;
    ReadDirtyMask(reader, mask, 0);
  }
}

bool NetBehaviour::HookApplies() const {
  NetRuntime* r = runtime();
  return isServer() && r && r->clientActive();
}

bool NetBehaviour::ReadDirtyMask(NetReader& reader, std::uint32_t& mask, int variables) {
  if (!reader.ReadPacked(mask)) return false;
  // Shifting a 32-bit value by 32 is undefined, so 32 variables or more allow every bit. Three
  // variables allow binary 111, and a mask of 8 is refused.
  std::uint32_t allowed = variables >= 32 ? ~0u : ((1u << variables) - 1);
  if (mask & ~allowed) {
    return reader.Fail("dirty bits " + std::to_string(mask) + " name variables beyond the class's " +
                       std::to_string(variables));
  }
  return true;
}

void NetBehaviour::SendCommand(std::int32_t id, std::string_view name, const std::function<void()>& runHere,
                               const std::function<void(NetWriter&)>& writeArguments) {
  NetRuntime* r = runtime();
  if (!r || !r->clientActive()) {
    Log::Error("Command function " + std::string(name) + " called on server.");
    return;
  }
  // This test comes before the arguments are written: a host's call runs in place, so
  // writeArguments is not used for it.
  if (isServer()) {
    r->RunLocalCommand(*this, runHere);
    return;
  }
  NetWriter args;
  if (writeArguments) writeArguments(args);
  r->SendCommandMessage(*this, id, name, args.bytes());
}

void NetBehaviour::SendClientCall(std::int32_t id, std::string_view name,
                                  const std::function<void(NetWriter&)>& writeArguments) {
  NetRuntime* r = runtime();
  if (!r || !r->serverActive() || !isServer()) {
    Log::Error("RPC Function " + std::string(name) + " called on client.");
    return;
  }
  NetWriter args;
  if (writeArguments) writeArguments(args);
  r->SendClientCallMessage(*this, id, args.bytes());
}

}  // namespace eng

