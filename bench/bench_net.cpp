// The networking layer in a stand-in for a four-player survival match, in
// memory: one host (with its own client) and three clients, 60 frames a
// second. Each player sends its position every 0.06 s when it moved more
// than 0.11 and its angles every 0.1 s; the host keeps 30 near enemies at
// 0.1 s and 9 far ones at 0.5 s, sends 6 client calls a second and changes
// 2 synchronised variables a second per player.
//
// Reported: the bytes a second each client receives (with ENet's 10 bytes
// of headers for one reliable send and 28 for IP and UDP per datagram),
// coalesced (one packet per frame and peer) and uncoalesced; the host's
// cost per frame; and a 12-argument message encoded and decoded against a
// plain copy of its bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/memory_transport.h"
#include "engine/net/message_id.h"
#include "engine/net/net_behaviour.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_runtime.h"

namespace {

constexpr double kDatagramOverhead = 10 + 28;
constexpr float kFrame = 1.0f / 60;

// Position and angles, as the game's transform synchronisers carry them.
class BenchSync : public eng::NetBehaviour {
 public:
  std::string_view netClassName() const override { return "BenchSync"; }
  float interval = 0.05f;
  float sendInterval() const override { return interval; }
  eng::Vector3 pos{0, 0, 0}, rot{0, 0, 0};
  void Set(eng::Vector3 p, eng::Vector3 r) {
    SetSyncVar(pos, p, 1u);
    SetSyncVar(rot, r, 2u);
  }
  bool OnSerialize(eng::NetWriter& w, bool initial) override {
    std::uint32_t mask = initial ? 3u : dirtyBits();
    if (!initial) w.WritePacked(mask);
    if (mask & 1u) w.WriteVector3(pos);
    if (mask & 2u) w.WriteVector3(rot);
    return mask != 0;
  }
  void OnDeserialize(eng::NetReader& r, bool initial) override {
    std::uint32_t mask = 3;
    if (!initial && !ReadDirtyMask(r, mask, 2)) return;
    if (mask & 1u) r.ReadVector3(pos);
    if (mask & 2u) r.ReadVector3(rot);
  }
};

class BenchPlayer : public BenchSync {
 public:
  std::string_view netClassName() const override { return "BenchPlayer"; }
  static constexpr std::int32_t kCmdPos = eng::CommandId("BenchPlayer", "CmdPos");
  static constexpr std::int32_t kCmdRot = eng::CommandId("BenchPlayer", "CmdRot");
  static constexpr std::int32_t kRpcShot = eng::ClientCallId("BenchPlayer", "RpcShot");
  int shots = 0;
  int hp = 100;  // bit 4: a state change of the player object
  void SetHp(int v) { SetSyncVar(hp, v, 4u); }
  bool OnSerialize(eng::NetWriter& w, bool initial) override {
    std::uint32_t mask = initial ? 7u : dirtyBits();
    if (!initial) w.WritePacked(mask);
    if (mask & 1u) w.WriteVector3(pos);
    if (mask & 2u) w.WriteVector3(rot);
    if (mask & 4u) w.WriteInt(hp);
    return mask != 0;
  }
  void OnDeserialize(eng::NetReader& r, bool initial) override {
    std::uint32_t mask = 7;
    if (!initial && !ReadDirtyMask(r, mask, 3)) return;
    if (mask & 1u) r.ReadVector3(pos);
    if (mask & 2u) r.ReadVector3(rot);
    if (mask & 4u) r.ReadInt(hp);
  }
  void SendPos(eng::Vector3 p) {
    SendCommand(kCmdPos, "CmdPos", [=, this] { Set(p, rot); }, [=](eng::NetWriter& w) { w.WriteVector3(p); });
  }
  void SendRot(eng::Vector3 r) {
    SendCommand(kCmdRot, "CmdRot", [=, this] { Set(pos, r); }, [=](eng::NetWriter& w) { w.WriteVector3(r); });
  }
  void SendShot(int weapon, eng::Vector3 at) {
    SendClientCall(kRpcShot, "RpcShot", [=](eng::NetWriter& w) {
      w.WriteInt(weapon);
      w.WriteVector3(at);
      w.WriteString("AK47");
    });
  }
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& t = eng::NetRegistry::Shared();
    t.RegisterClass("BenchPlayer");
    t.RegisterClass("BenchSync");
    t.RegisterCommand("BenchPlayer", kCmdPos, "CmdPos", [](eng::NetBehaviour& b, eng::NetReader& r) {
      auto& p = static_cast<BenchPlayer&>(b);
      eng::Vector3 v = r.Vec3();
      if (r.ExpectEnd()) p.Set(v, p.rot);
    });
    t.RegisterCommand("BenchPlayer", kCmdRot, "CmdRot", [](eng::NetBehaviour& b, eng::NetReader& r) {
      auto& p = static_cast<BenchPlayer&>(b);
      eng::Vector3 v = r.Vec3();
      if (r.ExpectEnd()) p.Set(p.pos, v);
    });
    t.RegisterClientCall("BenchPlayer", kRpcShot, "RpcShot", [](eng::NetBehaviour& b, eng::NetReader& r) {
      r.Int();
      r.Vec3();
      r.String();
      if (r.ExpectEnd()) ++static_cast<BenchPlayer&>(b).shots;
    });
  }
};

