/*
 * Reports this peer's network match as JSON lines appended to a file. While NetState says a match
 * is running, Update counts frames and takes a traffic sample about once a second. HourPassed and
 * the leave event both end in Write, which collects a snapshot, attaches the traffic figures when
 * leaving, and formats the line. The samples stay in the component after a match and are dropped
 * when Update sees the next one start.
 */
#include "net/net_report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "actors/role_base.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/net_runtime.h"
#include "engine/scene/scene_manager.h"
#include "enemies/enemy_base.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "level/enemy_mgr.h"
#include "level/time_system_ui.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"

namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 text survives. The unsigned loop variable
// matters: where char is signed, those bytes would be negative and fall into the control character
// branch.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Numbers(const std::vector<int>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out + "]";
}

// The cast truncates, so adding a half first rounds a non-negative value to the nearest whole:
// 1499.6 becomes 1500.
std::string Whole(double value) { return std::to_string(static_cast<long long>(value + 0.5)); }

// The text brings its own leading comma, so FormatNetReport can append it straight after the
// props. Without traffic it is empty and the key is left out.
std::string Traffic(const std::optional<NetTraffic>& t) {
  if (!t) return "";
  char busy[32];
  std::snprintf(busy, sizeof busy, "%.1f", t->busyMicrosecondsPerFrame);
  return ",\"traffic\":{\"seconds\":" + std::to_string(t->seconds) + ",\"downMean\":" + Whole(t->downMean) +
         ",\"downWorst\":" + Whole(t->downWorst) + ",\"upMean\":" + Whole(t->upMean) +
         ",\"upWorst\":" + Whole(t->upWorst) + ",\"busyUsPerFrame\":" + busy + "}";
}

}  // namespace

NetTraffic SumTraffic(const std::vector<double>& down, const std::vector<double>& up, double busySeconds,
                      long frames) {
  NetTraffic t;
  t.seconds = static_cast<int>(down.size());
  for (double d : down) {
    // Each sample adds its share of the mean: 100 and 300 add 50 and 150, giving 200.
    t.downMean += d / std::max<std::size_t>(down.size(), 1);
    t.downWorst = std::max(t.downWorst, d);
  }
  for (double u : up) {
    t.upMean += u / std::max<std::size_t>(up.size(), 1);
    t.upWorst = std::max(t.upWorst, u);
  }
  // With no frames counted the figure is 0 instead of a division by zero. 0.03 busy seconds over
  // 60 frames give 500 microseconds.
  t.busyMicrosecondsPerFrame = frames > 0 ? busySeconds * 1e6 / static_cast<double>(frames) : 0;
  return t;
}

std::string FormatNetReport(const NetReportLine& line) {
  std::string players = "[";
  for (std::size_t i = 0; i < line.players.size(); ++i) {
    const NetReportPlayer& p = line.players[i];
    players += (i ? "," : "");
    players += "{\"slot\":" + Quoted(p.slot) + ",\"role\":" + Quoted(p.role) + ",\"hp\":" + std::to_string(p.hp) + "}";
  }
  players += "]";
  return "{\"side\":" + Quoted(line.side) + ",\"event\":" + Quoted(line.event) + ",\"scene\":" + Quoted(line.scene) +
         ",\"hour\":" + std::to_string(line.hour) + ",\"enemies\":" + Numbers(line.enemies) +
         ",\"players\":" + players + ",\"gold\":" + std::to_string(line.gold) + ",\"props\":" + Numbers(line.props) + Traffic(line.traffic) + "}";
}

NetReportLine CollectNetReport(std::string_view event) {
  NetReportLine line;
  const eng::Ref<NetState> state = NetState::instan;
  line.side = state && state->isServer ? "host" : "client";
  line.event = std::string(event);
  if (eng::Engine::HasCurrent()) line.scene = eng::Engine::Current().Module<eng::SceneManager>().activeSceneName();
  if (const eng::Ref<UILevel> level = UILevel::instance(); level && level->timeSystemUI)
    line.hour = level->timeSystemUI->hour;
  // Enemies whose net id is still 0 are left out, since no other peer could match them up.
  for (const eng::Ref<EnemyBase>& enemy : EnemyMgr::Instance().enemyList)
    if (enemy && enemy->_netId != 0) line.enemies.push_back(enemy->_netId);
  // Sorting removes the order of enemyList from the line, so two peers with the same enemies write
  // the same text.
  std::sort(line.enemies.begin(), line.enemies.end());
  const LobbyManager& lobby = LobbyManager::Instance();
  for (const auto& [id, player] : lobby.netGamePlayerDic) {
    if (!player) continue;
    NetReportPlayer p{player->playerP, player->roleName, 0};
    // Health stays 0 when the player has no role object or no RoleBase is found under it.
    if (player->go)
      if (const RoleBase* role = player->go->GetComponentInChildren<RoleBase>(true)) p.hp = role->currectHP;
    line.players.push_back(std::move(p));
  }
  line.gold = RecorderCenter::Instance().GetGold();
  if (lobby.serverGamePlayer)
    for (const auto& [id, prop] : lobby.serverGamePlayer->allDrop)
      if (prop) line.props.push_back(id);
  return line;
}

