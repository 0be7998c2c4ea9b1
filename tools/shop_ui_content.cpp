// Writes the HUD blocks of the in-level panels into the assets folder at build
// time (content/CMakeLists.txt runs it): the death and revive panel
// "Textures/UI/Prefabs/Level/ReviveDead", the shop "…/Level/Shop" and the
// level-up chooser "…/Level/LevelUp". Each block's root covers the whole
// 1334 x 750 canvas; its panel sits in the middle, clear of the screen sides
// at 4:3 and 19.5:9 alike. Words are text widgets named by their text ids.
//   shop_ui_content <content folder> <assets folder>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::C4;
using gen::Comp;
using gen::Join;
using gen::Node;
using gen::Q;
using gen::Ref;
using gen::Refs;

// Passed to gen::Write and gen::Stamp with each output and printed in the usage line.
constexpr const char* kTool = "shop_ui_content";
// Picture puts this in front of a bare sprite name, so "Gem" is written as
// "Textures/UI/Panels/Gem". The revive ring, which needs extra Image keys, adds it by hand.
constexpr const char* kPanels = "Textures/UI/Panels/";

// A rectangle of w x h centred at (x, y) from its parent's centre.
std::string Rect(double x, double y, double w, double h) {
  // Both anchors and the pivot sit at the parent's centre, so w and h are the real size and do not
  // follow the parent's. y grows upwards: the titles use positive values, the bottom buttons
  // negative ones.
  return gen::RectTransform({0.5, 0.5}, {0.5, 0.5}, gen::XY{0.5, 0.5}, gen::XY{x, y}, {w, h});
}
// The parent's whole rectangle.
std::string Stretch() { return gen::RectTransform({0, 0}, {1, 1}, gen::XY{0.5, 0.5}, gen::XY{0, 0}, {0, 0}); }
// An empty sprite name leaves the "sprite" key out altogether instead of writing a path that stops
// at the folder; only the colour goes out then. The slot icons use this.
std::string Picture(const std::string& sprite, const std::string& colour = C4(1, 1, 1)) {
  return Comp("Image", (sprite.empty() ? "" : "\"sprite\": " + Q(std::string(kPanels) + sprite) + ", ") +
                           "\"color\": " + colour);
}
// Black at the given alpha. The callers pick the strength: 0.4 while loading, 0.5 behind dialogs
// and on blocked cards, 0.55 behind the revive panel.
std::string Shade(double alpha) { return Comp("Image", "\"color\": " + C4(0, 0, 0, alpha)); }
// A label whose text id is its object's name, or a live text set in code.
std::string Label(int size, int alignment = 4, const std::string& colour = C4(1, 1, 1)) {
  // A one-line caption taller than its box still shows (truncating it away
  // hid the panels' titles).
  return Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                          std::to_string(alignment) + ", \"color\": " + colour +
                          ", \"verticalOverflow\": 1, \"raycastTarget\": false");
}
// The target is an object path from the block's root. ShopSlot passes one because five objects in
// the shop carry a PropShop; the other buttons name only a component and an operation.
std::string OnClick(const std::string& component, const std::string& op, const std::string& target = "") {
  return gen::Call("onClick", component, op, target);
}
// Scaled up from nothing on real time (the game is paused while it plays).
std::string GrowAnimation(const std::string& target, const std::string& bindings = "") {
  // autoPlay is off, so the panel does not grow until something starts the tween. OutBack runs
  // slightly past full size before it settles at 1, so leave some room around the panel.
  return Comp("TweenAnimation",
              "\"autoPlay\": false, \"tracks\": [{\"property\": \"scale\", \"target\": " + Ref(target) +
                  ", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"duration\": 0.3, \"ease\": \"OutBack\", \"unscaled\": true}]",
              bindings);
}

