// The lobby's templates: the persistent lobby object of the start scene
// ("_PreNet/NetManager") with the lobby window ("_PreNet/LobbyUI") and the
// info box ("_PreNet/InfoUI") as its children "LobbyUI" and "InfoUI", the
// room-list row ("_PreNet/Room"), the room card ("_PreNet/LobbyPlayerUI") and
// the room player ("_PreNet/LobbyPlayer", tag "T_LobbyPlayer"). The window
// code finds its widgets by these paths, so the names are fixed; the layout
// is ours (1334 x 750 reference screen).
#include <string>
#include <vector>

#include "tools/net_content.h"

namespace netgen {

namespace {

using gen::Box;
using gen::F;
using gen::FullCanvas;
using gen::Node;
using gen::Q;
using gen::Ref;

// A text that wraps inside its box (the info lines, the info box's message).
std::string WrappedWords(int size, int alignment = 4) {
  return gen::Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                               std::to_string(alignment) + ", \"horizontalOverflow\": 0, \"verticalOverflow\": 1, "
                               "\"raycastTarget\": false");
}
// A screen-space canvas over the main city, scaled like the hub's.
std::vector<std::string> OverlayCanvas(int order) {
  return {gen::Comp("Canvas", "\"renderMode\": 0, \"sortingOrder\": " + std::to_string(order)),
          gen::Comp("CanvasScaler", "\"uiScaleMode\": 1, \"referenceResolution\": [1334, 750], \"matchWidthOrHeight\": 1")};
}
// A dim full-screen backing that also keeps presses off the hub below.
Node Backing() { return Node{"Bg", {}, {FullCanvas(), gen::Comp("Image", "\"color\": [0, 0, 0, 0.72]")}, {}}; }

// ---- the room list page ----

Node ModeButton(const std::string& name, double x) {
  Node b{name, {}, {Box(x, 0, 230, 58), Picture("Button", "[1, 1, 1, 1]", true), gen::Comp("Button")}, {}};
  // The highlight of the chosen mode, drawn by the window.
  b.Child(Node{"ImgChoice", {}, {Box(0, 0, 242, 70), Picture("Choice")}, {}}.Hidden());
  b.Child(Label("Text", 0, 0, 210, 50, 26));
  return b;
}

Node RoomPanel() {
  Node room{"Room", {}, {Box(-150, 20, 860, 520), Picture("Frame")}, {}};
  room.Child(Label("TxCreate", -300, 215, 200, 44, 26, 5));
  const std::string input = "LobbyWnd/Room/InputFieldCreate";
  Node field{"InputFieldCreate", {}, {Box(-15, 215, 330, 58), Picture("Field", "[1, 1, 1, 1]", true),
                                      gen::Comp("InputField", F("textComponent", Ref(input + "/Text")) + ", " +
                                                                  F("placeholder", Ref(input + "/Placeholder")) +
                                                                  ", \"characterLimit\": 24")}, {}};
  field.Child(Node{"Text", {}, {Box(0, 0, 300, 50), Words(26, 3)}, {}});
  // Shown while the name is empty, and broadcast as the room's name then.
  field.Child(Node{"Placeholder", {}, {Box(0, 0, 300, 50), gen::Comp("Text", "\"text\": \"Room1\", \"fontSize\": 26, "
                                                                             "\"alignment\": 3, \"color\": [0.6, 0.6, 0.62, 1], "
                                                                             "\"raycastTarget\": false")}, {}});
  room.Child(field);
  room.Child(TextButton("BtnCreat", 285, 215, 190, 62, "ButtonGreen"));
  Node modes{"GameMode", {}, {Box(0, 143, 800, 70)}, {}};
  modes.Child(ModeButton("SurMode", -130)).Child(ModeButton("DefMode", 130));
  room.Child(modes);
  room.Child(Label("TxRoomList", -300, 82, 220, 40, 26, 3));
  room.Child(IconButton("BtnRec", 370, 82, 52, "Rescan"));
  // The spinner turns in the rescan button's place while a scan runs.
  room.Child(Node{"RecReplaceImg", {}, {Box(370, 82, 52, 52), Picture("Spinner")}, {}}.Hidden());
  const std::string scroll = "LobbyWnd/Room/RoomTitle/Scrollbar";
  Node list{"RoomTitle", {}, {Box(0, -100, 810, 300), Picture("Panel", "[1, 1, 1, 1]", true)}, {}};
  Node scrollbar{"Scrollbar", {}, {FullCanvas(), gen::Comp("ScrollRect", F("content", Ref(scroll + "/Viewport/Mask/Content")) +
                                                                          ", " + F("viewport", Ref(scroll + "/Viewport")) +
                                                                          ", \"horizontal\": false, \"vertical\": true, "
                                                                          "\"movementType\": 2")}, {}};
  Node viewport{"Viewport", {}, {FullCanvas()}, {}};
  Node mask{"Mask", {}, {FullCanvas(), gen::Comp("Image", "\"color\": [1, 1, 1, 1]"),
                         gen::Comp("Mask", "\"showMaskGraphic\": false")}, {}};
  // The rows stand from the top down; the window places them.
  mask.Child(Node{"Content", {}, {gen::RectTransform({0, 1}, {1, 1}, gen::XY{0.5, 1}, gen::XY{0, 0}, {0, 300})}, {}});
  viewport.Child(mask);
  scrollbar.Child(viewport);
  list.Child(scrollbar);
  room.Child(list);
  return room;
}

Node InfoPanel() {
  Node info{"Info", {}, {Box(470, 20, 340, 520), Picture("Frame")}, {}};
  info.Child(Node{"Tx1", {}, {Box(0, 170, 300, 130), WrappedWords(24)}, {}});
  info.Child(Node{"Tx2", {}, {Box(0, 20, 300, 130), WrappedWords(24)}, {}});
  info.Child(Node{"TxPS", {}, {Box(0, -150, 300, 130), WrappedWords(22)}, {}});
  return info;
}

Node LobbyPage() {
  Node page{"LobbyWnd", {}, {FullCanvas()}, {}};
  page.Child(Node{"textUp", {}, {Box(0, -45, 800, 60, 0.5, 1), Words(40)}, {}});
  page.Child(RoomPanel()).Child(InfoPanel());
  return page.Hidden();
}

// ---- the room page and the bottom bar ----

Node RoomPage() {
  Node page{"RoomWnd", {}, {FullCanvas()}, {}};
  page.Child(Node{"TxRoomName", {}, {Box(0, -45, 800, 60, 0.5, 1), Words(40)}, {}});
  // The room cards, placed side by side by their room players.
  page.Child(Node{"LobbyPlayerList", {}, {Box(0, 20, 1240, 460)}, {}});
  return page.Hidden();
}

Node BottomBar() {
  Node bar{"DownWnd", {}, {gen::RectTransform({0, 0}, {1, 0}, gen::XY{0.5, 0}, gen::XY{0, 0}, {0, 110}),
                           gen::Comp("Image", "\"color\": [0.05, 0.06, 0.08, 0.9]")}, {}};
  bar.Child(IconButton("BtnCancelLobby", 80, 55, 80, "Back", 0, 0).Hidden());
  bar.Child(IconButton("BtnCancelRoom", 80, 55, 80, "Back", 0, 0).Hidden());
  bar.Child(TextButton("BtnPlayGame", -160, 55, 250, 80, "ButtonGreen", 1, 0).Hidden());
  return bar.Hidden();
}

std::string LobbyWindow() {
  Node root{"LobbyUI", {}, OverlayCanvas(30), {}};
  root.Child(Backing()).Child(LobbyPage()).Child(RoomPage()).Child(BottomBar());
  return TemplateText(root);
}

// The info box, over the window: a message and, when it has an action, a
// close button.
std::string InfoBox() {
  Node root{"InfoUI", {}, OverlayCanvas(40), {}};
  root.Child(Backing());
  Node fg{"ImgFg", {}, {Box(0, 0, 640, 320), Picture("Frame", "[1, 1, 1, 1]", true)}, {}};
  fg.Child(Node{"textTip", {}, {Box(0, 0, 560, 200), WrappedWords(32)}, {}});
  fg.Child(IconButton("BtnClose", 290, 130, 64, "Close").Hidden());
  root.Child(fg);
  return TemplateText(root);
}

// ---- the room row, the room card and the room player ----

std::string RoomRow() {
  Node row{"Room", {}, {Box(0, 0, 770, 84, 0.5, 1, 0.5, 1), Picture("Row"), gen::Comp("NetRoom")}, {}};
  Node name{"Image", {}, {Box(-120, 0, 480, 66), Picture("Field")}, {}};
  name.Child(Label("RoomName", 0, 0, 450, 56, 28, 3));
  row.Child(name);
  row.Child(TextButton("BtnJoin", 290, 0, 170, 62, "ButtonGreen"));
  return TemplateText(row);
}

struct Stat {
  const char* part;   // "hp": the row "hp" with "txHp" and "scaleHp"
  const char* Part;
  const char* fill;   // the bar's colour
};
constexpr Stat kStats[] = {{"hp", "Hp", "[0.86, 0.3, 0.28, 1]"},
                           {"spd", "Spd", "[0.35, 0.75, 0.95, 1]"},
                           {"vit", "Vit", "[0.95, 0.8, 0.3, 1]"},
                           {"luk", "Luk", "[0.6, 0.9, 0.45, 1]"}};

// Folded to nothing until its room player has filled it (the card's scale
// then becomes 1).
std::string RoomCard() {
  Node card{"LobbyPlayerUI", {}, {Box(0, 0, 290, 440)}, {}};
  card.Key("\"transform\": {\"scale\": [0, 0, 1]}");
  Node fg{"Fg", {}, {FullCanvas(), Picture("Card")}, {}};
  Node head{"Head", {}, {Box(0, 118, 170, 170), Picture("HeadFrame")}, {}};
  // A blank face until the room player's role is known.
  head.Child(Node{"head", {}, {Box(0, 0, 150, 150), Picture("HeadNone")}, {}});
  Node slot{"playerNum", {}, {Box(-62, 64, 60, 38), Picture("Tag")}, {}};
  // Dark on the tag the slot colour tints.
  slot.Child(Node{"num", {}, {Box(0, 0, 56, 34), Words(24, 4, kOnSlotColour)}, {}});
  head.Child(slot);
  fg.Child(head);
  Node weapons{"Weapon", {}, {Box(0, 4, 270, 62)}, {}};
  for (int i = 1; i <= 2; ++i) {
    Node w{"weapon" + std::to_string(i), {}, {Box(i == 1 ? -68 : 68, 0, 128, 58), Picture("Slot")}, {}};
    w.Child(Node{"Image", {}, {Box(0, 0, 118, 48), gen::Comp("Image", "\"raycastTarget\": false")}, {}});
    weapons.Child(w);
  }
  fg.Child(weapons);
  Node info{"Info", {}, {Box(0, -92, 270, 124)}, {}};
  double y = 45;
  for (const Stat& s : kStats) {
    Node row{s.part, {}, {Box(0, y, 270, 28)}, {}};
    row.Child(Label(std::string("tx") + s.Part, -96, 0, 74, 28, 20, 3));
    Node scale{std::string("scale") + s.Part, {}, {Box(36, 0, 176, 16), Picture("BarBack")}, {}};
    scale.Child(Node{"Image", {}, {Box(0, 0, 172, 12), FillBar(s.fill)}, {}});
    row.Child(scale);
    info.Child(row);
    y -= 30;
  }
  fg.Child(info);
  // Only the local room player's card shows the button; the others show
  // one of the two states.
  fg.Child(TextButton("BtnReady", 0, -182, 210, 58, "ButtonGreen").Hidden());
  fg.Child(Node{"TxReady", {}, {Box(0, -182, 210, 50), Words(30, 4, "[0.55, 0.95, 0.5, 1]")}, {}}.Hidden());
  fg.Child(Node{"TxNoReady", {}, {Box(0, -182, 210, 50), Words(30, 4, "[0.7, 0.7, 0.72, 1]")}, {}}.Hidden());
  card.Child(fg);
  return TemplateText(card);
}

std::string RoomPlayer() {
  Node player{"LobbyPlayer", {}, {gen::Comp("NetIdentity"), gen::Comp("LobbyPlayer")}, {}};
  player.Tag("T_LobbyPlayer");
  return TemplateText(player);
}

// ---- the persistent lobby object ----

// The components of the lobby object, in order, and whether the game
// registers each one yet. An unregistered type in the start scene costs an
// error line on every run; such entries are kept here, written once the
// component is there, so turning one on is a one-word change.
struct LobbyComponent {
  const char* type;
  bool registered;
  std::string fields;
};

std::vector<LobbyComponent> LobbyComponents(const std::vector<std::string>& roles) {
  std::vector<std::string> spawnables;
  for (const std::string& role : roles) spawnables.push_back(Q("Role/Prefabs/" + role));
  spawnables.push_back(Q(std::string(kTemplates) + "SyncEnemyPR"));
  const std::string manager = gen::Join(
      {F("lobbyScene", Q("MainCity")), F("playScene", Q("Net1004")), F("offlineScene", Q("MainCity")),
       F("maxPlayers", "4"), F("minPlayers", "1"), F("roomPlayerTemplate", Q(std::string(kTemplates) + "LobbyPlayer")),
       F("gamePlayerTemplate", Q(std::string(kTemplates) + "NetGamePlayer")),
       F("spawnPrefabs", "[" + gen::Join(spawnables, ", ") + "]")},
      ", ");
  return {{"NetState", true, F("syncSpeed", "2")}, {"LobbyManager", true, manager}, {"LobbyUI", true, ""}, {"LobbyDiscover", true, ""}};
}

std::string LobbyObject(const std::vector<std::string>& roles) {
  std::vector<std::string> components;
  for (const LobbyComponent& c : LobbyComponents(roles)) {
    if (c.registered) components.push_back(gen::Comp(c.type, c.fields));
  }
  std::string json = "{\"name\": \"NetManager\",\n \"components\": [" + gen::Join(components, ",\n   ") + "],\n";
  // Both start hidden: the window opens from the main city, the box on a message.
  json += " \"children\": [\n  {\"template\": " + Q(std::string(kTemplates) + "LobbyUI") + ", \"active\": false},\n";
  json += "  {\"template\": " + Q(std::string(kTemplates) + "InfoUI") + ", \"active\": false}]}\n";
  return json;
}

}  // namespace

std::vector<File> LobbyFiles(const std::vector<std::string>& roles) {
  const std::string t = kTemplates;
  return {{t + "NetManager.prefab", LobbyObject(roles)}, {t + "LobbyUI.prefab", LobbyWindow()},
          {t + "InfoUI.prefab", InfoBox()},        {t + "Room.prefab", RoomRow()},
          {t + "LobbyPlayerUI.prefab", RoomCard()}, {t + "LobbyPlayer.prefab", RoomPlayer()}};
}

}  // namespace netgen
