// Writes the main city's own content: the hub view's root template
// "Textures/UI/Prefabs/UIMainCityX" (start panel, main panel with its row of
// buttons, purse bar, black bars, promotion window, the twelve nested panel
// blocks), the scene "Scenes/MainCity" made of primitives (camera with its
// viewpoints, role and weapon stands, bestiary book, ad TV, title wall,
// bestiary and bounty stands, decoration zombies, lights and fog), the
// animators of the camera, the book and the zombies and the scene's
// materials. The music and ambience are the settings panel's: it makes them.
//
// Usage: mc_hub_content <content folder> <assets folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::F;
using gen::Join;
using gen::Node;
using gen::Q;
using gen::V2;
using gen::V3;

// Builds the hub view and the city scene as trees of gen::Node in memory, turns them into JSON
// text and writes that text out through gen::Write. The panel builders return a node together with
// the paths of its captions and buttons, and RootTemplate gathers those paths into the fields of
// the UIMainCity component. Objects refer to one another by path strings, so a renamed or moved
// node needs its paths changed by hand. The scene and the animators are tied together in the same
// way: a state's name is also the name of the pose object it goes to.
constexpr const char* kTool = "mc_hub_content";
constexpr const char* kPictures = "Textures/UI/MainCity/";
constexpr gen::NodeLayout kLayout{false, true, 3};

// The main-city sound indexes: one clip each (see tools/mc_hub_sounds.cpp).
constexpr int kSoundCount = 37;
// Pads the index to two digits, so 5 gives Sound05 and 36 gives Sound36. The clip files must carry
// the same padded names.
std::string SoundPath(int index) {
  char name[64];
  std::snprintf(name, sizeof name, "Audio/UI/MainCity/Sound%02d", index);
  return name;
}

// ---- widgets ----

using gen::Box;
using gen::FullCanvas;
// With `hits` left true the raycastTarget field is not written at all and the component's own
// default applies. Pass false for decoration that must not catch presses, as the purse bar and its
// icons do.
std::string Picture(const std::string& name, bool hits = true) {
  return gen::Comp("Image", "\"sprite\": " + Q(std::string(kPictures) + name) + (hits ? "" : ", \"raycastTarget\": false"));
}
// `hits` defaults to false here, the opposite of Picture, so a plain colour block lets presses
// through unless the caller asks otherwise.
std::string Plain(const std::string& colour, bool hits = false) {
  return gen::Comp("Image", "\"color\": " + colour + (hits ? "" : ", \"raycastTarget\": false"));
}
// The text is written empty because it is filled in later, by localisation or by the view.
// Raycasts are off so that a caption lying over a button does not take the press meant for the
// button's picture.
std::string Words(int size, int alignment = 4, const std::string& colour = "[1, 1, 1, 1]") {
  return gen::Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                               std::to_string(alignment) + ", \"color\": " + colour +
                               ", \"horizontalOverflow\": 1, \"verticalOverflow\": 1, \"raycastTarget\": false");
}
// A caption localised by its object name.
Node Caption(const std::string& id, double x, double y, double w, double h, int size, int alignment = 4) {
  // The id becomes the object's name, which doubles as the localisation key. A caption is not
  // registered here: the caller must also add its path to a `texts` list, or it will be missing
  // from the view's Texts field.
  return Node{id, {}, {Box(x, y, w, h), Words(size, alignment)}, {}};
}
// A button calling an operation of the hub view, with an optional key.
std::string OnClick(const std::string& op, const std::string& arg = "") {
  // Without an argument the shared gen::Call form is enough. With one, the entry is written by
  // hand and `arg` goes in unquoted, so it must already be valid JSON: "0" yields the number 0,
  // while a string would have to be passed through Q first.
  if (arg.empty()) return gen::Call("onClick", "UIMainCity", op);
  return "\"onClick\": [{\"target\": \"\", \"component\": \"UIMainCity\", \"op\": " + Q(op) + ", \"arg\": " + arg + "}]";
}

// A scale tween from `from` to full size, played forward to bring its
// object in (or, for the start panel, to take it out).
std::string ScaleTween(const std::string& from, const std::string& to, double seconds, const char* ease) {
  // `from` and `to` are JSON arrays given as text and are copied in unchanged. autoPlay is off, so
  // the object keeps its starting scale until something plays the tween.
  return gen::Comp("TweenAnimation", "\"autoPlay\": false, \"tracks\": [{\"property\": \"scale\", \"from\": " + from +
                                         ", \"to\": " + to + ", \"duration\": " + gen::Num(seconds) +
                                         ", \"ease\": " + Q(ease) + "}]");
}
// Only the y scale changes, from 0 to 1, so the object unfolds vertically. The side columns call
// ScaleTween directly with [0, 1, 1] in order to open sideways instead.
std::string GrowIn(double seconds = 0.4) { return ScaleTween("[1, 0, 1]", "[1, 1, 1]", seconds, "OutBack"); }

// ---- the start panel ----

struct Built {
  // A finished panel, ready to be added under the root. Its name is the first part of every path
  // in `texts`, because paths leave out the root's own name.
  Node node;
  std::vector<std::string> texts;  // localised captions, paths from the root
};

