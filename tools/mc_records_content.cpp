// Writes the main city's records panels: the statistics block
// "Textures/UI/Prefabs/MainCity/Title", the bestiary block ".../EnemyTitle"
// and its list entry "Textures/UI/Prefabs/EnemyToggle", the settings block
// ".../Options", and the hub's music "Audio/Music/MainCityMusic" and fire
// ambience "Environment/MainCityEvnSound" that the settings own.
//
// Every block is laid out on the 1334 x 750 reference canvas with nothing
// within 60 units of a side, so it stays readable when the canvas is
// 1000 units high (4:3) or 1624 wide (21:9).
//
// Usage: mc_records_content <content folder> <assets folder>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::Node;
using gen::Q;

constexpr const char* kTool = "mc_records_content";
constexpr const char* kOptionsPictures = "Textures/UI/Options/";
constexpr const char* kPictures = "Textures/UI/Records/";
// Passed to each gen::Json call below, so the six prefabs share one way of being written; a change
// here alters all of their output.
constexpr gen::NodeLayout kLayout{false, true, 3};

using gen::Box;
using gen::FullCanvas;
// The path is quoted here, but colour is pasted in as raw JSON, so it has to be array text such as
// "[1, 1, 1, 1]". raycastTarget is written only to turn it off, and colour only when given;
// otherwise the keys are left out and the component's defaults apply.
std::string Picture(const std::string& path, bool hits = true, const std::string& colour = "") {
  return gen::Comp("Image", "\"sprite\": " + Q(path) + (hits ? "" : ", \"raycastTarget\": false") +
                                (colour.empty() ? "" : ", \"color\": " + colour));
}
std::string Mine(const std::string& name, bool hits = true) { return Picture(kPictures + name, hits); }
std::string Theirs(const std::string& name, bool hits = true) { return Picture(kOptionsPictures + name, hits); }
// Words: localised by their object's name or set by code.
std::string Words(int size, int alignment = 4, const std::string& colour = "[1, 1, 1, 1]") {
  // The text is left empty because the words arrive at run time, and raycastTarget is off so a
  // caption lying over a button does not take the press meant for it.
  return gen::Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                               std::to_string(alignment) + ", \"color\": " + colour +
                               ", \"horizontalOverflow\": 1, \"verticalOverflow\": 1, \"raycastTarget\": false");
}
// The id serves as the object's name, as the key its words are looked up by, and as the last part
// of the reference paths spelled out by the block builders. Renaming a caption therefore means
// changing the text tables and those paths too.
Node Caption(const std::string& id, double x, double y, double w, double h, int size, int alignment = 4) {
  return Node{id, {}, {Box(x, y, w, h), Words(size, alignment)}, {}};
}
// A settings control's bindings: `event` runs the Options operation `op`
// (when given), then plays the hub's click, main-city sound 10.
std::string WithClick(const std::string& event, const std::string& op = "") {
  // The leading operation, when there is one, carries its own trailing comma and space. With op
  // empty the array holds just the click; with "OnFpsSet" it holds that call first and the click
  // second.
  const std::string click = "{\"target\": \"\", \"component\": \"Options\", \"op\": \"playSound\", \"arg\": 10}";
  const std::string call = op.empty() ? "" : "{\"target\": \"\", \"component\": \"Options\", \"op\": " + Q(op) + "}, ";
  return Q(event) + ": [" + call + click + "]";
}
// The block's own grow-in, played forward by the hub's panel group.
std::string GrowIn() {
  // Scale starts at 0 on x and y, and autoPlay is off, so nothing starts the growth by itself.
  // Whatever object carries this takes its children along, which decides what grows: the panel
  // alone in the statistics and bestiary blocks, the whole root in the settings block.
  return gen::Comp("TweenAnimation",
                   "\"autoPlay\": false, \"tracks\": [{\"property\": \"scale\", \"from\": [0, 0, 1], \"to\": [1, 1, 1], "
                   "\"duration\": 0.3, \"ease\": \"OutBack\"}]");
}
// The back button every block has in the same place (the hub's second row).
Node BackButton(const std::string& component) {
  // Anchor and pivot are both the top left corner, so the button keeps its distance from that
  // corner on any canvas shape. The component argument names the component on the block's root
  // whose Back operation is run, and Escape is bound on the same object.
  return Node{"Back",
              {},
              {gen::RectTransform({0, 1}, {0, 1}, gen::XY{0, 1}, gen::XY{50, -30}, {120, 80}), Mine("Back"),
               gen::Comp("Button", "", gen::Call("onClick", component, "Back")), gen::KeyButton("Escape")},
              {}};
}
// A vertical scroll view over `content`, with its bar at the right.
std::string ScrollView(const std::string& self, const std::string& content, const std::string& bar) {
  // The object that carries this component is its own viewport, so self must be the path of the
  // node it is added to, and that node also needs the Mask that clips the content. All three paths
  // are counted from the block's root, not from the scroll view.
  return gen::Comp("ScrollRect", "\"content\": " + gen::Ref(content) + ", \"viewport\": " + gen::Ref(self) +
                                     ", \"horizontal\": false, \"vertical\": true, \"movementType\": 2, "
                                     "\"verticalScrollbar\": " + gen::Ref(bar));
}
// The bar cannot know where it will be attached, so the caller passes the full path of the handle.
// It must be the path of the bar followed by "/Handle", the child added below.
Node Bar(double x, double y, double h, const std::string& handle) {
  Node bar{"Scrollbar", {}, {Box(x, y, 14, h), Mine("Track"),
                             gen::Comp("Scrollbar", "\"handleRect\": " + gen::Ref(handle) + ", \"direction\": 2, \"value\": 1")},
           {}};
  // Stretched over the whole track with no extra size, and not a press target itself: the Track
  // picture on the parent, beside the Scrollbar component, takes the hits.
  bar.Child(Node{"Handle", {}, {gen::RectTransform({0, 0}, {1, 1}, std::nullopt, std::nullopt, {0, 0}), Mine("Handle", false)}, {}});
  return bar;
}

