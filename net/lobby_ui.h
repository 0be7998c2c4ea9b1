// The lobby window: the room list (listen for room broadcasts, pick the
// mode, create a room, join one with a 10 s limit), the room page with the
// room cards and the host's Play button, and the info box over both. It
// sits on the persistent lobby object beside the lobby manager and the room
// discovery, and finds its widgets under that object when the launcher
// raises "InitLobbyUI". A missing widget is logged once at bind time and the
// parts that need it do nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng {
class Button;
class Engine;
class InputField;
class NetLobbyManager;
class NetRuntime;
class Object;
class ObjectTemplate;
class Text;
class Transform;
struct SceneInfo;
}  // namespace eng
class LobbyDiscover;

class LobbyUI : public eng::Component {
 public:
  using Wnd = SetLobbyUIWnd;

  static constexpr float kScanSeconds = 1.2f;
  static constexpr float kJoinCheckSeconds = 0.05f;
  static constexpr float kJoinLimitSeconds = 10.0f;

  // The lobby window of the running game (the first that woke), or nullptr.
  static LobbyUI* Instance();
  // The lobby window of `engine`, for code that runs on one peer of several
  // in one process (the room players).
  static LobbyUI* Of(const eng::Engine& engine);
  // Whether the lobby manager's child "LobbyUI" is shown.
  static bool LobbyWindowShown();

  eng::Ref<eng::Transform> lobbyPlayerList;  // parent of the room cards
  eng::Ref<eng::Object> lobbyUI;
  eng::Ref<eng::Object> lobbyWnd;
  eng::Ref<eng::Object> roomWnd;
  eng::Ref<eng::Object> downWnd;
  eng::Ref<eng::Object> infoUI;
  eng::Ref<eng::Object> btnCancelLobby;
  eng::Ref<eng::Object> btnCancelRoom;
  eng::Ref<eng::Button> createRoom;
  eng::Ref<eng::InputField> createRoomText;  // the room-name input
  eng::Ref<eng::Text> roomName;              // the room page's title
  eng::NetRuntime* client = nullptr;         // the runtime once a host or client started
  eng::Ref<eng::Object> btnPlayGame;
  eng::Ref<eng::Transform> roomList;  // parent of the room rows
  std::vector<eng::Ref<eng::Object>> allRoom;
  eng::Ref<eng::Object> RecBtn;
  eng::Ref<eng::Transform> RecReplaceImg;
  bool inRotation = false;
  float rotationSpeed = 360;
  std::shared_ptr<const eng::ObjectTemplate> prefabRoom;
  bool infoWndDontClose = false;
  bool infoWndForNetClose = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void InitLobbyUI();  // the "InitLobbyUI" listener
  void InitUI();
  void SetWnd(Wnd window);
  Wnd wnd() const { return wnd_; }
  // Shows the info box; with an action its close button runs it, without
  // one the box has no close button.
  void SetInfoUI(const std::string& text, std::function<void()> action = {});
  void CloseInfoUI();
  void RecChoiceBtnBg();

  void CreateRoom();
  void JoinServer(const std::string& ip);
  void RecUDP();
  void SendUDP();
  void InitRoomInfo(const std::string& sceneName, const std::string& roomName, int nowPlayer, int maxPlayer);
  void IsServer();
  void PanDuan();
  void TimeChao();
  void CloseNetAndInfo();
  void ChoiceMode(NetFightingMode mode);
  void StopUDP();
  void BtnCancelLobby();
  void BtnCancelRoom();
  void SceneCallBackUI(const eng::SceneInfo& scene);
  // Empties the room list: rows, allRoom and the heard broadcasts.
  void ClearRooms();

  LobbyDiscover* discover() const;
  eng::NetLobbyManager* lobbyManager() const;

 private:
  eng::Sequence ScanEnds();
  eng::Sequence JoinChecks();
  eng::Sequence JoinLimit();
  void CancelJoinChecks();
  void CheckReadyButtonsBack();

  static eng::Ref<LobbyUI> instance_;
  Wnd wnd_ = Wnd::AllClose;
  eng::SequenceHandle panDuan_{};
  eng::SequenceHandle timeChao_{};
  bool bound_ = false;
  bool bare_ = false;  // bound to a window without pages
};

// One row of the room list: a host that answered the scan.
class NetRoom : public eng::Component {
 public:
  int id = 0;
  std::string ip;
  std::string sceneName;
  int nowPlayer = 0;
  int maxPlayer = 0;
  std::string roomName;

  void Start() override;
  void JoinRoom();
};