// The tween here runs from full size to nothing, so playing it forward removes the panel, the
// reverse of the other panels. The Chinese and English titles occupy the same box, and
// RootTemplate hands each one to the view as a field of its own. Version and LoadingTip are left
// out of `texts` because they are plain labels reached through their own fields, not captions
// named by a localisation key.
Built StartPanel() {
  Built b{Node{"StartPanel", {}, {FullCanvas(), ScaleTween("[1, 1, 1]", "[0, 0, 1]", 0.5, "InBack")}, {}}, {}};
  b.node.components.push_back(gen::Comp("UIAnimator", "\"UIList\": " + gen::Refs({"StartPanel"})));
  Node head{"HeadName", {}, {Box(0, 150, 900, 200)}, {}};
  Node cn{"HeadNameChinese", {}, {Box(0, 0, 900, 200)}, {}};
  cn.Child(Caption("GameTitleChinese", 0, 0, 900, 160, 110));
  Node en{"HeadNameEnglish", {}, {Box(0, 0, 900, 200)}, {}};
  en.Child(Caption("GameTitleEnglish", 0, 0, 900, 160, 100));
  head.Child(cn).Child(en);
  b.node.Child(head);
  // These paths repeat the nesting built above, name by name. Nothing here compares the two, so a
  // node renamed above must be renamed here as well.
  b.texts.push_back("StartPanel/HeadName/HeadNameChinese/GameTitleChinese");
  b.texts.push_back("StartPanel/HeadName/HeadNameEnglish/GameTitleEnglish");
  Node start{"StartButton", {}, {Box(0, -110, 340, 100), Picture("ButtonWide"), gen::Comp("Button", "", OnClick("StartOnClick")),
                                 gen::KeyButton("Return")}, {}};
  start.Child(Caption("MainCityStartText", 0, 0, 320, 90, 40));
  b.node.Child(start);
  b.texts.push_back("StartPanel/StartButton/MainCityStartText");
  // The offset of 56 from the bottom edge equals the height of the black bar, so this label and
  // the loading tip below rest just above BlackBarBottom.
  b.node.Child(Node{"Version", {}, {Box(-60, 56, 240, 36, 1, 0, 1, 0), Words(24, 5, "[0.85, 0.85, 0.8, 1]")}, {}});
  b.node.Child(Node{"LoadingTip", {}, {Box(0, 56, 900, 36, 0.5, 0, 0.5, 0), Words(24, 4, "[0.85, 0.85, 0.8, 1]")}, {}});
  return b;
}

// ---- the main panel ----

struct RowButton {
  // The name serves as both the object's name and the last part of its path in the button lists.
  // RootTemplate also spells out Weapon1Button, Weapon2Button, ForumButton and MoreGameButton, so
  // those four cannot be renamed in the tables alone.
  const char* name;
  const char* caption;  // "" for the weapon slots, whose names are set by code
  const char* op;
  // Raw JSON for the operation's argument, or "" for an operation that takes none; the weapon
  // buttons pass their slot as 0 or 1.
  const char* arg;
};

// The bottom row: the fights and the bounty task.
const RowButton kBottomRow[] = {
    {"SurviveButton", "MainCitySurviveText", "SelectMapOnClick", ""},
    {"DefenceButton", "MainCityDefenceText", "SelectDefMapOnClick", ""},
    {"FilmButton", "MainCityFilmText", "SelectFilmOnClick", ""},
    {"BossButton", "MainCityBossText", "BossChallengeOnClick", ""},
    {"TaskButton", "MainCityTaskText", "OpenMoneyTask", ""},
};
// The left column: the role, the two weapon slots and the two record panels.
const RowButton kLeftColumn[] = {
    {"RoleButton", "MainCityRoleText", "SelectRoleOnClick", ""},
    {"Weapon1Button", "", "SelectWeaponOnClick", "0"},
    {"Weapon2Button", "", "SelectWeaponOnClick", "1"},
    {"TitleButton", "MainCityTitleText", "TitleOnClick", ""},
    {"MonsterButton", "MainCityMonsterText", "EnemyTitleOnClick", ""},
};
// The right column: settings, promotion, lobby, and the two store builds'
// pages (hidden on the other builds; not in the main row).
const RowButton kRightColumn[] = {
    {"SettingButton", "MainCitySettingText", "OptionsOnClick", ""},
    {"PromotionButton", "MainCityPromotionText", "OpenSocial", ""},
    {"LobbyButton", "MainCityLobbyText", "OpenNetLobby", ""},
    {"ForumButton", "MainCityForumText", "OpenTapTapForum", ""},
    {"MoreGameButton", "MainCityMoreGameText", "OpenMoreGame", ""},
};
// Counts the leading entries of kRightColumn that belong to the main row. The split goes by
// position, so a new main-row button must be inserted before ForumButton and this number raised
// with it.
constexpr int kMainRowOfRight = 3;  // the store pages are not in the main row
// Bottom row: centres at y 110; columns: centres at x 155 and 1179, y 555 down by 95.
constexpr double kBottomY = 70, kBottomStep = 160, kButtonW = 150, kButtonH = 80;
// kColumnX is the distance from the screen edge to the buttons' outer edge. On the 1334 by 750
// reference screen the left centre is 60 + 190 / 2 = 155 and the right one 1334 - 60 - 95 = 1179.
// The first button's top edge is 120 + 35 below the screen's top, which puts its centre at 750 -
// 155 - 40 = 555.
constexpr double kColumnX = 60, kColumnStep = 95, kColumnW = 190, kColumnH = 80;

// The main panel also returns the paths of the buttons that form its row, which RootTemplate
// stores as oneBtns beside the twoBtns of the sub-panels.
struct MainBuilt {
  Built built;
  std::vector<std::string> oneBtns;
};

// Makes one button of a row or column and, if it has a caption, appends that caption's path to
// `texts`. `parent` must be the full path of the group the caller will add the node to, since the
// path is composed before the node has a parent.
Node RowNode(const RowButton& b, const std::string& box, std::vector<std::string>& texts, const std::string& parent,
             double w, double h) {
  Node n{b.name, {}, {box, Picture("Button"), gen::Comp("Button", "", OnClick(b.op, b.arg))}, {}};
  // Tests the first character, so "" means no caption; the pointer itself must not be null. The
  // caption box is 12 narrower and 10 lower than the button, which keeps the words off the
  // picture's border.
  if (*b.caption) {
    n.Child(Caption(b.caption, 0, 0, w - 12, h - 10, 26));
    texts.push_back(parent + "/" + b.name + "/" + b.caption);
  }
  return n;
}

