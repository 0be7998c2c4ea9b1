// The host's objects: spawns, ownership, state updates, scene changes, and
// the send steps of commands and client calls.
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

// Gives the host's objects their network ids and queues what each connection needs to follow them.
// Spawn registers an object, sets its roles and calls SendSpawn, which notes the id in the
// connection's visible set; later state, owner and remote client-call frames go only where that
// set holds the id. A scene change takes non-persistent objects out of the map and the sets and
// makes every connection unready, and the finished load numbers and spawns the new scene's
// objects. Commands go the other way, into the client's queue to the host.
Object* NetRuntime::SpawnFromTemplate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                      int ownerConnection) {
  if (!serverActive_) {
    Log::Error("Net: spawn of " + name + " without a running server");
    return nullptr;
  }
  auto it = spawnables_.find(name);
  if (it == spawnables_.end()) {
    Log::Error("Net: " + name + " is not a registered spawnable template");
    return nullptr;
  }
  Object* object = nullptr;
  try {
    object = &it->second(engine());
  } catch (const std::exception& e) {
    Log::Error("Net: spawnable " + name + " cannot be made: " + e.what());
    return nullptr;
  }
  // Pose and template name must be in place before Spawn, which copies both into the spawn
  // message.
  object->transform().SetPositionAndRotation(position, rotation);
  NetIdentity* identity = object->GetComponent<NetIdentity>();
  if (!identity) identity = &object->AddComponent<NetIdentity>();
  identity->assetName = name;
  if (!Spawn(*object, ownerConnection)) return nullptr;
  return object;
}

bool NetRuntime::Spawn(Object& object, int ownerConnection) {
  NetIdentity* identity = object.GetComponent<NetIdentity>();
  if (!serverActive_ || !identity) {
    Log::Error("Net: " + object.name() + " cannot be spawned: " + (identity ? "no server runs" : "it has no NetIdentity"));
    return false;
  }
  // Spawning twice is harmless, but the second call's owner is ignored; SetOwner changes it.
  if (identity->netId_.value != 0) return true;
  // Scene objects need no template, since clients find them by index.
  if (!identity->sceneObject_ && !spawnables_.count(identity->assetName)) {
    Log::Error("Net: " + object.name() + " names no registered spawnable template (\"" + identity->assetName + "\")");
    return false;
  }
  Register(*identity, NextId());
  identity->isServer_ = true;
  identity->isClient_ = clientActive_;
  identity->owner_ = ownerConnection;
  // With a local client, owner 0 gives the host both flags, kNoConnection gives authority alone,
  // and a remote owner such as 3 gives neither.
  bool local = ownerConnection == kLocalConnection && clientActive_;
  identity->isLocalPlayer_ = local;
  identity->hasAuthority_ = local || ownerConnection == NetIdentity::kNoConnection;
  for (auto& [id, c] : connections_) {
    if (c.ready && !c.local) SendSpawn(c, *identity);
  }
  // Comes after the spawn frames, so anything the object sends while starting is queued behind
  // them and finds its id in the visible sets.
  StartIdentity(*identity);
  return true;
}

void NetRuntime::SendSpawn(Connection& c, NetIdentity& identity) {
  // The insert fails if the client already has the object, so repeated calls send one spawn.
  if (identity.netId_.value == 0 || !c.visible.insert(identity.netId_.value).second) return;
  SpawnMessage m;
  m.netId = identity.netId_;
  m.sceneObject = identity.sceneObject_;
  m.sceneIndex = identity.sceneIndex_;
  m.templateName = identity.assetName;
  m.owned = identity.owner_ == c.id;
  m.position = identity.transform().position();
  m.rotation = identity.transform().rotation();
  // Every behaviour adds an entry, whatever OnSerialize returns, because the client matches states
  // by position and refuses a different count.
  for (NetBehaviour* b : identity.behaviours_) {
    NetWriter w;
    b->OnSerialize(w, true);
    m.states.push_back(std::move(w.bytes()));
  }
  FrameBuilder frame(NetKind::Spawn);
  Write(frame.body(), m);
  Queue(c, frame.End());
}

void NetRuntime::Unspawn(Object& object) {
  NetIdentity* identity = object.GetComponent<NetIdentity>();
  if (!identity) return;
  // The callbacks run first, while the object is still registered and alive.
  NotifyDestroy(*identity);
  OnIdentityDestroyed(*identity);
  engine().Destroy(object);
}

void NetRuntime::SetOwner(NetIdentity& identity, int connection) {
  identity.owner_ = connection;
  bool local = connection == kLocalConnection && clientActive_;
  identity.isLocalPlayer_ = local;
  identity.hasAuthority_ = local || connection == NetIdentity::kNoConnection;
  HandBack(identity);
}

// The local client is called directly. A remote owner gets an Owner frame, but only if it has the
// object; otherwise the owned flag in its later spawn message says the same.
void NetRuntime::HandBack(NetIdentity& identity) {
  if (identity.owner_ == kLocalConnection && clientActive_) {
    NotifyLocalPlayer(identity);
    return;
  }
  FrameBuilder frame(NetKind::Owner);
  Write(frame.body(), OwnerMessage{identity.netId_, true});
  auto bytes = frame.End();
  if (Connection* c = FindConnection(identity.owner_)) {
    if (c->visible.count(identity.netId_.value)) Queue(*c, bytes);
  }
}

