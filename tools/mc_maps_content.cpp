// Writes the main city's map picker blocks into Textures/UI/Prefabs/MainCity:
// the survival picker "SelectMap", the defence panel "SelectDefMap", the film
// picker "SelectFilm" and the boss picker "BossChallenge" (one card per
// BossChallenge row), and the film list's entry "Textures/UI/Prefabs/FilmToogle".
// Every block is laid out on the 1334 x 750 reference canvas about its centre,
// clear of the 44 units along the sides, so it reads at 4:3 and 21:9 too.
//
// Usage: mc_maps_content <content folder> <assets folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::Node;
using gen::Q;

// Prefixes the error messages and is handed to each write and to the stamp.
constexpr const char* kTool = "mc_maps_content";
// The trailing slash matters: UiPicture joins this and the short name with nothing in between.
constexpr const char* kPictures = "Textures/UI/Maps/";
// Shared by Block and FilmEntry, so the written files come out in one format.
constexpr gen::NodeLayout kLayout{false, true, 3};

// ---- widgets ----

// A rectangle of w x h centred at (x, y) from the centre of its parent.
std::string At(double x, double y, double w, double h) {
  // Both anchors sit on the parent's middle, so x and y are plain offsets, y upwards, and the size
  // stays w x h whatever the parent measures. A title at y 318 and 56 high spans 290 to 346, under
  // the canvas top at 375.
  return gen::RectTransform({0.5, 0.5}, {0.5, 0.5}, gen::XY{0.5, 0.5}, gen::XY{x, y}, {w, h});
}
// Anchors on opposite corners with a zero size make the rectangle follow its parent, so overlays
// such as a lit star need no measurements of their own.
std::string Stretched() { return gen::RectTransform({0, 0}, {1, 1}, std::nullopt, std::nullopt, {0, 0}); }
// Pictures are written as ignoring presses unless `hits` is set; then the key is left out
// altogether and the Image's own default applies. The sprite is a full path here, as for the level
// and film pictures.
std::string Picture(const std::string& sprite, bool hits = false) {
  return gen::Comp("Image", "\"sprite\": " + Q(sprite) + (hits ? "" : ", \"raycastTarget\": false"));
}
std::string UiPicture(const std::string& name, bool hits = false) { return Picture(kPictures + name, hits); }
// A flat tint without a sprite, used for shades and bands; it does not take presses, so whatever
// lies beneath still gets them.
std::string Plain(double r, double g, double b, double a) {
  return gen::Comp("Image", "\"color\": " + gen::C4(r, g, b, a) + ", \"raycastTarget\": false");
}
// Words: localised by their object name or written by the panel. Alignment
// 0 to 8 from the upper left; wrapping ones keep to their box.
std::string Words(int size, int alignment = 4, bool wrap = false, const std::string& colour = "[1, 1, 1, 1]") {
  // The text is written empty on purpose, to be filled in later. `colour` is pasted in as raw JSON
  // and so has to be a bracketed list of four numbers. Only the horizontal overflow depends on
  // `wrap`; the vertical one is 1 either way.
  return gen::Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                               std::to_string(alignment) + ", \"color\": " + colour + ", \"horizontalOverflow\": " +
                               (wrap ? "0" : "1") + ", \"verticalOverflow\": 1, \"raycastTarget\": false");
}
// The name does double duty: it is the object's name in the paths below and, for captions, the
// text id. Renaming a label therefore means changing its path in the fields and its text entry
// too.
Node Label(const std::string& name, double x, double y, double w, double h, int size, int alignment = 4,
           bool wrap = false, const std::string& colour = "[1, 1, 1, 1]") {
  // Node's members in order are the name, raw JSON for extra attributes, the components and the
  // children.
  return Node{name, {}, {At(x, y, w, h), Words(size, alignment, wrap, colour)}, {}};
}
// A button calling `op` of `component` on the block's root, with its caption
// (a text id) and, when given, the key that presses it.
Node ButtonNode(const std::string& name, double x, double y, double w, double h, const std::string& face,
                const std::string& component, const std::string& op, const std::string& caption,
                const std::string& key = "") {
  // The face has to take presses, hence `true`. With an empty `op` no onClick is written, which is
  // how the grey "locked" buttons are made; `component` is then unused.
  Node button{name, {}, {At(x, y, w, h), UiPicture(face, true),
                         gen::Comp("Button", "", op.empty() ? "" : gen::Call("onClick", component, op))}, {}};
  if (!key.empty()) button.With(gen::Comp("KeyButton", "\"key\": " + Q(key)));
  // The caption keeps 8 units free at the left and right and 5 above and below. The larger type
  // needs a height above 70: an 80 high button gets size 32, one of exactly 70 gets 26. An empty
  // caption, as on the arrows, adds no label.
  if (!caption.empty()) button.Child(Label(caption, 0, 0, w - 16, h - 10, h > 70 ? 32 : 26));
  return button;
}
// The block's back button, the hub's close control: top left, Esc.
constexpr const char* kBackCaption = "Back/MapBackText";
// `component` must be the logic component on the block's root and offer BackOnClick; Block passes
// the same name for both.
Node Back(const std::string& component) {
  // Anchor and pivot are both the top left corner, so the button stays in that corner at any
  // aspect ratio. Its left edge is 50 units in, past the 44 kept free at the side.
  Node back{"Back", {}, {gen::RectTransform({0, 1}, {0, 1}, gen::XY{0, 1}, gen::XY{50, -30}, {120, 80}),
                         UiPicture("Back", true), gen::Comp("Button", "", gen::Call("onClick", component, "BackOnClick")),
                         gen::Comp("KeyButton", "\"key\": \"Escape\"")}, {}};
  // This name has to match the end of kBackCaption, or the caption's path leads nowhere.
  back.Child(Label("MapBackText", 12, 0, 90, 60, 24));
  return back;
}
// The panel body that slides up into place when the hub plays the block in.
Node Body() {
  // The name "Panel" is relied on by Under and by the UIAnimator's list. The size is fixed at the
  // reference canvas instead of stretched, so the layout keeps its proportions on other screens.
  // Starting at y -760 puts the top edge at -385, just below the canvas bottom at -375, so the
  // slide begins out of sight. With autoPlay off it waits to be started.
  return Node{"Panel", {}, {gen::RectTransform({0.5, 0.5}, {0.5, 0.5}, gen::XY{0.5, 0.5}, gen::XY{0, 0}, {1334, 750}),
                            gen::Comp("TweenAnimation",
                                      "\"autoPlay\": false, \"tracks\": [{\"property\": \"localPosition\", "
                                      "\"from\": [0, -760, 0], \"to\": [0, 0, 0], \"duration\": 0.35, "
                                      "\"ease\": \"OutCubic\"}]")}, {}};
}
// The block's text: its root over the whole canvas, with a dim layer that
// keeps presses from the hub below, the panel's animator and its logic; the
// body; the back button.
std::string Block(const std::string& name, const std::string& logic, const std::string& fields, Node body) {
  // The root stretches over the whole screen, while the body keeps its fixed size. The dim image
  // leaves raycastTarget unset, unlike Plain, because it must catch presses. `logic` is added here
  // under the name that the buttons' onClick calls use.
  Node root{name, {}, {Stretched(), gen::Comp("Image", "\"color\": [0.02, 0.03, 0.04, 0.72]"),
                       gen::Comp("UIAnimator", "\"UIList\": [" + gen::Ref("Panel") + "]"), gen::Comp(logic, fields)},
            {}};
  // Back hangs from the root beside the panel, so it does not slide with it and its path has no
  // "Panel/" in front.
  root.Child(std::move(body)).Child(Back(logic));
  return gen::Json(root, kLayout) + "\n";
}
// Ties a component's field to an object by its path from the root of the written block. The path
// is plain text here, so a misspelt one still compiles.
std::string Field(const std::string& name, const std::string& path) { return gen::F(name, gen::Ref(path)); }
std::string Fields(const std::vector<std::string>& fields) { return gen::Join(fields, ", "); }
// Turns a path within the body into one from the block's root: "Records/Score" becomes
// "Panel/Records/Score".
std::string Under(const std::string& path) { return "Panel/" + path; }
// The same for a list, keeping its order.
std::vector<std::string> Under(const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  for (const std::string& p : paths) out.push_back(Under(p));
  return out;
}