// Builds three groups of buttons and the back button, collecting caption paths in `texts` and
// button paths in `oneBtns` along the way. The button list comes out as the five of the bottom
// row, the five of the left column, the first three of the right column and then Back, fourteen in
// all.
MainBuilt MainPanel() {
  MainBuilt m{{Node{"MainPanel", {}, {FullCanvas()}, {}}, {}}, {}};
  // This and `texts` below are references into `m`, so whatever is added through them is part of
  // the value returned at the end.
  Node& panel = m.built.node;
  std::vector<std::string>& texts = m.built.texts;
  const std::string bottomPath = "MainPanel/BottomRow", leftPath = "MainPanel/LeftColumn",
                    rightPath = "MainPanel/RightColumn";
  // Each group grows in from its screen edge.
  Node bottom{"BottomRow", {}, {Box(0, 30, 1180, 140, 0.5, 0, 0.5, 0), GrowIn()}, {}};
  const int count = static_cast<int>(std::size(kBottomRow));
  for (int i = 0; i < count; ++i) {
    // Centres the row on the middle of its group. With five buttons the offsets are -320, -160, 0,
    // 160 and 320, leaving 10 between buttons 150 wide. Dividing by 2.0 rather than 2 keeps the
    // half step that an even number of buttons needs: four would start at -1.5 steps, or -240.
    const double x = (i - (count - 1) / 2.0) * kBottomStep;
    // Positions are relative to the group, which itself stands 30 above the screen's edge. Taking
    // that 30 off kBottomY leaves the button's lower edge at 70 and its centre at 70 + 40 = 110.
    bottom.Child(RowNode(kBottomRow[i], Box(x, kBottomY - 30, kButtonW, kButtonH, 0.5, 0, 0.5, 0), texts, bottomPath,
                         kButtonW, kButtonH));
    m.oneBtns.push_back(bottomPath + "/" + kBottomRow[i].name);
  }
  Node left{"LeftColumn", {}, {Box(kColumnX - 16, -120, 240, 500, 0, 1, 0, 1), ScaleTween("[0, 1, 1]", "[1, 1, 1]", 0.4, "OutBack")}, {}};
  for (int i = 0; i < static_cast<int>(std::size(kLeftColumn)); ++i) {
    // The 16 added here undoes the 16 taken off the group's own x, so the button's edge lands
    // exactly on kColumnX. The fifth button spans 415 to 495 below the group's top and just fits
    // its height of 500; a sixth would hang out of the group.
    Node n = RowNode(kLeftColumn[i], Box(16, -35 - i * kColumnStep, kColumnW, kColumnH, 0, 1, 0, 1), texts, leftPath,
                     kColumnW, kColumnH);
    // The weapon slots are recognised by their place in kLeftColumn, and the same index numbers
    // their children Weapon1Icon, Weapon1Name and so on. Moving the slots in the table would put
    // the icons on the wrong buttons and break the paths RootTemplate gives the view.
    if (i == 1 || i == 2) {
      const std::string slot = std::to_string(i);
      // The icon shows once the hub has found the equipped weapon's picture.
      n.Child(Node{"Weapon" + slot + "Icon", {}, {Box(0, 9, 120, 44), Plain("[1, 1, 1, 0]")}, {}});
      // Unlike the captions made by Words, this text may shrink from size 18 down to 10, so that a
      // long weapon name still fits the 176 by 24 box under the icon.
      n.Child(Node{"Weapon" + slot + "Name", {}, {Box(0, -25, kColumnW - 14, 24),
                                                 gen::Comp("Text", "\"text\": \"\", \"fontSize\": 18, \"alignment\": 4, "
                                                                   "\"resizeTextForBestFit\": true, \"resizeTextMinSize\": 10, "
                                                                   "\"resizeTextMaxSize\": 18, \"raycastTarget\": false")}, {}});
    }
    left.Child(n);
    m.oneBtns.push_back(leftPath + "/" + kLeftColumn[i].name);
  }
  Node right{"RightColumn", {}, {Box(-kColumnX + 16, -120, 240, 500, 1, 1, 1, 1), ScaleTween("[0, 1, 1]", "[1, 1, 1]", 0.4, "OutBack")}, {}};
  for (int i = 0; i < static_cast<int>(std::size(kRightColumn)); ++i) {
    right.Child(RowNode(kRightColumn[i], Box(-16, -35 - i * kColumnStep, kColumnW, kColumnH, 1, 1, 1, 1), texts,
                        rightPath, kColumnW, kColumnH));
    // All five buttons are created, but the store pages stay out of the list. The view reaches
    // those two through the forumBtn and moreGameGo fields.
    if (i < kMainRowOfRight) m.oneBtns.push_back(rightPath + "/" + kRightColumn[i].name);
  }
  panel.Child(bottom).Child(left).Child(right);
  // Back to the start panel: where every panel's back button stands.
  Node back{"Back", {}, {Box(50, -30, 120, 80, 0, 1, 0, 1), Picture("Button"), gen::Comp("Button", "", OnClick("BackOnClick")),
                         gen::KeyButton("Escape")}, {}};
  back.Child(Caption("MainCityBackText", 0, 0, 110, 70, 26));
  texts.push_back("MainPanel/Back/MainCityBackText");
  panel.Child(back);
  m.oneBtns.push_back("MainPanel/Back");
  // The animator lists the three groups and not the back button, which carries no tween of its
  // own.
  panel.components.push_back(gen::Comp(
      "UIAnimator", "\"UIList\": " + gen::Refs({"MainPanel/BottomRow", "MainPanel/LeftColumn", "MainPanel/RightColumn"})));
  return m;
}

// ---- the purse bar, the black bars and the promotion window ----

// High and thin: it stays up over the weapon picker, the bounty task, the
// bestiary and the promotion window, whose cards start below it.
Node GoldBar() {
  // The bar and both icons are made with hits off, so the bar takes no presses while it stands
  // over other panels. The two numbers are not localised captions; the view gets them through
  // goldNumber and gemNumber.
  Node bar{"GoldBar", {}, {Box(0, -16, 460, 56, 0.5, 1, 0.5, 1), Picture("Bar", false), ScaleTween("[1, 0, 1]", "[1, 1, 1]", 0.35, "OutQuad")}, {}};
  bar.Child(Node{"GoldIcon", {}, {Box(-200, 0, 44, 44), Picture("Gold", false)}, {}});
  bar.Child(Node{"GoldNumber", {}, {Box(-80, 0, 180, 44), Words(30, 3, "[1, 0.86, 0.4, 1]")}, {}});
  bar.Child(Node{"GemIcon", {}, {Box(30, 0, 44, 44), Picture("Gem", false)}, {}});
  bar.Child(Node{"GemNumber", {}, {Box(150, 0, 180, 44), Words(30, 3, "[0.6, 0.9, 1, 1]")}, {}});
  return bar;
}

