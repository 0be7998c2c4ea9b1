// A room of real room players: the in-process host and three clients of the
// room fixture, each with a persistent lobby object (the lobby manager base,
// the lobby window with the parts the room players use) in "MainCity", a
// room-card template of the paths the cards read, a role and two weapons in
// the tables, and texts that read as their own ids.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_discover.h"
#include "net/lobby_manager.h"
#include "net/lobby_player.h"
#include "net/lobby_ui.h"
#include "net/net_catalogue.h"
#include "net/net_components.h"
#include "net/net_state.h"
#include "tests/net/net_room_fixture.h"
#include "tests/support/fresh_singletons.h"

namespace lobbytest {

// The constructor gives each id a language row whose English text is the id itself, so a test can
// compare a label with the id. An id that isn't listed here reads as "Undefined text", which is
// what the window tests expect for NetUI_RecRoom and NetUI_Connection.
inline constexpr const char* kTexts[] = {"NetUI_ReadyBtnReady", "NetUI_ReadyBtnCancel", "NetUI_ReadyText",
                                         "NetUI_NotReadyText", "NetUI_NoToReadly"};

// The card's children by the paths the room player reads.
inline constexpr const char* kCard = R"({"components": [{"type": "RectTransform"}], "children": [{"name": "Fg", "children": [
  {"name": "Head", "children": [
    {"name": "head", "components": [{"type": "Image"}]},
    {"name": "playerNum", "components": [{"type": "Image"}], "children": [
      {"name": "num", "components": [{"type": "Text"}]}]}]},
  {"name": "Weapon", "children": [
    {"name": "weapon1", "children": [{"name": "Image", "components": [{"type": "Image"}]}]},
    {"name": "weapon2", "children": [{"name": "Image", "components": [{"type": "Image"}]}]}]},
  {"name": "Info", "children": [
    {"name": "hp", "children": [{"name": "txHp", "components": [{"type": "Text"}]},
      {"name": "scaleHp", "children": [{"name": "Image", "components": [{"type": "Image"}]}]}]},
    {"name": "spd", "children": [{"name": "txSpd", "components": [{"type": "Text"}]},
      {"name": "scaleSpd", "children": [{"name": "Image", "components": [{"type": "Image"}]}]}]},
    {"name": "vit", "children": [{"name": "txVit", "components": [{"type": "Text"}]},
      {"name": "scaleVit", "children": [{"name": "Image", "components": [{"type": "Image"}]}]}]},
    {"name": "luk", "children": [{"name": "txLuk", "components": [{"type": "Text"}]},
      {"name": "scaleLuk", "children": [{"name": "Image", "components": [{"type": "Image"}]}]}]}]},
  {"name": "BtnReady", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
    {"name": "Text", "components": [{"type": "Text"}]}]},
  {"name": "TxReady", "components": [{"type": "Text"}]},
  {"name": "TxNoReady", "components": [{"type": "Text"}]}]}]})";

// The lobby window's tree, by kind of widget.
enum class Widget { Node, Text, Button, Input, Image };
// MakeLobby walks this table and adds the named widget to the last object of each path only.
// Parents are made on the way as plain nodes, so a parent that needs a widget has its own row, as
// BtnCreat and BtnCreat/Text do. List a path once: a second row would put another component on the
// same object.
inline constexpr std::pair<const char*, Widget> kWindow[] = {
    {"LobbyUI/LobbyWnd/textUp", Widget::Text},
    {"LobbyUI/LobbyWnd/Room/TxCreate", Widget::Text},
    {"LobbyUI/LobbyWnd/Room/BtnCreat", Widget::Button},
    {"LobbyUI/LobbyWnd/Room/BtnCreat/Text", Widget::Text},
    {"LobbyUI/LobbyWnd/Room/InputFieldCreate", Widget::Input},
    {"LobbyUI/LobbyWnd/Room/InputFieldCreate/Placeholder", Widget::Text},
    {"LobbyUI/LobbyWnd/Room/TxRoomList", Widget::Text},
    {"LobbyUI/LobbyWnd/Info/Tx1", Widget::Text},
    {"LobbyUI/LobbyWnd/Info/Tx2", Widget::Text},
    {"LobbyUI/LobbyWnd/Info/TxPS", Widget::Text},
    {"LobbyUI/LobbyWnd/Room/GameMode/SurMode", Widget::Button},
    {"LobbyUI/LobbyWnd/Room/GameMode/SurMode/Text", Widget::Text},
    {"LobbyUI/LobbyWnd/Room/GameMode/SurMode/ImgChoice", Widget::Image},
    {"LobbyUI/LobbyWnd/Room/GameMode/DefMode", Widget::Button},
    {"LobbyUI/LobbyWnd/Room/GameMode/DefMode/Text", Widget::Text},
    {"LobbyUI/LobbyWnd/Room/GameMode/DefMode/ImgChoice", Widget::Image},
    {"LobbyUI/LobbyWnd/Room/RoomTitle/Scrollbar/Viewport/Mask/Content", Widget::Node},
    {"LobbyUI/LobbyWnd/Room/BtnRec", Widget::Button},
    {"LobbyUI/LobbyWnd/Room/RecReplaceImg", Widget::Image},
    {"LobbyUI/RoomWnd/LobbyPlayerList", Widget::Node},
    {"LobbyUI/RoomWnd/TxRoomName", Widget::Text},
    {"LobbyUI/DownWnd/BtnCancelLobby", Widget::Button},
    {"LobbyUI/DownWnd/BtnCancelRoom", Widget::Button},
    {"LobbyUI/DownWnd/BtnPlayGame", Widget::Button},
    {"LobbyUI/DownWnd/BtnPlayGame/Text", Widget::Text},
    {"InfoUI/ImgFg/textTip", Widget::Text},
    {"InfoUI/ImgFg/BtnClose", Widget::Button},
};

