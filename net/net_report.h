// A testing aid (--net-report FILE): each peer of a network match writes a
// JSON line as the game hour passes (the host as it sends the hour, a
// client as it handles the host's message) and one as it leaves the match,
// so a test can check that every peer saw the same match at every hour:
// the host's messages arrive in order, so whatever the host had done before
// it sent the hour, a client has done before it handles it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

struct NetReportPlayer {
  std::string slot;  // "P1" to "P4"
  std::string role;
  int hp = 0;
};

struct NetReportLine {
  std::string side;   // "host" or "client"
  std::string event;  // "hour" or "leave"
  std::string scene;
  int hour = 0;
  std::vector<int> enemies;  // live net enemy ids, ascending
  std::vector<NetReportPlayer> players;  // in the order of the match's registry
  int gold = 0;
  std::vector<int> props;  // the host's net object ids of props on the map, ascending
};

// One line of JSON, without the line end.
std::string FormatNetReport(const NetReportLine& line);
// What this peer sees now.
NetReportLine CollectNetReport(std::string_view event);

// Writes the lines; lives on a persistent object made by Open.
class NetReporter : public eng::Component {
 public:
  // Starts reporting to `file` (emptied first). A file that cannot be
  // written is logged and nothing is reported.
  static void Open(const std::filesystem::path& file);
  // The hour passes on this peer (the host sends it, a client handles it).
  static void HourPassed();

  void Awake() override;
  void OnDestroy() override;

  std::filesystem::path file;

 private:
  static eng::Ref<NetReporter> instance_;
  // The match is left while its level still stands: the last line is
  // written then, not once the level is gone.
  void eh_leaveFightingScene();
  void Write(std::string_view event);
};