// The name is also the last step of the object's path, and for a fixed caption its text id as
// well. Renaming one therefore means changing the Ref and Refs strings that spell it.
Node Text(const std::string& name, double x, double y, double w, double h, int size, int alignment = 4) {
  return Node{name}.With(Rect(x, y, w, h)).With(Label(size, alignment));
}
// A button with a face picture and a caption named by its text id.
Node Button(const std::string& name, double x, double y, double w, double h, const std::string& face,
            const std::string& caption, const std::string& bindings) {
  Node b{name};
  b.With(Rect(x, y, w, h)).With(Picture(face)).With(Comp("Button", "", bindings));
  // The caption fills the button, and Label turns raycasts off for it, so pointer hits land on the
  // face. With no caption the caller adds its own children, as the gem button does with an icon
  // and a price.
  if (!caption.empty()) b.Child(Node{caption}.With(Stretch()).With(Label(26)));
  return b;
}
// A small confirmation window over a dimmed screen: a question and two buttons.
Node Confirm(const std::string& name, const std::string& question, const std::string& component,
             const std::string& yesOp, const std::string& noOp, const std::string& yes = "ShopSureText",
             const std::string& no = "ShopCancelText") {
  // The object names here are fixed, so a caption is reached as, say,
  // "ExitPlane/Frame/Sure/ShopSureText". Two confirmations in one block can share text ids because
  // the window's own name keeps their paths apart.
  Node frame{"Frame"};
  frame.With(Rect(0, 0, 560, 300)).With(Picture("PanelFrame"));
  frame.Child(Text(question, 0, 50, 480, 120, 30));
  // The buttons span -220 to -20 and 20 to 220, a gap of 40 around the middle, and end 24 above
  // the frame's bottom edge at -150.
  frame.Child(Button("Sure", -120, -90, 200, 72, "ButtonGreen", yes, OnClick(component, yesOp)));
  frame.Child(Button("No", 120, -90, 200, 72, "ButtonGrey", no, OnClick(component, noOp)));
  Node n{name};
  // The dimming picture is on the outer object and the frame is its child, so showing or hiding
  // that one object switches the whole window. It starts hidden.
  n.With(Stretch()).With(Shade(0.5)).Child(std::move(frame)).Hidden();
  return n;
}

// A notice over a dimmed screen: a line and one button.
Node Notice(const std::string& name, const std::string& line, const std::string& button, const std::string& face,
            const std::string& caption, const std::string& bindings) {
  // Same frame as in Confirm, but the button's object name comes from the caller and becomes part
  // of the path, as in "Deposit/Frame/CloseDeposit/ReviveCloseText".
  Node frame{"Frame"};
  frame.With(Rect(0, 0, 560, 300)).With(Picture("PanelFrame"));
  frame.Child(Text(line, 0, 50, 480, 120, 28));
  frame.Child(Button(button, 0, -90, 220, 72, face, caption, bindings));
  Node n{name};
  n.With(Stretch()).With(Shade(0.5)).Child(std::move(frame)).Hidden();
  return n;
}

// The block name becomes the file name: "Shop" goes to Textures/UI/Prefabs/Level/Shop.prefab under
// the assets folder. The result tells main whether the write succeeded.
bool Save(const std::filesystem::path& assets, const std::string& block, const Node& root) {
  return gen::Write(assets / "Textures/UI/Prefabs/Level" / (block + ".prefab"), gen::Json(root) + "\n", kTool);
}

// ---- the death and revive panel ----