void NetReporter::Open(const std::filesystem::path& file) {
  // The temporary stream creates or empties the file and closes again at once; Write reopens it
  // for each line.
  if (!std::ofstream(file, std::ios::trunc)) {
    eng::Log::Error("Net report: cannot write " + file.string());
    return;
  }
  eng::Object& holder = eng::Engine::Current().CreateObject("NetReporter");
  holder.MarkPersistent();
  // The path is assigned only after AddComponent has returned, so Awake cannot use it.
  holder.AddComponent<NetReporter>().file = file;
}

eng::Ref<NetReporter> NetReporter::instance_;

void NetReporter::HourPassed(int hour) {
  // With no reporter open this does nothing, so callers need not ask whether reporting is on.
  if (instance_) instance_->Write("hour", hour);
}

void NetReporter::Awake() {
  if (!instance_) instance_ = this;
  KvEventCenter::Instance().AddListener(ev::OnLeaveFightingScene, this, &NetReporter::eh_leaveFightingScene);
}

void NetReporter::OnDestroy() {
  KvEventCenter::Instance().RemoveListener(ev::OnLeaveFightingScene, this, &NetReporter::eh_leaveFightingScene);
}

void NetReporter::eh_leaveFightingScene() { Write("leave"); }

namespace {

// The steady clock does not jump when the system time is changed, so sample lengths stay right.
// Only the difference between two readings has a meaning.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

eng::NetRuntime& Runtime() { return eng::Engine::Current().Module<eng::NetRuntime>(); }

}  // namespace

// From 900 to 1000 the growth is 100; from 900 to 40 it is 40, where plain unsigned subtraction
// would wrap to a huge number.
std::uint64_t WireGrowth(std::uint64_t now, std::uint64_t before) { return now >= before ? now - before : now; }

void NetReporter::Update() {
  const eng::Ref<NetState> state = NetState::instan;
  const bool inMatch = state && state->alreadyNetFighting;
  // Only the change from no match to a match resets the baselines. They are taken together, so
  // traffic, busy time and frames all count from the same moment.
  if (inMatch && !inMatch_) {
    sampleStart_ = WallSeconds();
    lastWire_ = Runtime().wireStats();
    busyStart_ = Runtime().busySeconds();
    frames_ = 0;
    down_.clear();
    up_.clear();
  }
  inMatch_ = inMatch;
  if (!inMatch_) return;
  ++frames_;
  if (WallSeconds() - sampleStart_ >= 1) Sample();
}

void NetReporter::Sample() {
  const double now = WallSeconds();
  const double seconds = now - sampleStart_;
  const eng::WireStats wire = Runtime().wireStats();
  auto rate = [&](std::uint64_t bytes, std::uint64_t datagrams) {
    // Dividing by the measured time rather than by 1 keeps the rate right when a slow frame
    // stretches a sample: 3000 bytes in 10 datagrams over 1.25 s are 3280 / 1.25 = 2624 bytes a
    // second.
    return static_cast<double>(bytes + 28 * datagrams) / seconds;
  };
  down_.push_back(rate(WireGrowth(wire.bytesIn, lastWire_.bytesIn), WireGrowth(wire.datagramsIn, lastWire_.datagramsIn)));
  up_.push_back(
      rate(WireGrowth(wire.bytesOut, lastWire_.bytesOut), WireGrowth(wire.datagramsOut, lastWire_.datagramsOut)));
  // The next sample starts from exactly the readings used here, so no bytes or time fall between
  // two samples.
  lastWire_ = wire;
  sampleStart_ = now;
}

void NetReporter::Write(std::string_view event, std::optional<int> hour) {
  NetReportLine line = CollectNetReport(event);
  // The passed hour replaces the one read from the level's clock, which on a client has not
  // reached it yet.
  if (hour) line.hour = *hour;
  // inMatch_ is what the last Update saw, so a leave event outside a match does not repeat the
  // samples of an earlier one.
  if (event == "leave" && inMatch_)
    line.traffic = SumTraffic(down_, up_, Runtime().busySeconds() - busyStart_, frames_);
  std::ofstream out(file, std::ios::app);
  out << FormatNetReport(line) << '\n';
  if (!out) eng::Log::Error("Net report: cannot write " + file.string());
}