// Folded away until the main panel first comes in from the start panel.
Node BlackBar(const char* name, double anchorY) {
  // The anchors run from 0 to 1 across the screen, so a width of 0 means exactly the full width.
  // Using anchorY for the pivot too makes the bar grow inwards from its edge: 1 hangs it from the
  // top, 0 stands it on the bottom.
  Node bar{name, {}, {gen::RectTransform({0, anchorY}, {1, anchorY}, gen::XY{0.5, anchorY}, gen::XY{0, 0}, {0, 56}),
                      Plain("[0, 0, 0, 0.8]"), ScaleTween("[1, 0, 1]", "[1, 1, 1]", 0.5, "OutQuad")}, {}};
  // The starting scale equals the tween's first value, so the bar is already flat before the tween
  // is played and does not flash up at full height.
  return bar.Key("\"transform\": {\"scale\": [1, 0, 1]}");
}

// The window's close button ends up in twoBtns together with the back buttons of the sub-panels.
// Its caption paths are listed by hand and must follow any renaming of the nodes.
Built PromotionWindow() {
  Built b{Node{"PropagandaWindow", {}, {Box(0, 0, 640, 420), Picture("Frame"), ScaleTween("[0, 0, 1]", "[1, 1, 1]", 0.3, "OutBack")}, {}}, {}};
  b.node.Child(Caption("MainCityPromotionTitle", 0, 150, 560, 60, 38));
  b.node.Child(Caption("MainCityPromotionBody", 0, 10, 560, 180, 26));
  Node close{"Close", {}, {Box(0, -150, 220, 76), Picture("Button"), gen::Comp("Button", "", OnClick("CloseSocialOnClick")),
                           gen::KeyButton("Escape")}, {}};
  close.Child(Caption("MainCityCloseText", 0, 0, 200, 66, 28));
  b.node.Child(close);
  b.texts = {"PropagandaWindow/MainCityPromotionTitle", "PropagandaWindow/MainCityPromotionBody",
             "PropagandaWindow/Close/MainCityCloseText"};
  return b;
}

// ---- the sounds ----

Node SoundPlayer() {
  // A clip's position in this list is its sound index, so the files must be added in order, from
  // Sound00 to Sound36.
  std::vector<std::string> clips;
  for (int i = 0; i < kSoundCount; ++i) clips.push_back(Q(SoundPath(i)));
  Node sound{"MainCitySound", {}, {}, {}};
  std::string fields = "\"sounds\": [" + Join(clips, ", ") + "]";
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "Audio" + std::to_string(i);
    sound.Child(Node{name, {}, {gen::Comp("AudioSource", "\"playOnAwake\": false, \"spatialBlend\": 0")}, {}});
    fields += ", \"audio" + std::to_string(i) + "\": " + gen::Ref("MainCitySound/" + name);
  }
  // The component is attached last because its field text is still growing in the loop, which adds
  // audio1 to audio4, one for each child source.
  sound.components.push_back(gen::Comp("MainCitySound", fields));
  return sound;
}

// ---- the root ----

// The blocks nested as direct children, each named like its template.
const char* const kBlocks[] = {"SelectRole", "SelectWeapon", "SelectMap", "SelectDefMap", "SelectFilm", "BossChallenge",
                               "MoneyTask",  "Title",        "EnemyTitle", "Options",     "LookAd",     "SignIn"};
// The blocks whose "Back" buttons make the sub-panel row: the ad TV panel
// and the sign-in open over the main panel without swapping the rows, so
// their close buttons stay live.
bool InSubPanelRow(const std::string& block) { return block != "LookAd" && block != "SignIn"; }

