// The client side of the runtime: hello, spawns, state, client calls and
// scene changes from the host. On the host's own client, objects are the
// host's: spawns and state need nothing, client calls run at the next poll.
#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/net_behaviour.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_messages.h"
#include "engine/net/net_runtime.h"
#include "engine/scene/scene_manager.h"

namespace eng {
namespace {

// Carries this peer's half of the conversation with the host. PollClient drains the transport,
// splits each packet into frames and hands them to OnClientFrame, which takes nothing but Hello
// until the host has answered. Spawns then fill objects_, where state, owner, destroy and call
// messages look up their target by network id. A scene change drops the ready flag, and the
// finished load sets it again through ClientBecameReady. Outgoing frames are only gathered here,
// in the order they are queued.
const std::string kHost = "the host";

}  // namespace

// True means only that the transport took the address. clientConnected_ stays false until the
// host's hello reaches OnClientFrame.
bool NetRuntime::StartClient(const std::string& address, std::uint16_t port) {
  if (serverActive_ || clientActive_) {
    Log::Error("Net: StartClient while a server or client is running");
    return false;
  }
  clientTransport_ = config_.makeTransport ? config_.makeTransport() : MakeEnetTransport(limits());
  auto peer = clientTransport_->Connect(address, port);
  if (!peer) {
    Log::Error("Net: cannot connect to " + address + ":" + std::to_string(port));
    clientTransport_.reset();
    return false;
  }
  clientPeer_ = *peer;
  clientActive_ = true;
  return true;
}

void NetRuntime::StopClient() {
  if (!clientActive_) return;
  if (serverActive_) {
    // The host's own client goes with the host only.
    return;
  }
  if (clientTransport_) {
    // Frames still queued must leave before the disconnect, and the transport's own flush pushes
    // the disconnect out. ClientDisconnected resets the transport, so all of this comes before it.
    Flush();
    clientTransport_->Disconnect(clientPeer_, DisconnectReason::Closed);
    clientTransport_->Flush();
  }
  ClientDisconnected(DisconnectReason::Closed);
}

// Common end for a local stop and a lost connection. The listener is called last, when the flags
// are cleared and the transport is gone, so it sees a client that is fully stopped.
void NetRuntime::ClientDisconnected(DisconnectReason reason) {
  bool wasConnected = clientConnected_;
  clientActive_ = false;
  clientConnected_ = false;
  clientReady_ = false;
  clientOutgoing_.clear();
  clientUncoalesced_.clear();
  if (!serverActive_) DestroyClientObjects();
  clientTransport_.reset();
  // Closing before the host's hello is silent. Any other reason is reported even when the
  // connection never came up, so a failed join is heard.
  if (listener_ && (wasConnected || reason != DisconnectReason::Closed)) listener_->OnClientDisconnect(reason);
}

// Works on a copy of the list with the map already empty, so a destroy callback cannot disturb the
// walk. Scene objects are only detached from the runtime, as they belong to the loaded scene;
// template copies are destroyed.
void NetRuntime::DestroyClientObjects() {
  std::vector<NetIdentity*> all = objects();
  objects_.clear();
  for (NetIdentity* identity : all) {
    NotifyDestroy(*identity);
    identity->runtime_ = nullptr;
    if (!identity->sceneObject_) engine().Destroy(identity->object());
  }
  unspawnedSceneObjects_.clear();
}

// Without an active client the frame is dropped. It does not ask for clientConnected_, since the
// hello itself must pass through here before that flag is set.
void NetRuntime::QueueToServer(const std::vector<std::uint8_t>& frame) {
  if (!clientActive_ || frame.empty()) return;
  if (config_.coalesce) {
    clientOutgoing_.insert(clientOutgoing_.end(), frame.begin(), frame.end());
  } else {
    clientUncoalesced_.push_back(frame);
  }
}

void NetRuntime::SendReadyToBegin(bool ready) {
  FrameBuilder frame(NetKind::ReadyToBegin);
  Write(frame.body(), ReadyToBeginMessage{ready});
  QueueToServer(frame.End());
}

void NetRuntime::SendAddPlayer() { QueueToServer(FrameBuilder(NetKind::AddPlayer).End()); }

void NetRuntime::PollClient() {
  std::vector<TransportEvent> events;
  clientTransport_->Poll(Now(), events);
  for (TransportEvent& event : events) {
    // Handling an earlier event may have stopped the client, and the transport with it; the
    // remaining events then have no connection to belong to.
    if (!clientActive_) return;
    if (event.peer != clientPeer_) continue;
    switch (event.kind) {
      case TransportEvent::Kind::Connected: {
        FrameBuilder hello(NetKind::Hello);
        Write(hello.body(), HelloMessage{config_.protocolVersion, registry().TableHash()});
        QueueToServer(hello.End());
        break;
      }
      case TransportEvent::Kind::Disconnected:
        Log::Info(std::string("Net: the connection to the host ended (") + DisconnectReasonName(event.reason) + ")");
        ClientDisconnected(event.reason);
        return;
      case TransportEvent::Kind::Received: {
        bytesReceived_ += event.bytes.size();
        ++packetsReceived_;
        // An oversized packet counts in the totals but is not split, and the connection stays up.
        if (event.bytes.size() > limits().maxPacketBytes) {
          BadInput(kHost, "a packet of " + std::to_string(event.bytes.size()) + " bytes is over the limit");
          break;
        }
        std::vector<Frame> frames;
        std::string error;
        bool whole = SplitFrames(event.bytes, frames, error);
        bool good = true;
        for (const Frame& frame : frames) {
          // A frame that cannot be read ends the packet. With three frames and a malformed second,
          // the first has taken effect and the third is not run.
          if (!clientActive_ || !(good = OnClientFrame(frame))) break;
        }
        // The splitting error is reported only if no frame failed before it, so one packet does
        // not give two reports.
        if (good && !whole) BadInput(kHost, error);
        break;
      }
    }
  }
}

// False tells PollClient to give up the rest of the packet, and is kept for bodies that cannot be
// read. Well-formed messages with an unknown kind, id or index return true, because the frames
// after them can still be read.
bool NetRuntime::OnClientFrame(const Frame& frame) {
  if (!IsKnownKind(frame.kind)) {
    BadInput(kHost, "unknown message kind " + std::to_string(frame.kind));
    return true;
  }
  auto kind = static_cast<NetKind>(frame.kind);
  NetReader r(frame.body);
  bool local = serverActive_;
  if (!clientConnected_ && kind != NetKind::Hello) {
    BadInput(kHost, std::string(KindName(kind)) + " before hello");
    return true;
  }
  switch (kind) {
    case NetKind::Hello: {
      HelloMessage m;
      if (!Read(r, m)) break;
      // A repeated hello is ignored, so OnClientConnect runs once per connection.
      if (clientConnected_) break;
      clientConnected_ = true;
      if (listener_) listener_->OnClientConnect();
      // The host's own client gets ready here because it skips the SceneChange message that
      // readies a remote client. The flag is tested again since the listener may have ended the
      // client.
      if (local && clientActive_) ClientBecameReady();
      break;
    }
    case NetKind::Spawn:
      if (local) break;
      if (!OnClientSpawn(r)) return r.ok();
      break;
    case NetKind::Destroy: {
      DestroyMessage m;
      if (!Read(r, m) || local) break;
      NetIdentity* identity = Find(m.netId);
      if (!identity) {
        BadInput(kHost, "destroy of unknown network id " + std::to_string(m.netId.value));
        break;
      }
      // The id leaves the map and is remembered before the callbacks run. State and calls that
      // arrive late for it are then dropped without a report.
      objects_.erase(m.netId);
      RememberGone(m.netId.value);
      NotifyDestroy(*identity);
      identity->runtime_ = nullptr;
      engine().Destroy(identity->object());
      break;
    }
    case NetKind::Owner: {
      OwnerMessage m;
      if (!Read(r, m) || local) break;
      NetIdentity* identity = Find(m.netId);
      if (!identity) {
        BadInput(kHost, "owner change of unknown network id " + std::to_string(m.netId.value));
        break;
      }
      identity->isLocalPlayer_ = identity->hasAuthority_ = m.owned;
      // Runs on each message with owned set, even if the object was owned already; the host's
      // HandBack relies on this to repeat the local-player calls.
      if (m.owned) NotifyLocalPlayer(*identity);
      break;
    }
    case NetKind::State:
      if (local) break;
      if (!OnClientState(r)) return r.ok();
      break;
    case NetKind::ClientCall: OnClientCall(r); break;
    case NetKind::SceneChange: {
      SceneChangeMessage m;
      if (!Read(r, m) || local) break;
      clientReady_ = false;
      networkScene_ = m.sceneName;
      // An empty name means there is nothing to load, so the client is ready at once instead of
      // waiting for the scene-loaded hook.
      if (m.sceneName.empty()) {
        if (listener_) listener_->OnClientSceneChanged(m.sceneName);
        if (clientActive_) ClientBecameReady();
        break;
      }
      // The scene's own objects go with the old scene; the host spawns the new ones.
      for (auto it = objects_.begin(); it != objects_.end();) {
        // Persistent objects outlive the load and keep their ids. Entries whose object has already
        // gone are removed along with the rest.
        NetIdentity* identity = it->second.get();
        if (identity && identity->object().persistent()) {
          ++it;
        } else {
          if (identity) identity->runtime_ = nullptr;
          RememberGone(it->first.value);
          it = objects_.erase(it);
        }
      }
      // Only an accepted load is counted. OnClientSceneLoaded needs the count to tell it from
      // loads the host did not ask for.
      if (engine().Module<SceneManager>().LoadScene(std::string_view(m.sceneName))) ++pendingSceneLoads_;
      break;
    }
    case NetKind::Command: {
      CallMessage m;
      if (!Read(r, m)) break;
      NetIdentity* identity = Find(m.netId);
      // The command is never run here; the registry is searched only to put a name in the log
      // instead of a number.
      const NetRegistry::Message* message = nullptr;
      for (NetBehaviour* b : identity ? identity->behaviours_ : std::vector<NetBehaviour*>{}) {
        if (!message) message = registry().Find(NetRegistry::Table::Commands, b->netClassName(), m.messageId);
      }
      Log::Error("Command " + (message ? message->name : std::to_string(m.messageId)) + " called on client.");
      return true;
    }
    default:
      BadInput(kHost, std::string(KindName(kind)) + " is not taken from a host");
      return true;
  }
  // Cases that broke off after a failed Read end up here, which is why they need no report of
  // their own.
  if (!r.ok()) {
    BadInput(kHost, std::string(KindName(kind)) + ": " + r.error());
    return false;
  }
  return true;
}

// Lists the scene's identities by the same walk as AssignSceneObjects on the host, so a position
// here equals the host's sceneIndex: the third identity found is 2 on both. Change the two walks
// together. The list must be complete before ClientBecameReady, because spawns of scene objects
// look into it.
void NetRuntime::OnClientSceneLoaded(const SceneInfo& scene) {
  if (pendingSceneLoads_ == 0 || scene.name != networkScene_) return;
  --pendingSceneLoads_;
  unspawnedSceneObjects_.clear();
  for (Object* root : engine().RootObjects()) {
    if (root->persistent()) continue;
    for (NetIdentity* identity : root->GetComponentsInChildren<NetIdentity>(true)) {
      identity->sceneObject_ = true;
      unspawnedSceneObjects_.emplace_back(identity);
    }
  }
  if (listener_) listener_->OnClientSceneChanged(scene.name);
  if (clientActive_) ClientBecameReady();
}

void NetRuntime::ClientBecameReady() {
  clientReady_ = true;
  // Queued before the listener runs, so an add-player message sent from OnClientReady follows the
  // ready message.
  QueueToServer(FrameBuilder(NetKind::ClientReady).End());
  if (listener_) listener_->OnClientReady(networkScene_);
}

// Finds or makes the object, places it, reads every behaviour's state and only then registers it,
// so a refused spawn leaves no entry in objects_.
bool NetRuntime::OnClientSpawn(NetReader& r) {
  SpawnMessage m;
  if (!Read(r, m)) return false;
  if (objects_.count(m.netId)) {
    BadInput(kHost, "spawn of network id " + std::to_string(m.netId.value) + ", which is in use");
    return true;
  }
  NetIdentity* identity = nullptr;
  bool made = false;
  if (m.sceneObject) {
    if (m.sceneIndex < unspawnedSceneObjects_.size()) identity = unspawnedSceneObjects_[m.sceneIndex].get();
    // The slot must hold a living identity without a network id, so no scene object is spawned
    // twice. With three objects listed, index 3 is already out of range.
    if (!identity || identity->netId_.value != 0) {
      BadInput(kHost, "spawn of scene object " + std::to_string(m.sceneIndex) + ", which this scene does not hold");
      return true;
    }
  } else {
    auto it = spawnables_.find(m.templateName);
    if (it == spawnables_.end()) {
      BadInput(kHost, "spawn of \"" + m.templateName + "\", which is not a registered spawnable template");
      return true;
    }
    Object* object = nullptr;
    try {
      object = &it->second(engine());
    } catch (const std::exception& e) {
      Log::Error("Net: spawnable " + m.templateName + " cannot be made: " + e.what());
      return true;
    }
    identity = object->GetComponent<NetIdentity>();
    if (!identity) identity = &object->AddComponent<NetIdentity>();
    identity->assetName = m.templateName;
    made = true;
  }
  identity->transform().SetPositionAndRotation(m.position, m.rotation);
  std::vector<NetBehaviour*> behaviours = identity->object().GetComponents<NetBehaviour>();
  // Destroys only a copy made by this call; a scene object stays in its scene. Returning true lets
  // the rest of the packet go on.
  auto refuse = [&](const std::string& why) {
    BadInput(kHost, "spawn of network id " + std::to_string(m.netId.value) + ": " + why);
    if (made) engine().DestroyImmediate(identity->object());
    return true;
  };
  // States carry no behaviour names and are matched by position, so two states for three
  // behaviours cannot be assigned.
  if (behaviours.size() != m.states.size()) {
    return refuse(std::to_string(m.states.size()) + " states for " + std::to_string(behaviours.size()) + " behaviours");
  }
  const NetReader::Resolver resolve = [this](NetworkInstanceId id) { return Find(id); };
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    NetReader state(m.states[i]);
    state.SetResolver(&resolve);
    try {
      behaviours[i]->OnDeserialize(state, true);
    } catch (const std::exception& e) {
      Log::Exception(std::string("Net: a state reader threw: ") + e.what());
    }
    // The reader must use up its bytes exactly; leftovers mean that the two peers disagree on the
    // layout.
    if (!state.ExpectEnd()) return refuse("state of behaviour " + std::to_string(i) + ": " + state.error());
  }
  Register(*identity, m.netId);
  // The role flags are set before StartIdentity, so whatever it starts already sees them.
  identity->isClient_ = true;
  identity->isLocalPlayer_ = identity->hasAuthority_ = m.owned;
  StartIdentity(*identity);
  return true;
}

