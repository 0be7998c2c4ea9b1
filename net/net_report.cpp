#include "net/net_report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "actors/role_base.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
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

}  // namespace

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
         ",\"players\":" + players + ",\"gold\":" + std::to_string(line.gold) + ",\"props\":" + Numbers(line.props) +
         "}";
}

NetReportLine CollectNetReport(std::string_view event) {
  NetReportLine line;
  const eng::Ref<NetState> state = NetState::instan;
  line.side = state && state->isServer ? "host" : "client";
  line.event = std::string(event);
  if (eng::Engine::HasCurrent()) line.scene = eng::Engine::Current().Module<eng::SceneManager>().activeSceneName();
  if (const eng::Ref<UILevel> level = UILevel::instance(); level && level->timeSystemUI)
    line.hour = level->timeSystemUI->hour;
  for (const eng::Ref<EnemyBase>& enemy : EnemyMgr::Instance().enemyList)
    if (enemy && enemy->_netId != 0) line.enemies.push_back(enemy->_netId);
  std::sort(line.enemies.begin(), line.enemies.end());
  const LobbyManager& lobby = LobbyManager::Instance();
  for (const auto& [id, player] : lobby.netGamePlayerDic) {
    if (!player) continue;
    NetReportPlayer p{player->playerP, player->roleName, 0};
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
  if (!std::ofstream(file, std::ios::trunc)) {
    eng::Log::Error("Net report: cannot write " + file.string());
    return;
  }
  eng::Object& holder = eng::Engine::Current().CreateObject("NetReporter");
  holder.MarkPersistent();
  holder.AddComponent<NetReporter>().file = file;
}

eng::Ref<NetReporter> NetReporter::instance_;

void NetReporter::HourPassed() {
  if (instance_) instance_->Write("hour");
}

void NetReporter::Awake() {
  if (!instance_) instance_ = this;
  KvEventCenter::Instance().AddListener(ev::OnLeaveFightingScene, this, &NetReporter::eh_leaveFightingScene);
}

void NetReporter::OnDestroy() {
  KvEventCenter::Instance().RemoveListener(ev::OnLeaveFightingScene, this, &NetReporter::eh_leaveFightingScene);
}

void NetReporter::eh_leaveFightingScene() { Write("leave"); }

void NetReporter::Write(std::string_view event) {
  std::ofstream out(file, std::ios::app);
  out << FormatNetReport(CollectNetReport(event)) << '\n';
  if (!out) eng::Log::Error("Net report: cannot write " + file.string());
}