// ---- statistics ----

struct Row {
  // Name of the field on the Title component that receives the reference to this row, so it must
  // match that component's spelling exactly.
  const char* field;
  const char* label;
};
// Table order is screen order from the top, and it also decides the Row0, Row1... names and the
// alternating light and dark backs. The content height follows the number of entries, so a row is
// added by adding an entry whose field exists on Title.
const Row kRows[] = {{"playLeftGameTimes", "PlayLeftGameTimes"}, {"playDefLeftGameTimes", "PlayDefGameTimes"},
                     {"LeftTime1001", "Levle1001LeftTime"},      {"LeftTime1002", "Levle1002LeftTime"},
                     {"LeftTime1003", "Levle1003LeftTime"},      {"LeftTime1004", "Levle1004LeftTime"},
                     {"defWaveNumber", "DefWaveNumberTimes"},    {"deadTimes", "DeadTimes"},
                     {"hungerTimes", "HungerTimes"},             {"oilBoomDeadTimes", "OilBoomDeadTimes"},
                     {"reveieTimes", "ReveieTimes"},             {"repTowerTimes", "RepTowerTimes"},
                     {"rainTimes", "RainTimes1"},                {"sandianTimes", "RainTimes"},
                     {"oilBoom", "OilBoomTimes"},                {"moneyTaskTimes", "MoneyTaskTimes"},
                     {"killYouMostEnemy", "KillYouMostEnemy"}};
// Distance from one row's top to the next. The row itself is 4 shorter, which leaves the gap
// between neighbours.
constexpr double kRowHeight = 54;

