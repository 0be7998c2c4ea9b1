// One peer of a room, as a process of its own: a host (--host) waits for
// its clients, sends everyone to the play scene once every room player is
// ready, then back to the lobby; a client (--connect) joins, readies its
// room player, and ends once it is back in the lobby with it. Each prints
// its outcome as one JSON line and exits 0 when every step was seen.
//
// The host's address and port come from the command line; FindHost is where
// a discovery step would go.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/net/net_components.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_lobby_manager.h"
#include "engine/net/net_room_player.h"
#include "engine/net/net_runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

namespace {

struct Options {
  bool host = false;
  std::string address = "127.0.0.1";
  int port = 0;
  std::string portFile;
  int clients = 3;
  double seconds = 25;
};

struct Endpoint {
  std::string address;
  int port;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (a == "--host") {
      o.host = true;
    } else if (a == "--connect") {
      o.host = false;
    } else if (a == "--address" && (v = next())) {
      o.address = *v;
    } else if (a == "--port" && (v = next())) {
      o.port = std::atoi(v->c_str());
    } else if (a == "--port-file" && (v = next())) {
      o.portFile = *v;
    } else if (a == "--clients" && (v = next())) {
      o.clients = std::atoi(v->c_str());
    } else {
      std::fprintf(stderr, "net_peer: unknown or incomplete option %s\n", a.c_str());
      return std::nullopt;
    }
  }
  if (o.port < 0 || o.port > 65535) return std::nullopt;
  return o;
}

// Where the host is. A discovery step would listen for its broadcast here.
Endpoint FindHost(const Options& o) { return Endpoint{o.address, o.port}; }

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
      {"index": 1, "name": "Play", "path": "Scenes/Play"},
      {"index": 2, "name": "MainCity", "path": "Scenes/MainCity"}])";
    for (const char* name : {"Lobby", "MainCity"}) std::ofstream(root_ / "Scenes" / (std::string(name) + ".scene")) << R"({"objects": []})";
    std::ofstream(root_ / "Scenes/Play.scene") << R"({"objects": [{"name": "Gate", "components": [{"type": "NetIdentity"}]}]})";
  }
  ~Assets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

struct Outcome {
  bool connected = false, spawned = false, played = false, returned = false;
  bool ok() const { return connected && spawned && played && returned; }
};

}  // namespace

int main(int argc, char** argv) {
  auto options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: net_peer (--host [--port-file F] [--clients N] | --connect) --address A --port P\n");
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
  lobby.playScene = "Play";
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

  Endpoint endpoint = FindHost(*options);
  lobby.networkAddress = endpoint.address;
  lobby.networkPort = endpoint.port;
  bool started = options->host ? lobby.StartHost() != nullptr : lobby.StartClient();
  if (started && options->host && !options->portFile.empty()) {
    std::ofstream(options->portFile + ".tmp") << net.serverPort();
    std::filesystem::rename(options->portFile + ".tmp", options->portFile);
  }

  Outcome outcome;
  const int peers = options->clients + 1;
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
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options->seconds);
  double playTime = 0;
  while (started && std::chrono::steady_clock::now() < end) {
    engine.RunFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string& scene = scenes.activeSceneName();
    if (net.clientConnected()) outcome.connected = true;
    if (!readySent && own() && lobby.playerCount() == peers) {
      own()->SendReadyToBeginMessage(true);
      readySent = true;
    }
    if (scene == "Play" && ownsPlayer()) {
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
  for (int i = 0; i < 10; ++i) {
    engine.RunFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::printf("{\"role\": \"%s\", \"connected\": %s, \"spawned\": %s, \"played\": %s, \"returned\": %s, \"ok\": %s}\n",
              options->host ? "host" : "client", outcome.connected ? "true" : "false", outcome.spawned ? "true" : "false",
              outcome.played ? "true" : "false", outcome.returned ? "true" : "false", outcome.ok() ? "true" : "false");
  if (options->host) {
    lobby.StopHost();
  } else {
    lobby.StopClient();
  }
  return outcome.ok() ? 0 : 1;
}