// Assembles the view in three steps: add the panels while collecting their caption and button
// paths, write those paths into the UIMainCity fields, then render to JSON and swap the block
// placeholders for nested templates. The fields must come after the panels because `texts`,
// `oneBtns` and `twoBtns` are complete only then.
std::string RootTemplate() {
  Node root{"UIMainCityX", {}, {}, {}};
  root.Tag("T_UIMainCity");
  std::vector<std::string> texts;
  root.Child(BlackBar("BlackBarTop", 1)).Child(BlackBar("BlackBarBottom", 0));
  Built start = StartPanel();
  texts.insert(texts.end(), start.texts.begin(), start.texts.end());
  root.Child(start.node);
  MainBuilt main = MainPanel();
  texts.insert(texts.end(), main.built.texts.begin(), main.built.texts.end());
  root.Child(main.built.node);
  root.Child(GoldBar());
  std::vector<std::string> twoBtns;
  for (const char* block : kBlocks) {
    // Marked for the template writer below: a nested instance, not a node.
    root.Child(Node{std::string("@template:") + block});
    // The path points inside the nested template, so each of these blocks needs a direct child
    // called Back. Ten of the twelve blocks qualify, and with the promotion window's close button
    // the list has eleven entries.
    if (InSubPanelRow(block)) twoBtns.push_back(std::string(block) + "/Back");
  }
  Built window = PromotionWindow();
  texts.insert(texts.end(), window.texts.begin(), window.texts.end());
  root.Child(window.node);
  twoBtns.push_back("PropagandaWindow/Close");
  root.Child(SoundPlayer());

  // The keys are the field names of the UIMainCity component and must be kept letter for letter.
  // Several objects are given under two keys, such as SelectRole for both selectRoleUIPanel and
  // selectRole. Texts covers the captions built here and none from inside the nested blocks.
  const std::string fields = Join(
      {F("Texts", gen::Refs(texts)), F("startPanelUI", gen::Ref("StartPanel")), F("mainCityUIPanel", gen::Ref("MainPanel")),
       F("selectRoleUIPanel", gen::Ref("SelectRole")), F("selectWeaponPanel", gen::Ref("SelectWeapon")),
       F("selectMapPanel", gen::Ref("SelectMap")), F("selectDefMapPanel", gen::Ref("SelectDefMap")),
       F("slecetFilmPlane", gen::Ref("SelectFilm")), F("bossChallengePanel", gen::Ref("BossChallenge")),
       F("moneyTaskPanel", gen::Ref("MoneyTask")), F("optionsUIPanel", gen::Ref("Options")),
       F("selectRole", gen::Ref("SelectRole")), F("selectMap", gen::Ref("SelectMap")), F("defMap", gen::Ref("SelectDefMap")),
       F("selectFilm", gen::Ref("SelectFilm")), F("bossChallenge", gen::Ref("BossChallenge")),
       F("moneyTask", gen::Ref("MoneyTask")), F("options", gen::Ref("Options")), F("lookAd", gen::Ref("LookAd")),
       F("signIn", gen::Ref("SignIn")), F("enemytitle", gen::Ref("EnemyTitle")), F("title", gen::Ref("Title")),
       F("propagandaWindow", gen::Ref("PropagandaWindow")), F("propagandaWindowDoTween", gen::Ref("PropagandaWindow")),
       F("oneBtns", gen::Refs(main.oneBtns)), F("twoBtns", gen::Refs(twoBtns)),
       F("startBtn", gen::Ref("StartPanel/StartButton")), F("goldNumber", gen::Ref("GoldBar/GoldNumber")),
       F("gemNumber", gen::Ref("GoldBar/GemNumber")), F("goldAni", gen::Ref("GoldBar")),
       F("oneWaeponName", gen::Ref("MainPanel/LeftColumn/Weapon1Button/Weapon1Name")),
       F("twoWeaponName", gen::Ref("MainPanel/LeftColumn/Weapon2Button/Weapon2Name")),
       F("weapon1", gen::Ref("MainPanel/LeftColumn/Weapon1Button/Weapon1Icon")),
       F("weapon2", gen::Ref("MainPanel/LeftColumn/Weapon2Button/Weapon2Icon")),
       F("headName", gen::Ref("StartPanel/HeadName")),
       F("headNameChinese", gen::Ref("StartPanel/HeadName/HeadNameChinese")),
       F("headNameEnglish", gen::Ref("StartPanel/HeadName/HeadNameEnglish")),
       F("blackBgIphoneX", gen::Refs({"BlackBarTop", "BlackBarBottom"})), F("VersionText", gen::Ref("StartPanel/Version")),
       F("dotDelect", gen::Ref("StartPanel/LoadingTip")),
       F("fogClolor", "[" + gen::C4(0.35, 0.3, 0.4) + ", " + gen::C4(0.42, 0.33, 0.3) + ", " + gen::C4(0.25, 0.3, 0.36) + "]"),
       F("forumBtn", gen::Ref("MainPanel/RightColumn/ForumButton")),
       F("moreGameGo", gen::Ref("MainPanel/RightColumn/MoreGameButton")), F("mainSound", gen::Ref("MainCitySound"))},
      ", ");
  root.components = {gen::Comp("Canvas", "\"renderMode\": 0, \"sortingOrder\": 10"),
                     gen::Comp("CanvasScaler", "\"uiScaleMode\": 1, \"referenceResolution\": [1334, 750], \"matchWidthOrHeight\": 1"),
                     gen::Comp("UIMainCity", fields)};
  std::string json = gen::Json(root, kLayout) + "\n";
  // The marked children become nested template instances.
  const std::string mark = "{\"name\": \"@template:";
  // Each replacement no longer contains the mark, so searching again from the same position moves
  // on to the next placeholder and the loop ends after the last one. The mark must match the
  // writer's spacing exactly, or the placeholders would stay in the output.
  for (std::size_t at = json.find(mark); at != std::string::npos; at = json.find(mark, at)) {
    const std::size_t end = json.find('"', at + mark.size());
    const std::string block = json.substr(at + mark.size(), end - at - mark.size());
    // `end` is the closing quote of the name, and end + 2 also takes in the brace after it. For
    // SelectRole the whole {"name": "@template:SelectRole"} becomes a template entry ending in
    // MainCity/SelectRole. This relies on the writer putting nothing after the name of a node that
    // has only a name.
    json.replace(at, end + 2 - at, "{\"template\": " + Q("Textures/UI/Prefabs/MainCity/" + block) + "}");
  }
  return json;
}

// ---- the scene ----

const char* const kMaterials[][2] = {
    {"Ground", "[0.3, 0.31, 0.28, 1]"}, {"Stone", "[0.55, 0.53, 0.5, 1]"}, {"Wood", "[0.45, 0.3, 0.18, 1]"},
    {"Metal", "[0.4, 0.44, 0.48, 1]"},  {"Screen", "[0.1, 0.2, 0.25, 1]"}, {"Gift", "[0.85, 0.2, 0.2, 1]"},
    {"Book", "[0.35, 0.12, 0.1, 1]"},   {"Paper", "[0.9, 0.86, 0.75, 1]"}, {"Zombie", "[0.35, 0.5, 0.3, 1]"},
    {"Plaque", "[0.75, 0.6, 0.25, 1]"}, {"Lamp", "[1, 0.9, 0.6, 1]"},      {"Crate", "[0.5, 0.4, 0.25, 1]"},
};
std::string Material(const char* colour) { return "{\"shader\": \"Standard\", \"color\": " + std::string(colour) + "}\n"; }

// The material must be one of the names in kMaterials, since those are the files main writes. The
// path is given without the .mat ending that main adds to the file name.
std::string Mesh(int primitive, const std::string& material) {
  return gen::Comp("MeshRenderer", "\"primitive\": " + std::to_string(primitive) + ", \"material\": " +
                                       Q("Environment/MainCity/Materials/" + material));
}
// Returns a bare "transform" member without outer braces, meant for Node::Key. Rotation defaults
// to none and scale to 1, so most callers pass only the leading values.
std::string Pose(double x, double y, double z, double rx = 0, double ry = 0, double rz = 0, double sx = 1, double sy = 1,
                 double sz = 1) {
  return "\"transform\": {\"position\": " + V3(x, y, z) + ", \"rotation\": " + V3(rx, ry, rz) + ", \"scale\": " +
         V3(sx, sy, sz) + "}";
}
// Gives the object a mesh and no collider. Whatever must be hit or stood on adds its own, as the
// ground and the TV do.
Node Prop(const std::string& name, int primitive, const std::string& material, const std::string& pose) {
  Node n{name, {}, {Mesh(primitive, material)}, {}};
  n.Key(pose);
  return n;
}
Node Empty(const std::string& name, const std::string& pose) { return Node{name}.Key(pose); }