// The tree and the reference paths are built side by side from separate strings, so an object that
// is renamed or moved under another parent must have its paths changed as well. Children are
// filled in before they are handed to their parent, and the components that refer to them are
// added to the root at the end.
std::string TitleBlock() {
  const std::string view = "Panel/View", content = view + "/Content";
  // Pinned to the top of the viewport and as wide as it, so the content hangs downward. With 17
  // rows it is 17 * 54 = 918 units high against a viewport of 416, hence the scrolling.
  Node rows{"Content", {}, {gen::RectTransform({0, 1}, {1, 1}, gen::XY{0.5, 1}, gen::XY{0, 0}, {0, kRowHeight * std::size(kRows)})}, {}};
  // Starts with two entries and no leading comma, so the loop can add ", " before each row's field
  // without a special case for the first.
  std::string fields = "\"titleText\": " + gen::Ref("Panel/TitleText") + ", \"scro\": " + gen::Ref("Panel/Scrollbar");
  int i = 0;
  for (const Row& r : kRows) {
    const std::string name = std::string("Row") + std::to_string(i);
    const std::string path = content + "/" + name;
    // Row i hangs 54 * i below the top: row 3 sits at -162. It is 20 narrower than the content, so
    // 740 of 760 units, and 50 high.
    Node row{name, {}, {gen::RectTransform({0, 1}, {1, 1}, gen::XY{0.5, 1}, gen::XY{0, -kRowHeight * i}, {-20, kRowHeight - 4}),
                        i % 2 ? Mine("RowDark", false) : Mine("RowLight", false),
                        gen::Comp("TitleToggle", "\"text1\": " + gen::Ref(path + "/Label") + ", \"text2\": " + gen::Ref(path + "/Value"))},
             {}};
    // Label and Value meet at 0.62 of the row's width. The number appears as this label's right
    // anchor and as the value's left anchor, so both must move together or the columns overlap or
    // part.
    row.Child(Node{"Label", {}, {gen::RectTransform({0, 0}, {0.62, 1}, std::nullopt, gen::XY{10, 0}, {-20, 0}), Words(26, 3)}, {}});
    row.Child(Node{"Value", {}, {gen::RectTransform({0.62, 0}, {1, 1}, std::nullopt, gen::XY{-10, 0}, {-20, 0}),
                                 Words(26, 5, "[1, 0.85, 0.45, 1]")}, {}});
    rows.Child(row);
    fields += ", " + gen::F(r.field, gen::Ref(path));
    ++i;
  }
  Node panel{"Panel", {}, {Box(0, -20, 820, 600), Theirs("Frame"), GrowIn()}, {}};
  panel.Child(Node{"TitleText", {}, {Box(0, 262, 700, 56), Words(38)}, {}});
  // Centred at -12 and 416 high, it spans -220 to 196, which clears the title text (down to 234)
  // and the shot button (up to -225). Making it taller means moving one of those and giving the
  // bar the same height.
  Node viewport{"View", {}, {Box(-10, -12, 760, 416), gen::Comp("Image", "\"color\": [0, 0, 0, 0.25]"), gen::Comp("Mask"),
                             ScrollView(view, content, "Panel/Scrollbar")}, {}};
  viewport.Child(rows);
  panel.Child(viewport);
  // The viewport's right edge is at -10 + 380 = 370 and the bar's left edge at 385 - 7 = 378, so
  // they stand 8 apart; y and height repeat the viewport's.
  panel.Child(Bar(385, -12, 416, "Panel/Scrollbar/Handle"));
  Node shot{"ShotButton", {}, {Box(0, -255, 260, 60), Theirs("Button"), gen::Comp("Button", "", gen::Call("onClick", "Title", "StartScreenShoot"))}, {}};
  shot.Child(Caption("StatsShotText", 0, 0, 250, 56, 26));
  panel.Child(shot);
  Node root{"Title", {}, {FullCanvas()}, {}};
  root.Child(BackButton("Title")).Child(panel);
  // Just the button's caption is listed here. The title and the row texts are reached through the
  // references held by Title and the TitleToggle components instead.
  root.components.push_back(gen::Comp("BaseUI", "\"Texts\": " + gen::Refs({"Panel/ShotButton/StatsShotText"})));
  // Names the object with the grow-in on it. The back button is a sibling of Panel, so it stays at
  // full size while the panel grows.
  root.components.push_back(gen::Comp("UIAnimator", "\"UIList\": " + gen::Refs({"Panel"})));
  root.components.push_back(gen::Comp("Title", fields));
  return gen::Json(root, kLayout) + "\n";
}

