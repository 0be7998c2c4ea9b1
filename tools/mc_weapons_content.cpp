// Writes the weapon picker's content: the main-city block
// "Textures/UI/Prefabs/MainCity/SelectWeapon" (list, stats card, buttons,
// lock look, sparkles, video wait, "Back") and the list entry
// "Textures/UI/Prefabs/weaponToggle". Pictures come from
// tools/draw_ui_weapons.cpp. Layout: docs/maincity-weapons.md.
//
// Usage: mc_weapons_content <content folder> <assets folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::Node;
using gen::Q;

constexpr const char* kTool = "mc_weapons_content";
// The trailing slash matters, because Own joins the picture name straight onto it.
constexpr const char* kPictures = "Textures/UI/MainCity/Weapons/";
constexpr gen::NodeLayout kLayout{false, true, 3};

using gen::Box;
using gen::FullCanvas;
std::string Picture(const std::string& path, bool hits = false) {
  // A picture lets clicks through unless `hits` is set, and then the field is simply left out so
  // that the component's default applies. Every button face here passes true, because a face that
  // ignored the pointer would leave its Button nothing to be clicked on.
  return gen::Comp("Image", "\"sprite\": " + Q(path) + (hits ? "" : ", \"raycastTarget\": false"));
}
std::string Own(const std::string& name, bool hits = false) { return Picture(std::string(kPictures) + name, hits); }
// Words: localised by their object name or set by code; long ones shrink to fit.
std::string Words(int size, int alignment = 4, const std::string& colour = "[1, 1, 1, 1]") {
  // The smallest size is an integer half of the largest, so 22 may shrink to 11 and 15 to 7. The
  // text starts empty, so a node made with Words shows nothing until its string is filled in.
  return gen::Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                               std::to_string(alignment) + ", \"color\": " + colour +
                               ", \"resizeTextForBestFit\": true, \"resizeTextMinSize\": " + std::to_string(size / 2) +
                               ", \"resizeTextMaxSize\": " + std::to_string(size) + ", \"raycastTarget\": false");
}
// The id is more than a node name: it picks the localised string, and the Ref paths below spell it
// out again. Renaming a caption means changing all of these together.
Node Caption(const std::string& id, double x, double y, double w, double h, int size, int alignment = 4) {
  return Node{id, {}, {Box(x, y, w, h), Words(size, alignment)}, {}};
}
// The operation travels as plain text, so the compiler cannot check it. Spellings such as "LeveUP"
// and "UnGoldLock" have to stay exactly as the receiving side knows them.
std::string Call(const std::string& op) { return gen::Call("onClick", "SelectWeapon", op); }
// A slide of a full-canvas group from `x` to its place (the group's own
// position is 0 whatever the screen's shape).
std::string Slide(double x) {
  // The tween does not start by itself; a group that gets a Slide must also be in the UIAnimator
  // list in PickerBlock. The distance has to clear the group's widest reach: the right side
  // extends 480 in from its edge and starts 800 away, the left side extends 290 and starts 700
  // away.
  return gen::Comp("TweenAnimation", "\"autoPlay\": false, \"tracks\": [{\"property\": \"localPosition\", \"from\": " +
                                         gen::V3(x, 0, 0) + ", \"to\": [0, 0, 0], \"duration\": 0.4, \"ease\": \"OutCubic\"}]");
}

// ---- the list entry ----