eng::Object& MakeWith(eng::Engine& engine, bool player) {
  eng::Object& o = engine.CreateObject(player ? "Player" : "Enemy");
  o.AddComponent<eng::NetIdentity>();
  if (player) {
    o.AddComponent<BenchPlayer>();
  } else {
    o.AddComponent<BenchSync>();
  }
  return o;
}

class Match {
 public:
  explicit Match(bool coalesce) {
    BenchPlayer::Register();
    for (int i = 0; i < 4; ++i) {
      auto& engine = *engines_.emplace_back(std::make_unique<eng::Engine>());
      auto& net = engine.Module<eng::NetRuntime>();
      eng::NetConfig config;
      config.coalesce = coalesce;
      config.makeTransport = [this] { return network_.MakeTransport(eng::NetLimits{}); };
      net.Configure(config);
      net.RegisterSpawnable("Player", [](eng::Engine& e) -> eng::Object& { return MakeWith(e, true); });
      net.RegisterSpawnable("Enemy", [](eng::Engine& e) -> eng::Object& { return MakeWith(e, false); });
      nets_.push_back(&net);
    }
    host().StartServer("local", 0, true);
    for (int i = 1; i < 4; ++i) {
      nets_[i]->StartClient("local", host().serverPort());
      for (int f = 0; f < 4; ++f) Frame();
    }
    for (int i = 0; i < 4; ++i) {
      players_.push_back(host().SpawnFromTemplate("Player", {0, 0, 0}, eng::Quaternion{1, 0, 0, 0}, i)->GetComponent<BenchPlayer>());
    }
    for (int i = 0; i < 39; ++i) {
      auto* e = host().SpawnFromTemplate("Enemy", {float(i), 0, 0}, eng::Quaternion{1, 0, 0, 0})->GetComponent<BenchSync>();
      e->interval = i < 30 ? 0.1f : 0.5f;
      enemies_.push_back(e);
    }
    for (int f = 0; f < 10; ++f) Frame();
    startBytes_ = ClientBytes();
  }

  eng::NetRuntime& host() { return *nets_[0]; }

  // One frame of play: each player moves on its own peer, the host moves
  // the enemies and sends its calls, then every peer runs its frame.
  void Script() {
    ++frame_;
    float t = frame_ * kFrame;
    for (int i = 0; i < 4; ++i) {
      eng::NetIdentity* own = nets_[i]->Find(players_[i]->netId());
      auto* mine = own ? own->object().GetComponent<BenchPlayer>() : nullptr;
      if (!mine) continue;
      eng::Vector3 at{3 * t + i, 0, std::sin(t)};
      if (frame_ % 4 == 0 && glm::length(at - lastSent_[i]) > 0.11f) {  // every 0.06 s or so
        mine->SendPos(at);
        lastSent_[i] = at;
      }
      if (frame_ % 6 == 0) mine->SendRot({0, 30 * t, 0});
    }
    for (std::size_t e = 0; e < enemies_.size(); ++e) enemies_[e]->Set({float(e), 0, t}, {0, 10 * t, 0});
    if (frame_ % 10 == 0) {
      for (auto* p : players_) p->SendShot(1, p->pos);  // 6 a second per player
    }
    if (frame_ % 30 == 0) {
      for (auto* p : players_) p->SetHp(p->hp - 1);  // 2 state changes a second
    }
  }
  void RunHost() { nets_[0]->engine().RunFrame(kFrame); }
  void RunClients() {
    for (int i = 1; i < 4; ++i) nets_[i]->engine().RunFrame(kFrame);
  }
  void Frame() {
    RunHost();
    RunClients();
  }