// ---- bestiary ----

// A label (its text id, a colon added by the panel) and the value beside it.
void LabelledValue(Node& parent, const std::string& label, const std::string& value, double y) {
  // The label ends at -105 + 95 = -10 and the value begins at 105 - 105 = 0, so the pair reads as
  // two columns with 10 units between. The value's object name must match the path used for it in
  // the block's fields.
  parent.Child(Caption(label, -105, y, 190, 44, 24, 5));
  parent.Child(Node{value, {}, {Box(105, y, 210, 44), Words(24, 3, "[1, 0.85, 0.45, 1]")}, {}});
}
// Ten cells lit from the left, one a level (ShowImage).
Node LevelBar(const std::string& name, const std::string& path, double y, const std::string& cell) {
  // The path argument must be the place this bar will have in the finished block, since the
  // references to the cells are made from it before the bar is attached.
  Node bar{name, {}, {Box(100, y, 208, 26), Mine("BarBack", false)}, {}};
  std::vector<std::string> cells;
  for (int i = 0; i < 10; ++i) {
    const std::string c = "Cell" + std::to_string(i);
    // Centres run from -90 to 90 in steps of 20 and each cell is 16 wide, so they reach from -98
    // to 98 inside the 208 wide back with gaps of 4. References are collected in the same order,
    // left to right.
    bar.Child(Node{c, {}, {Box(-90 + 20.0 * i, 0, 16, 20), Mine(cell, false)}, {}});
    cells.push_back(path + "/" + c);
  }
  // The number repeats the count of the loop above; a bar with another number of cells needs both
  // changed.
  bar.components.push_back(gen::Comp("ShowImage", "\"objs\": " + gen::Refs(cells) + ", \"number\": 10"));
  return bar;
}

