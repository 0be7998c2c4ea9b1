// Writes the options group's content: the pause panel block
// "Textures/UI/Prefabs/Level/LevelOptions", the intro banner block
// "Textures/UI/Prefabs/Level/LevelInfo", a graphics-preset object
// "Environment/Quality/<N>Quality" and the day and night ambience loops
// "Audio/EAX/EAX_Amb_<N>Day_pfb" / "...Night_pfb" for every level id and
// every film or boss scene name N, and "Environment/Quality/MainCityQuality".
//
// Usage: options_ui_content <content folder> <assets folder>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::Join;
using gen::Q;

// Prefixes the error lines below and is handed to each gen::Write and gen::Stamp call.
constexpr const char* kTool = "options_ui_content";
// Put before the sprite names by Picture(). Main writes only prefabs and a stamp, so the pictures
// themselves have to come from elsewhere.
constexpr const char* kPictures = "Textures/UI/Options/";

// The pause panel's layout: each component after the first on a line of its own.
constexpr gen::NodeLayout kLayout{false, true, 3};

using gen::Node;
using gen::V2;
// A call of a LevelOptions operation on the block's root.
std::string Call(const std::string& event, const std::string& op) {
  return gen::Call(event, "LevelOptions", op);
}

using gen::Box;
using gen::FullCanvas;
// With `hits` false the image takes no raycasts, as for "Sel" and "Check", which lie over the
// control they mark.
std::string Picture(const std::string& name, bool hits = true) {
  return gen::Comp("Image", "\"sprite\": " + Q(std::string(kPictures) + name) + (hits ? "" : ", \"raycastTarget\": false"));
}
// A caption: localised by its object name (the panel's `texts`) or set by
// code. One taller than its box still shows (truncating it away hid the
// panel's titles).
std::string Words(int size, int alignment = 4, const std::string& colour = "[1, 1, 1, 1]") {
  return gen::Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                               std::to_string(alignment) + ", \"color\": " + colour +
                               ", \"horizontalOverflow\": 1, \"verticalOverflow\": 1, \"raycastTarget\": false");
}
// The text is written empty. For a caption of the pause panel its path must also go into
// `captions` in LevelOptionsBlock, or the panel's `texts` lacks it.
Node Caption(const std::string& id, double x, double y, double w, double h, int size, int alignment = 4) {
  return Node{id, {}, {Box(x, y, w, h), Words(size, alignment)}, {}};
}

// ---- the pause panel ----

const char* const kPresetNames[] = {"QualityLow", "QualityMid", "QualityHigh"};
// Runs parallel to kPresetNames: entry i captions button i.
const char* const kPresetCaptions[] = {"QualityLowText", "QualityMidText", "QualityHighText"};
// One on/off row of the panel: the toggle's object name, the object name of the caption beside it,
// and the LevelOptions operation called when the value changes.
struct Switch {
  const char* name;
  const char* caption;
  const char* handler;
};
// LevelOptionsBlock repeats the three toggle names in its `musicToggle`, `soundToggle` and
// `fpsOptions` references, so a rename here must be made there too.
const Switch kSwitches[] = {{"MusicToggle", "MusicOptionText", "OnMusicClick"},
                            {"SoundToggle", "SoundOptionText", "OnSoundClick"},
                            {"FpsToggle", "FpsOptionText", "OnFpsSet"}};

