// One peer of a room, as a process of its own: a host (--host) hosts on the
// game port, broadcasts its room on the discovery port, waits for its
// clients, sends everyone to the play scene once every room player is ready,
// then back to the lobby; a client (--connect) listens for the room, joins
// the host it heard on the game port, readies its room player, and ends once
// it is back in the lobby with it. Both ports come from --net-ports
// GAME,DISCOVERY; a client is never told the host's address, and takes the
// room's size (host and --clients N) from the broadcast. Each prints its
// outcome as one JSON line and exits 0 when every step was seen.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/net/discovery.h"
#include "engine/net/net_components.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_lobby_manager.h"
#include "engine/net/net_room_player.h"
#include "engine/net/net_runtime.h"
#include "engine/platform/command_line.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kPlayScene = "Net2004";
constexpr const char* kRoomName = "Room1";
// A client gives up on finding a room after this long; the host repeats its
// broadcast every half second, so this allows for a slow start.
constexpr double kDiscoverySeconds = 8;

struct Options {
  bool host = false;
  int clients = 3;
  double seconds = 25;
  eng::net::Settings net;  // the build's defaults with the ports of --net-ports
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  std::vector<std::string> launchArgs;  // what the game's own parser reads
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--host") {
      o.host = true;
    } else if (a == "--connect") {
      o.host = false;
    } else if (a == "--net-ports" && hasValue) {
      launchArgs = {a, argv[++i]};
    } else if (a == "--clients" && hasValue) {
      const std::string_view v = argv[++i];
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.clients);
      if (ec != std::errc() || end != v.data() + v.size() || o.clients < 1 || o.clients > 15) {
        std::fprintf(stderr, "net_peer: --clients needs a count from 1 to 15, not %s\n", argv[i]);
        return std::nullopt;
      }
    } else {
      std::fprintf(stderr, "net_peer: unknown or incomplete option %s\n", a.c_str());
      return std::nullopt;
    }
  }
  const eng::ParseResult launch = eng::ParseCommandLine(launchArgs);
  if (!launch.error.empty()) {
    std::fprintf(stderr, "net_peer: %s\n", launch.error.c_str());
    return std::nullopt;
  }
  o.net = eng::ApplyNetOptions(launch.options);
  return o;
}

// A room as the lobby announces it: the play scene, the room's name, and the
// current and largest number of players, each followed by ';'.
struct Room {
  std::string scene, name;
  int players = 0, maxPlayers = 0;
};

std::string RoomText(const Room& r) {
  return r.scene + ";" + r.name + ";" + std::to_string(r.players) + ";" + std::to_string(r.maxPlayers) + ";";
}

std::optional<Room> ParseRoom(std::string_view text) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    fields.push_back(text.substr(0, semicolon));
    text.remove_prefix(semicolon + 1);
  }
  if (fields.size() != 4) return std::nullopt;
  Room r{std::string(fields[0]), std::string(fields[1])};
  for (auto [field, out] : {std::pair{fields[2], &r.players}, std::pair{fields[3], &r.maxPlayers}}) {
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), *out);
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  }
  return r;
}

// What room discovery saw, for the outcome line.
struct Heard {
  std::string room;     // the text broadcast (host) or first heard (client)
  std::string address;  // the host's address as heard; empty on the host
  std::uint64_t accepted = 0, dropped = 0;
};

struct Endpoint {
  std::string address;
  int port;
};

void RunFrame(eng::Engine& engine) {
  engine.RunFrame(kFrame);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Listens on the discovery port until a room is heard, and joins its sender
// on the game port. The only place a client learns where the host is.
std::optional<Endpoint> FindHost(eng::Engine& engine, eng::NetworkDiscovery& discovery,
                                 const eng::net::Settings& settings, Heard& heard) {
  discovery.UseSettings(settings);
  if (!discovery.Initialize() || !discovery.StartAsClient()) return std::nullopt;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kDiscoverySeconds);
  while (discovery.broadcastsReceived().empty() && std::chrono::steady_clock::now() < end) RunFrame(engine);
  discovery.StopBroadcast();
  heard.accepted = discovery.acceptedDatagrams();
  heard.dropped = discovery.droppedDatagrams();
  if (discovery.broadcastsReceived().empty()) {
    std::fprintf(stderr, "net_peer: no room was heard on port %d\n", static_cast<int>(settings.discoveryPort));
    return std::nullopt;
  }
  const eng::ReceivedBroadcast& first = discovery.broadcastsReceived().front();
  heard.room = first.text;
  heard.address = first.address;
  return Endpoint{first.address, static_cast<int>(settings.gamePort)};
}