// The list is tied to the left side and the details to the right, so a wider canvas widens the
// space between them. Entries are not written here: the list's content is handed over empty as
// enemyGround, and the entry is a prefab of its own.
std::string EnemyTitleBlock() {
  // The list down the left side, under the back button.
  Node list{"List", {}, {gen::RectTransform({0, 0}, {0, 1}, gen::XY{0, 1}, gen::XY{60, -130}, {180, -180}),
                         gen::Comp("Image", "\"color\": [0, 0, 0, 0.35]"), gen::Comp("Mask"), ScrollView("List", "List/Content", "ListBar")},
            {}};
  // High enough for one entry, which takes 155 units: 150 of frame and 2.5 above and below.
  list.Child(Node{"Content", {}, {gen::RectTransform({0, 1}, {1, 1}, gen::XY{0.5, 1}, gen::XY{0, 0}, {0, 155})}, {}});
  // Written out instead of using Bar, which has a fixed height, because this one must stretch with
  // the list. It shares the list's -130 offset and -180 height, and starts at 244, 4 units past
  // the list's right edge at 60 + 180 = 240.
  Node listBar{"ListBar", {}, {gen::RectTransform({0, 0}, {0, 1}, gen::XY{0, 1}, gen::XY{244, -130}, {14, -180}), Mine("Track"),
                               gen::Comp("Scrollbar", "\"handleRect\": " + gen::Ref("ListBar/Handle") + ", \"direction\": 2, \"value\": 1")},
               {}};
  listBar.Child(Node{"Handle", {}, {gen::RectTransform({0, 0}, {1, 1}, std::nullopt, std::nullopt, {0, 0}), Mine("Handle", false)}, {}});

  // The details on the right, clear of the model on its stand in the middle.
  const std::string info = "Info";
  // Anchor and pivot are the middle of the right side, so the panel stays 60 units in from that
  // side whatever the width.
  Node panel{info, {}, {gen::RectTransform({1, 0.5}, {1, 0.5}, gen::XY{1, 0.5}, gen::XY{-60, -10}, {440, 600}), Mine("InfoFrame"), GrowIn()}, {}};
  LabelledValue(panel, "EnemyKillNumText", "KillNum", 250);
  LabelledValue(panel, "EnemyKillYouText", "KillYou", 200);
  LabelledValue(panel, "EnemyScoreText", "Score", 150);
  // Same size and centre as Info, so positions inside it read as positions in Info. The three
  // counts above are children of Info itself, and switching OnGo or NoGo leaves them showing.
  Node onGo{"OnGo", {}, {Box(0, 0, 440, 600)}, {}};
  LabelledValue(onGo, "EnemyNameText", "Name", 85);
  LabelledValue(onGo, "EnemyTypeText", "Type", 35);
  LabelledValue(onGo, "EnemyAddressText", "Address", -15);
  // For each bar: the caption's text id, the name of the bar's object, and the picture of a lit
  // cell. The middle name is repeated in the hpLV, powerLV and speedLV references below.
  const char* const bars[][3] = {{"EnemyHpText", "HpBar", "CellHp"}, {"EnemyPowerText", "PowerBar", "CellPower"},
                                 {"EnemySpeedText", "SpeedBar", "CellSpeed"}};
  // Handed to the panel as one list, so the order matters to whoever reads it by index: the six
  // labels here, then the three bar captions added by the loop.
  std::vector<std::string> labels = {"Info/EnemyKillNumText", "Info/EnemyKillYouText", "Info/EnemyScoreText",
                                     "Info/OnGo/EnemyNameText", "Info/OnGo/EnemyTypeText", "Info/OnGo/EnemyAddressText"};
  for (int i = 0; i < 3; ++i) {
    // Gives -85, -145 and -205, carrying on below the address line at -15.
    const double y = -85 - 60.0 * i;
    onGo.Child(Caption(bars[i][0], -105, y, 190, 44, 24, 5));
    onGo.Child(LevelBar(bars[i][1], "Info/OnGo/" + std::string(bars[i][1]), y, bars[i][2]));
    labels.push_back("Info/OnGo/" + std::string(bars[i][0]));
  }
  // Lies over the same area as OnGo and starts switched off, so the two are not both showing
  // before the panel picks one. The second member of Node is raw JSON put after the name, which is
  // why it begins with a comma.
  Node noGo{"NoGo", ", \"active\": false", {Box(0, -80, 440, 300)}, {}};
  noGo.Child(Node{"Mark", {}, {Box(0, 40, 120, 120), Mine("Unknown", false)}, {}});
  noGo.Child(Caption("EnemyUnknownText", 0, -70, 400, 80, 24));
  panel.Child(onGo).Child(noGo);

  // The paths repeat object names given as plain strings above, for instance "KillNum" in the
  // LabelledValue call, and nothing here checks that they agree.
  const std::string fields =
      "\"texts\": " + gen::Refs(labels) + ", \"onGo\": " + gen::Ref("Info/OnGo") + ", \"noGo\": " + gen::Ref("Info/NoGo") +
      ", \"killNumText\": " + gen::Ref("Info/KillNum") + ", \"killYouNumber\": " + gen::Ref("Info/KillYou") +
      ", \"score\": " + gen::Ref("Info/Score") + ", \"enemyName\": " + gen::Ref("Info/OnGo/Name") +
      ", \"enemyType\": " + gen::Ref("Info/OnGo/Type") + ", \"address\": " + gen::Ref("Info/OnGo/Address") +
      ", \"hpLV\": " + gen::Ref("Info/OnGo/HpBar") + ", \"powerLV\": " + gen::Ref("Info/OnGo/PowerBar") +
      ", \"speedLV\": " + gen::Ref("Info/OnGo/SpeedBar") + ", \"enemyGround\": " + gen::Ref("List/Content") +
      ", \"sb\": " + gen::Ref("ListBar");
  Node root{"EnemyTitle", {}, {FullCanvas()}, {}};
  root.Child(BackButton("EnemyTitle")).Child(list).Child(listBar).Child(panel);
  root.components.push_back(gen::Comp("BaseUI", "\"Texts\": " + gen::Refs({"Info/NoGo/EnemyUnknownText"})));
  root.components.push_back(gen::Comp("UIAnimator", "\"UIList\": " + gen::Refs({"Info"})));
  root.components.push_back(gen::Comp("EnemyTitle", fields));
  return gen::Json(root, kLayout) + "\n";
}