// Builds the tree and gathers the widgets' paths on the way, then writes those paths into the
// LevelOptions component. Paths are relative to the block's root, so they start at "Panel/" and
// leave out "LevelOptions". The root node is made late because its fields need the finished lists.
std::string LevelOptionsBlock() {
  // The loops below add three preset captions and three switch captions to these four, so `texts`
  // ends with ten entries.
  std::vector<std::string> captions = {"Panel/OptionsTitleText", "Panel/QualityTitleText", "Panel/CloseButton/CloseOptionText",
                                       "Panel/QuitButton/QuitLevelText"};
  Node panel{"Panel", {}, {Box(0, 0, 680, 560), Picture("Frame")}, {}};
  panel.Child(Caption("OptionsTitleText", 0, 235, 600, 56, 40));
  panel.Child(Caption("QualityTitleText", 0, 165, 600, 40, 28));
  std::vector<std::string> buttons, marks;
  // Centres fall at x = -200, 0 and 200. Buttons 180 wide leave gaps of 20, and the 188 wide marks
  // still leave 12 between neighbours.
  for (int i = 0; i < 3; ++i) {
    const std::string name = kPresetNames[i];
    Node button{name, {}, {Box(-200 + 200.0 * i, 100, 180, 70), Picture("Button"), gen::Comp("Button")}, {}};
    button.Child(Node{"Sel", ", \"active\": false", {Box(0, 0, 188, 78), Picture("Sel", false)}, {}});
    button.Child(Caption(kPresetCaptions[i], 0, 0, 170, 60, 26));
    panel.Child(button);
    // Buttons and marks are pushed in the same pass, so the same index in `qualityBtns` and
    // `selFlags` means the same preset.
    buttons.push_back("Panel/" + name);
    marks.push_back("Panel/" + name + "/Sel");
    captions.push_back("Panel/" + name + "/" + kPresetCaptions[i]);
  }
  for (int i = 0; i < 3; ++i) {
    const Switch& s = kSwitches[i];
    // Rows stand at y = 15, -53 and -121. The last box reaches down to -153 and the bottom buttons
    // begin at -174, so a fourth row at -189 would run into them.
    const double y = 15 - 68.0 * i;
    panel.Child(Caption(s.caption, -90, y, 360, 50, 28, 3));
    // Names the "Check" child added just below; the path and that child's name must agree.
    const std::string toggle = "\"graphic\": " + gen::Ref(std::string("Panel/") + s.name + "/Check");
    Node box{s.name, {}, {Box(190, y, 64, 64), Picture("Box"),
                           gen::Comp("Toggle", toggle, Call("onValueChanged", s.handler))}, {}};
    box.Child(Node{"Check", {}, {Box(0, 0, 52, 52), Picture("Check", false)}, {}});
    panel.Child(box);
    captions.push_back(std::string("Panel/") + s.caption);
  }
  Node close{"CloseButton", {}, {Box(-150, -210, 230, 72), Picture("Button"), gen::Comp("Button", "", Call("onClick", "Close"))}, {}};
  close.Child(Caption("CloseOptionText", 0, 0, 220, 64, 28));
  Node quit{"QuitButton", {}, {Box(150, -210, 230, 72), Picture("ButtonRed"), gen::Comp("Button", "", Call("onClick", "GotoMainCity"))}, {}};
  quit.Child(Caption("QuitLevelText", 0, 0, 220, 64, 28));
  panel.Child(close).Child(quit);
  // Just above the panel's frame, clear of its border and title.
  panel.Child(Node{"FpsCounter", {}, {Box(-340, 298, 200, 26, 0.5, 0.5, 0, 0.5), Words(18, 3, "[0.7, 0.9, 0.7, 1]"),
                                    gen::Comp("ShowFps", "\"uil\": " + gen::Ref("Panel/FpsCounter"))}, {}});
  // The panel grows in and shrinks out on real time: it opens with the game paused.
  panel.With(gen::Comp("TweenAnimation",
                       "\"autoPlay\": false, \"tracks\": [{\"property\": \"scale\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], "
                       "\"duration\": 0.3, \"ease\": \"OutBack\", \"unscaled\": true}]"));
  // `rect` and `dta` both point at the panel, the object that carries the TweenAnimation. That
  // animation has autoPlay off, so it waits to be started.
  const std::string fields = "\"rect\": " + gen::Ref("Panel") + ", \"dta\": " + gen::Ref("Panel") + ", \"texts\": " +
                             gen::Refs(captions) + ", \"qualityBtns\": " + gen::Refs(buttons) + ", \"selFlags\": " +
                             gen::Refs(marks) + ", \"musicToggle\": " + gen::Ref("Panel/MusicToggle") +
                             ", \"soundToggle\": " + gen::Ref("Panel/SoundToggle") + ", \"fpsOptions\": " +
                             gen::Ref("Panel/FpsToggle");
  Node root{"LevelOptions", {}, {FullCanvas(), gen::Comp("LevelOptions", fields)}, {}};
  // A dim layer over the HUD that also keeps presses from reaching it.
  root.Child(Node{"Dim", {}, {FullCanvas(), gen::Comp("Image", "\"color\": [0, 0, 0, 0.45]")}, {}});
  // Added after "Dim", so the panel lies over the dim layer and its buttons stay reachable.
  root.Child(panel);
  return gen::Json(root, kLayout) + "\n";
}

// ---- the intro banner ----