Node ReviveDeadBlock() {
  // One string serves as the component's type, the root object's name and the component the
  // buttons call, so these cannot drift apart.
  const std::string revive = "ReviveDead";
  // The object is spelled MoneyRevie and the operation MoneyRevei. Both go into the block exactly
  // as written, and the field paths below use the object's spelling.
  Node gem = Button("MoneyRevie", -150, -70, 240, 90, "ButtonGreen", "", OnClick(revive, "MoneyRevei"));
  gem.Child(Node{"GemIcon"}.With(Rect(-80, 0, 44, 44)).With(Picture("Gem")));
  gem.Child(Text("Price", 10, 0, 120, 60, 34));
  // Dark enough that the price under it does not show through its words.
  gem.Child(Node{"NoMoney"}.With(Stretch()).With(Shade(0.92)).Child(Text("NoMoneyText", 0, 0, 230, 80, 22)).Hidden());
  Node frame{"Frame"};
  frame.With(Rect(0, 0, 640, 480)).With(Picture("PanelFrame"));  // the give-up button inside its border
  frame.Child(Text("ReviveTitleText", 0, 180, 560, 50, 36));
  frame.Child(Text("DeadType", 0, 125, 560, 44, 26));
  // The ring and the Number text share the centre (0, 30), so the countdown figure stands inside
  // the ring. It starts full, with fillAmount at 1.
  frame.Child(Node{"ReviveCd"}
                  .With(Rect(0, 30, 130, 130))
                  .With(Comp("Image", "\"sprite\": " + Q(std::string(kPanels) + "ReviveRing") +
                                          ", \"type\": 3, \"fillMethod\": 2, \"fillAmount\": 1")));
  frame.Child(Text("Number", 0, 30, 100, 100, 60));
  frame.Child(std::move(gem));
  frame.Child(Button("LookAd", 150, -70, 240, 90, "ButtonBlue", "LookAdReviveText", OnClick(revive, "LookAdRevei")));
  frame.Child(Button("GiveUp", 0, -170, 220, 64, "ButtonGrey", "GiveUpText", OnClick(revive, "ExitToBalance")));

  // The three overlays are siblings of Frame, not children, so they cover the whole canvas and the
  // grow animation, which scales only Frame, leaves them alone.
  Node loading{"Loading"};
  loading.With(Stretch()).With(Shade(0.4)).Child(Text("ReviveLoadingText", 0, 0, 400, 80, 30)).Hidden();
  Node adFaild = Notice("AdFaild", "AdFaildText", "AdFaildBtn", "ButtonGreen", "ReviveOkText", OnClick(revive, "AdFaild"));
  Node deposit =
      Notice("Deposit", "DepositText", "CloseDeposit", "ButtonGrey", "ReviveCloseText", OnClick(revive, "CloseDeposit"));

  // The paths are plain strings counted from the root, so they can be written before the nodes are
  // joined, but each must match the tree built here. "texts" lists fixed captions only; Price,
  // Number and DeadType are live texts and get fields of their own or stay out of the list.
  const std::string fields =
      "\"texts\": " +
      Refs({"Frame/ReviveTitleText", "Frame/MoneyRevie/NoMoney/NoMoneyText", "Frame/LookAd/LookAdReviveText",
            "Frame/GiveUp/GiveUpText", "Loading/ReviveLoadingText", "AdFaild/Frame/AdFaildText",
            "AdFaild/Frame/AdFaildBtn/ReviveOkText", "Deposit/Frame/DepositText", "Deposit/Frame/CloseDeposit/ReviveCloseText"}) +
      ", \"rect\": " + Ref("Frame") + ", \"doAni\": " + Ref("") + ", \"price\": " + Ref("Frame/MoneyRevie/Price") +
      ", \"moneyRevieBtn\": " + Ref("Frame/MoneyRevie") + ", \"reviveCd\": " + Ref("Frame/ReviveCd") +
      ", \"reveiNumber\": " + Ref("Frame/Number") + ", \"noMoney\": " + Ref("Frame/MoneyRevie/NoMoney") +
      ", \"Deposit\": " + Ref("Deposit") + ", \"deadTypeText\": " + Ref("Frame/DeadType") + ", \"adFaild\": " +
      Ref("AdFaild") + ", \"loading\": " + Ref("Loading");
  Node root{revive};
  // The animation component sits on the root but targets Frame, so the dimmed backdrop is there at
  // full size while the panel grows.
  root.With(Stretch()).With(Shade(0.55)).With(GrowAnimation("Frame")).With(Comp(revive, fields));
  root.Child(std::move(frame)).Child(std::move(loading)).Child(std::move(adFaild)).Child(std::move(deposit));
  root.Hidden();
  return root;
}

// ---- the shop ----

struct Slot {
  // Object name under ShopPlane, and so a step in each path that SlotFields and ShopSlot build.
  const char* name;
  // Centre of the slot within the plane. Slots are 160 wide and 170 apart, which leaves gaps of
  // 10; the outer two end at 420 either side, inside the plane's half width of 490.
  double x;
  // Marks the slot that refills ammo: it has no price or half-price badge but shows a times
  // counter, and its button calls another operation.
  bool refill;
};
constexpr Slot kSlots[] = {{"Battery", -340, false}, {"Drink", -170, false}, {"Third", 0, false},
                           {"Lucky", 170, false},    {"AmmoMax", 340, true}};