// ---- the survival picker ----

std::string SelectMapBlock() {
  // Open and locked maps share one layout: parts for both states are written in the same places
  // and handed to SelectMapUI as separate fields, so that it can switch between them.
  Node body = Body();
  body.Child(Label("SelectMapTitle", 0, 318, 600, 56, 40));
  // The sprite is a starting picture; the object is passed on as `levelImage`. It spans x -510 to
  // 10, which leaves room for an arrow on either side.
  Node picture{"LevelImage", {}, {At(-250, 50, 520, 292), Picture("Textures/Level/1001")}, {}};
  picture.Child(Node{"LockImage", {}, {At(0, 10, 110, 130), UiPicture("Lock")}, {}});
  // A dark band inside the picture: y -138 to -82, ending 8 units above the picture's lower edge
  // at -146.
  Node noOpen{"NoOpen", {}, {At(0, -110, 520, 56), Plain(0, 0, 0, 0.6)}, {}};
  noOpen.Child(Label("NotOpenText", 0, 0, 500, 50, 30, 4, false, "[1, 0.8, 0.3, 1]"));
  picture.Child(noOpen);
  body.Child(picture);
  // The left edge lies at -575 - 45 = -620, which is 47 units from the canvas edge at -667 and so
  // just clear of the 44 unit margin. Moving it further out would break that.
  body.Child(ButtonNode("LeftBtn", -575, 50, 90, 130, "ArrowLeft", "SelectMapUI", "LeftOnClick", "", "LeftArrow"));
  body.Child(ButtonNode("RightBtn", 80, 50, 90, 130, "ArrowRight", "SelectMapUI", "RightOnClick", "", "RightArrow"));
  body.Child(Label("LevelNameText", -250, -128, 520, 50, 36));
  body.Child(Label("LevelIntroduce", -250, -190, 520, 64, 22, 1, true, "[0.85, 0.85, 0.8, 1]"));
  // No key is given, since Return belongs to StartGameBtn.
  body.Child(ButtonNode("DefStartBtn", -250, -285, 300, 70, "ButtonRed", "SelectMapUI", "StartDefGame", "DefStartText"));

  // The record column.
  const char* const captions[] = {"HightScoreText", "LeftTimeText", "TotalScoreText"};
  // Paired with the captions by index. The spelling "BastLeftTime" is also used in the field paths
  // below, so both have to change together.
  const char* const values[] = {"Score", "BastLeftTime", "SumScore"};
  // Spans x 170 to 620, the same 47 units from the right side as the left arrow has on the other.
  Node records{"Records", {}, {At(395, 150, 450, 170), UiPicture("Frame")}, {}};
  for (int i = 0; i < 3; ++i) {
    // Rows lie at y 50, 0 and -50. The caption is left-aligned over x -210 to 10 and the value
    // right-aligned over 15 to 205, so the two boxes do not meet.
    records.Child(Label(captions[i], -100, 50 - 50.0 * i, 220, 44, 26, 3));
    records.Child(Label(values[i], 110, 50 - 50.0 * i, 190, 44, 28, 5, false, "[1, 0.85, 0.35, 1]"));
  }
  body.Child(records);

  // The target time and its gems, for an open map.
  Node target{"LeftTarget", {}, {At(395, -5, 450, 120)}, {}};
  target.Child(Label("TargetTimeText", -120, 28, 200, 44, 26, 3));
  // The options are strings, as the list shows them; value 0 below selects the first, "72".
  std::string options = "[\"72\", \"120\", \"168\", \"240\", \"360\"]";
  // captionText needs the full path from the block's root although the label is this node's own
  // child. A change calls GetTarget and then PlaySound with argument 0. The Field picture takes
  // presses so that the list can be opened.
  Node hours{"SelectHour", {}, {At(70, 28, 150, 50), UiPicture("Field", true),
                                gen::Comp("Dropdown", "\"options\": " + options + ", \"value\": 0, \"captionText\": " +
                                                          gen::Ref(Under("LeftTarget/SelectHour/Label")) +
                                                          ", \"itemHeight\": 44, \"itemFontSize\": 24",
                                          "\"onValueChanged\": [{\"target\": \"\", \"component\": \"SelectMapUI\", "
                                          "\"op\": \"GetTarget\"}, {\"target\": \"\", \"component\": \"SelectMapUI\", "
                                          "\"op\": \"PlaySound\", \"arg\": 0}]")},
             {}};
  hours.Child(Label("Label", -10, 0, 110, 44, 26, 4, false, "[0.15, 0.15, 0.15, 1]"));
  target.Child(hours);
  target.Child(Label("HourText", 195, 28, 60, 44, 26, 3));
  target.Child(Label("RewardText", -120, -30, 200, 44, 26, 3));
  target.Child(Node{"GemIcon", {}, {At(20, -30, 44, 44), UiPicture("Gem")}, {}});
  // Not among the captions below: the panel gets this label through its `reward` field.
  target.Child(Label("Reward", 110, -30, 130, 44, 30, 3, false, "[0.5, 0.9, 1, 1]"));
  body.Child(target);

  // The unlock condition, for a locked map that can be opened.
  body.Child(Label("ConditionText", 395, 20, 450, 40, 26, 3, false, "[1, 0.8, 0.3, 1]"));
  // ConditionText covers y 0 to 40 and this one -75 to -5, both within or across LeftTarget's -65
  // to 55. They would overlap it if shown together, so the two groups are alternatives.
  body.Child(Label("UnLockCondition", 395, -40, 450, 70, 22, 0, true));

  // Has the same rectangle as UnLockBtn; the panel receives both and only one is meant to be seen
  // at a time.
  body.Child(ButtonNode("StartGameBtn", 395, -150, 300, 90, "ButtonGold", "SelectMapUI", "StartGame", "StartMapText",
                        "Return"));
  // Without an operation or a key it is a button that does nothing when pressed.
  body.Child(ButtonNode("UnLockBtn", 395, -150, 300, 90, "ButtonGrey", "", "", "LockedMapText"));
  body.Child(ButtonNode("RankListBtn", 395, -260, 220, 60, "Button", "SelectMapUI", "RankListOnClick", "RankListText"));

  // The fixed captions, handed over as `texts`. Labels whose words depend on the chosen map are
  // passed as fields of their own instead. A new caption has to be added here as well as to the
  // tree.
  std::vector<std::string> captionPaths = Under(
      {"SelectMapTitle", "Records/HightScoreText", "Records/LeftTimeText", "Records/TotalScoreText",
       "LeftTarget/TargetTimeText", "LeftTarget/RewardText", "DefStartBtn/DefStartText", "StartGameBtn/StartMapText",
       "UnLockBtn/LockedMapText", "RankListBtn/RankListText", "LevelImage/NoOpen/NotOpenText"});
  // Added after Under has run, because the back button is not inside the panel.
  captionPaths.push_back(kBackCaption);
  // On the left stand SelectMapUI's field names, on the right the objects' paths. The two are
  // often spelt differently, as in `hourtext` and HourText, so neither can be derived from the
  // other.
  const std::string fields = Fields(
      {Field("levelNameText", Under("LevelNameText")), Field("levelIntroduceText", Under("LevelIntroduce")),
       Field("bastLeftTime", Under("Records/BastLeftTime")), Field("score", Under("Records/Score")),
       Field("sumScore", Under("Records/SumScore")), Field("condition", Under("UnLockCondition")),
       Field("conditionText", Under("ConditionText")), Field("hourtext", Under("LeftTarget/HourText")),
       Field("reward", Under("LeftTarget/Reward")), gen::F("texts", gen::Refs(captionPaths)),
       Field("levelImage", Under("LevelImage")), Field("lockImage", Under("LevelImage/LockImage")),
       Field("noOpen", Under("LevelImage/NoOpen")), Field("leftTarget", Under("LeftTarget")),
       Field("startGameBtn", Under("StartGameBtn")), Field("unLockBtn", Under("UnLockBtn")),
       Field("leftBtn", Under("LeftBtn")), Field("rightBtn", Under("RightBtn")),
       Field("openRankListBtn", Under("RankListBtn")), Field("selectHour", Under("LeftTarget/SelectHour"))});
  return Block("SelectMap", "SelectMapUI", fields, body);
}

