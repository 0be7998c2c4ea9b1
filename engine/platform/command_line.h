// The options of the duskfront program.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net_settings.h"

namespace eng {

struct LaunchOptions {
  bool headless = false;             // no window, GPU or sound card
  std::optional<long> frames;        // exit after this many frames
  std::filesystem::path dataDir;     // the user's data folder (preferences, logs)
  std::string lang;                  // device language code, e.g. "zh-CN", "en"
  std::optional<std::string> hostMessage;  // delivered as the host application's message
  std::filesystem::path screenshot;  // write the last frame as a PNG
  // Network play: listen on every interface and broadcast to the whole local
  // network instead of the loopback range of settings/net.cfg.
  bool lan = false;
  std::optional<std::uint16_t> gamePort;       // --net-ports GAME,DISCOVERY or BASE
  std::optional<std::uint16_t> discoveryPort;
  // A testing aid: every datagram this peer receives over the network is
  // held back by a latency ± jitter and dropped at the loss rate (0 to 1).
  struct NetSimulation {
    double latencySeconds = 0;
    double jitterSeconds = 0;
    double lossRate = 0;
  };
  std::optional<NetSimulation> netSim;
  // A testing aid: headless frames paced to the wall clock, each as long as
  // it really took, so that peers in other processes and network time-outs
  // keep the pace of a real run.
  bool realtime = false;
  // A testing aid: a network match's report lines go to this file.
  std::filesystem::path netReport;
  std::filesystem::path inputScript; // replay this input script (a testing aid)
  // A testing aid: from the main city straight into this fight scene (a
  // build-table name) with this role and these two weapons.
  std::string fight;
  std::string fightRole = "C10001";
  std::array<std::string, 2> fightWeapons{"WUZI", "DBS"};
  // Waves of enemies in that scene: NAME:COUNT pairs in the order given, how
  // many waves, and the game mode (empty: Survival when there are enemies,
  // else the mode the scene's level name gives).
  std::vector<std::pair<std::string, int>> fightEnemies;
  int fightWaves = 1;
  // The one born point (by name) every enemy of the waves is born at; empty:
  // each at the next born point in turn.
  std::string fightBorn;
  std::string fightMode;
  // The hub spy logs where the role and every live enemy stand each frame
  // (for taking a script's aims from a run).
  bool fightTrace = false;
  bool help = false;
};

struct ParseResult {
  LaunchOptions options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// The network settings with the options' changes: --lan's addresses and --net-ports' ports.
net::Settings ApplyNetOptions(const LaunchOptions& options, net::Settings settings = {});

}  // namespace eng