// A client joins only a room of its own play scene that has a free place.
std::optional<Room> FittingRoom(const std::string& text, const std::string& playScene) {
  auto room = ParseRoom(text);
  if (!room || room->scene != playScene || room->players < 1 || room->players >= room->maxPlayers) {
    std::fprintf(stderr, "net_peer: the room \"%s\" is not one to join\n", text.c_str());
    return std::nullopt;
  }
  return room;
}

// Text from the network as a JSON string.
std::string Json(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

class PeerRoomPlayer : public eng::NetRoomPlayer {
 public:
  int localStarts = 0;
  void OnStartLocalPlayer() override { ++localStarts; }
};

class Assets {
 public:
  Assets() : root_(std::filesystem::temp_directory_path() / ("duskfront-net-peer-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Scenes");
    std::ofstream(root_ / "Scenes/build.json") << R"([
      {"index": 0, "name": "Lobby", "path": "Scenes/Lobby"},
      {"index": 1, "name": "Net2004", "path": "Scenes/Net2004"},
      {"index": 2, "name": "MainCity", "path": "Scenes/MainCity"}])";
    for (const char* name : {"Lobby", "MainCity"}) std::ofstream(root_ / "Scenes" / (std::string(name) + ".scene")) << R"({"objects": []})";
    std::ofstream(root_ / "Scenes/Net2004.scene") << R"({"objects": [{"name": "Gate", "components": [{"type": "NetIdentity"}]}]})";
  }
  ~Assets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

struct Outcome {
  bool found = false;  // the host announced its room; a client heard one that fits
  bool connected = false, spawned = false, played = false, returned = false;
  bool ok() const { return found && connected && spawned && played && returned; }
};

}  // namespace