std::string EnemyToggleEntry() {
  // Anchored to the top of its parent with its centre at -77.5, so it covers -2.5 to -152.5, the
  // first 155 unit slot of the list's content.
  Node root{"EnemyToggle", {}, {Box(0, -77.5, 150, 150, 0.5, 1), Mine("EntryFrame"),
                                gen::Comp("EnemyToggle", "\"On\": " + gen::Ref("On") + ", \"wenhao\": " + gen::Ref("Wenhao") +
                                                             ", \"enemyTou\": " + gen::Ref("Icon"))},
            {}};
  // Has no sprite of its own; the component holds this image as enemyTou. Like the other children
  // it ignores presses, leaving the root's frame picture to take them.
  root.Child(Node{"Icon", {}, {Box(0, 0, 128, 128), gen::Comp("Image", "\"raycastTarget\": false")}, {}});
  root.Child(Node{"Wenhao", {}, {Box(0, 0, 100, 100), Mine("Unknown", false)}, {}});
  root.Child(Node{"On", ", \"active\": false", {Box(0, 0, 150, 150), Mine("EntryOn", false)}, {}});
  return gen::Json(root, kLayout) + "\n";
}

// ---- settings ----

const char* const kPresetNames[] = {"QualityLow", "QualityMid", "QualityHigh"};
// Matched to kPresetNames by index, so the two arrays must keep the same order and length.
const char* const kPresetCaptions[] = {"QualityLowText", "QualityMidText", "QualityHighText"};
// One on/off setting: name is both the object's name and part of its paths, caption the text id,
// handler the Options operation run on a change, and field the Options field that receives the
// toggle.
struct Switch {
  const char* name;
  const char* caption;
  const char* handler;
  const char* field;
};
const Switch kSwitches[] = {{"MusicToggle", "MusicOptionText", "OnMusicClick", "musicToggle"},
                            {"SoundToggle", "SoundOptionText", "OnSoundClick", "soundToggle"},
                            {"FpsToggle", "FpsOptionText", "OnFpsSet", "fpsOptions"}};
// The toggles are named like the stored language values.
const char* const kLanguages[][2] = {
    {"Chinese", "LangChineseText"}, {"HongKong", "LangHongKongText"}, {"English", "LangEnglishText"}, {"Korea", "LangKoreaText"}};
// First the Options operation run by the button, then the caption's text id. The objects
// themselves are called Page0 to Page2, so changing an operation does not disturb any path.
const char* const kPages[][2] = {
    {"OpenFaceBookMorvane", "PageMakersText"}, {"OpenQuillstone", "PageQuillstoneText"}, {"Fennimoor", "PageFennimoorText"}};