std::string LevelInfoBlock() {
  Node root{"LevelInfo", {}, {FullCanvas()}, {}};
  // Hung from the top left corner. The banner spans y = -110 to -360 and the four lines below span
  // -130 to -340, which leaves a margin of 20 above and below.
  root.Child(Node{"Back", {}, {Box(60, -110, 760, 250, 0, 1, 0, 1), Picture("Banner", false)}, {}});
  // These object names are also the reference targets in the LevelInfo fields below, so the
  // spelling has to match in both places.
  const char* const lines[] = {"timeText", "addresText", "targetText", "luckText"};
  for (int i = 0; i < 4; ++i)
    root.Child(Node{lines[i], {}, {Box(90, -130 - 54.0 * i, 700, 48, 0, 1, 0, 1), Words(30, 3)}, {}});
  root.components.push_back(gen::Comp("LevelInfo", "\"timeText\": " + gen::Ref("timeText") + ", \"addresText\": " +
                                                       gen::Ref("addresText") + ", \"targetText\": " + gen::Ref("targetText") +
                                                       ", \"luckText\": " + gen::Ref("luckText") +
                                                       ", \"endColor\": [1, 1, 1, 0]"));
  return gen::Json(root, kLayout) + "\n";
}

// ---- per level ----

// The detailed and simple sets of scene details are empty groups: our maps
// are drawn in plain colours and keep their materials as they are.
std::string QualityObject(const std::string& name) {
  Node root{name, {}, {gen::Comp("Quality", "\"high\": " + gen::Ref("High") + ", \"low\": " + gen::Ref("Low") + ", \"sceneMat\": []")}, {}};
  root.Child(Node{"High", {}, {}, {}}).Child(Node{"Low", {}, {}, {}});
  return gen::Json(root, kLayout) + "\n";
}

// The source starts at once and loops, but at volume 0: it is silent until something raises the
// volume. `group` names the mixer group within "Audio/Amb".
std::string AmbienceLoop(const std::string& name, const std::string& clip, const std::string& group) {
  return gen::Json(Node{name, {}, {gen::Comp("AudioSource", "\"clip\": {\"asset\": " + Q(clip) +
                                                      "}, \"volume\": 0, \"loop\": true, \"playOnAwake\": true, "
                                                      "\"spatialBlend\": 0, \"mixer\": {\"asset\": \"Audio/Amb\"}, "
                                                      "\"mixerGroup\": " + Q(group))}, {}},
                   kLayout) +
         "\n";
}

// Adds the column's non-empty cells to `names`; the set merges names that several tables share.
// Returns false, after printing the reason, when the table or a cell can't be read.
bool AddColumn(const gen::fs::path& content, const std::string& table, const std::string& column,
               std::set<std::string>& names) {
  gen::Table t;
  std::string error;
  if (!gen::ReadTable(content, table, t, error)) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return false;
  }
  gen::Cells cells(t, error);
  for (const auto& row : t.rows) {
    const std::string name = cells.Get(row, column);
    if (!name.empty()) names.insert(name);
  }
  if (!error.empty()) std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
  return error.empty();
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 when a table or a write fails, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const gen::fs::path content = argv[1];
  const gen::fs::path assets = argv[2];
  std::set<std::string> names;
  bool ok = AddColumn(content, "Levels", "Name", names);
  // The call stands left of `&&`, so the remaining tables are still read after a failure and one
  // run reports the errors of all three. The writes below follow the same pattern.
  ok = AddColumn(content, "Films", "SceneName", names) && ok;
  ok = AddColumn(content, "BossChallenge", "SceneName", names) && ok;
  // Stops before the first write, so an incomplete list of names produces no files.
  if (!ok) return 1;
  const gen::fs::path blocks = assets / "Textures/UI/Prefabs/Level";
  ok = gen::Write(blocks / "LevelOptions.prefab", LevelOptionsBlock(), kTool);
  ok = gen::Write(blocks / "LevelInfo.prefab", LevelInfoBlock(), kTool) && ok;
  const gen::fs::path quality = assets / "Environment/Quality";
  ok = gen::Write(quality / "MainCityQuality.prefab", QualityObject("MainCityQuality"), kTool) && ok;
  // Three files per name: one quality object and two ambience loops. A name "MainCity" would only
  // write the same MainCityQuality content again.
  for (const std::string& n : names) {
    ok = gen::Write(quality / (n + "Quality.prefab"), QualityObject(n + "Quality"), kTool) && ok;
    for (const char* part : {"Day", "Night"}) {
      // Serves as both file name and object name. `part` also picks clip and mixer group: "Day"
      // gives "Audio/Ambience/DayAmb" in group "Day".
      const std::string id = "EAX_Amb_" + n + part + "_pfb";
      ok = gen::Write(assets / "Audio/EAX" / (id + ".prefab"),
                      AmbienceLoop(id, std::string("Audio/Ambience/") + part + "Amb", part), kTool) && ok;
    }
  }
  ok = gen::Stamp(assets / "Environment/Quality/.options_ui_content.stamp", kTool) && ok;
  return ok ? 0 : 1;
}