// ---- the defence panel ----

std::string SelectDefMapBlock() {
  // One fixed map instead of a choice, so there are no arrows, and the level's name and
  // introduction are captions with their own ids instead of fields the panel fills.
  Node body = Body();
  body.Child(Label("DefMapTitle", 0, 318, 600, 56, 40));
  body.Child(Node{"DefImage", {}, {At(-220, 50, 560, 315), Picture("Textures/Level/2001")}, {}});
  body.Child(Label("LevelNameText2001", -220, -140, 560, 50, 36));
  body.Child(Label("LevelIntroduce2001", -220, -205, 560, 70, 22, 1, true, "[0.85, 0.85, 0.8, 1]"));
  Node wave{"Wave", {}, {At(340, 110, 400, 200), UiPicture("Frame")}, {}};
  wave.Child(Label("HightWaveText", 0, 50, 360, 50, 30));
  wave.Child(Label("Hight", 0, -30, 360, 80, 60, 4, false, "[1, 0.85, 0.35, 1]"));
  // Covers y -60 to 60 and so lies across both labels above it; it stands in for them while the
  // panel is locked.
  wave.Child(Label("DefLockText", 0, 0, 360, 120, 26, 4, true, "[1, 0.8, 0.3, 1]"));
  body.Child(wave);
  // Shares its rectangle with LockBtn, as the start and locked buttons of the survival picker do.
  body.Child(ButtonNode("StartBtn", 340, -120, 300, 90, "ButtonGold", "SelectDefMap", "StartDef", "StartMapText",
                        "Return"));
  body.Child(ButtonNode("LockBtn", 340, -120, 300, 90, "ButtonGrey", "", "", "LockedMapText"));
  // No onClick is written here; the panel is given the button through `openRankList`.
  body.Child(ButtonNode("RankListBtn", 340, -230, 220, 60, "Button", "", "", "RankListText"));
  // HightWaveText and DefLockText appear here and again as fields below, so the panel can reach
  // them both as captions and singly.
  std::vector<std::string> captions =
      Under({"DefMapTitle", "LevelNameText2001", "LevelIntroduce2001", "Wave/HightWaveText", "Wave/DefLockText",
             "StartBtn/StartMapText", "LockBtn/LockedMapText", "RankListBtn/RankListText"});
  captions.push_back(kBackCaption);
  const std::string fields =
      Fields({gen::F("texts", gen::Refs(captions)), Field("hight", Under("Wave/Hight")),
              Field("startBtn", Under("StartBtn")), Field("lockBtn", Under("LockBtn")),
              Field("hightScroeText", Under("Wave/HightWaveText")), Field("lockText", Under("Wave/DefLockText")),
              Field("openRankList", Under("RankListBtn"))});
  return Block("SelectDefMap", "SelectDefMap", fields, body);
}

