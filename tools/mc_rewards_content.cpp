// Writes the main city's reward blocks: the bounty task
// "Textures/UI/Prefabs/MainCity/MoneyTask", the video TV's panel
// ".../LookAd" and the daily sign-in ".../SignIn". Each root stretches over
// the canvas and carries its panel's logic; its close control is the direct
// child "Back" at the top-left, pressed by Escape too. Captions are named by
// their text id (Configs/Language.csv).
//
// Usage: mc_rewards_content <content folder> <assets folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::Node;
using gen::Q;
using gen::Ref;

constexpr const char* kTool = "mc_rewards_content";
constexpr const char* kOptions = "Textures/UI/Options/";
constexpr const char* kPictures = "Textures/UI/Rewards/";
constexpr gen::NodeLayout kLayout{false, true, 3};

using gen::Box;
using gen::FullCanvas;
// With hits false the picture is left out of pointer hits, so an icon on a button does not take
// the press meant for the button beneath it. The frames and button faces keep the default.
std::string Picture(const std::string& path, bool hits = true) {
  return gen::Comp("Image", "\"sprite\": " + Q(path) + (hits ? "" : ", \"raycastTarget\": false"));
}
// Has no hits switch, unlike Picture: the full-canvas layers built from it are there to take the
// presses as well as to dim what lies below.
std::string Plain(double r, double g, double b, double a) {
  return gen::Comp("Image", "\"color\": " + gen::C4(r, g, b, a));
}
// The text is written empty, so a node built with this shows nothing until the panel's logic fills
// it through one of the references in its fields. The colour is pasted in as it stands and must
// already be a JSON array.
std::string Words(int size, int alignment = 4, const std::string& colour = "[1, 1, 1, 1]") {
  return gen::Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                               std::to_string(alignment) + ", \"color\": " + colour +
                               ", \"horizontalOverflow\": 1, \"verticalOverflow\": 1, \"raycastTarget\": false");
}
// The node's name is the text id itself. The same id has to end the node's path in the block's
// captions list, so a rename must be made in both places.
Node Caption(const std::string& id, double x, double y, double w, double h, int size, int alignment = 4) {
  return Node{id, {}, {Box(x, y, w, h), Words(size, alignment)}, {}};
}
// A button calling `op` of `component` on the block's root, with its caption.
Node Press(const std::string& name, const std::string& component, const std::string& op, double x, double y, double w,
           double h, const std::string& caption, const std::string& face = "Button") {
  // The press goes to a component on the block's root, so op must be the name of a method that
  // component offers. The face is looked up in the shared options folder, not among the reward
  // pictures.
  Node button{name, {}, {Box(x, y, w, h), Picture(std::string(kOptions) + face),
                         gen::Comp("Button", "", gen::Call("onClick", component, op))}, {}};
  // The caption keeps a small margin inside the face: a 240 × 90 button gets a 230 × 82 caption.
  // An empty caption adds no child, which leaves the caller free to lay out its own, as UpdateBtn
  // does.
  if (!caption.empty()) button.Child(Caption(caption, 0, 0, w - 10, h - 8, 26));
  return button;
}
// The block's close control: top-left, 120 × 80, its centre at (110, 680).
Node Back(const std::string& component, const std::string& op) {
  // Anchor and pivot are both the top-left corner, so 50 and -30 place the button's corner and its
  // centre lies 50 + 60 = 110 from the left and 30 + 40 = 70 below the top. The click and the
  // Escape key sit on the same node, and op may do more than close.
  Node back{"Back", {}, {Box(50, -30, 120, 80, 0, 1, 0, 1), Picture(std::string(kPictures) + "Back"),
                         gen::Comp("Button", "", gen::Call("onClick", component, op)), gen::KeyButton("Escape")}, {}};
  return back;
}
// The target is a path from the block's root, not from the node that carries the tween, so it must
// follow the node when that is moved. autoPlay is off, so the tween waits to be started; OutBack
// runs a little past full size before it settles.
std::string Grow(const std::string& target, double duration) {
  return gen::Comp("TweenAnimation", "\"autoPlay\": false, \"tracks\": [{\"property\": \"scale\", \"target\": " +
                                         Ref(target) + ", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"duration\": " +
                                         gen::Num(duration) + ", \"ease\": \"OutBack\"}]");
}
// The parts are whole "key": value pairs without commas of their own, since the separator is added
// here.
std::string Join(const std::vector<std::string>& parts) { return gen::Join(parts, ", "); }