std::string EntryTemplate() {
  // The root's picture is fully transparent but still takes the pointer. Everything inside the
  // entry has raycasts turned off, so a click anywhere on the 200 x 100 area lands on the root.
  Node root{"weaponToggle", {}, {Box(0, 0, 200, 100, 0.5, 1, 0.5, 1), gen::Comp("Image", "\"color\": [1, 1, 1, 0]")}, {}};
  // Both faces start hidden and fill the whole entry, so the entry has no background until one is
  // shown. They come before the icon and the name so that they are drawn behind them.
  root.Child(Node{"falsebg", {}, {FullCanvas(), Own("Entry")}, {}}.Hidden());
  Node selected{"currect", {}, {FullCanvas(), Own("EntrySelected")}, {}};
  selected.Hidden().Child(Caption("WeaponShownText", 62, 36, 70, 22, 15));
  root.Child(selected);
  root.Child(Node{"Icon", {}, {Box(-28, 8, 112, 56), gen::Comp("Image", "\"raycastTarget\": false")}, {}});
  root.Child(Node{"weaponName", {}, {Box(0, -34, 188, 26), Words(18)}, {}});
  Node other{"equdbg", {}, {Box(54, 34, 84, 26), Own("OtherSlot")}, {}};
  other.Hidden().Child(Caption("WeaponOtherSlotText", 0, 0, 80, 22, 15));
  root.Child(other);
  root.Child(Node{"isUnlock", {}, {Box(74, 4, 30, 35), Own("Lock")}, {}}.Hidden());
  // These paths are relative to the entry's root and repeat the node names above, while the field
  // names on the left belong to WeaponToggle. The two differ in places, as with weaponImage and
  // "Icon", so a rename on one side does not carry over to the other.
  root.components.push_back(gen::Comp(
      "WeaponToggle", "\"weaponName\": " + gen::Ref("weaponName") + ", \"currect\": " + gen::Ref("currect") +
                          ", \"falsebg\": " + gen::Ref("falsebg") + ", \"equdbg\": " + gen::Ref("equdbg") +
                          ", \"isUnlock\": " + gen::Ref("isUnlock") + ", \"weaponImage\": " + gen::Ref("Icon") +
                          ", \"text\": " + gen::Ref("currect/WeaponShownText") + ", \"qyudText\": " +
                          gen::Ref("equdbg/WeaponOtherSlotText")));
  return gen::Json(root, kLayout) + "\n";
}

// ---- the picker ----

struct Row {
  const char* label;
  // Used three times in Card: as the node's name, as the end of its path and as the WeaponInfoUI
  // field that receives it.
  const char* value;
};
// The order here is the order on the card from top to bottom. Card's loop counts to a literal 6,
// so adding or removing a row means changing that bound too.
const Row kRows[] = {{"WeaponWeightText", "weight"}, {"WeaponClipText", "clip"},
                     {"WeaponCapacityText", "clipCapacity"}, {"WeaponPowerText", "power"},
                     {"WeaponCritText", "critRate"}, {"WeaponPenetrateText", "penetrate"}};
// Two places do not follow this constant: the "number" given to ShowImage, and the LevelUpEffect1
// to LevelUpEffect4 paths listed for SelectWeapon.
constexpr int kLevels = 5;
constexpr double kPipY = -188;
// Centres run 20, 60, 100, 140, 180. With pips 36 wide that leaves gaps of 4, and the last one
// ends at 198, inside the card's half width of 210.
double PipX(int i) { return 20 + 40.0 * i; }