// ---- the film picker and its list entry ----

constexpr double kEntryWidth = 380, kEntryHeight = 76;

// Builds a prefab of its own instead of a block, so its paths start at the entry's root and must
// not go through Under.
std::string FilmEntry() {
  // Hangs from the top centre of its parent with the pivot in its middle: at y -40 and 76 high it
  // spans -2 to -78, leaving 2 units above it. The width of 380 leaves 10 units on either side in
  // the 400 wide list.
  Node root{"FilmToogle", {}, {gen::RectTransform({0.5, 1}, {0.5, 1}, gen::XY{0.5, 0.5}, gen::XY{0, -40},
                                                  {kEntryWidth, kEntryHeight}),
                               UiPicture("Entry", true)}, {}};
  // The highlight starts inactive and is handed over as `on`. The attribute text begins with a
  // comma because it is pasted in behind the attributes already written.
  root.Child(Node{"On", ", \"active\": false", {Stretched(), UiPicture("EntryOn")}, {}});
  root.Child(Label("Info1", -60, 16, 240, 34, 22, 3, false, "[1, 0.85, 0.45, 1]"));
  root.Child(Label("Info2", -60, -16, 240, 34, 24, 3));
  Node stars{"Of1", {}, {At(135, 0, 96, 32)}, {}};
  std::vector<std::string> lit;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Star" + std::to_string(i + 1);
    // Centres at -32, 0 and 32 with 28 wide slots leave gaps of 4 units.
    Node slot{"Slot" + std::to_string(i + 1), {}, {At(-32 + 32.0 * i, 0, 28, 28), UiPicture("StarEmpty")}, {}};
    // The lit star fills its empty slot and starts inactive, so an entry shows no stars until the
    // component turns them on.
    slot.Child(Node{name, ", \"active\": false", {Stretched(), UiPicture("Star")}, {}});
    stars.Child(slot);
    lit.push_back("Of1/Slot" + std::to_string(i + 1) + "/" + name);
  }
  root.Child(stars);
  // Added after the loop because `lvs` needs the finished list of star paths, in order from left
  // to right.
  root.components.push_back(gen::Comp("FilmToogle", Fields({Field("on", "On"), Field("of1", "Of1"),
                                                            Field("info1", "Info1"), Field("info2", "Info2"),
                                                            gen::F("lvs", gen::Refs(lit))})));
  return gen::Json(root, kLayout) + "\n";
}