// ---- the bounty task ----

std::string MoneyTaskBlock() {
  // Ends in a slash so that a child's name can be appended directly. Every path built from it
  // depends on the panel hanging under Card, which happens only at the end of this function.
  const std::string card = "Card/InfoPanel/";
  // These paths are written by hand beside the tree, and nothing here compares the two.
  // RewardCloseText occurs twice on purpose: two buttons share the text, and only the path tells
  // the nodes apart.
  std::vector<std::string> captions = {"MoneyTaskTitleText", card + "MoneyTaskTargetText", card + "MoneyTaskRateText",
                                       card + "RewardText", "Mask/Dialog/SureUpdateText",
                                       "Mask/Dialog/SureBtn/MoneyTaskSureText", "Mask/Dialog/CancelBtn/RewardCloseText",
                                       "AdLoad/RewardAdLoadingText", "AdFilad/RewardAdFailText", "AdFilad/CloseFailBtn/RewardCloseText"};
  Node info{"InfoPanel", {}, {Box(0, -14, 600, 470), Picture(std::string(kOptions) + "Frame")}, {}};
  // The frame's top strip holds the card's heading.
  info.Child(Caption("MoneyTaskTargetText", 0, 186, 500, 44, 28));
  info.Child(Node{"EnemyIcon", {}, {Box(-210, 95, 96, 96), Picture(std::string(kPictures) + "Target", false)}, {}});
  // The pivot is the left edge, so x = -140 is where the text starts and a longer value grows to
  // the right, away from the icon, whose right edge is at -210 + 48 = -162.
  info.Child(Node{"TargetAndNumber", {}, {Box(-140, 95, 400, 50, 0.5, 0.5, 0, 0.5), Words(34, 3)}, {}});
  info.Child(Caption("MoneyTaskRateText", -170, 10, 200, 40, 26, 3));
  info.Child(Node{"TaskRate", {}, {Box(10, 10, 240, 44, 0.5, 0.5, 0, 0.5), Words(30, 3)}, {}});
  info.Child(Caption("RewardText", -170, -40, 200, 40, 26, 3));
  // The icon ends at 30 + 20 = 50 and the amount starts at 60, so the two read as one value
  // however many digits the amount has.
  info.Child(Node{"GemIcon", {}, {Box(30, -40, 40, 40), Picture(std::string(kPictures) + "Gem", false)}, {}});
  info.Child(Node{"Reward", {}, {Box(60, -40, 200, 44, 0.5, 0.5, 0, 0.5), Words(30, 3)}, {}});
  info.Child(Node{"TodayLookAdTimes", {}, {Box(0, -95, 520, 36), Words(22)}, {}});
  // Gets no caption from Press because this face holds two lines: the caption at y 16 and, below
  // it at y -20, the coin with the price.
  Node update = Press("UpdateBtn", "MoneyTask", "UpdateTaskToMoney", -140, -170, 240, 90, "");
  update.Child(Caption("MoneyTaskUpdateText", 0, 16, 230, 36, 24));
  update.Child(Node{"CoinIcon", {}, {Box(-40, -20, 30, 30), Picture(std::string(kPictures) + "Coin", false)}, {}});
  // The one text in this block written with a value. It is built by hand because Words writes an
  // empty string; the logic can still replace it through the "price" reference.
  update.Child(Node{"Price", {}, {Box(-20, -20, 120, 34, 0.5, 0.5, 0, 0.5),
                                  gen::Comp("Text", "\"text\": \"3000\", \"fontSize\": 24, \"alignment\": 3, "
                                                    "\"horizontalOverflow\": 1, \"verticalOverflow\": 1, "
                                                    "\"raycastTarget\": false")}, {}});
  info.Child(update);
  info.Child(Press("LookAdBtn", "MoneyTask", "UpdateTaskToLookAD", 140, -170, 240, 90, "MoneyTaskLookAdText"));
  // The two collecting buttons lie exactly on the places of UpdateBtn and LookAdBtn, x -140 and
  // 140. They start hidden, and the logic has to swap the pairs as a whole or the faces overlap.
  info.Child(Press("GetRewardBtn", "MoneyTask", "GetMoney", -140, -170, 240, 90, "MoneyTaskGetText").Hidden());
  info.Child(Press("DoubleGetRewardBtn", "MoneyTask", "GetDoubleMoney", 140, -170, 240, 90, "MoneyTaskDoubleText",
                   "ButtonRed").Hidden());
  // Added last to the panel so that it is drawn over the target row: it spans y 15 to 125, and
  // that row is centred at 95. It carries its own grow tween, separate from the card's.
  info.Child(Node{"FinshTask", {}, {Box(0, 70, 420, 110), Plain(0.1, 0.35, 0.12, 0.92), Grow("Card/InfoPanel/FinshTask", 0.3)},
                  {Caption("TaskFinshText1", 0, 0, 400, 90, 40)}}.Hidden());
  // Captions that sit inside a button need the button's name in the path, followed by the same id
  // that was given to Press or Caption above.
  captions.push_back(card + "UpdateBtn/MoneyTaskUpdateText");
  captions.push_back(card + "LookAdBtn/MoneyTaskLookAdText");
  captions.push_back(card + "GetRewardBtn/MoneyTaskGetText");
  captions.push_back(card + "DoubleGetRewardBtn/MoneyTaskDoubleText");
  captions.push_back(card + "FinshTask/TaskFinshText1");

  // Lives inside Mask, so showing or hiding Mask takes the dialog with it and the card behind
  // cannot be pressed while the question is open.
  Node dialog{"Dialog", {}, {Box(0, 0, 560, 300), Picture(std::string(kOptions) + "Frame")}, {}};
  dialog.Child(Caption("SureUpdateText", 0, 60, 500, 90, 28));
  dialog.Child(Press("SureBtn", "MoneyTask", "SureUpdate", -130, -85, 210, 72, "MoneyTaskSureText"));
  dialog.Child(Press("CancelBtn", "MoneyTask", "CancelUpdate", 130, -85, 210, 72, "RewardCloseText", "ButtonRed"));
  // The dialog is copied into the child list here, so it must be complete by now; a child added to
  // it afterwards would not reach the block.
  Node mask{"Mask", {}, {FullCanvas(), Plain(0, 0, 0, 0.55)}, {dialog}};
  // An alpha of 0.01 leaves the screen looking unchanged while the layer still covers the whole
  // canvas and takes the presses.
  Node mask2{"Mask2", {}, {FullCanvas(), Plain(0, 0, 0, 0.01)}, {}};
  Node load{"AdLoad", {}, {FullCanvas(), Plain(0, 0, 0, 0.4)}, {Caption("RewardAdLoadingText", 0, 0, 500, 60, 32)}};
  Node fail{"AdFilad", {}, {FullCanvas(), Plain(0, 0, 0, 0.55)},
            {Caption("RewardAdFailText", 0, 40, 500, 60, 30),
             Press("CloseFailBtn", "MoneyTask", "CloseADFiled", 0, -60, 210, 72, "RewardCloseText")}};

  // The keys are the field names of the MoneyTask component and must keep their spelling,
  // "finshTask" and "adFilad" included. Captions go in as one list under "texts"; texts with
  // changing values get a field each.
  const std::string fields = Join({
      "\"texts\": " + gen::Refs(captions),
      "\"targetAndNumberText\": " + Ref(card + "TargetAndNumber"),
      "\"taskRateText\": " + Ref(card + "TaskRate"),
      "\"rewardText\": " + Ref(card + "Reward"),
      "\"todayLookADTimesText\": " + Ref(card + "TodayLookAdTimes"),
      "\"price\": " + Ref(card + "UpdateBtn/Price"),
      "\"enemyTitle\": " + Ref(card + "EnemyIcon"),
      "\"updateBtn\": " + Ref(card + "UpdateBtn"),
      "\"lookAdBtn\": " + Ref(card + "LookAdBtn"),
      "\"getRewardBtn\": " + Ref(card + "GetRewardBtn"),
      "\"doubleGetRewardBtn\": " + Ref(card + "DoubleGetRewardBtn"),
      "\"mask\": " + Ref("Mask"),
      "\"mask2\": " + Ref("Mask2"),
      "\"infoPanel\": " + Ref("Card/InfoPanel"),
      "\"adLoad\": " + Ref("AdLoad"),
      "\"adFilad\": " + Ref("AdFilad"),
      "\"finshTask\": " + Ref(card + "FinshTask"),
  });
  // The animator lists Card, not InfoPanel: the grow tween sits on Card, and the panel inside
  // scales along with it.
  Node root{"MoneyTask", {}, {FullCanvas(), gen::Comp("UIAnimator", "\"UIList\": [" + Ref("Card") + "]"),
                              gen::Comp("MoneyTask", fields)}, {}};
  // Under the hub's purse bar, which stays up with this panel.
  root.Child(Node{"MoneyTaskTitleText", {}, {Box(0, -114, 600, 48, 0.5, 1), Words(40)}, {}});
  // The card stands right of the target's stand, which the scene's camera
  // shows on the screen's left half.
  root.Child(Node{"Card", {}, {Box(250, 0, 600, 470), Grow("Card", 0.35)}, {info}});
  // The order of children is the drawing order. The layers come after the card so that they cover
  // it, and Back comes after the layers so that it stays on top of them and can still be pressed.
  root.Child(mask.Hidden()).Child(mask2.Hidden()).Child(load.Hidden()).Child(fail.Hidden());
  root.Child(Back("MoneyTask", "Back"));
  return gen::Json(root, kLayout) + "\n";
}