// Adds the paths of its own captions to `labels` for the later "texts" list. The paths begin with
// "RightSide/Card/", so the card only works as a child of RightSide.
Node Card(std::vector<std::string>& labels) {
  Node card{"Card", {}, {Box(-60, 60, 420, 470, 1, 0.5, 1, 0.5), Own("Card", true)}, {}};
  card.Child(Node{"weaponName", {}, {Box(0, 200, 380, 44), Words(28)}, {}});
  card.Child(Node{"Icon", {}, {Box(-60, 128, 192, 96), gen::Comp("Image", "\"raycastTarget\": false")}, {}});
  card.Child(Node{"Auto", {}, {Box(140, 128, 96, 36), Own("Auto")}, {}});
  // Shares its place with Auto, so only one of the two is meant to show at a time; Auto is the one
  // visible at first.
  card.Child(Node{"Manual", {}, {Box(140, 128, 96, 36), Own("Manual")}, {}}.Hidden());
  std::string fields;
  for (int i = 0; i < 6; ++i) {
    // Rows step down by 40 from 62 to -138. The level row at -188 sits 50 below the last, so a
    // seventh row at -178 would run into it.
    const double y = 62 - 40.0 * i;
    card.Child(Caption(kRows[i].label, -100, y, 190, 34, 22, 3));
    card.Child(Node{kRows[i].value, {}, {Box(95, y, 200, 34), Words(22, 5)}, {}});
    labels.push_back(std::string("RightSide/Card/") + kRows[i].label);
    // Each field brings its own leading comma because the string is inserted right after the
    // weaponName field.
    fields += ", " + gen::F(kRows[i].value, gen::Ref(std::string("RightSide/Card/") + kRows[i].value));
  }
  card.Child(Caption("WeaponLevelText", -100, kPipY, 190, 34, 22, 3));
  labels.push_back("RightSide/Card/WeaponLevelText");
  // The group is as large as the card and centred on it, so pip positions mean the same inside it
  // as on the card. The sparkles, which are children of the card itself, rely on this when they
  // reuse PipX.
  Node pips{"Level", {}, {Box(0, 0, 420, 470)}, {}};
  std::vector<std::string> lit;
  for (int i = 0; i < kLevels; ++i)
    pips.Child(Node{"Off" + std::to_string(i + 1), {}, {Box(PipX(i), kPipY, 36, 18), Own("PipOff")}, {}});
  for (int i = 0; i < kLevels; ++i) {
    // The lit pips come after all the unlit ones and cover them exactly, so hiding a lit pip
    // uncovers the dark one beneath.
    pips.Child(Node{"Pip" + std::to_string(i + 1), {}, {Box(PipX(i), kPipY, 36, 18), Own("Pip")}, {}}.Hidden());
    lit.push_back("RightSide/Card/Level/Pip" + std::to_string(i + 1));
  }
  pips.With(gen::Comp("ShowImage", "\"objs\": " + gen::Refs(lit) + ", \"number\": 5, \"isAnimator\": true"));
  card.Child(pips);
  // A sparkle over the pip each level-up lights (levels 2 to 5).
  for (int i = 1; i < kLevels; ++i)
    card.Child(
        Node{"LevelUpEffect" + std::to_string(i), {}, {Box(PipX(i), kPipY + 22, 34, 34), Own("Sparkle")}, {}}.Hidden());
  // TEXTS is a bare placeholder and not valid JSON. PickerBlock swaps it for the finished label
  // list, searching for this exact spelling and spacing.
  card.With(gen::Comp("WeaponInfoUI", "\"weaponName\": " + gen::Ref("RightSide/Card/weaponName") + fields +
                                          ", \"weaponLV\": " + gen::Ref("RightSide/Card/Level") + ", \"autoType\": " +
                                          gen::Ref("RightSide/Card/Auto") + ", \"handType\": " +
                                          gen::Ref("RightSide/Card/Manual") + ", \"weaponImage\": " +
                                          gen::Ref("RightSide/Card/Icon") + ", \"texts\": TEXTS"));
  return card;
}

// A button of the row under the card: `left` for the left place.
Node Button(const std::string& name, bool left, const std::string& face, const std::string& op) {
  // Measured from the right edge, the left button covers 480 to 280 and the right one 260 to 60.
  // Together with the gap of 20 they are exactly as wide as the card.
  return Node{name, {}, {Box(left ? -280 : -60, -233, 200, 76, 1, 0.5, 1, 0.5), Own(face, true),
                         gen::Comp("Button", "", Call(op))}, {}};
}
// A buying button: its caption over a coin and the price.
Node Buying(const std::string& name, const std::string& face, const std::string& op, const std::string& coin,
            const std::string& caption) {
  Node b = Button(name, true, face, op);
  b.Child(Caption(caption, 0, 16, 190, 30, 24));
  b.Child(Node{"Coin", {}, {Box(-44, -18, 26, 26), Picture("Textures/UI/Panels/" + coin)}, {}});
  b.Child(Node{"Price", {}, {Box(22, -18, 96, 28), Words(22, 3)}, {}});
  return b;
}

