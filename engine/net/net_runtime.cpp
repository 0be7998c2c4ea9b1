// The runtime's shared parts: set-up, the frame hooks, objects, bad input.
#include "engine/net/net_runtime.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/net/memory_transport.h"
#include "engine/net/net_behaviour.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_messages.h"
#include "engine/resources/resources.h"
#include "engine/resources/object_template.h"
#include "engine/resources/template_builder.h"
#include "engine/scene/scene_manager.h"

namespace eng {

NetRuntime::NetRuntime(Engine& engine) : EngineModule(engine) {}

NetRuntime::~NetRuntime() {
  // Objects of the engine outlive the module during shutdown: unhook them.
  for (auto& [id, ref] : objects_) {
    if (NetIdentity* identity = ref.get()) identity->runtime_ = nullptr;
  }
}

void NetRuntime::Configure(NetConfig config) { config_ = std::move(config); }

NetRegistry& NetRuntime::registry() const { return config_.registry ? *config_.registry : NetRegistry::Shared(); }

// Unscaled time keeps the log limit and the memory of destroyed ids independent of the game's time
// scale.
double NetRuntime::Now() const { return engine().time().unscaledTime; }

// Registering a name again replaces its maker, unlike NetRegistry, which keeps the first entry.
void NetRuntime::RegisterSpawnable(const std::string& name, Maker make) { spawnables_[name] = std::move(make); }

void NetRuntime::RegisterSpawnableTemplate(const std::string& path) {
  // The template is loaded each time an object is made, not at registration, so a bad path shows
  // up only then, as an exception from the maker.
  RegisterSpawnable(path, [path](Engine& engine) -> Object& {
    auto tmpl = engine.Module<Resources>().LoadTemplate(path);
    if (!tmpl) throw std::runtime_error("template " + path + " cannot be loaded");
    BuildOptions options;
    options.rootName = tmpl->name() + "(Clone)";
    return *BuildGraph(engine, tmpl->graph(), options).front();
  });
}

void NetRuntime::BadInput(const std::string& where, const std::string& what) {
  // One line a second at most: a peer that floods garbage must not flood the log.
  ++badInputSinceLog_;
  double now = Now();
  if (now - lastBadInputLog_ < 1) return;
  // The counter includes the message being reported, hence the minus one. If five messages were
  // dropped silently since the last report, this one makes the count 6 and the line says "5 more".
  std::string extra = badInputSinceLog_ > 1 ? " (" + std::to_string(badInputSinceLog_ - 1) + " more since the last report)" : "";
  Log::Error("Net: dropped a message from " + where + ": " + what + extra);
  lastBadInputLog_ = now;
  badInputSinceLog_ = 0;
}

namespace {

constexpr double kGoneSeconds = 5;     // how long a destroyed object's messages may still come
constexpr std::size_t kGoneKept = 4096;  // at most this many remembered

}  // namespace

// Entries are appended in time order, so the oldest is at the front and trimming can stop at the
// first one worth keeping. Trimming at kGoneKept before the append holds the list to that size.
void NetRuntime::RememberGone(std::uint32_t id) {
  const double now = Now();
  while (!recentlyGone_.empty() &&
         (recentlyGone_.size() >= kGoneKept || now - recentlyGone_.front().second > kGoneSeconds))
    recentlyGone_.pop_front();
  recentlyGone_.emplace_back(id, now);
}

// Drops expired ids before searching, so an id older than kGoneSeconds is no longer reported even
// if nothing was destroyed in the meantime.
bool NetRuntime::RecentlyGone(std::uint32_t id) {
  const double now = Now();
  while (!recentlyGone_.empty() && now - recentlyGone_.front().second > kGoneSeconds) recentlyGone_.pop_front();
  for (const auto& [gone, when] : recentlyGone_)
    if (gone == id) return true;
  return false;
}

namespace {

// Adds the time of its scope to a total.
class BusyTimer {
 public:
  // Holds a reference to the total, which must outlive the timer. The time is added in the
  // destructor, so early returns and exceptions are counted too.
  explicit BusyTimer(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  ~BusyTimer() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  double& total_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

WireStats NetRuntime::wireStats() const {
  WireStats total;
  for (const Transport* t : {serverTransport_.get(), clientTransport_.get()}) {
    // Either transport may be absent, for example on a peer that runs only one side. The
    // in-process server end is not part of these totals.
    if (!t) continue;
    const WireStats s = t->wireStats();
    total.datagramsIn += s.datagramsIn;
    total.bytesIn += s.bytesIn;
    total.datagramsOut += s.datagramsOut;
    total.bytesOut += s.bytesOut;
  }
  return total;
}

void NetRuntime::OnFrameBegin() {
  BusyTimer timer(busySeconds_);
  Poll();
}

void NetRuntime::OnRender() {
  BusyTimer timer(busySeconds_);
  // Dirty state is handled before Flush, so whatever it queues leaves in the same frame.
  if (serverActive_) SendDirtyState();
  Flush();
}

void NetRuntime::Poll() {
  // The scene hook is added on the first poll and only once; adding it again would handle each
  // scene load twice.
  if (!sceneHookAdded_) {
    sceneHookAdded_ = true;
    engine().Module<SceneManager>().sceneLoaded.Add(SceneNotification::Handler::Owned(lifetime_, [this](const SceneInfo& scene) {
      // A host with a local client has both flags set, so the server test comes first and the
      // scene load is handled once, as the server.
      if (serverActive_) {
        OnServerSceneLoaded(scene);
      } else if (clientActive_) {
        OnClientSceneLoaded(scene);
      }
    }));
  }
  if (serverActive_) {
    if (serverTransport_) PollServer(*serverTransport_, false);
    if (localServerEnd_) PollServer(*localServerEnd_, true);
  }
  // The client flag is read after the server has been polled, so a change made while handling
  // server messages takes effect in this same poll.
  if (clientActive_) PollClient();
}

NetIdentity* NetRuntime::Find(NetworkInstanceId id) const {
  auto it = objects_.find(id);
  // A null result means either that the id is unknown or that its reference no longer leads to a
  // living object.
  return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<NetIdentity*> NetRuntime::objects() const {
  std::vector<NetIdentity*> out;
  for (auto& [id, ref] : objects_) {
    if (NetIdentity* identity = ref.get()) out.push_back(identity);
  }
  return out;
}

void NetRuntime::Register(NetIdentity& identity, NetworkInstanceId id) {
  identity.netId_ = id;
  identity.runtime_ = this;
  // The behaviour list is captured here, and the start, destroy and local-player calls walk this
  // list. A behaviour added to the object later gets none of them unless the list is refreshed.
  identity.behaviours_ = identity.object().GetComponents<NetBehaviour>();
  objects_[id] = Ref<NetIdentity>(identity);
}

void NetRuntime::StartIdentity(NetIdentity& identity) {
  if (identity.started_) return;
  // Set before the calls, so a start callback that leads back here does not start the identity a
  // second time.
  identity.started_ = true;
  for (NetBehaviour* b : identity.behaviours_) {
    // OnNetStart may destroy its own behaviour. The reference notices that, and the local-player
    // call is then skipped.
    Ref<NetBehaviour> alive(b);
    try {
      b->OnNetStart();
      if (alive && identity.isLocalPlayer_) b->OnStartLocalPlayer();
    } catch (const std::exception& e) {
      Log::Exception(std::string("Net: a start call threw: ") + e.what());
    }
  }
}

namespace {

// Exceptions are caught per behaviour, so one that throws does not keep the rest from being
// called.
template <class Call>
void EachBehaviour(NetIdentity& identity, const char* what, Call&& call) {
  for (NetBehaviour* b : identity.behaviours()) {
    try {
      call(*b);
    } catch (const std::exception& e) {
      Log::Exception(std::string("Net: a ") + what + " call threw: " + e.what());
    }
  }
}

}  // namespace

void NetRuntime::NotifyDestroy(NetIdentity& identity) {
  EachBehaviour(identity, "destroy", [](NetBehaviour& b) { b.OnNetDestroy(); });
}

void NetRuntime::NotifyLocalPlayer(NetIdentity& identity) {
  EachBehaviour(identity, "local-player", [](NetBehaviour& b) { b.OnStartLocalPlayer(); });
}

void NetRuntime::OnIdentityDestroyed(NetIdentity& identity) {
  auto it = objects_.find(identity.netId_);
  // The entry must still point at this very identity. If the id was never registered or now
  // belongs to another object, erasing it would drop the wrong entry and tell clients to destroy a
  // live object.
  if (it == objects_.end() || it->second.get() != &identity) return;
  objects_.erase(it);
  // Runs on clients as well as the host, since both may still receive messages for the id.
  RememberGone(identity.netId_.value);
  if (!serverActive_) return;
  // The host destroyed it: every client that has it loses it too.
  FrameBuilder frame(NetKind::Destroy);
  Write(frame.body(), DestroyMessage{identity.netId_});
  auto bytes = frame.End();
  for (auto& [cid, c] : connections_) {
    // The erase returns 1 only if this client had the object, so it both updates the visible set
    // and picks the receivers. The local connection is skipped. The frame is built once and the
    // same bytes are queued for each receiver.
    if (!c.local && c.visible.erase(identity.netId_.value)) Queue(c, bytes);
  }
}

void NetRuntime::Flush() {
  // Loops over a copy of the ids and looks each one up again, so a connection that disappears
  // during the loop is skipped instead of leaving a dangling pointer.
  for (int id : std::vector<int>(ConnectionIds())) {
    if (Connection* c = FindConnection(id)) FlushConnection(*c);
  }
  if (clientTransport_ && clientActive_ && (!clientOutgoing_.empty() || !clientUncoalesced_.empty())) {
    auto send = [&](std::span<const std::uint8_t> packet) {
      // Only packets the transport accepts are counted. A refused packet is not kept for another
      // try, because both queues are cleared below.
      if (clientTransport_->Send(clientPeer_, packet)) {
        bytesSent_ += packet.size();
        ++packetsSent_;
      }
    };
    // Uncoalesced packets go out first and one by one; the queued frames are then packed together
    // up to the packet size limit.
    for (auto& packet : clientUncoalesced_) send(packet);
    clientUncoalesced_.clear();
    PackFrames(clientOutgoing_, limits().maxPacketBytes, send);
    clientOutgoing_.clear();
  }
  // The transports are flushed last, after the connections and the client have handed over their
  // packets.
  if (serverTransport_) serverTransport_->Flush();
  if (clientTransport_) clientTransport_->Flush();
}

}  // namespace eng