inline constexpr const char* kRoomRow = R"({"components": [{"type": "NetRoom"}], "children": [
  {"name": "Image", "children": [{"name": "RoomName", "components": [{"type": "Text"}]}]},
  {"name": "BtnJoin", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
    {"name": "Text", "components": [{"type": "Text"}]}]}]})";

// MakeLobby writes this into the placeholder of the room name field. The scan test then expects it
// as the name of a room created with an empty field.
inline constexpr const char* kPlaceholder = "A room";

// Makes the chain of children named by `path` under `root` (those missing).
inline eng::Object& MakePath(eng::Engine& engine, eng::Object& root, std::string_view path) {
  eng::Object* at = &root;
  std::size_t start = 0;
  // For "a/b" (size 3) the first pass takes [0,1) as "a" and sets start to 2. The second finds no
  // slash, takes [2,3) as "b" and sets start to 4, which ends the loop.
  while (start <= path.size()) {
    // find gives npos when no slash is left, and the min turns that into the end of the path, so
    // the last name needs no case of its own.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name(path.substr(start, end - start));
    // Looking before creating lets paths with a common beginning share their parents. Without it
    // every row of kWindow would grow its own "LobbyUI" branch.
    eng::Transform* child = at->transform().Find(name);
    if (!child) {
      eng::Object& made = engine.CreateObject(name);
      made.transform().SetParent(&at->transform(), false);
      child = &made.transform();
    }
    at = &child->object();
    start = end + 1;
  }
  return *at;
}

// One peer's view of the room. The pointers own nothing: they refer to the room's peer and to
// components on the "NetManager" object in that peer's engine, all filled in by MakeLobby.
struct LobbyPeer {
  nettest::Peer* peer = nullptr;
  eng::NetLobbyManager* lobby = nullptr;
  LobbyUI* ui = nullptr;
  LobbyDiscover* discover = nullptr;
  eng::Engine& engine() const { return *peer->engine; }
  std::vector<LobbyPlayer*> room() const { return lobbyroom::RoomPlayersOf(engine()); }
  LobbyPlayer* mine() const { return lobbyroom::MainRoomPlayerOf(engine()); }
  // This peer's copy of the room player owned by `owner`'s peer.
  LobbyPlayer* copyOf(const LobbyPeer& owner) const {
    // Each engine has its own object for the same room player, so pointers can't be compared
    // across peers and the shared netId is matched instead. The result is null until the owner has
    // a room player and this peer has its copy, so tests wait for both before they dereference it.
    LobbyPlayer* theirs = owner.mine();
    if (!theirs) return nullptr;
    for (LobbyPlayer* p : room())
      if (p->netId() == theirs->netId()) return p;
    return nullptr;
  }
};