bool NetRuntime::OnClientState(NetReader& r) {
  StateMessage m;
  if (!Read(r, m)) return false;
  NetIdentity* identity = Find(m.netId);
  if (!identity) {
    // Updates may cross with the object's removal, so only an id that did not go recently is
    // reported.
    if (!RecentlyGone(m.netId.value)) BadInput(kHost, "state of unknown network id " + std::to_string(m.netId.value));
    return true;
  }
  if (m.behaviourIndex >= identity->behaviours_.size()) {
    BadInput(kHost, "state of behaviour " + std::to_string(m.behaviourIndex) + " of network id " +
                        std::to_string(m.netId.value) + ", which has " + std::to_string(identity->behaviours_.size()));
    return true;
  }
  // Read into a scratch copy first? A reader stores as it goes; a fault
  // part-way leaves the fields read so far, which are well-formed values.
  NetReader state(m.state);
  const NetReader::Resolver resolve = [this](NetworkInstanceId id) { return Find(id); };
  state.SetResolver(&resolve);
  try {
    identity->behaviours_[m.behaviourIndex]->OnDeserialize(state, false);
  } catch (const std::exception& e) {
    Log::Exception(std::string("Net: a state reader threw: ") + e.what());
  }
  if (!state.ExpectEnd()) BadInput(kHost, "state of network id " + std::to_string(m.netId.value) + ": " + state.error());
  return true;
}