// Captions gathers the path of each text BaseUI has to fill, and grows along with the controls.
// The language names are left out of it because they go to OptionsCountry.
std::string OptionsBlock() {
  std::vector<std::string> captions = {"Panel/SettingsTitleText", "Panel/QualityTitleText", "Panel/LanguageTitleText"};
  Node panel{"Panel", {}, {Box(0, -20, 900, 620), Theirs("Frame")}, {}};
  panel.Child(Caption("SettingsTitleText", 0, 268, 700, 56, 38));
  panel.Child(Caption("QualityTitleText", -300, 180, 220, 50, 28, 5));
  // Filled in the same pass, so buttons[i] and marks[i] belong to the same preset; Options
  // receives them as two separate lists.
  std::vector<std::string> buttons, marks;
  for (int i = 0; i < 3; ++i) {
    const std::string name = kPresetNames[i];
    // Centres are -80, 120 and 320, 200 apart for a width of 180. The binding holds only the click
    // sound; Options gets the buttons themselves through qualityBtns.
    Node button{name, {}, {Box(-80 + 200.0 * i, 180, 180, 64), Theirs("Button"), gen::Comp("Button", "", WithClick("onClick"))}, {}};
    // A little larger than the button, 188 by 78 against 180 by 64, so a rim shows around it. It
    // starts off, and is given to Options in selFlags.
    button.Child(Node{"Sel", ", \"active\": false", {Box(0, 0, 188, 78), Theirs("Sel", false)}, {}});
    button.Child(Caption(kPresetCaptions[i], 0, 0, 170, 56, 26));
    panel.Child(button);
    buttons.push_back("Panel/" + name);
    marks.push_back("Panel/" + name + "/Sel");
    captions.push_back("Panel/" + name + "/" + kPresetCaptions[i]);
  }
  std::string fields;
  for (int i = 0; i < 3; ++i) {
    const Switch& s = kSwitches[i];
    // Gives 102, 40 and -22. The boxes are 60 high, so 2 units separate them, and the last one
    // ends at -52, just above the language title that starts at -55.
    const double y = 102 - 62.0 * i;
    panel.Child(Caption(s.caption, -100, y, 440, 50, 28, 5));
    Node box{s.name, {}, {Box(180, y, 60, 60), Theirs("Box"),
                           gen::Comp("Toggle", "\"graphic\": " + gen::Ref(std::string("Panel/") + s.name + "/Check"),
                                     WithClick("onValueChanged", s.handler))}, {}};
    box.Child(Node{"Check", {}, {Box(0, 0, 50, 50), Theirs("Check", false)}, {}});
    panel.Child(box);
    captions.push_back(std::string("Panel/") + s.caption);
    // Each entry begins with a comma because this text is appended after selFlags in the Options
    // component; it cannot stand first in a component's body.
    fields += ", " + gen::F(s.field, gen::Ref(std::string("Panel/") + s.name));
  }
  panel.Child(Caption("LanguageTitleText", 0, -78, 700, 46, 28));
  // With allowSwitchOff false, pressing the language that is already on does not leave the group
  // with none chosen. Each toggle joins by its own reference to this object.
  Node languages{"Language", {}, {Box(0, -140, 840, 70), gen::Comp("ToggleGroup", "\"allowSwitchOff\": false")}, {}};
  std::vector<std::string> toggles, words;
  for (int i = 0; i < 4; ++i) {
    const std::string name = kLanguages[i][0], path = "Panel/Language/" + name;
    // Centres run -306, -102, 102, 306, so 190 wide buttons stand 14 apart and the outer edges at
    // 401 stay inside the group's half width of 420.
    Node toggle{name, {}, {Box(-306 + 204.0 * i, 0, 190, 60), Theirs("Button"),
                           gen::Comp("Toggle", "\"graphic\": " + gen::Ref(path + "/Sel") + ", \"group\": " + gen::Ref("Panel/Language"))},
                {}};
    // Unlike the presets' mark, this one is not switched off in the prefab: it is the Toggle's
    // graphic, so the toggle's own state shows or hides it.
    toggle.Child(Node{"Sel", {}, {Box(0, 0, 198, 72), Theirs("Sel", false)}, {}});
    toggle.Child(Caption(kLanguages[i][1], 0, 0, 180, 56, 26));
    languages.Child(toggle);
    toggles.push_back(path);
    words.push_back(path + "/" + kLanguages[i][1]);
  }
  // Toggles and their words are parallel lists in kLanguages order. The component is added here,
  // before the group is handed to the panel.
  languages.components.push_back(gen::Comp("OptionsCountry", "\"countrys\": " + gen::Refs(toggles) + ", \"texts\": " + gen::Refs(words)));
  panel.Child(languages);
  for (int i = 0; i < 3; ++i) {
    const std::string name = std::string("Page") + std::to_string(i);
    Node page{name, {}, {Box(-280 + 280.0 * i, -235, 260, 60), Theirs("Button"),
                         gen::Comp("Button", "", WithClick("onClick", kPages[i][0]))}, {}};
    page.Child(Caption(kPages[i][1], 0, 0, 250, 56, 24));
    panel.Child(page);
    captions.push_back("Panel/" + name + "/" + kPages[i][1]);
  }
  // The grow-in sits on the root, so the dim layer, the back button and the panel all scale
  // together, and this block has no UIAnimator list.
  Node root{"Options", {}, {FullCanvas(), GrowIn()}, {}};
  // Keeps presses from reaching the hub under the panel.
  root.Child(Node{"Dim", {}, {FullCanvas(), gen::Comp("Image", "\"color\": [0, 0, 0, 0.45]")}, {}});
  // Added after the dim layer because later siblings lie on top; in the other order the layer
  // would cover the button and the panel and take their presses.
  root.Child(BackButton("Options")).Child(panel);
  root.components.push_back(gen::Comp("BaseUI", "\"Texts\": " + gen::Refs(captions)));
  root.components.push_back(gen::Comp("Options", "\"selectCountry\": " + gen::Ref("Panel/Language") + ", \"qualityBtns\": " +
                                                     gen::Refs(buttons) + ", \"selFlags\": " + gen::Refs(marks) + fields));
  return gen::Json(root, kLayout) + "\n";
}

