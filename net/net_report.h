// A testing aid (--net-report FILE): each peer of a network match writes a
// JSON line as the game hour passes (the host as it sends the hour, a
// client as it handles the host's message) and one as it leaves the match,
// so a test can check that every peer saw the same match at every hour:
// the host's messages arrive in order, so whatever the host had done before
// it sent the hour, a client has done before it handles it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/net/transport.h"

struct NetReportPlayer {
  std::string slot;  // "P1" to "P4"
  std::string role;
  int hp = 0;
};

// The match's traffic as this peer's wire saw it, a second at a time:
// datagram bytes with the transport's headers plus 28 for IP and UDP.
struct NetTraffic {
  int seconds = 0;
  double downMean = 0, downWorst = 0;  // bytes a second received
  double upMean = 0, upWorst = 0;      // bytes a second sent
  double busyMicrosecondsPerFrame = 0;  // the layer's frame work
};

// What a wire counter grew by since `before`; a counter that went back (its
// transport closed, a new one started from 0) grew by what it now holds.
std::uint64_t WireGrowth(std::uint64_t now, std::uint64_t before);

// Turns per-second samples into the figures.
NetTraffic SumTraffic(const std::vector<double>& down, const std::vector<double>& up, double busySeconds,
                      long frames);

struct NetReportLine {
  std::string side;   // "host" or "client"
  std::string event;  // "hour" or "leave"
  std::string scene;
  int hour = 0;
  std::vector<int> enemies;  // live net enemy ids, ascending
  std::vector<NetReportPlayer> players;  // in the order of the match's registry
  int gold = 0;
  std::vector<int> props;  // the host's net object ids of props on the map, ascending
  std::optional<NetTraffic> traffic;  // on the leave line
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
  // The hour passes on this peer: the host sends `hour`, the hour its clock
  // has just reached; a client handles it, its clock about to reach `hour`.
  static void HourPassed(int hour);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  std::filesystem::path file;

 private:
  static eng::Ref<NetReporter> instance_;
  // The match is left while its level still stands: the last line is
  // written then, not once the level is gone.
  void eh_leaveFightingScene();
  void Write(std::string_view event, std::optional<int> hour = std::nullopt);
  void Sample();

  // Traffic of the running match.
  bool inMatch_ = false;
  double sampleStart_ = 0;
  eng::WireStats lastWire_;
  double busyStart_ = 0;
  long frames_ = 0;
  std::vector<double> down_, up_;
};
