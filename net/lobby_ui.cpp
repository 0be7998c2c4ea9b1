/*
 * Drives the lobby and room window, its mode choice and the info dialog. InitUI looks up the
 * widgets once, wires the buttons and leaves the window closed; after that SetWnd decides which
 * page shows, for the buttons as well as for scene changes. The chosen network mode is kept in
 * NetState, and the mode marks are redrawn from it. After a match, Update polls the room flags
 * until the room players are back, and the host then has the ready buttons opened.
 */
#include "net/lobby_ui.h"

#include <string>
#include <utility>

#include "app/data/language.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/net/net_lobby_manager.h"
#include "engine/net/net_runtime.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "maincity/look_ad.h"
#include "maincity/ui_main_city.h"
#include "net/lobby_discover.h"
#include "net/lobby_manager.h"
#include "net/lobby_player.h"
#include "net/net_state.h"

namespace {

// Common prefix of the two mode buttons and their ImgChoice marks; InitUI and RecChoiceBtnBg
// append the rest of the path.
constexpr std::string_view kModes = "LobbyUI/LobbyWnd/Room/GameMode/";

// Widget texts set by id when the window is bound.
constexpr std::pair<const char*, const char*> kTexts[] = {
    {"LobbyUI/LobbyWnd/textUp", "NetUI_OnlineLobby"},
    {"LobbyUI/LobbyWnd/Room/TxCreate", "NetUI_TxCreatRoom1"},
    {"LobbyUI/LobbyWnd/Room/BtnCreat/Text", "NetUI_CreateRoom"},
    {"LobbyUI/LobbyWnd/Room/TxRoomList", "NetUI_TxRoomList"},
    {"LobbyUI/LobbyWnd/Info/Tx1", "NetUI_TxApi1"},
    {"LobbyUI/LobbyWnd/Info/Tx2", "NetUI_TxApi2"},
    {"LobbyUI/LobbyWnd/Info/TxPS", "NetUI_TxPs"},
    {"LobbyUI/DownWnd/BtnPlayGame/Text", "NetUI_START"},
    {"LobbyUI/LobbyWnd/Room/GameMode/SurMode/Text", "NetUI_SurMode"},
    {"LobbyUI/LobbyWnd/Room/GameMode/DefMode/Text", "NetUI_DefMode"},
};

// Skips an empty reference, so SetWnd can run on a window that lacks some of its widgets.
void Show(const eng::Ref<eng::Object>& part, bool shown) {
  if (part) part->SetActive(shown);
}

}  // namespace

// Taken by the first window that wakes while it is empty; later windows leave it alone.
eng::Ref<LobbyUI> LobbyUI::instance_;

LobbyUI* LobbyUI::Instance() { return instance_.get(); }

// The shared instance counts only if it belongs to the engine asked about. Otherwise that engine
// is searched, so a caller does not get another engine's window.
LobbyUI* LobbyUI::Of(const eng::Engine& engine) {
  if (LobbyUI* first = instance_.get(); first && &first->engine() == &engine) return first;
  return engine.FindObjectOfType<LobbyUI>();
}

// Reads only the LobbyUI child's own active flag, so an inactive parent does not change the
// answer. No instance or no such child gives false.
bool LobbyUI::LobbyWindowShown() {
  const LobbyUI* lobby = Instance();
  if (!lobby) return false;
  const eng::Transform* window = lobby->object().transform().Find("LobbyUI");
  return window && window->object().activeSelf();
}

void LobbyUI::Awake() {
  if (!instance_) instance_ = eng::Ref<LobbyUI>(this);
  KvEventCenter::Instance().AddListener(ev::InitLobbyUI, this, &LobbyUI::InitLobbyUI);
}