// The camera's viewpoints, named like the states of its animator.
struct View {
  // One name is used in three places: the animator state, the child of CameraViews and the target
  // in kCameraTriggers.
  const char* name;
  double x, y, z, rx, ry;
};
// Opening must stay first: Camera places the camera at entry 0, and CameraController starts in the
// state called Opening. If the two differed, the camera would begin at one viewpoint and leave at
// once for another.
const View kViews[] = {
    {"Opening", 0, 5.5, -13, 14, 0},  {"Idle", 0, 1.8, -5.6, 6, 0},      {"Role", 0, 1.35, -2.7, 6, 0},
    {"Weapon", -3.6, 1.55, -1.1, 14, 0}, {"Title", 0, 2.2, 3.2, 0, 0},   {"Enemy", 4.6, 1.6, -1.4, 10, 0},
    {"Level", 0, 2.6, 14, -4, 0},
};
// Each trigger and the viewpoint it moves the camera to.
const char* const kCameraTriggers[][2] = {
    {"Idle", "Idle"},         {"Start", "Idle"},          {"Back", "Opening"},     {"SelectRole", "Role"},
    {"BackSelectRole", "Idle"}, {"SelectWeapon", "Weapon"}, {"BackSelectWeapon", "Idle"}, {"Title", "Title"},
    {"BackTitle", "Idle"},    {"EnemyTitle", "Enemy"},    {"BackEnemyTitle", "Idle"}, {"GoToLevelScene", "Level"},
};

// An animator whose states each move the object to their pose on entry,
// reached from any state by its trigger.
std::string PoseController(const std::vector<std::pair<std::string, std::string>>& triggers,
                           const std::vector<std::string>& poses, const std::string& first) {
  // Each trigger yields one parameter and one any-state transition, and each pose one state whose
  // event at time 0 calls GoTo with the pose's name. For the camera, the pair Start and Idle makes
  // a trigger Start that enters Idle from wherever the camera is. Several triggers may share a
  // pose, but every target and `first` must appear in `poses`.
  std::vector<std::string> parameters, states, any;
  for (const auto& [trigger, pose] : triggers) {
    parameters.push_back("{\"name\": " + Q(trigger) + ", \"type\": \"Trigger\"}");
    any.push_back("{\"to\": " + Q(pose) + ", \"conditions\": [{\"parameter\": " + Q(trigger) + "}]}");
  }
  for (const std::string& pose : poses)
    states.push_back("{\"name\": " + Q(pose) + ", \"length\": 1, \"events\": [{\"time\": 0, \"handler\": \"GoTo\", \"string\": " +
                     Q(pose) + "}]}");
  return "{\n  \"parameters\": [\n    " + Join(parameters, ",\n    ") +
         "\n  ],\n  \"layers\": [\n    {\"name\": \"Base\", \"weight\": 1, \"defaultState\": " + Q(first) +
         ",\n     \"states\": [\n       " + Join(states, ",\n       ") + "\n     ],\n     \"anyState\": [\n       " +
         Join(any, ",\n       ") + "\n     ]}\n  ]\n}\n";
}

// The states come from kViews, the same table CameraViews builds its objects from, so these two
// cannot drift apart. The targets in kCameraTriggers are typed by hand and have to match a name
// there.
std::string CameraController() {
  std::vector<std::pair<std::string, std::string>> triggers;
  for (const auto& t : kCameraTriggers) triggers.emplace_back(t[0], t[1]);
  std::vector<std::string> poses;
  for (const View& v : kViews) poses.push_back(v.name);
  return PoseController(triggers, poses, "Opening");
}

// The state names are those of the two children of CoverPoses in Book.
std::string BookController() { return PoseController({{"Open", "Open"}, {"Close", "Closed"}}, {"Closed", "Open"}, "Closed"); }

// Walk loops until the Eat trigger is set. Eat has no transition out, so a zombie that has started
// eating goes on doing so.
std::string ZombieController() {
  return "{\n  \"parameters\": [{\"name\": \"Eat\", \"type\": \"Trigger\"}],\n  \"layers\": [\n    {\"name\": \"Base\", "
         "\"weight\": 1, \"defaultState\": \"Walk\",\n     \"states\": [\n       {\"name\": \"Walk\", \"length\": 1.2, "
         "\"loop\": true, \"transitions\": [{\"to\": \"Eat\", \"conditions\": [{\"parameter\": \"Eat\"}]}]},\n       "
         "{\"name\": \"Eat\", \"length\": 1.6, \"loop\": true}\n     ]}\n  ]\n}\n";
}

// Starts at the first viewpoint and carries both the animator and the MainCityPoses component that
// names CameraViews as its set of poses. It gives no `moved` object, whereas the book names its
// cover.
Node Camera() {
  Node cam{"MainCamera", {}, {}, {}};
  cam.Tag("MainCamera");
  const View& first = kViews[0];
  cam.Key(Pose(first.x, first.y, first.z, first.rx, first.ry));
  cam.components = {gen::Comp("Camera", "\"fieldOfView\": 55, \"nearClipPlane\": 0.1, \"farClipPlane\": 120, "
                                        "\"clearFlags\": 2, \"backgroundColor\": [0.2, 0.18, 0.26, 1]"),
                    gen::Comp("AudioListener"),
                    gen::Comp("Animator", "\"controller\": \"Animation/MainCity/Camera\""),
                    gen::Comp("MainCityPoses", "\"poses\": " + gen::Ref("CameraViews") + ", \"duration\": 0.8")};
  return cam;
}

Node CameraViews() {
  Node views{"CameraViews"};
  for (const View& v : kViews) views.Child(Empty(v.name, Pose(v.x, v.y, v.z, v.rx, v.ry)));
  return views;
}