// Must agree with the children ShopSlot creates. For Battery the prefix is "ShopPlane/Battery/",
// so the icon is "ShopPlane/Battery/Icon". The refill slot has no Price or Price50 object, hence
// null for those two references and a written price of 0.
std::string SlotFields(const Slot& slot) {
  const std::string p = std::string("ShopPlane/") + slot.name + "/";
  return "\"propImage\": " + Ref(p + "Icon") + ", \"propNumberText\": " + Ref(p + "Number") + ", \"priceText\": " +
         (slot.refill ? std::string("null") : Ref(p + "Price")) + ", \"fullImage\": " + Ref(p + "ShopFullText") + ", \"buyPropBtn\": " + Ref(p + "BuyBtn") +
         ", \"noBuyProp\": " + Ref(p + "NoBuy") + ", \"price50\": " +
         (slot.refill ? std::string("null") : Ref(p + "Price50")) + (slot.refill ? ", \"price\": 0" : "");
}

// Builds one slot and also appends the paths of its fixed captions to the caller's list, two for
// either kind of slot. Number, Price and Times are left out because they are live values.
Node ShopSlot(const Slot& slot, std::vector<std::string>& captions) {
  const std::string path = std::string("ShopPlane/") + slot.name;
  // The slot's own path is the click target, so the press reaches this slot's PropShop and not a
  // neighbour's.
  Node buy = Button("BuyBtn", 0, -110, 140, 60, "ButtonGreen", slot.refill ? "RefillText" : "BuyText",
                    OnClick("PropShop", slot.refill ? "AmmoMax" : "BuyPropOnClick", path));
  captions.push_back(path + "/BuyBtn/" + (slot.refill ? "RefillText" : "BuyText"));
  Node s{slot.name};
  s.With(Rect(slot.x, -10, 160, 320)).With(Picture("SlotFrame")).With(Comp("PropShop", SlotFields(slot)));
  s.Child(Node{"Icon"}.With(Rect(0, 70, 100, 100)).With(Picture("")));
  s.Child(Text("Number", 50, 30, 50, 36, 26, 5));
  // The gold mark hangs under the price, so that a free slot hides both.
  if (!slot.refill)
    s.Child(Text("Price", 15, -50, 90, 36, 26).Child(Node{"GoldIcon"}.With(Rect(-55, 0, 30, 30)).With(Picture("Gold"))));
  s.Child(std::move(buy));
  s.Child(Node{"NoBuy"}.With(Stretch()).With(Shade(0.5)).Hidden());
  s.Child(Node{"ShopFullText"}.With(Rect(0, 0, 150, 60)).With(Label(24, 4, C4(1, 0.3, 0.3))).Hidden());
  if (!slot.refill) {
    // Hidden applies to the badge, not the text, so the half-price words appear and vanish with
    // it.
    s.Child(Node{"Price50"}.With(Rect(50, 135, 60, 40)).With(Picture("HalfBadge")).Child(
        Node{"HalfPriceText"}.With(Stretch()).With(Label(18))).Hidden());
    captions.push_back(path + "/Price50/HalfPriceText");
  } else {
    // Only the refill slot has this pair. The words are a fixed caption, while the Times figure is
    // handed to ShopUI as maxAmmoNumberTimes in ShopBlock.
    s.Child(Text("RefillTimesText", -15, 125, 110, 30, 18));
    s.Child(Text("Times", 55, 125, 40, 30, 22));
    captions.push_back(path + "/RefillTimesText");
  }
  return s;
}