// The scene listener is added in InitUI, so it is removed only if that ran. The delegate is built
// from the same object and method as there, which is what identifies it.
void LobbyUI::OnDestroy() {
  KvEventCenter::Instance().RemoveListener(ev::InitLobbyUI, this, &LobbyUI::InitLobbyUI);
  if (bound_) {
    if (auto* scenes = engine().FindModule<eng::SceneManager>())
      scenes->sceneLoaded.Remove(eng::Delegate<void(const eng::SceneInfo&)>::Bind(this, &LobbyUI::SceneCallBackUI));
  }
}

// Each window that woke listens for the event, but all of them pass it to the first one; bound_
// turns the repeated calls into no-ops.
void LobbyUI::InitLobbyUI() {
  if (LobbyUI* first = Instance()) first->InitUI();
}

void LobbyUI::InitUI() {
  if (bound_) return;
  // Set before the binding starts, so a second call cannot add the button and scene listeners
  // twice.
  bound_ = true;
  eng::Transform& root = object().transform();
  std::string missing;  // logged once, in one line
  // Looks up a path under this object and collects the ones that fail: two misses read "a, b" in
  // the final log line. The helpers below go through it, so they report misses too.
  auto find = [&](std::string_view path) -> eng::Object* {
    eng::Transform* t = root.Find(path);
    if (!t) missing += (missing.empty() ? "" : ", ") + std::string(path);
    return t ? &t->object() : nullptr;
  };
  auto object = [&](std::string_view path) { return eng::Ref<eng::Object>(find(path)); };
  auto node = [&](std::string_view path) {
    eng::Object* o = find(path);
    return eng::Ref<eng::Transform>(o ? &o->transform() : nullptr);
  };
  lobbyPlayerList = node("LobbyUI/RoomWnd/LobbyPlayerList");
  lobbyUI = object("LobbyUI");
  lobbyWnd = object("LobbyUI/LobbyWnd");
  roomWnd = object("LobbyUI/RoomWnd");
  downWnd = object("LobbyUI/DownWnd");
  infoUI = object("InfoUI");
  btnCancelLobby = object("LobbyUI/DownWnd/BtnCancelLobby");
  btnCancelRoom = object("LobbyUI/DownWnd/BtnCancelRoom");
  eng::Object* create = find("LobbyUI/LobbyWnd/Room/BtnCreat");
  createRoom = eng::Ref<eng::Button>(create ? create->GetComponent<eng::Button>() : nullptr);
  eng::Object* input = find("LobbyUI/LobbyWnd/Room/InputFieldCreate");
  createRoomText = eng::Ref<eng::InputField>(input ? input->GetComponent<eng::InputField>() : nullptr);
  eng::Object* title = find("LobbyUI/RoomWnd/TxRoomName");
  roomName = eng::Ref<eng::Text>(title ? title->GetComponent<eng::Text>() : nullptr);
  btnPlayGame = object("LobbyUI/DownWnd/BtnPlayGame");
  roomList = node("LobbyUI/LobbyWnd/Room/RoomTitle/Scrollbar/Viewport/Mask/Content");
  RecBtn = object("LobbyUI/LobbyWnd/Room/BtnRec");
  RecReplaceImg = node("LobbyUI/LobbyWnd/Room/RecReplaceImg");
  // A window without its pages (a scene that carries only the window's
  // place) is a stand-in, not damaged content: it records what is asked.
  bare_ = !lobbyWnd && !roomWnd;
  // Loaded only for a window with pages; a bare one has no room list to fill.
  if (!bare_) prefabRoom = engine().Module<eng::Resources>().LoadTemplate("_PreNet/Room");

  // Accepts null and objects without a Button, so results of find can be passed in unchecked.
  auto bind = [&](eng::Object* o, auto&& action) {
    if (auto* button = o ? o->GetComponent<eng::Button>() : nullptr)
      button->onClick.AddListener(eng::Delegate<void()>::Owned(*this, std::forward<decltype(action)>(action)));
  };
  bind(btnCancelLobby.get(), [this] { BtnCancelLobby(); });
  bind(btnCancelRoom.get(), [this] { BtnCancelRoom(); });
  bind(create, [this] { CreateRoom(); });
  bind(RecBtn.get(), [this] { RecUDP(); });
  // These lookups and those for the texts can still add to the missing paths, so the log line has
  // to come after them.
  bind(find(std::string(kModes) + "SurMode"), [this] { ChoiceMode(NetFightingMode::Survival); });
  bind(find(std::string(kModes) + "DefMode"), [this] { ChoiceMode(NetFightingMode::DedfMode); });

  for (const auto& [path, id] : kTexts) {
    if (eng::Object* o = find(path)) {
      if (auto* text = o->GetComponent<eng::Text>()) text->SetText(Language::Instance().GetText(id));
    }
  }
  if (bare_)
    eng::Log::Info("LobbyUI: the lobby window has no pages; it records the windows asked for");
  else if (!missing.empty())
    eng::Log::Error("LobbyUI: the lobby window lacks " + missing);
  // Comes after the lookups and bare_, which SetWnd relies on. With the pages closed here, the
  // RecChoiceBtnBg call below draws the survival mark but does not store that mode.
  SetWnd(Wnd::AllClose);
  engine().Module<eng::SceneManager>().sceneLoaded.Add(
      eng::Delegate<void(const eng::SceneInfo&)>::Bind(this, &LobbyUI::SceneCallBackUI));
  RecChoiceBtnBg();
}