// Cover is an empty hinge at x = -0.3, the left edge of pages 0.6 wide, and the board hangs 0.3 to
// its right, so it lies centred over the pages. Turning the hinge by 160 degrees about z therefore
// swings the board open about that edge instead of spinning it about its middle.
Node Book() {
  // The cover turns about its hinge on the book's left edge.
  Node book{"Book", {}, {}, {}};
  book.Tag("T_Oil");
  book.Key(Pose(3.0, 0.95, 0.4, 0, -20));
  // These references start at the scene's top level, so they include Stands. Moving the book to
  // another parent means changing both.
  book.components = {gen::Comp("Animator", "\"controller\": \"Animation/MainCity/Book\""),
                     gen::Comp("MainCityPoses", "\"moved\": " + gen::Ref("Stands/Book/Cover") + ", \"poses\": " +
                                                    gen::Ref("Stands/Book/CoverPoses") + ", \"duration\": 0.6")};
  book.Child(Prop("Pages", 0, "Paper", Pose(0, 0, 0, 0, 0, 0, 0.6, 0.08, 0.8)));
  Node hinge{"Cover"};
  hinge.Key(Pose(-0.3, 0.05, 0));
  hinge.Child(Prop("Board", 0, "Book", Pose(0.3, 0, 0, 0, 0, 0, 0.62, 0.03, 0.82)));
  book.Child(hinge);
  Node poses{"CoverPoses"};
  // The same pose as the hinge has at the start, so entering the default Closed state does not
  // move the cover.
  poses.Child(Empty("Closed", Pose(-0.3, 0.05, 0)));
  poses.Child(Empty("Open", Pose(-0.3, 0.05, 0, 0, 0, 160)));
  book.Child(poses);
  book.Child(Prop("Lectern", 0, "Wood", Pose(0, -0.5, 0, 0, 0, 0, 0.5, 0.9, 0.5)));
  return book;
}

// The layers step towards the viewer along -z so that none hides the next: the body's front face
// is at 0.1 - 0.15 = -0.05, the screen at -0.06, the snow at -0.07 and the text at -0.1. The snow
// starts hidden and the text empty. The collider sits on the tagged root, not on the parts.
Node Tv() {
  Node tv{"Tv", {}, {gen::Comp("SphereCollider", "\"radius\": 1")}, {}};
  tv.Tag("T_MainCityTv");
  tv.Key(Pose(3.4, 1.7, 3.6, 0, 15));
  tv.Child(Prop("Body", 0, "Metal", Pose(0, 0, 0.1, 0, 0, 0, 1.7, 1.1, 0.3)));
  tv.Child(Prop("Screen", 4, "Screen", Pose(0, 0, -0.06, 0, 0, 0, 1.5, 0.9, 1)));
  tv.Child(Prop("Stand", 0, "Metal", Pose(0, -1.2, 0.1, 0, 0, 0, 0.2, 1.3, 0.2)));
  Node gift = Prop("liwu", 0, "Gift", Pose(0.95, 0.75, -0.1, 0, 25, 0, 0.35, 0.35, 0.35));
  tv.Child(gift);
  tv.Child(Prop("Snow", 4, "Paper", Pose(0, 0, -0.07, 0, 0, 0, 1.5, 0.9, 1)).Hidden());
  tv.Child(Node{"3DText", {}, {gen::Comp("TextMesh", "\"text\": \"\", \"characterSize\": 0.12, \"anchor\": 4, "
                                                     "\"alignment\": 1, \"color\": [1, 0.9, 0.5, 1]")}, {}}
               .Key(Pose(0, 0, -0.1)));
  return tv;
}

// The zombie and its target share a name under different parents, so Scene must create a child of
// ZombieTargets for every index it passes here.
Node Zombie(int i, double x, double z) {
  const std::string name = "Zombie" + std::to_string(i);
  Node zombie{name, {}, {}, {}};
  zombie.Key(Pose(x, 0, z));
  zombie.components = {gen::Comp("NavMeshAgent", "\"speed\": 0.7, \"radius\": 0.4"),
                       gen::Comp("Animator", "\"controller\": \"Animation/MainCity/Zombie\""),
                       gen::Comp("MainCityZombie", "\"target\": " + gen::Ref("ZombieTargets/" + name))};
  zombie.Child(Prop("Body", 2, "Zombie", Pose(0, 0.9, 0, 0, 0, 0, 0.6, 0.9, 0.6)));
  zombie.Child(Prop("Head", 1, "Zombie", Pose(0, 1.95, 0.05, 0, 0, 0, 0.4, 0.4, 0.4)));
  return zombie;
}