Node ShopBlock() {
  // Paths of captions outside the slots. The loop over kSlots adds two for each of the five, so
  // the list grows from 8 to 18 before it is written out.
  std::vector<std::string> captions = {"ShopPlane/ShopTitleText", "BuyAmmoBg/Frame/SureAmmoText",
                                       "BuyAmmoBg/Frame/Sure/ShopSureText",  "BuyAmmoBg/Frame/No/ShopCancelText",
                                       "ExitPlane/Frame/ExitShopText", "ExitPlane/Frame/Sure/ShopSureText",
                                       "ExitPlane/Frame/No/ShopCancelText", "ShopPlane/ExitBtn/LeaveText"};
  Node plane{"ShopPlane"};
  // Wide enough that the leave button stands inside the frame's border.
  plane.With(Rect(0, 0, 980, 610)).With(Picture("PanelFrame")).With(GrowAnimation("ShopPlane"));
  plane.Child(Text("ShopTitleText", 0, 235, 400, 50, 36));
  plane.Child(Node{"GoldIcon"}.With(Rect(-380, 235, 40, 40)).With(Picture("Gold")));
  plane.Child(Text("Gold", -260, 235, 200, 44, 30, 3));
  plane.Child(Button("ExitBtn", 370, 235, 140, 56, "ButtonGrey", "LeaveText", OnClick("ShopUI", "ShowExitPlane")));
  // Has to run before the fields string is put together, since Refs(captions) reads the list at
  // that point; a slot added later would have its captions missing from textLangue.
  for (const Slot& slot : kSlots) plane.Child(ShopSlot(slot, captions));
  plane.Child(Text("AmmoFull", 0, -220, 700, 44, 28));

  // Field names do not follow the slots' order: the third slot goes to propShop5 and Lucky to
  // propShopSuiji. A new entry in kSlots also needs a field here if ShopUI is to hold a reference
  // to it.
  std::string fields = "\"shopPlane\": " + Ref("ShopPlane") + ", \"exitPlane\": " + Ref("ExitPlane") + ", \"rec\": " +
                       Ref("ShopPlane") + ", \"dta\": " + Ref("ShopPlane") + ", \"ammoFull\": " +
                       Ref("ShopPlane/AmmoFull") + ", \"textLangue\": " + Refs(captions) + ", \"goldText\": " +
                       Ref("ShopPlane/Gold") + ", \"propShop1\": " + Ref("ShopPlane/Battery") + ", \"propShop2\": " +
                       Ref("ShopPlane/Drink") + ", \"propShop5\": " + Ref("ShopPlane/Third") +
                       ", \"propShopSuiji\": " + Ref("ShopPlane/Lucky") + ", \"ammoMax\": " +
                       Ref("ShopPlane/AmmoMax") + ", \"maxAmmoNumberTimes\": " + Ref("ShopPlane/AmmoMax/Times") +
                       ", \"buyAmmoBg\": " + Ref("BuyAmmoBg");
  Node root{"Shop"};
  root.With(Stretch()).With(Comp("ShopUI", fields));
  // The plane goes in first and the two confirmations after it, as siblings, so they lie over the
  // shop and are not scaled by its grow animation.
  root.Child(std::move(plane));
  root.Child(Confirm("BuyAmmoBg", "SureAmmoText", "ShopUI", "SureAmmoMax", "NoAmmoMax"));
  root.Child(Confirm("ExitPlane", "ExitShopText", "ShopUI", "CloseShop", "CloseExitPlane"));
  root.Hidden();
  return root;
}

// ---- the level-up chooser ----

struct Upgrade {
  // Must be unique across both tables, because all twelve buttons are children of the same Bg and
  // are found by path.
  const char* name;  // the button's object
  // Also the description object's name; with "Name" added it gives the title's text id, so LvUpGps
  // has the title LvUpGpsName.
  const char* info;  // its description's text id without the level
  // Operation called on the LevelUp component when the card is pressed.
  const char* op;
};
constexpr Upgrade kSurvival[] = {{"Gps", "LvUpGps", "AddGps"},
                                 {"Battery", "LvUpBattery", "AddBattery"},
                                 {"ShopTime", "LvUpShopTime", "AddShopTime"},
                                 {"Hunger", "LvUpHunger", "AddHunger"},
                                 {"GreadePower", "LvUpGreadePower", "AddGreadePower"},
                                 {"OpenSpeed", "LvUpOpenSpeed", "AddOpenSpeed"}};
// Three cards offer the same upgrade as in the survival table, with the same text id and
// operation. Their objects take a Def prefix so that "Bg/DefBattery" and "Bg/Battery" stay
// distinct.
constexpr Upgrade kDefence[] = {{"DefTower", "LvUpDefTower", "AddDefTower"},
                                {"DefBattery", "LvUpBattery", "AddBattery"},
                                {"AmmoTime", "LvUpAmmoTime", "AddAmmoTime"},
                                {"DefHunger", "LvUpHunger", "AddHunger"},
                                {"DefGreadePower", "LvUpGreadePower", "AddGreadePower"},
                                {"RepairTowerSpeed", "LvUpRepairTowerSpeed", "AddRepairTowerSpeed"}};