// Switches every part on each call, so any window can follow any other. Room_Client, for example,
// shows lobbyUI, downWnd, roomWnd and btnCancelRoom, and hides btnPlayGame, which only Room_Server
// shows. A bare window just records the value.
void LobbyUI::SetWnd(Wnd window) {
  wnd_ = window;
  if (bare_) {
    eng::Log::Info("LobbyUI: window " + std::to_string(static_cast<int>(window)));
    return;
  }
  const bool open = window != Wnd::AllClose;
  const bool lobby = window == Wnd::Lobby;
  const bool room = window == Wnd::Room_Server || window == Wnd::Room_Client;
  Show(lobbyUI, open);
  Show(downWnd, open);
  Show(lobbyWnd, lobby);
  Show(roomWnd, room);
  Show(btnCancelLobby, lobby);
  Show(btnCancelRoom, room);
  Show(btnPlayGame, window == Wnd::Room_Server);
  if (!lobby) return;
  // Runs after lobbyUI is shown, because an unset mode is stored as survival only while that
  // object is active.
  RecChoiceBtnBg();
  RecUDP();
}

// Shows the message, replacing the text and action of an earlier one. Without an action the close
// button is hidden, and the dialog stays until CloseInfoUI or another caller hides it.
void LobbyUI::SetInfoUI(const std::string& text, std::function<void()> action) {
  if (!infoUI) return;
  infoUI->SetActive(true);
  if (eng::Transform* tip = infoUI->transform().Find("ImgFg/textTip")) {
    if (auto* label = tip->object().GetComponent<eng::Text>()) label->SetText(text);
  }
  eng::Transform* close = infoUI->transform().Find("ImgFg/BtnClose");
  if (!close) return;
  close->object().SetActive(static_cast<bool>(action));
  if (auto* button = close->object().GetComponent<eng::Button>()) {
    // Drops the previous message's action; otherwise one click would run the old and the new one
    // together.
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(eng::Delegate<void()>::Owned(*this, std::move(action)));
  }
}

void LobbyUI::CloseInfoUI() { Show(infoUI, false); }