// ---- the video TV's panel ----

std::string LookAdBlock() {
  std::vector<std::string> captions = {"Bg/LookAdTitleText", "Bg/LookAdInfoText", "Bg/LookBtn/LookAdWatchText",
                                       "Bg/NoLookBtn/LookAdNoText", "Loading/RewardAdLoadingText", "AdFaild/RewardAdFailText",
                                       "AdFaild/CloseFailBtn/RewardCloseText"};
  Node bg{"Bg", {}, {Box(0, -20, 680, 440), Picture(std::string(kOptions) + "Frame")}, {}};
  bg.With(Grow("Bg", 0.3));
  bg.Child(Caption("LookAdTitleText", 0, 170, 600, 56, 38));
  // The pivot is the right edge here, so the text ends at x = 300, 40 inside the frame's edge at
  // 680 / 2 = 340, and grows to the left.
  bg.Child(Node{"TimeText", {}, {Box(300, 120, 260, 32, 0.5, 0.5, 1, 0.5), Words(22, 5, "[0.8, 0.85, 0.9, 1]")}, {}});
  bg.Child(Node{"TvIcon", {}, {Box(0, 45, 120, 96), Picture(std::string(kPictures) + "Tv", false)}, {}});
  bg.Child(Caption("LookAdInfoText", 0, -35, 600, 60, 26));
  // Not in the captions list: like TimeText it has a field of its own, because what it says is not
  // fixed by a text id.
  bg.Child(Node{"Message", {}, {Box(0, -85, 600, 34), Words(22)}, {}});
  bg.Child(Press("LookBtn", "LookAd", "Look", -140, -160, 240, 80, "LookAdWatchText"));
  bg.Child(Press("NoLookBtn", "LookAd", "NoLook", 140, -160, 240, 80, "LookAdNoText", "ButtonRed"));
  Node loading{"Loading", {}, {FullCanvas(), Plain(0, 0, 0, 0.4)}, {Caption("RewardAdLoadingText", 0, 0, 500, 60, 32)}};
  Node fail{"AdFaild", {}, {FullCanvas(), Plain(0, 0, 0, 0.55)},
            {Caption("RewardAdFailText", 0, 40, 500, 60, 30),
             Press("CloseFailBtn", "LookAd", "CloseADFaild", 0, -60, 210, 72, "RewardCloseText")}};
  // "dta" and "bg" both point at Bg, since that one node carries the frame picture and the grow
  // tween. If the tween moves to another node, "dta" must follow it.
  const std::string fields = Join({"\"texts\": " + gen::Refs(captions), "\"dta\": " + Ref("Bg"), "\"bg\": " + Ref("Bg"),
                                   "\"timeText\": " + Ref("Bg/TimeText"), "\"message\": " + Ref("Bg/Message"),
                                   "\"loading\": " + Ref("Loading"), "\"adFaild\": " + Ref("AdFaild")});
  Node root{"LookAd", {}, {FullCanvas(), gen::Comp("LookAd", fields)}, {}};
  // First child, so the shade lies under the panel. It is not hidden and shows as soon as the
  // block does.
  root.Child(Node{"Dim", {}, {FullCanvas(), Plain(0, 0, 0, 0.45)}, {}});
  root.Child(bg).Child(loading.Hidden()).Child(fail.Hidden());
  // Closing the panel is declining: the view is spent for 100 gold.
  root.Child(Back("LookAd", "NoLook"));
  return gen::Json(root, kLayout) + "\n";
}