// Lists the top-level objects in order and renders each one to JSON. References elsewhere use
// paths from this level, so CameraViews and ZombieTargets have to stay top-level objects and Book
// has to stay under Stands.
std::string Scene() {
  std::vector<Node> objects;
  objects.push_back(Node{"Look", {}, {gen::Comp("MainCityLook")}, {}});
  Node sun{"Sun", {}, {gen::Comp("Light", "\"type\": 0, \"color\": [1, 0.8, 0.65, 1], \"intensity\": 0.75")}, {}};
  sun.Key(Pose(0, 10, 0, 38, -35));
  objects.push_back(sun);
  for (int i = 0; i < 2; ++i) {
    Node lamp{"Lamp" + std::to_string(i), {}, {gen::Comp("Light", "\"type\": 1, \"color\": [1, 0.85, 0.55, 1], \"intensity\": 1.2, \"range\": 9")}, {}};
    lamp.Key(Pose(i == 0 ? -5 : 5, 3.2, -1));
    lamp.Child(Prop("Bulb", 1, "Lamp", Pose(0, 0, 0, 0, 0, 0, 0.3, 0.3, 0.3)));
    // The post is 3.2 long and centred 1.6 below the lamp, which hangs at 3.2, so it reaches
    // exactly from the bulb to the ground.
    lamp.Child(Prop("Post", 0, "Metal", Pose(0, -1.6, 0, 0, 0, 0, 0.12, 3.2, 0.12)));
    objects.push_back(lamp);
  }
  Node ground{"Ground", {}, {gen::Comp("BoxCollider", "\"size\": [1, 1, 1]"), Mesh(0, "Ground")}, {}};
  // The slab is 1 thick and centred at y = -0.5, which puts its top at y = 0, the level everything
  // else is placed on. The unit collider is stretched by the same scale, so it covers the same 40
  // by 40 area as the mesh.
  ground.Tag("Floor").Layer("L_SceneCollider").Key(Pose(0, -0.5, 0, 0, 0, 0, 40, 1, 40));
  objects.push_back(ground);
  objects.push_back(Camera());
  objects.push_back(CameraViews());

  Node stands{"Stands"};
  // Turned by 180 degrees to face -z, where the Role viewpoint stands looking along +z.
  Node role = Empty("RolePoint", Pose(0, 0.3, 0, 0, 180));
  role.Tag("T_MainCityRolePoint");
  stands.Child(role);
  stands.Child(Prop("RolePedestal", 2, "Stone", Pose(0, 0.15, 0, 0, 0, 0, 1.6, 0.15, 1.6)));
  // The table is 1 high and centred at 0.5, so its top is at 1.0 and the weapon floats 0.2 above
  // it.
  Node weapon = Empty("WeaponPoint", Pose(-3.6, 1.2, 0.6, 0, 90));
  weapon.Tag("T_MainCityWeaponPoint");
  stands.Child(weapon);
  stands.Child(Prop("WeaponTable", 0, "Wood", Pose(-3.6, 0.5, 0.6, 0, 0, 0, 1.8, 1.0, 0.9)));
  stands.Child(Book());
  Node enemy = Empty("EnemyPoint", Pose(4.6, 0.25, 1.4, 0, 200));
  enemy.Tag("T_MainCityEnemyPoint");
  stands.Child(enemy);
  stands.Child(Prop("EnemyPedestal", 2, "Stone", Pose(4.6, 0.12, 1.4, 0, 0, 0, 1.4, 0.12, 1.4)));
  Node enemyLight{"EnemyLight", {}, {gen::Comp("Light", "\"type\": 2, \"color\": [0.7, 0.9, 1, 1], \"intensity\": 1.6, \"range\": 6, \"spotAngle\": 40")}, {}};
  // Shares x and z with EnemyPoint and is tilted 90 degrees, so it shines straight down on the
  // stand from a height of 4.
  enemyLight.Tag("T_MainCityEnemyLight").Key(Pose(4.6, 4, 1.4, 90, 0));
  stands.Child(enemyLight);
  Node task = Empty("MoneyTaskPoint", Pose(-5.2, 0, 3.2, 0, 160));
  task.Tag("T_MoneyTaskPoint");
  stands.Child(task);
  stands.Child(Prop("TaskBoard", 0, "Wood", Pose(-5.2, 1.3, 4.2, 0, 0, 0, 1.6, 1.2, 0.1)));
  objects.push_back(stands);
  objects.push_back(Tv());
  Node wall{"TitleWall"};
  wall.Child(Prop("Wall", 0, "Stone", Pose(0, 2, 7.5, 0, 0, 0, 8, 4, 0.4)));
  // The plaques are centred at x = -2.2, 0 and 2.2. At 1.4 wide they leave gaps of 0.8, and at z =
  // 7.25 they lie just in front of the wall's face at 7.3.
  for (int i = 0; i < 3; ++i) wall.Child(Prop("Plaque" + std::to_string(i), 0, "Plaque", Pose(-2.2 + 2.2 * i, 2.3, 7.25, 0, 0, 0, 1.4, 1.0, 0.08)));
  objects.push_back(wall);
  Node crates{"Crates"};
  const double cratePlaces[][2] = {{-9, 9}, {9, 10}, {-11, -6}, {11, -4}};
  for (int i = 0; i < 4; ++i)
    crates.Child(Prop("Crate" + std::to_string(i), 0, "Crate", Pose(cratePlaces[i][0], 0.6, cratePlaces[i][1], 0, 20.0 * i, 0, 1.2, 1.2, 1.2)));
  objects.push_back(crates);
  // The walkers shamble from the plaza's edges to something to eat.
  Node targets{"ZombieTargets"};
  // Each row holds the start x and z, then the target x and z: zombie 0 walks from (-16, 14) to
  // (-8, 9). All of these points lie within the ground, which ends at 20 on either side. The loop
  // below is fixed at three, so a new row needs a higher bound too.
  const double walks[][4] = {{-16, 14, -8, 9}, {15, 15, 8, 9}, {-15, -12, -10, -5}};
  for (int i = 0; i < 3; ++i) {
    targets.Child(Empty("Zombie" + std::to_string(i), Pose(walks[i][2], 0, walks[i][3])));
    objects.push_back(Zombie(i, walks[i][0], walks[i][1]));
  }
  objects.push_back(targets);
  std::vector<std::string> parts;
  for (const Node& n : objects) parts.push_back("    " + gen::Json(n, kLayout, "    "));
  return "{\n  \"objects\": [\n" + Join(parts, ",\n") + "\n  ]\n}\n";
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 if any output could not be written and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const gen::fs::path assets = argv[2];
  bool ok = gen::Write(assets / "Textures/UI/Prefabs/UIMainCityX.prefab", RootTemplate(), kTool);
  // The call stands to the left of `&& ok` so that it runs even after an earlier write has failed.
  // One run thus attempts every output, and `ok` still remembers the failure.
  ok = gen::Write(assets / "Scenes/MainCity.scene", Scene(), kTool) && ok;
  ok = gen::Write(assets / "Animation/MainCity/Camera.controller", CameraController(), kTool) && ok;
  ok = gen::Write(assets / "Animation/MainCity/Book.controller", BookController(), kTool) && ok;
  ok = gen::Write(assets / "Animation/MainCity/Zombie.controller", ZombieController(), kTool) && ok;
  for (const auto& m : kMaterials)
    ok = gen::Write(assets / "Environment/MainCity/Materials" / (std::string(m[0]) + ".mat"), Material(m[1]), kTool) && ok;
  ok = gen::Stamp(assets / "Environment/MainCity/.mc_hub_content.stamp", kTool) && ok;
  return ok ? 0 : 1;
}