Node UpgradeButton(const Upgrade& u, std::vector<std::string>& captions) {
  // Ends in a slash for joining child names; the reference to the button itself cuts that slash
  // off, turning "Bg/Gps/" into "Bg/Gps".
  const std::string p = std::string("Bg/") + u.name + "/";
  const std::string title = std::string(u.info) + "Name";
  Node b{u.name};
  // All the cards start hidden at the same middle spot, so any shown together must first be moved
  // apart. The LP, RP and MP markers in LevelUpBlock stand at this same height.
  b.With(Rect(0, -20, 340, 340))
      .With(Picture("CardFrame"))
      .With(Comp("Button", "", OnClick("LevelUp", u.op)))
      .With(Comp("LevelupBtn", "\"btn\": " + Ref(p.substr(0, p.size() - 1)) + ", \"info\": " + Ref(p + u.info) +
                                   ", \"lvText\": " + Ref(p + "Lv") + ", \"no\": " + Ref(p + "No")));
  b.Child(Node{title}.With(Rect(0, 120, 300, 50)).With(Label(32)));
  b.Child(Text("Lv", 0, 70, 200, 40, 26));
  b.Child(Text(u.info, 0, -40, 300, 150, 24));
  // Added last so that its shade covers the title, level and description. Hidden applies to the
  // whole cover, badge included.
  b.Child(Node{"No"}
              .With(Stretch())
              .With(Shade(0.5))
              .Child(Node{"MaxBadge"}.With(Rect(0, -130, 120, 50)).With(Picture("MaxBadge")).Child(
                  Node{"LvUpMaxText"}.With(Stretch()).With(Label(24))))
              .Hidden());
  // The title and the badge text are fixed captions. The description is not listed, as its id
  // still lacks the level; LevelupBtn gets it through "info" instead.
  captions.push_back(p + title);
  captions.push_back(p + "No/MaxBadge/LvUpMaxText");
  b.Hidden();
  return b;
}

Node LevelUpBlock() {
  std::vector<std::string> captions;
  std::vector<std::string> survival, defence;
  Node bg{"Bg"};
  bg.With(Rect(0, 0, 900, 540)).With(Picture("PanelFrame"));
  bg.Child(Text("TextR", 0, 225, 800, 50, 32));
  bg.Child(Node{"NetTextR"}.With(Rect(0, 225, 800, 50)).With(Label(32)).Hidden());
  // Empty markers handed to LevelUp as positions. Cards 340 wide centred on LP and RP span -370 to
  // -30 and 30 to 370, leaving 60 between them and 80 to each side of the 900 wide panel.
  bg.Child(Node{"LP"}.With(Rect(-200, -20, 10, 10)));
  bg.Child(Node{"RP"}.With(Rect(200, -20, 10, 10)));
  bg.Child(Node{"MP"}.With(Rect(0, -20, 10, 10)));
  // Each pass fills two lists, the captions and this table's button paths. Both loops must finish
  // before the fields are written, because Refs copies out what the lists hold at that moment.
  for (const Upgrade& u : kSurvival) {
    bg.Child(UpgradeButton(u, captions));
    survival.push_back(std::string("Bg/") + u.name);
  }
  for (const Upgrade& u : kDefence) {
    bg.Child(UpgradeButton(u, captions));
    defence.push_back(std::string("Bg/") + u.name);
  }
  // The two tables stay separate lists, btns1 for survival and btns2 for defence, although their
  // buttons share one parent. The captions of both go into the single "texts" list.
  const std::string fields = "\"bg\": " + Ref("Bg") + ", \"btns1\": " + Refs(survival) + ", \"btns2\": " +
                             Refs(defence) + ", \"rescueBtns\": [], \"textR\": " + Ref("Bg/TextR") +
                             ", \"netTextR\": " + Ref("Bg/NetTextR") + ", \"lp\": " + Ref("Bg/LP") + ", \"rp\": " +
                             Ref("Bg/RP") + ", \"mp\": " + Ref("Bg/MP") + ", \"texts\": " + Refs(captions);
  Node root{"LevelUp"};
  root.With(Stretch()).With(Comp("LevelUp", fields)).Child(std::move(bg)).Hidden();
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong arguments; a failed write or stamp gives 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const std::filesystem::path assets = argv[2];
  bool ok = Save(assets, "ReviveDead", ReviveDeadBlock());
  // With &= the right side runs even when an earlier save failed, so one run attempts all three
  // blocks and ok still ends up false.
  ok &= Save(assets, "Shop", ShopBlock());
  ok &= Save(assets, "LevelUp", LevelUpBlock());
  if (!ok) return 1;
  // Reached only when all three blocks were saved, so a failed run does not renew the stamp.
  return gen::Stamp(assets / "Textures/UI/Prefabs/Level/.shop_ui_content.stamp", kTool) ? 0 : 1;
}