// Four engines run in one process and share the singletons (DataCenter, Language, NetState, the
// event hub), so a value set through one peer is seen by the others. FreshSingletons is the first
// base, which makes it start before the room member and end after it.
class LobbyRoomTest : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  static constexpr const char* kRole = "Soldier";

  LobbyRoomTest() {
    netcat::RegisterAll();
    WriteAsset("_PreNet/LobbyPlayerUI.prefab", kCard);
    WriteAsset("_PreNet/Room.prefab", kRoomRow);
    DataCenter& data = DataCenter::Instance();
    RoleArgs& role = data.RoleArgsDic[kRole];
    // With the ranges checked in the LobbyCard test, 165 health is (165 - 110) / 110, a half-full
    // bar. Speed 55 and vitality 130 are halves as well, while luck 70 is the top of its range.
    role.Hp = 165;
    role.Speed = 55;
    role.Vit = 130;
    role.Luk = 70;
    // Indexing the map inserts a default row, and the row's presence is all these tests need: the
    // host relays "M4" but blanks "NoSuchGun", which has no row.
    data.WeaponStaticArgsDic["AK47"];
    data.WeaponStaticArgsDic["M4"];
    data.m_UserArgs.currectRole = kRole;
    data.m_UserArgs.equWeapon = {"AK47", "M4"};
    std::vector<LanguageCfg> rows;
    for (const char* id : kTexts) {
      LanguageCfg row;
      row.Id = row.English = id;
      rows.push_back(row);
    }
    Language::Instance().Init(rows, eng::SystemLanguage::English);
    for (nettest::Peer* p : room.all()) MakeLobby(*p);
    // There is one NetState for all peers, held by the host's engine, so it can only be made after
    // MakeLobby has filled peers[0].
    NetState::instan = eng::Ref<NetState>(&peers[0].engine().CreateObject("NetState").AddComponent<NetState>());
    NetState::instan->netFightingMode = NetFightingMode::Survival;
  }
  // The destructor body runs before the members are destroyed, so the static reference is dropped
  // while the engine that holds the NetState still exists.
  ~LobbyRoomTest() override { NetState::instan = {}; }

  void WriteAsset(const std::string& path, const std::string& text) {
    const auto file = room.assets.root() / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the whole text is in the file
    // before any engine tries to load it.
    std::ofstream(file) << text;
  }

  void MakeLobby(nettest::Peer& p) {
    eng::Engine& engine = *p.engine;
    // The card and row templates name their components by type, so the types have to be registered
    // before a template is instantiated.
    eng::RegisterUiComponents(engine.Module<eng::ComponentRegistry>());
    RegisterNetComponents(engine.Module<eng::ComponentRegistry>());
    engine.tagsAndLayers().AddTag("T_LobbyPlayer");
    // The name has to equal roomPlayerTemplate below, through which the lobby asks for its room
    // players. The tag is added to the engine just above, before the first spawned object is given
    // it.
    p.net->RegisterSpawnable("LobbyRoomPlayer", [](eng::Engine& e) -> eng::Object& {
      eng::Object& o = e.CreateObject("LobbyRoomPlayer");
      o.SetTag("T_LobbyPlayer");
      o.AddComponent<eng::NetIdentity>();
      o.AddComponent<LobbyPlayer>();
      return o;
    });
    engine.Module<eng::SceneManager>().LoadScene(std::string_view("MainCity"));
    engine.RunFrame(1.0f / 60);
    eng::Object& holder = engine.CreateObject("NetManager");
    // Jumping to "Play" and back replaces the scene. The persistent holder carries the lobby, the
    // window and the discovery across, so the pointers kept in LobbyPeer stay valid.
    holder.MarkPersistent();
    LobbyPeer& peer = peers.emplace_back();
    peer.peer = &p;
    peer.lobby = &holder.AddComponent<eng::NetLobbyManager>();
    peer.lobby->lobbyScene = "MainCity";
    peer.lobby->playScene = "Play";
    peer.lobby->roomPlayerTemplate = "LobbyRoomPlayer";
    peer.lobby->gamePlayerTemplate = "Player";
    for (const auto& [path, kind] : kWindow) {
      eng::Object& o = MakePath(engine, holder, path);
      switch (kind) {
        case Widget::Node: break;
        case Widget::Text: o.AddComponent<eng::Text>(); break;
        case Widget::Button: o.AddComponent<eng::Button>(); break;
        case Widget::Input: o.AddComponent<eng::InputField>(); break;
        case Widget::Image: o.AddComponent<eng::Image>(); break;
      }
    }
    holder.transform().Find("LobbyUI/LobbyWnd/Room/InputFieldCreate/Placeholder")->object().GetComponent<eng::Text>()->SetText(kPlaceholder);
    // Discovery on free ports only: each test says where.
    peer.discover = &holder.AddComponent<LobbyDiscover>();
    peer.discover->broadcastPort = 0;
    // The window comes last because InitUI needs the finished tree and the discovery component
    // beside it.
    peer.ui = &holder.AddComponent<LobbyUI>();
    peer.ui->InitUI();
    // Room_Server is a state that doesn't scan, so no peer listens for rooms until a test opens
    // the Lobby state.
    peer.ui->SetWnd(LobbyUI::Wnd::Room_Server);
  }

  // The host, then each client after the one before has its room player.
  void OpenRoom(int clients = nettest::Room::kClients) {
    // Clients join one at a time, each waiting for its own room player, which fixes the join
    // order: peers[0] becomes P1, peers[1] P2 and so on. With OpenRoom(2), peers[3] stays out and
    // is free to join later. The ASSERT macros return from the function they stand in, which is
    // why this is void.
    ASSERT_NE(peers[0].lobby->StartHost(), nullptr);
    ASSERT_TRUE(room.Pump([&] { return peers[0].mine() != nullptr; }));
    for (int i = 1; i <= clients; ++i) {
      // The port is read from the running server, so this has to follow StartHost.
      peers[i].lobby->networkPort = room.host.net->serverPort();
      ASSERT_TRUE(peers[i].lobby->StartClient());
      ASSERT_TRUE(room.Pump([&] { return peers[i].mine() != nullptr; }));
    }
    ASSERT_TRUE(room.Pump([&] { return Settled(clients + 1); }));
  }

  // Every peer holds `count` room players, each with its slot and role.
  bool Settled(int count) {
    // Looks at the first `count` peers only, and wants exactly `count` players on each. A visible
    // card is part of the condition, so a room without a card template never settles and has to be
    // opened by hand.
    for (int i = 0; i < count; ++i) {
      const auto players = peers[i].room();
      if (static_cast<int>(players.size()) != count) return false;
      for (const LobbyPlayer* p : players)
        if (p->PlayerP.empty() || p->roleID.empty() || !p->lobbyPlayerUI || !p->lobbyPlayerUI->activeSelf())
          return false;
    }
    return true;
  }

  // Every room player readies from its own card.
  void ReadyAll(int count) {
    // Each peer readies its own player, but the wait covers everyone in the host's room. `count`
    // must therefore be the size of the room: readying 2 of 3 would wait until Pump gives up.
    for (int i = 0; i < count; ++i) peers[i].mine()->Ready();
    ASSERT_TRUE(room.Pump([&] {
      for (LobbyPlayer* p : peers[0].room())
        if (!p->readyToBegin()) return false;
      return true;
    }));
  }

  static eng::Object* Child(const LobbyPlayer& p, std::string_view path) {
    if (!p.lobbyPlayerUI) return nullptr;
    eng::Transform* t = p.lobbyPlayerUI->transform().Find(path);
    return t ? &t->object() : nullptr;
  }
  static std::string ChildText(const LobbyPlayer& p, std::string_view path) {
    eng::Object* o = Child(p, path);
    eng::Text* text = o ? o->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Reads the object's own flag and not its parents'. A missing card or path also counts as not
  // shown, so a check for false says little unless another check proves that the card exists.
  static bool Shown(const LobbyPlayer& p, std::string_view path) {
    eng::Object* o = Child(p, path);
    return o && o->activeSelf();
  }

  // Counts "net_BtnSetActive" by value, on every peer (the hub is shared).
  struct BtnEvents {
    int shown = 0;
    int hidden = 0;
  };
  BtnEvents& ListenBtnSetActive() {
    // The totals add up all peers, so 4 means one event from each of four. Call this once per
    // test, since a second listener would count each event twice. The lambda writes to this
    // fixture's `btn` and mustn't be called after the fixture is gone.
    KvEventCenter::Instance().AddListener(ev::net_BtnSetActive, [this](bool b) { ++(b ? btn.shown : btn.hidden); });
    return btn;
  }

  // Declared before `peers`, so it is destroyed after them and their pointers never outlive what
  // they refer to.
  nettest::Room room{nettest::Wire::Memory};
  // A deque keeps references to its elements valid while more are appended at the end, and
  // MakeLobby and the tests hold such references.
  std::deque<LobbyPeer> peers;
  BtnEvents btn;
};

}  // namespace lobbytest