void LobbyUI::RecChoiceBtnBg() {
  NetState* state = NetState::instan.get();
  if (!state) return;
  // No mode yet reads as survival. It is stored only while the window is
  // open: a fight started outside the lobby (a testing aid's) derives its
  // network mode from the level while none is stored.
  NetFightingMode mode = state->netFightingMode;
  if (mode == NetFightingMode::NoNet) {
    mode = NetFightingMode::Survival;
    if (lobbyUI && lobbyUI->activeSelf()) state->netFightingMode = mode;
  }
  const bool survival = mode == NetFightingMode::Survival;
  // Any other mode leaves both marks as they are.
  if (!survival && mode != NetFightingMode::DedfMode) return;
  eng::Transform& root = object().transform();
  if (eng::Transform* t = root.Find(std::string(kModes) + "SurMode/ImgChoice")) t->object().SetActive(survival);
  if (eng::Transform* t = root.Find(std::string(kModes) + "DefMode/ImgChoice")) t->object().SetActive(!survival);
}

// The marks are redrawn from NetState rather than from the argument, so without a NetState the
// click changes nothing.
void LobbyUI::ChoiceMode(NetFightingMode mode) {
  if (NetState::instan) NetState::instan->netFightingMode = mode;
  RecChoiceBtnBg();
}

void LobbyUI::BtnCancelLobby() {
  StopUDP();
  SetWnd(Wnd::AllClose);
  LobbyManager::Instance().CloseNet();
  // Closing the lobby gives the hub's ad TV its gift back.
  if (eng::Object* hub = engine().FindWithTag("T_UIMainCity")) {
    if (auto* view = hub->GetComponent<UIMainCity>(); view && view->lookAd) view->lookAd->OpenTV2();
  }
}

// The same button serves host and client, so both stops are called. SetWnd comes last because
// showing the lobby calls RecUDP, which has to follow StopUDP.
void LobbyUI::BtnCancelRoom() {
  if (eng::NetLobbyManager* lobby = lobbyManager()) {
    lobby->StopHost();
    lobby->StopClient();
  }
  LobbyManager::Instance().CloseNet();
  StopUDP();
  SetWnd(Wnd::Lobby);
}

// Only closes. Opening the right window on the way back to MainCity is done by
// LobbyManager::MainCityLoaded.
void LobbyUI::SceneCallBackUI(const eng::SceneInfo& scene) {
  if (scene.name != "MainCity") SetWnd(Wnd::AllClose);
}

void LobbyUI::Update() {
  if (inRotation && RecReplaceImg)
    RecReplaceImg->Rotate(eng::Vector3{0, 0, -1}, rotationSpeed * eng::Time::deltaTime());
  CheckReadyButtonsBack();
}

// The end of the return to the room: once every room player of this peer
// is back with its ready flag, the host opens every ready button again.
void LobbyUI::CheckReadyButtonsBack() {
  lobbyroom::RoomFlags& flags = lobbyroom::FlagsOf(engine());
  eng::NetLobbyManager* lobby = lobbyManager();
  // The flag is raised by MainCityLoaded after a network fight, so on other frames the check ends
  // here.
  if (!flags.updateOpenBtn || !lobby) return;
  const eng::NetRuntime& net = lobby->runtime();
  if (!net.serverActive() && !net.clientActive()) return;
  const std::vector<LobbyPlayer*> room = lobbyroom::RoomPlayersOf(engine());
  // Waits while room players are still missing: with a playerCount of 3 and two found, it tries
  // again next frame. The empty test is needed because the loop below would pass with nobody in
  // the room.
  if (room.empty() || static_cast<int>(room.size()) < lobby->playerCount()) return;
  for (const LobbyPlayer* p : room)
    if (!p->openReadyBtn) return;
  // Cleared before the host test, so a client stops polling as well and the buttons are opened
  // once per return.
  flags.updateOpenBtn = false;
  if (!net.serverActive()) return;
  if (LobbyPlayer* mine = lobbyroom::MainRoomPlayerOf(engine())) mine->SendBtnSetActive(true);
}

LobbyDiscover* LobbyUI::discover() const { return object().GetComponent<LobbyDiscover>(); }

// Looked up on this object at each call and may be null, so callers test it before use.
eng::NetLobbyManager* LobbyUI::lobbyManager() const { return object().GetComponent<eng::NetLobbyManager>(); }