// ---- the daily sign-in ----

std::string SignInBlock() {
  std::vector<std::string> captions = {"Plane/SignInTitleText", "SigninOnClick/SignInOpenText"};
  // Four parallel lists, one entry per day in the same order: index 0 is Day1 in each. The loop
  // must add to all four for every day or the indices drift apart.
  std::vector<std::string> buttons, oks, nos, got;
  Node plane{"Plane", {}, {Box(0, -10, 1140, 420), Picture(std::string(kOptions) + "Frame")}, {}};
  plane.Child(Caption("SignInTitleText", 0, 160, 900, 56, 38));
  // One picture for each turn of the loop below, which reads icons[i] for i from 0 to 6; a change
  // in the number of days has to be made in both places.
  const char* const icons[] = {"Gem", "Weapon", "Coin", "Gem", "Coin", "Gem", "Weapon"};
  for (int i = 0; i < 7; ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string name = "Day" + n;
    // Day1 stands at -468, Day4 at 0 and Day7 at 468. The step of 156 leaves 16 between cells 140
    // wide, and the outer edge, 468 + 70 = 538, stays inside the plane's half width of 570.
    const double x = -468 + 156.0 * i;
    // Each day calls a method of its own, SignInSuccess1 to SignInSuccess7, and starts without
    // taking presses, so the logic has to enable the day that may be collected.
    Node cell{name, {}, {Box(x, -30, 140, 250), Picture(std::string(kOptions) + "Button"),
                         gen::Comp("Button", "\"interactable\": false", gen::Call("onClick", "SignIn", "SignInSuccess" + n))},
              {}};
    cell.Child(Caption("SignInDay" + n + "Text", 0, 95, 130, 36, 24));
    cell.Child(Node{"Icon", {}, {Box(0, 20, 72, 72), Picture(std::string(kPictures) + icons[i], false)}, {}});
    cell.Child(Caption("SignInReward" + n + "Text", 0, -45, 134, 34, 20));
    cell.Child(Node{"Ok", {}, {Box(0, -95, 120, 36), Plain(0.2, 0.6, 0.25, 1)}, {Caption("SignInCanText", 0, 0, 116, 32, 20)}}
                   .Hidden());
    // Covers the whole cell and comes after the icon and captions, so it darkens them.
    // SignInGotText is added after it and stays readable on top; it shares its place with Ok, at y
    // -95.
    cell.Child(Node{"No", {}, {Box(0, 0, 140, 250), Plain(0, 0, 0, 0.55)}, {}}.Hidden());
    cell.Child(Caption("SignInGotText", 0, -95, 130, 36, 24).Hidden());
    plane.Child(cell);
    const std::string path = "Plane/" + name;
    buttons.push_back(path);
    oks.push_back(path + "/Ok");
    nos.push_back(path + "/No");
    got.push_back(path + "/SignInGotText");
    captions.push_back(path + "/SignInDay" + n + "Text");
    captions.push_back(path + "/SignInReward" + n + "Text");
    captions.push_back(path + "/Ok/SignInCanText");
    captions.push_back(path + "/SignInGotText");
  }
  plane.With(Grow("Plane", 0.3));
  // Centred like the plane, so the two would overlap if both were shown. Both start hidden, and
  // the logic picks which one to open.
  Node opener{"SigninOnClick", {}, {Box(0, 0, 300, 90), Picture(std::string(kOptions) + "Button"),
                                    gen::Comp("Button", "", gen::Call("onClick", "SignIn", "SignInOnClick"))},
              {Caption("SignInOpenText", 0, 0, 290, 80, 28)}};
  // "singinPlane" and "plane" are two fields for the same node, which holds the tween as well as
  // the cells.
  const std::string fields = Join({"\"signInBtns\": " + gen::Refs(buttons), "\"oks\": " + gen::Refs(oks),
                                   "\"nos\": " + gen::Refs(nos), "\"GetText\": " + gen::Refs(got),
                                   "\"singinPlane\": " + Ref("Plane"), "\"plane\": " + Ref("Plane"),
                                   "\"signinOnClick\": " + Ref("SigninOnClick"), "\"effect\": " + Ref("Effect"),
                                   "\"texts\": " + gen::Refs(captions)});
  Node root{"SignIn", {}, {FullCanvas(), gen::Comp("SignIn", fields)}, {}};
  root.Child(Node{"Dim", {}, {FullCanvas(), Plain(0, 0, 0, 0.45)}, {}});
  root.Child(plane.Hidden()).Child(opener.Hidden());
  // A thin bar 250 above the centre, clear of the plane, whose top edge is at -10 + 210 = 200.
  root.Child(Node{"Effect", {}, {Box(0, 250, 400, 12), Plain(1, 0.85, 0.3, 0.9)}, {}}.Hidden());
  root.Child(Back("SignIn", "BtnCloseSgin"));
  return gen::Json(root, kLayout) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const gen::fs::path assets = argv[2];
  const gen::fs::path blocks = assets / "Textures/UI/Prefabs/MainCity";
  // In each step below the write stands before "&& ok", so it runs even after an earlier one has
  // failed; one bad path does not keep the other blocks from being written, and the exit code
  // still reports it.
  bool ok = gen::Write(blocks / "MoneyTask.prefab", MoneyTaskBlock(), kTool);
  ok = gen::Write(blocks / "LookAd.prefab", LookAdBlock(), kTool) && ok;
  ok = gen::Write(blocks / "SignIn.prefab", SignInBlock(), kTool) && ok;
  ok = gen::Stamp(blocks / ".mc_rewards_content.stamp", kTool) && ok;
  return ok ? 0 : 1;
}