// Left the scrolling list of films, right the chosen film with its stars, target and conditions,
// below these the rewards and the start button.
std::string SelectFilmBlock() {
  Node body = Body();
  body.Child(Label("FilmTitle", 0, 318, 600, 56, 40));
  // The list: a masked view over the column of entries, scrolled by drag or wheel.
  Node view{"List", {}, {At(-400, -35, 400, 560), UiPicture("Frame", true), gen::Comp("Mask", "\"showMaskGraphic\": true")},
            {}};
  // Anchor and pivot at the top centre make the column grow downwards from the view's upper edge.
  // It is written empty and with no size; the panel gets it as `glg`.
  view.Child(Node{"Grid", {}, {gen::RectTransform({0.5, 1}, {0.5, 1}, gen::XY{0.5, 1}, gen::XY{0, 0}, {0, 0})}, {}});
  // Sits on the masked view while its content is the Grid inside, so entries that scroll past the
  // frame are cut off.
  view.With(gen::Comp("ScrollRect", "\"content\": " + gen::Ref(Under("List/Grid")) +
                                        ", \"horizontal\": false, \"vertical\": true, \"movementType\": 2, "
                                        "\"scrollSensitivity\": 30"));
  body.Child(view);

  // Its own image is the backdrop, handed over as `bgFilm`. It spans x -170 to 590, 30 units right
  // of the list's edge at -200.
  Node shown{"Shown", {}, {At(210, 90, 760, 340), Picture("Textures/Level/1001")}, {}};
  // Darkens the backdrop so that the words over it can be read; it is added ahead of the film's
  // picture, stars and texts.
  shown.Child(Node{"Shade", {}, {Stretched(), Plain(0, 0, 0, 0.45)}, {}});
  shown.Child(Node{"FilmImage", {}, {At(-220, 40, 280, 170), Picture("Textures/Film/F10011")}, {}});
  std::vector<std::string> stars;
  for (int i = 0; i < 3; ++i) {
    const std::string slot = "Slot" + std::to_string(i + 1);
    Node s{slot, {}, {At(-280 + 60.0 * i, -95, 52, 52), UiPicture("StarEmpty")}, {}};
    // Here the lit stars share the name "Star", so only the slot's name in the path tells them
    // apart.
    s.Child(Node{"Star", ", \"active\": false", {Stretched(), UiPicture("Star")}, {}});
    shown.Child(s);
    stars.push_back(Under("Shown/" + slot + "/Star"));
  }
  shown.Child(Label("FilmName", 140, 120, 420, 50, 34, 3));
  shown.Child(Label("FilmInfo", 140, 10, 420, 150, 21, 0, true, "[0.9, 0.9, 0.85, 1]"));
  body.Child(shown);

  body.Child(Label("TargetText", -110, -112, 120, 36, 24, 5, false, "[1, 0.85, 0.45, 1]"));
  body.Child(Label("FilmTarget", 122, -112, 320, 36, 24, 3));
  std::vector<std::string> conditions;
  // Four rows, 36 units apart, at y -150, -186, -222 and -258. The marks are decoration; only the
  // texts are passed on, as `threeStartText`, in row order.
  for (int i = 0; i < 4; ++i) {
    const std::string name = "StarText" + std::to_string(i + 1);
    body.Child(Node{name + "Mark", {}, {At(-150, -150 - 36.0 * i, 22, 22), UiPicture("Star")}, {}});
    body.Child(Label(name, 95, -150 - 36.0 * i, 460, 34, 21, 3));
    conditions.push_back(Under(name));
  }
  body.Child(Label("FirstClearRewardText", 480, -110, 220, 36, 22, 4, false, "[1, 0.85, 0.35, 1]"));
  // A bare holder around the caption, so the panel can show or hide it as one object. It takes the
  // same place as ThreeLvReward below, its alternative.
  Node three{"ThreeLV", {}, {At(480, -292, 220, 40)}, {}};
  three.Child(Label("ThreeStarRewardText", 0, 0, 220, 36, 22, 4, false, "[1, 0.85, 0.35, 1]"));
  body.Child(three);
  // The holder keeps the caption and the amount together, so switching this one object switches
  // both.
  Node replay{"ThreeLvReward", {}, {At(480, -292, 220, 40)}, {}};
  replay.Child(Label("ReplayRewardText", -40, 0, 150, 36, 22, 5, false, "[1, 0.85, 0.35, 1]"));
  replay.Child(Label("RewardAmount", 75, 0, 80, 36, 24, 3));
  body.Child(replay);
  body.Child(ButtonNode("StartGame", 480, -200, 220, 80, "ButtonGold", "SelectFilm", "StartGame", "StartMapText",
                        "Return"));
  // In the same place as StartGame, and without an operation or a key.
  body.Child(ButtonNode("UnLockGame", 480, -200, 220, 80, "ButtonGrey", "", "", "LockedMapText"));

  std::vector<std::string> captions =
      Under({"FilmTitle", "TargetText", "FirstClearRewardText", "ThreeLV/ThreeStarRewardText",
             "ThreeLvReward/ReplayRewardText", "StartGame/StartMapText", "UnLockGame/LockedMapText"});
  captions.push_back(kBackCaption);
  // `sr` points to the view, which carries the ScrollRect, and `glg` to the column inside it;
  // swapping the two would give the panel the wrong object.
  const std::string fields = Fields(
      {Field("glg", Under("List/Grid")), Field("sr", Under("List")), gen::F("texts", gen::Refs(captions)),
       Field("filmName", Under("Shown/FilmName")), Field("filmInfo", Under("Shown/FilmInfo")),
       Field("filmTarget", Under("FilmTarget")), gen::F("threeStartText", gen::Refs(conditions)),
       Field("filmImage", Under("Shown/FilmImage")), Field("bgFilm", Under("Shown")), gen::F("lvs", gen::Refs(stars)),
       Field("fireLV", Under("FirstClearRewardText")), Field("threeLV", Under("ThreeLV")),
       Field("threeLvReward", Under("ThreeLvReward")), Field("threeLvRewardText", Under("ThreeLvReward/RewardAmount")),
       Field("startGame", Under("StartGame")), Field("unLockGame", Under("UnLockGame"))});
  return Block("SelectFilm", "SelectFilm", fields, body);
}