void NetRuntime::AssignSceneObjects() {
  // Scene-placed objects are numbered in scene-file order, which the
  // creation order of the scene's objects follows.
  std::uint32_t index = 0;
  for (Object* root : engine().RootObjects()) {
    if (root->persistent()) continue;
    for (NetIdentity* identity : root->GetComponentsInChildren<NetIdentity>(true)) {
      // Set before Spawn, which would otherwise demand a registered template name.
      identity->sceneObject_ = true;
      identity->sceneIndex_ = index++;
      Spawn(identity->object());
    }
  }
}

void NetRuntime::ServerChangeScene(const std::string& sceneName) {
  if (!serverActive_) {
    Log::Error("Net: a scene change to " + sceneName + " without a running server");
    return;
  }
  // A refused load returns before anything has changed. The count is raised only after LoadScene
  // returns, so the scene-loaded hook must come later to be accepted.
  if (!engine().Module<SceneManager>().LoadScene(std::string_view(sceneName))) return;
  networkScene_ = sceneName;
  ++pendingSceneLoads_;
  // The load takes the scene's objects with it on every peer: they go quietly.
  for (auto it = objects_.begin(); it != objects_.end();) {
    NetIdentity* identity = it->second.get();
    if (identity && identity->object().persistent()) {
      ++it;
      continue;
    }
    // Once out of the visible sets, the old ids get no more frames; no destroy messages are sent
    // for them.
    for (auto& [cid, c] : connections_) c.visible.erase(it->first.value);
    RememberGone(it->first.value);
    it = objects_.erase(it);
  }
  FrameBuilder frame(NetKind::SceneChange);
  Write(frame.body(), SceneChangeMessage{sceneName});
  auto bytes = frame.End();
  for (auto& [id, c] : connections_) {
    // Unready connections get no spawns or client calls. The local one is marked too but needs no
    // message, as it shares this load.
    c.ready = false;
    if (c.said && !c.local) Queue(c, bytes);
  }
  clientReady_ = false;
}

void NetRuntime::OnServerSceneLoaded(const SceneInfo& scene) {
  if (pendingSceneLoads_ == 0 || scene.name != networkScene_) return;
  --pendingSceneLoads_;
  // Scene objects are spawned before the listener hears of the scene, so its callbacks find them
  // with ids.
  AssignSceneObjects();
  if (listener_) listener_->OnServerSceneChanged(scene.name);
  // Stands in for the SceneChange handling that the host's own client skips.
  if (clientActive_) {
    if (listener_) listener_->OnClientSceneChanged(scene.name);
    if (clientActive_) ClientBecameReady();
  }
}

void NetRuntime::SendDirtyState() {
  double now = Now();
  for (auto& [id, ref] : objects_) {
    NetIdentity* identity = ref.get();
    if (!identity) continue;
    for (std::size_t i = 0; i < identity->behaviours_.size(); ++i) {
      NetBehaviour* b = identity->behaviours_[i];
      // A behaviour that is not due stays dirty, so later changes join the same update. The
      // tolerance absorbs rounding: at an interval of 0.1, a gap of 0.0999995 already sends.
      if (!b->IsDirty() || now - b->lastSendTime_ < b->sendInterval() - 1e-6) continue;
      NetWriter state;
      bool wrote = false;
      try {
        wrote = b->OnSerialize(state, false);
      } catch (const std::exception& e) {
        Log::Exception(std::string("Net: a state writer threw: ") + e.what());
      }
      // Done even if the writer threw or wrote nothing, so a failing one is not retried each frame
      // but waits for the next change. A throw leaves wrote false, and the partial state is not
      // sent.
      b->lastSendTime_ = now;
      b->ClearAllDirty();
      if (!wrote) continue;
      FrameBuilder frame(NetKind::State);
      Write(frame.body(), StateMessage{identity->netId_, static_cast<std::uint32_t>(i), state.bytes()});
      auto bytes = frame.End();
      // Also to clients loading a scene: what they hold of it is persistent
      // (the rest left their view at the change), and they would miss it.
      for (auto& [cid, c] : connections_) {
        if (c.said && !c.local && c.visible.count(identity->netId_.value)) Queue(c, bytes);
      }
    }
  }
}

void NetRuntime::SendClientCallMessage(NetBehaviour& sender, std::int32_t id, std::span<const std::uint8_t> arguments) {
  NetIdentity* identity = sender.identity();
  if (!identity || identity->netId_.value == 0) {
    Log::Warning("Net: a client call from an object that is not spawned is dropped");
    return;
  }
  FrameBuilder frame(NetKind::ClientCall);
  Write(frame.body(), CallMessage{id, identity->netId_, arguments});
  auto bytes = frame.End();
  for (auto& [cid, c] : connections_) {
    // The local connection is let through without a visible entry, since spawns are not sent to
    // it. Clients still loading miss the call; it is not kept for them.
    if (c.ready && (c.local || c.visible.count(identity->netId_.value))) Queue(c, bytes);
  }
}

void NetRuntime::SendCommandMessage(NetBehaviour& sender, std::int32_t id, std::string_view name,
                                    std::span<const std::uint8_t> arguments) {
  NetIdentity* identity = sender.identity();
  // Tests this peer's own flag, which spawning and owner changes set. The body does not run here,
  // even on the host: the frame waits in the client's queue.
  if (!identity || !identity->hasAuthority_ || identity->netId_.value == 0) {
    Log::Warning("Net: command " + std::string(name) + " is refused: this peer has no authority over the object");
    return;
  }
  FrameBuilder frame(NetKind::Command);
  Write(frame.body(), CallMessage{id, identity->netId_, arguments});
  QueueToServer(frame.End());
}

}  // namespace eng