std::string PickerBlock() {
  // Captions outside the card that need their words. "WeaponUnlockText" occurs twice, so only the
  // full path tells the two apart. The Equip and TryUse captions are absent because SelectWeapon
  // gets them through fields of their own.
  std::vector<std::string> labels = {"Title/SelectWeaponTitleText", "RightSide/LevelUp/WeaponLevelUpText",
                                     "RightSide/UnlockGem/WeaponUnlockText", "RightSide/UnlockGold/WeaponUnlockText",
                                     "Loading/WeaponVideoLoadingText"};
  Node root{"SelectWeapon", {}, {FullCanvas()}, {}};

  Node title{"Title", {}, {FullCanvas()}, {}};
  // Under the hub's purse bar, which stays up with this panel.
  title.Child(Node{"SelectWeaponTitleText", {}, {Box(-95, -100, 400, 52, 0.5, 1), Words(36)}, {}});
  root.Child(title);

  // The list on the left, under the back button.
  Node left{"LeftSide", {}, {FullCanvas(), Slide(-700)}, {}};
  Node list{"List", {}, {Box(60, -20, 230, 520, 0, 0.5, 0, 0.5), gen::Comp("Image", "\"color\": [0, 0, 0, 0.35]")}, {}};
  list.With(gen::Comp("ScrollRect", "\"content\": " + gen::Ref("LeftSide/List/Viewport/Content") + ", \"viewport\": " +
                                        gen::Ref("LeftSide/List/Viewport") +
                                        ", \"horizontal\": false, \"vertical\": true, \"movementType\": 2"));
  list.With(gen::Comp("SelectWeaponTouch", "\"pos\": " + gen::Ref("LeftSide/List/Viewport/Content")));
  // The mask clips by the shape of the picture on the same node, so the nearly invisible Image
  // must stay although showMaskGraphic keeps it from being drawn.
  Node viewport{"Viewport", {}, {gen::RectTransform({0, 0}, {1, 1}, std::nullopt, std::nullopt, {-10, -10}),
                                 gen::Comp("Image", "\"color\": [1, 1, 1, 0.02]"),
                                 gen::Comp("Mask", "\"showMaskGraphic\": false")}, {}};
  // Hangs from the top edge with no height and no entries, so a list that grows extends downwards.
  // Its width of 210 leaves room for entries 200 wide.
  viewport.Child(Node{"Content", {}, {Box(0, 0, 210, 0, 0.5, 1, 0.5, 1)}, {}});
  list.Child(viewport);
  left.Child(list);
  // Browse buttons under the list: the previous and the next weapon.
  left.Child(Node{"Previous", {}, {Box(60, 25, 100, 60, 0, 0, 0, 0), Own("Previous", true),
                                   gen::Comp("Button", "", Call("PreviousWeapon")), gen::KeyButton("LeftArrow")}, {}});
  left.Child(Node{"Next", {}, {Box(190, 25, 100, 60, 0, 0, 0, 0), Own("Next", true),
                               gen::Comp("Button", "", Call("NextWeapon")), gen::KeyButton("RightArrow")}, {}});
  root.Child(left);

  // The lock look and the unlock condition under the weapon stand.
  Node centre{"Centre", {}, {FullCanvas()}, {}};
  // The -95 is the middle of the free space between the sides: the list ends 290 from the left and
  // the card begins 480 from the right, and (290 - 480) / 2 = -95. The title, the condition and
  // the pair of sparkles are centred on the same line.
  centre.Child(Node{"Locked", {}, {Box(-95, -40, 96, 112), Own("Lock")}, {}}.Hidden());
  centre.Child(Node{"Condition", {}, {Box(-95, 110, 520, 56, 0.5, 0), Words(24)}, {}}.Hidden());
  centre.Child(Node{"UnlockEffect1", {}, {Box(-160, 0, 48, 48), Own("Sparkle")}, {}}.Hidden());
  centre.Child(Node{"UnlockEffect2", {}, {Box(-30, 30, 48, 48), Own("Sparkle")}, {}}.Hidden());
  root.Child(centre);

  // The card and its buttons on the right.
  Node right{"RightSide", {}, {FullCanvas(), Slide(800)}, {}};
  right.Child(Card(labels));
  right.Child(Buying("LevelUp", "ButtonGold", "LeveUP", "Gold", "WeaponLevelUpText"));
  // All three buying buttons occupy the left place, so at most one should be visible. LevelUp is
  // the one shown at first.
  right.Child(Buying("UnlockGem", "ButtonGem", "UnLockGem", "Gem", "WeaponUnlockText").Hidden());
  right.Child(Buying("UnlockGold", "ButtonGold", "UnGoldLock", "Gold", "WeaponUnlockText").Hidden());
  Node equip = Button("Equip", false, "ButtonGreen", "EquiOnClick");
  equip.Child(Caption("WeaponEquipText", 0, 0, 190, 60, 30));
  right.Child(equip);
  // Takes the same place as Equip and therefore starts hidden.
  Node tryUse = Button("TryUse", false, "ButtonVideo", "TryUseOnClick");
  tryUse.Hidden().Child(Caption("WeaponTryUseText", 0, 0, 190, 60, 24));
  right.Child(tryUse);
  root.Child(right);

  // A child of the root and not of LeftSide, so it stays put while the sides slide in.
  root.Child(Node{"Back", {}, {Box(50, -30, 120, 80, 0, 1, 0, 1), Own("Back", true),
                               gen::Comp("Button", "", Call("OnBack")), gen::KeyButton("Escape")}, {}});
  // Added last so that it is drawn over everything else. Its picture covers the canvas and keeps
  // the pointer, which holds back clicks on the panel during the wait.
  Node loading{"Loading", {}, {FullCanvas(), gen::Comp("Image", "\"color\": [0, 0, 0, 0.55]")}, {}};
  loading.Hidden().Child(Node{"Wait", {}, {Box(0, 20, 96, 96), Own("Wait")}, {}});
  loading.Child(Caption("WeaponVideoLoadingText", 0, -70, 500, 44, 26));
  root.Child(loading);

  root.With(gen::Comp("UIAnimator", "\"UIList\": " + gen::Refs({"LeftSide", "RightSide"})));
  // Paths start below the root, so "SelectWeapon" itself never appears in them. The level-up
  // sparkles are listed from level 2 upwards.
  root.With(gen::Comp(
      "SelectWeapon",
      "\"leveUpBtn\": " + gen::Ref("RightSide/LevelUp") + ", \"unLockGoldBtn\": " + gen::Ref("RightSide/UnlockGold") +
          ", \"unLockGemBtn\": " + gen::Ref("RightSide/UnlockGem") + ", \"equiBtn\": " + gen::Ref("RightSide/Equip") +
          ", \"tryUseBtn\": " + gen::Ref("RightSide/TryUse") + ", \"weaponInfoUI\": " + gen::Ref("RightSide/Card") +
          ", \"selectTouch\": " + gen::Ref("LeftSide/List") + ", \"unLocGemkPriceText\": " +
          gen::Ref("RightSide/UnlockGem/Price") + ", \"nextLvPriceText\": " + gen::Ref("RightSide/LevelUp/Price") +
          ", \"EquiText\": " + gen::Ref("RightSide/Equip/WeaponEquipText") + ", \"TryUseText\": " +
          gen::Ref("RightSide/TryUse/WeaponTryUseText") + ", \"unlockWeaponTypeText\": " + gen::Ref("Centre/Condition") +
          ", \"locked\": " + gen::Ref("Centre/Locked") + ", \"unLockEffect\": " +
          gen::Refs({"Centre/UnlockEffect1", "Centre/UnlockEffect2"}) + ", \"upLevelEffect\": " +
          gen::Refs({"RightSide/Card/LevelUpEffect1", "RightSide/Card/LevelUpEffect2", "RightSide/Card/LevelUpEffect3",
                     "RightSide/Card/LevelUpEffect4"}) +
          ", \"loading\": " + gen::Ref("Loading")));
  std::string json = gen::Json(root, kLayout) + "\n";
  // The card's labels are known once every part is placed.
  const std::string mark = "\"texts\": TEXTS";
  // Only the first match is replaced. If the placeholder in Card were spelled differently, find
  // would return npos and replace would throw std::out_of_range.
  json.replace(json.find(mark), mark.size(), "\"texts\": " + gen::Refs(labels));
  return json;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const gen::fs::path assets = argv[2];
  bool ok = gen::Write(assets / "Textures/UI/Prefabs/MainCity/SelectWeapon.prefab", PickerBlock(), kTool);
  // The call stands before `&& ok` so that this file is still written when the previous one
  // failed, while the earlier failure still reaches the exit code.
  ok = gen::Write(assets / "Textures/UI/Prefabs/weaponToggle.prefab", EntryTemplate(), kTool) && ok;
  ok = gen::Stamp(assets / "Textures/UI/Prefabs/MainCity/.mc_weapons_content.stamp", kTool) && ok;
  return ok ? 0 : 1;
}