  std::pair<double, double> ClientBytes() const {
    double bytes = 0, packets = 0;
    for (int i = 1; i < 4; ++i) {
      bytes += nets_[i]->bytesReceived();
      packets += nets_[i]->packetsReceived();
    }
    return {bytes / 3, packets / 3};
  }
  // Bytes a second one client receives, headers of the datagrams included.
  double DownPerSecond() const {
    auto [bytes, packets] = ClientBytes();
    double seconds = (frame_ - 0) * kFrame;
    return (bytes - startBytes_.first + (packets - startBytes_.second) * kDatagramOverhead) / seconds;
  }

 private:
  eng::MemoryNetwork network_;
  std::deque<std::unique_ptr<eng::Engine>> engines_;
  std::vector<eng::NetRuntime*> nets_;
  std::vector<BenchPlayer*> players_;
  std::vector<BenchSync*> enemies_;
  eng::Vector3 lastSent_[4] = {};
  std::pair<double, double> startBytes_;
  long frame_ = 0;
};

void Survival(benchmark::State& state, bool coalesce) {
  Match match(coalesce);
  for (auto _ : state) {
    state.PauseTiming();
    match.Script();
    state.ResumeTiming();
    match.RunHost();
    state.PauseTiming();
    match.RunClients();
    state.ResumeTiming();
  }
  state.counters["down_bytes_per_s_per_client"] = match.DownPerSecond();
}

void SurvivalHostFrame(benchmark::State& state) { Survival(state, true); }
void SurvivalHostFrameUncoalesced(benchmark::State& state) { Survival(state, false); }
// 60 s of play at 60 frames a second.
BENCHMARK(SurvivalHostFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(SurvivalHostFrameUncoalesced)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// A message of twelve arguments of the game's kinds.
void Encode12(eng::NetWriter& w, int i) {
  w.WriteInt(i);
  w.WriteInt(-1);
  w.WriteEnum(3);
  w.WriteFloat(0.5f);
  w.WriteBool(true);
  w.WriteString("Weapon_AK47");
  w.WriteString("Role_01");
  w.WriteVector3({1, 2, 3});
  w.WriteVector3({0, 90, 0});
  w.WriteQuaternion(eng::Quaternion{1, 0, 0, 0});
  w.WriteNetId({1234});
  w.WriteNetId({0});
}

void EncodeDecode12Arguments(benchmark::State& state) {
  eng::NetWriter w;
  int i = 0;
  for (auto _ : state) {
    w.Clear();
    Encode12(w, i++);
    eng::NetReader r(w.bytes());
    int a = r.Int(), b = r.Int(), c = r.Enum();
    float d = r.Float();
    bool e = r.Bool();
    std::string f = r.String(), g = r.String();
    eng::Vector3 h = r.Vec3(), j = r.Vec3();
    eng::Quaternion k = r.Quat();
    auto l = r.NetId(), m = r.NetId();
    benchmark::DoNotOptimize(a + b + c + d + e + f.size() + g.size() + h.x + j.y + k.w + l.value + m.value);
    if (!r.ExpectEnd()) state.SkipWithError("did not read back");
  }
}
BENCHMARK(EncodeDecode12Arguments)->Repetitions(5)->ReportAggregatesOnly(true);

void CopyBytesOf12Arguments(benchmark::State& state) {
  eng::NetWriter w;
  Encode12(w, 7);
  std::vector<std::uint8_t> from = w.bytes(), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyBytesOf12Arguments)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunWithRatio(argc, argv, "EncodeDecode12Arguments", "CopyBytesOf12Arguments",
                                    "12-argument encode and decode / copy of its bytes");
}