int main(int argc, char** argv) {
  auto options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: net_peer (--host [--clients N] | --connect) [--net-ports GAME,DISCOVERY]\n");
    return 2;
  }
  eng::Log::SetStderrEnabled(std::getenv("DUSKFRONT_TEST_LOG") != nullptr);
  Assets assets;
  eng::Engine engine(eng::EngineConfig{assets.root()});
  eng::RegisterNetLayerComponents(engine.Module<eng::ComponentRegistry>());
  engine.Module<eng::Resources>().SetRoot(assets.root());
  auto& scenes = engine.Module<eng::SceneManager>();
  scenes.ReloadBuildTable();
  scenes.LoadScene(std::string_view("Lobby"));
  engine.RunFrame(1.0f / 60);

  eng::Object& holder = engine.CreateObject("LobbyManager");
  holder.MarkPersistent();
  auto& lobby = holder.AddComponent<eng::NetLobbyManager>();
  lobby.lobbyScene = "Lobby";
  lobby.playScene = kPlayScene;
  lobby.roomPlayerTemplate = "Room";
  lobby.gamePlayerTemplate = "Player";
  auto& net = lobby.runtime();
  net.RegisterSpawnable("Room", [](eng::Engine& e) -> eng::Object& {
    eng::Object& o = e.CreateObject("Room");
    o.AddComponent<eng::NetIdentity>();
    o.AddComponent<PeerRoomPlayer>();
    return o;
  });
  net.RegisterSpawnable("Player", [](eng::Engine& e) -> eng::Object& {
    eng::Object& o = e.CreateObject("Player");
    o.AddComponent<eng::NetIdentity>();
    return o;
  });

  // Finding the room counts against the same time as the rest.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options->seconds);
  eng::Object& finder = engine.CreateObject("Discovery");
  finder.MarkPersistent();
  auto& discovery = finder.AddComponent<eng::NetworkDiscovery>();
  Outcome outcome;
  Heard heard;
  // A client learns the room's size from its broadcast.
  int peers = options->clients + 1;
  bool started = false;
  if (options->host) {
    // Hosting comes first, so whoever hears the room can join it.
    lobby.networkAddress = options->net.listenAddress;
    lobby.networkPort = options->net.gamePort;
    lobby.maxPlayers = peers;
    started = lobby.StartHost() != nullptr;
    heard.room = RoomText(Room{kPlayScene, kRoomName, 1, peers});
    discovery.UseSettings(options->net);
    discovery.broadcastData = heard.room;
    outcome.found = started && discovery.Initialize() && discovery.StartAsServer();
    started = outcome.found;
  } else if (auto endpoint = FindHost(engine, discovery, options->net, heard)) {
    const auto room = FittingRoom(heard.room, kPlayScene);
    outcome.found = room.has_value();
    if (room) peers = room->maxPlayers;
    lobby.networkAddress = endpoint->address;
    lobby.networkPort = endpoint->port;
    started = outcome.found && lobby.StartClient();
  }
  bool readySent = false, returnAsked = false;
  auto own = [&]() -> PeerRoomPlayer* {
    for (auto* p : lobby.roomPlayers()) {
      if (p->isLocalPlayer()) return static_cast<PeerRoomPlayer*>(p);
    }
    return nullptr;
  };
  auto ownsPlayer = [&] {
    for (auto* identity : net.objects()) {
      if (identity->isLocalPlayer() && !identity->object().GetComponent<eng::NetRoomPlayer>()) return true;
    }
    return false;
  };
  double playTime = 0;
  while (started && std::chrono::steady_clock::now() < end) {
    RunFrame(engine);
    const std::string& scene = scenes.activeSceneName();
    if (net.clientConnected()) outcome.connected = true;
    if (!readySent && own() && lobby.playerCount() == peers) {
      own()->SendReadyToBeginMessage(true);
      readySent = true;
    }
    if (scene == kPlayScene && ownsPlayer()) {
      outcome.spawned = true;
      outcome.played = true;
    }
    if (options->host && outcome.played && !returnAsked) {
      // Every connection has its player object and is ready in the play scene.
      int players = 0;
      for (auto* identity : net.objects()) players += !identity->object().GetComponent<eng::NetRoomPlayer>() && !identity->sceneObject();
      bool allReady = true;
      for (int c : net.connections()) allReady = allReady && net.connectionReady(c);
      playTime = allReady && players == peers ? playTime + 1.0 / 60 : 0;
      if (playTime > 0.5) {
        lobby.ServerReturnToLobby();
        returnAsked = true;
      }
    }
    auto* mine = own();
    if (outcome.played && scene == "Lobby" && mine && mine->localStarts >= 2 && !mine->readyToBegin()) {
      if (!options->host) {
        outcome.returned = true;
        break;
      }
      // The host ends once its clients are back too, or have gone.
      bool back = true;
      for (int c : net.connections()) back = back && net.connectionReady(c);
      if (back) {
        outcome.returned = true;
        if (net.connections().size() <= 1) break;
      }
    }
  }
  // Let the last messages go out before the process ends.
  for (int i = 0; i < 10; ++i) RunFrame(engine);
  auto flag = [](bool b) { return b ? "true" : "false"; };
  std::printf(
      "{\"role\": \"%s\", \"room\": %s, \"hostAddress\": %s, \"accepted\": %llu, \"dropped\": %llu, "
      "\"found\": %s, \"connected\": %s, \"spawned\": %s, \"played\": %s, \"returned\": %s, \"ok\": %s}\n",
      options->host ? "host" : "client", Json(heard.room).c_str(), Json(heard.address).c_str(),
      static_cast<unsigned long long>(heard.accepted), static_cast<unsigned long long>(heard.dropped),
      flag(outcome.found), flag(outcome.connected), flag(outcome.spawned), flag(outcome.played),
      flag(outcome.returned), flag(outcome.ok()));
  discovery.StopBroadcast();
  if (options->host) {
    lobby.StopHost();
  } else {
    lobby.StopClient();
  }
  return outcome.ok() ? 0 : 1;
}