void NetRuntime::OnClientCall(NetReader& r) {
  CallMessage m;
  if (!Read(r, m)) return;
  NetIdentity* identity = Find(m.netId);
  if (!identity) {
    if (!RecentlyGone(m.netId.value)) BadInput(kHost, "client call for unknown network id " + std::to_string(m.netId.value));
    return;
  }
  // The first behaviour whose class knows the message id takes the call, and the search ends
  // there.
  for (NetBehaviour* b : identity->behaviours_) {
    const NetRegistry::Message* message = registry().Find(NetRegistry::Table::ClientCalls, b->netClassName(), m.messageId);
    if (!message) continue;
    NetReader args(m.arguments);
    const NetReader::Resolver resolve = [this](NetworkInstanceId id) { return Find(id); };
    args.SetResolver(&resolve);
    try {
      message->reader(*b, args);
    } catch (const std::exception& e) {
      Log::Exception("Net: client call " + message->name + " threw: " + e.what());
    }
    // Checked after the reader has run, so a mismatch is reported but nothing is undone.
    if (!args.ExpectEnd()) BadInput(kHost, "client call " + message->name + ": " + args.error());
    return;
  }
  BadInput(kHost, "unknown client call id " + std::to_string(m.messageId) + " for object " + std::to_string(m.netId.value));
}

}  // namespace eng