// ---- the boss picker ----

std::string BossChallengeBlock(int cards) {
  Node body = Body();
  body.Child(Label("BossTitle", 0, 318, 600, 56, 40));
  std::vector<std::string> items;
  // Centres the row for any count: 3 cards stand at -310, 0 and 310, 4 at -465, -155, 155 and 465.
  // As `step` is a double, the halving keeps its fraction. Four cards reach x 605, within the 623
  // that the side margin allows; a fifth would not fit at this width.
  const double step = 310, first = -step * (cards - 1) / 2;
  for (int i = 0; i < cards; ++i) {
    const std::string name = "Card" + std::to_string(i + 1);
    // The press goes to the BossMapItem on this very card, hence the extra path; the other buttons
    // call the logic on the root.
    Node card{name, {}, {At(first + step * i, 20, 280, 440), UiPicture("Card", true),
                         gen::Comp("Button", "", gen::Call("onClick", "BossMapItem", "OnClick", "Panel/" + name))},
              {}};
    // 16 units larger each way than the card, so the selection shows as a rim 8 units wide.
    card.Child(Node{"SelectedImg", ", \"active\": false", {At(0, 0, 296, 456), UiPicture("CardSel")}, {}});
    card.Child(Node{"Icon", {}, {At(0, 120, 240, 160), UiPicture("BossBlank")}, {}});
    card.Child(Label("Title", 0, 14, 260, 44, 28, 4, false, "[1, 0.85, 0.45, 1]"));
    card.Child(Label("Desc", 0, -48, 250, 76, 18, 1, true, "[0.9, 0.9, 0.85, 1]"));
    card.Child(Label("Skill1", 0, -118, 250, 50, 18, 1, true, "[0.6, 0.9, 1, 1]"));
    card.Child(Label("Skill2", 0, -170, 250, 50, 18, 1, true, "[0.6, 0.9, 1, 1]"));
    // Field paths count from the block's root, even for a component that sits on the card itself.
    const std::string at = "Panel/" + name + "/";
    card.With(gen::Comp("BossMapItem", Fields({Field("Title", at + "Title"), Field("Desc", at + "Desc"),
                                               Field("Skill1", at + "Skill1"), Field("Skill2", at + "Skill2"),
                                               Field("Icon", at + "Icon"), Field("SelectedImg", at + "SelectedImg")})));
    body.Child(card);
    // The list keeps the order of the cards from left to right.
    items.push_back(Under(name));
  }
  // "SelectChallenge" is the logic component's name and must agree with the one given to Block
  // below; the block itself is called BossChallenge.
  body.Child(ButtonNode("StartChallenge", 0, -282, 300, 80, "ButtonGold", "SelectChallenge", "StartChallenge",
                        "StartChallengeText", "Return"));
  // This component's list is spelt "Texts" with a capital, unlike `texts` in the other pickers.
  const std::string fields =
      Fields({gen::F("Texts", gen::Refs({Under("BossTitle"), Under("StartChallenge/StartChallengeText"), kBackCaption})),
              gen::F("bossMapItems", gen::Refs(items))});
  return Block("BossChallenge", "SelectChallenge", fields, body);
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when the table cannot be read or an output fails, and 0
// otherwise. The table is read before the first write, so a failed read leaves the existing files
// as they were.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const gen::fs::path content = argv[1];
  const gen::fs::path assets = argv[2];
  // Only the number of rows is used: a new row adds a card, but none of its values are written
  // into the block.
  gen::Table bosses;
  std::string error;
  if (!gen::ReadTable(content, "BossChallenge", bosses, error)) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return 1;
  }
  const gen::fs::path blocks = assets / "Textures/UI/Prefabs/MainCity";
  bool ok = gen::Write(blocks / "SelectMap.prefab", SelectMapBlock(), kTool);
  // The call stands to the left of `&& ok` so that it still runs after an earlier failure; the
  // other way round, the first failed write would skip the rest.
  ok = gen::Write(blocks / "SelectDefMap.prefab", SelectDefMapBlock(), kTool) && ok;
  ok = gen::Write(blocks / "SelectFilm.prefab", SelectFilmBlock(), kTool) && ok;
  // The count is made signed because the block computes cards - 1, which would wrap round for an
  // empty table if it were unsigned. With no rows the block is written without cards.
  ok = gen::Write(blocks / "BossChallenge.prefab", BossChallengeBlock(static_cast<int>(bosses.rows.size())), kTool) && ok;
  // Goes one folder above the blocks, as the path in the film list expects.
  ok = gen::Write(assets / "Textures/UI/Prefabs/FilmToogle.prefab", FilmEntry(), kTool) && ok;
  ok = gen::Stamp(blocks / ".mc_maps_content.stamp", kTool) && ok;
  return ok ? 0 : 1;
}