// ---- sounds ----

std::string MusicObject() {
  // Starts by itself as soon as the object is active, and repeats. A spatialBlend of 0 makes it
  // plain 2D sound, equally loud wherever the listener stands.
  return gen::Json(Node{"MainCityMusic", {}, {gen::Comp("AudioSource", "\"clip\": {\"asset\": \"Audio/Music/MainCityTheme\"}, "
                                                                      "\"volume\": 0.5, \"loop\": true, \"playOnAwake\": true, "
                                                                      "\"spatialBlend\": 0")}, {}},
                   kLayout) +
         "\n";
}

// A soft wind over the whole hub and three fires by the houses.
std::string AmbienceObject() {
  Node root{"MainCityEvnSound", {}, {gen::Comp("AudioSource", "\"clip\": {\"asset\": \"Audio/Ambience/MainCityAmb\"}, "
                                                              "\"volume\": 0.35, \"loop\": true, \"playOnAwake\": true, "
                                                              "\"spatialBlend\": 0")}, {}};
  // Bare positions with no audio source on them; EnvironmentSound receives them by reference.
  root.Child(Node{"Fire0", {}, {}, {}}.At(-8, 1, 10)).Child(Node{"Fire1", {}, {}, {}}.At(9, 1, 12)).Child(Node{"Fire2", {}, {}, {}}.At(0, 1, 18));
  // Each size takes a list, so another fire needs a new child above and its name added to the list
  // of its size.
  root.components.push_back(gen::Comp("EnvironmentSound", "\"smallFire\": " + gen::Refs({"Fire0"}) + ", \"middleFire\": " +
                                                              gen::Refs({"Fire1"}) + ", \"largeFire\": " + gen::Refs({"Fire2"})));
  return gen::Json(root, kLayout) + "\n";
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when any step failed and 0 when all succeeded, so a
// build step can tell misuse from a failed write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const gen::fs::path assets = argv[2];
  const gen::fs::path blocks = assets / "Textures/UI/Prefabs/MainCity";
  bool ok = gen::Write(blocks / "Title.prefab", TitleBlock(), kTool);
  // The call stands before "&& ok" on purpose: with ok first, one failure would skip the remaining
  // writes. This way the others are still attempted and ok stays false once it has become so.
  ok = gen::Write(blocks / "EnemyTitle.prefab", EnemyTitleBlock(), kTool) && ok;
  ok = gen::Write(blocks / "Options.prefab", OptionsBlock(), kTool) && ok;
  ok = gen::Write(assets / "Textures/UI/Prefabs/EnemyToggle.prefab", EnemyToggleEntry(), kTool) && ok;
  ok = gen::Write(assets / "Audio/Music/MainCityMusic.prefab", MusicObject(), kTool) && ok;
  ok = gen::Write(assets / "Environment/MainCityEvnSound.prefab", AmbienceObject(), kTool) && ok;
  ok = gen::Stamp(blocks / ".mc_records_content.stamp", kTool) && ok;
  return ok ? 0 : 1;
}
