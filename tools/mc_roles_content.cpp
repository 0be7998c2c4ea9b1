// Writes the role picker's and the showcases' content into the assets folder
// at build time, from the role and weapon tables:
//
//   mc_roles_content <content folder> <assets folder>
//
// - the block "Textures/UI/Prefabs/MainCity/SelectRole" (the role picker);
// - per Role row the showcase model "Role/MainCity/<role>" (RoleBase, the
//   showcase animator "Role/Animator/MainCityRole" with "SalT" and "Ready",
//   and MainCityRoleChangedBlack), each told apart by build, head, gear and
//   colour; its pose and ready voices "Audio/SFX/Prefab/SFX_<code>_Pose_pfb"
//   and "..._Ready_pfb" (code: the id without its first letter);
// - per Weapon row the showcase model "Weapon/MainCityPrefabs/<w>"
//   (WeaponBase, a shape by its aniType, its own colour) and its equip sound
//   "Audio/UI/Prefab/UI_Weapon_<w>_Equip_pfb".
// The voices and equip sounds play synthesised clips (tools/sound_synth.h)
// at a pitch of their own.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::Comp;
using gen::Node;
using gen::Q;
using gen::Ref;

constexpr const char* kTool = "mc_roles_content";
constexpr const char* kPictures = "Textures/UI/MainCity/Roles/";
constexpr gen::NodeLayout kLayout{false, true, 3};

// ---- the picker block ----

using gen::Box;
using gen::FullCanvas;
// Takes the bare picture name and adds the folder. With hits false the picture leaves presses to
// the node below it.
std::string Picture(const std::string& name, bool hits = true) {
  return Comp("Image", "\"sprite\": " + Q(std::string(kPictures) + name) + (hits ? "" : ", \"raycastTarget\": false"));
}
// With wrap the lines break at the box's width, but the height may still overflow, so a long
// description runs on below its box and is not cut off.
std::string Words(int size, int alignment = 4, const std::string& colour = "[1, 1, 1, 1]", bool wrap = false) {
  return Comp("Text", "\"text\": \"\", \"fontSize\": " + std::to_string(size) + ", \"alignment\": " +
                          std::to_string(alignment) + ", \"color\": " + colour + ", \"horizontalOverflow\": " +
                          (wrap ? "0" : "1") + ", \"verticalOverflow\": 1, \"raycastTarget\": false");
}
// Also used for changing values such as Name and Price. Only nodes whose path is pushed to the
// captions list are filled by text id.
Node Caption(const std::string& name, double x, double y, double w, double h, int size, int alignment = 4,
             const std::string& colour = "[1, 1, 1, 1]", bool wrap = false) {
  return Node{name, {}, {Box(x, y, w, h), Words(size, alignment, colour, wrap)}, {}};
}
// Gives just the onClick entry for a Button, not a node. The receiver is the SelectRole component,
// which is put on the root at the end of SelectRoleBlock.
std::string Press(const std::string& op) { return gen::Call("onClick", "SelectRole", op); }

// A button at the bottom centre; the three share one place, one shown at a time.
Node FootButton(const std::string& name, const std::string& face, const std::string& op, const std::string& caption) {
  // Anchored to the bottom edge, so the button keeps its distance from it on any canvas height.
  // The caption is the first child, and the TryUse button relies on that when it replaces it.
  Node b{name, {}, {Box(0, 90, 260, 80, 0.5, 0), Picture(face), Comp("Button", "", Press(op))}, {}};
  b.Child(Caption(caption, 0, 0, 240, 60, 28));
  return b;
}

// A stat row of the right frame: its caption, the track and the eased fill.
Node StatRow(const std::string& name, const std::string& caption, double y, std::vector<std::string>& captions,
             const std::string& frame) {
  // The row does not know where it will hang, so the caller passes the frame's name for the full
  // paths and must attach the row directly to that frame.
  Node row{name, {}, {Box(0, y, 360, 36)}, {}};
  // Inside the 360 wide row the caption spans -180 to -50 and the track -45 to 175, so a caption
  // wider than 130 would run into the bar.
  row.Child(Caption(caption, -115, 0, 130, 34, 22, 3));
  Node track{"Track", {}, {Box(65, 0, 220, 20), Picture("BarBack", false)}, {}};
  // The bar starts empty and is filled from the role's value. The animator beside the image refers
  // to it by its full path from the root, so renaming the row, Track or Fill has to be repeated
  // here.
  track.Child(Node{"Fill", {}, {Box(0, 0, 220, 20), Comp("Image", "\"sprite\": " + Q(std::string(kPictures) + "BarFill") +
                                                            ", \"type\": 3, \"fillMethod\": 0, \"fillOrigin\": 0, "
                                                            "\"fillAmount\": 0, \"raycastTarget\": false"),
                               Comp("ImageAnimator", "\"image\": " + Ref(frame + "/" + name + "/Track/Fill"))}, {}});
  row.Child(track);
  captions.push_back(frame + "/" + name + "/" + caption);
  return row;
}

std::string SelectRoleBlock() {
  // Filled while the tree is built, by this function and by StatRow, and written out only at the
  // end; a caption pushed after the fields are put together would be lost.
  std::vector<std::string> captions;
  // The panel group: forward grows the frames and controls in, back shrinks them away.
  std::vector<std::string> tracks;
  // Each name must be a direct child of the root. All three foot buttons are listed although one
  // shows at a time, so whichever is active grows in with the frames. Depth stays at 1 throughout.
  for (const char* part : {"InfoFrame", "StatsFrame", "LeftArrow", "RightArrow", "Sure", "TryUse", "Unlock", "IndexText"}) {
    tracks.push_back("{\"property\": \"scale\", \"target\": " + Ref(part) +
                     ", \"from\": [0, 0, 1], \"to\": [1, 1, 1], \"duration\": 0.3, \"ease\": \"OutBack\"}");
  }
  Node root{"SelectRole", {}, {FullCanvas(), Comp("TweenAnimation", "\"autoPlay\": false, \"tracks\": [" + gen::Join(tracks, ", ") + "]"),
                               Comp("UIAnimator", "\"UIList\": [" + Ref("") + "]")}, {}};
  // The drag area over the stand turns the role (the hub's TouchRoteta).
  root.Child(Node{"Touch", {}, {Box(0, -5, 250, 460), Comp("Image", "\"color\": [0, 0, 0, 0]"),
                                Comp("TouchRoteta", "\"TagName\": \"T_MainCityRolePoint\", \"selfRotate\": true")}, {}});
  root.Child(Node{"RolePickTitleText", {}, {gen::RectTransform({0.5, 1}, {0.5, 1}, gen::XY{0.5, 0.5}, gen::XY{0, -70}, {500, 50}),
                                            Words(38, 4, "[1, 0.86, 0.55, 1]")}, {}});
  captions.push_back("RolePickTitleText");
  // Left out of the captions because its content changes with the chosen role; the logic reaches
  // it through "selectIndexText".
  root.Child(Node{"IndexText", {}, {gen::RectTransform({0.5, 1}, {0.5, 1}, gen::XY{0.5, 0.5}, gen::XY{0, -120}, {200, 36}),
                                    Words(26, 4, "[0.85, 0.85, 0.85, 1]")}, {}});

  // The role's data on the left.
  Node info{"InfoFrame", {}, {gen::RectTransform({0, 0.5}, {0, 0.5}, gen::XY{0, 0.5}, gen::XY{60, -25}, {400, 500}),
                              Picture("Frame", true)}, {}};
  // Shifted 15 to the left and narrowed to 330, so it ends at x = 150 and leaves room for the
  // mark, which starts at 172 - 16 = 156.
  info.Child(Caption("Name", -15, 215, 330, 48, 34, 3, "[1, 0.86, 0.55, 1]"));
  // InfoOk and InfoNo lie on the same spot. This one starts visible and the other inactive, and
  // the logic has to switch them together.
  info.Child(Node{"InfoOk", {}, {Box(172, 215, 32, 32), Picture("InfoOk", false)}, {}});
  info.Child(Node{"InfoNo", ", \"active\": false", {Box(172, 215, 32, 32), Picture("InfoNo", false)}, {}});
  // A long weapon name shrinks to the frame instead of running past it.
  for (const auto& [line, y] : {std::pair{"Age", 158}, std::pair{"Weight", 120}, std::pair{"Weapon", 82}}) {
    // Written out and not built with Words, which has no best-fit settings and lets the text
    // overflow sideways. The size goes down from 24 to 14 at the least.
    info.Child(Node{line, {}, {Box(0, y, 360, 34), Comp("Text", "\"text\": \"\", \"fontSize\": 24, \"alignment\": 3, "
                                                                "\"color\": [1, 1, 1, 1], \"resizeTextForBestFit\": true, "
                                                                "\"resizeTextMinSize\": 14, \"resizeTextMaxSize\": 24, "
                                                                "\"raycastTarget\": false")}, {}});
  }
  // Starts at the top of its box and wraps. It spans y 55 to -115, between the Weapon line, which
  // ends at 65, and SuperPower, which starts at -140.
  info.Child(Caption("Introduce", 0, -30, 360, 170, 22, 0, "[0.9, 0.9, 0.85, 1]", true));
  info.Child(Caption("SuperPower", 0, -180, 360, 80, 22, 0, "[1, 0.75, 0.3, 1]", true));

  // The stats and the lock on the right.
  const std::string frame = "StatsFrame";
  Node stats{frame, {}, {gen::RectTransform({1, 0.5}, {1, 0.5}, gen::XY{1, 0.5}, gen::XY{-60, -25}, {400, 500}),
                         Picture("Frame", true)}, {}};
  stats.Child(Caption("RoleStatsText", 0, 215, 360, 44, 30, 4, "[1, 0.86, 0.55, 1]"));
  captions.push_back(frame + "/RoleStatsText");
  // Row name and caption id. The table is read twice: here for the rows and near the end for the
  // fill fields, where "Hp" becomes "hpImage". Renaming a row therefore also renames the field the
  // component must have.
  const char* const rows[][2] = {{"Hp", "RoleHpText"}, {"Speed", "RoleSpeedText"}, {"Vit", "RoleVitText"},
                                 {"Luk", "RoleLukText"}, {"Stomach", "RoleStomachText"}};
  // The rows stand at y 160, 116, 72, 28 and -16. The last one ends at -34, above the lock, whose
  // top is at -85 + 28 = -57.
  for (int i = 0; i < 5; ++i) stats.Child(StatRow(rows[i][0], rows[i][1], 160 - 44.0 * i, captions, frame));
  // From here down the frame holds the lock's parts. All of them start inactive, so a role without
  // a lock shows the stats alone.
  stats.Child(Node{"Lock", ", \"active\": false", {Box(-150, -85, 48, 56), Picture("Lock", false)}, {}});
  // A bare holder without a picture: the logic switches the holder, and the caption inside it is
  // filled by text id like the others.
  Node byFeat{"UnLockType", ", \"active\": false", {Box(30, -85, 280, 40)}, {}};
  byFeat.Child(Caption("RoleLockByFeatText", 0, 0, 280, 40, 24, 3, "[1, 0.6, 0.45, 1]"));
  stats.Child(byFeat);
  captions.push_back(frame + "/UnLockType/RoleLockByFeatText");
  stats.Child(Caption("UnLockTypeText", 0, -145, 360, 64, 20, 0, "[0.9, 0.9, 0.85, 1]", true).Hidden());
  Node rate{"Rate", ", \"active\": false", {Box(0, -205, 360, 24)}, {}};
  rate.Child(Node{"Track", {}, {Box(-40, 0, 260, 18), Picture("BarBack", false)}, {}});
  // Here Fill stands beside Track, not inside it as in a stat row, so its path is Rate/Fill. It
  // has no ImageAnimator either, so nothing on the node eases the value.
  rate.Child(Node{"Fill", {}, {Box(-40, 0, 260, 18), Comp("Image", "\"sprite\": " + Q(std::string(kPictures) + "BarFill") +
                                                              ", \"type\": 3, \"fillMethod\": 0, \"fillOrigin\": 0, "
                                                              "\"fillAmount\": 0, \"raycastTarget\": false")}, {}});
  // The track ends at -40 + 130 = 90, which is just where this text's box begins.
  rate.Child(Caption("RateText", 135, 0, 90, 24, 20, 5));
  stats.Child(rate);

  root.Child(info).Child(stats);

  // Browsing beside the stand.
  Node left{"LeftArrow", {}, {Box(-170, -25, 64, 96), Picture("Left"), Comp("Button", "", Press("LeftOnClick")), gen::KeyButton("LeftArrow")}, {}};
  // Mirrors the left arrow. The inner edges are at 170 - 32 = 138, outside the turning area's half
  // width of 125, so a drag on the stand does not start on an arrow.
  Node right{"RightArrow", {}, {Box(170, -25, 64, 96), Picture("Right"), Comp("Button", "", Press("RightOnClick")), gen::KeyButton("RightArrow")}, {}};
  root.Child(left).Child(right);

  Node sure = FootButton("Sure", "Choose", "Sure", "RoleSureText");
  // Only this foot button answers to a key; trying out and unlocking need a press on the button.
  sure.components.push_back(gen::KeyButton("Return"));
  Node tryUse = FootButton("TryUse", "Video", "TryUseRole", "RoleTryUseText");
  // Replaces the caption FootButton made with a narrower one moved to the right, which makes room
  // for the icon. The name has to stay, because the path pushed below ends in it.
  tryUse.children[0] = Caption("RoleTryUseText", 20, 0, 200, 60, 26);
  tryUse.Child(Node{"Icon", {}, {Box(-95, 0, 40, 40), Picture("VideoIcon", false)}, {}});
  tryUse.Hidden();
  // Shares FootButton's box but is built by hand, since it carries a caption, a gem and a price
  // side by side and starts inactive.
  Node unlock{"Unlock", ", \"active\": false", {Box(0, 90, 260, 80, 0.5, 0), Picture("Gem"), Comp("Button", "", Press("UnLockGem"))}, {}};
  unlock.Child(Caption("RoleUnlockGemText", -40, 0, 150, 60, 26));
  unlock.Child(Node{"Icon", {}, {Box(55, 0, 32, 32), Picture("GemIcon", false)}, {}});
  unlock.Child(Caption("Price", 100, 0, 70, 50, 26, 3));
  root.Child(sure).Child(tryUse).Child(unlock);
  captions.push_back("Sure/RoleSureText");
  captions.push_back("TryUse/RoleTryUseText");
  captions.push_back("Unlock/RoleUnlockGemText");

  // The unlock bursts over the stand; each unlock lights the next one.
  for (int i = 0; i < 3; ++i) {
    // The suffixes 0 to 2 must match the list given to "unLockEffect" below. The burst does not
    // take presses, and its tween has autoPlay on, unlike the panel's own.
    root.Child(Node{"UnLockEffect" + std::to_string(i), ", \"active\": false",
                    {Box(0, 0, 200, 200), Picture("Burst", false),
                     Comp("TweenAnimation", "\"autoPlay\": true, \"tracks\": [{\"property\": \"scale\", \"from\": [0.2, 0.2, 1], "
                                            "\"to\": [1.6, 1.6, 1], \"duration\": 0.6, \"ease\": \"OutQuad\"}]")}, {}});
  }

  // The back button (the block contract: top left, a direct child).
  Node back{"Back", {}, {gen::RectTransform({0, 1}, {0, 1}, gen::XY{0, 1}, gen::XY{50, -30}, {120, 80}), Picture("BackFace"),
                         Comp("Button", "", Press("Back")), gen::KeyButton("Escape")}, {}};
  // Neither the arrow nor the caption takes hits, so the whole 120 × 80 face acts as one button.
  back.Child(Node{"Icon", {}, {Box(-30, 0, 40, 40), Picture("BackArrow", false)}, {}});
  back.Child(Caption("RoleBackText", 18, 0, 70, 60, 24));
  root.Child(back);
  captions.push_back("Back/RoleBackText");

  // Waiting for a video: a dim layer over the panel that also takes the presses.
  Node loading{"Loading", ", \"active\": false", {FullCanvas(), Comp("Image", "\"color\": [0, 0, 0, 0.55]")}, {}};
  loading.Child(Caption("RoleLoadingText", 0, 0, 500, 60, 32));
  // Added last so that it lies over everything, Back included; a press on Back does not get
  // through while the video is loading.
  root.Child(loading);
  captions.push_back("Loading/RoleLoadingText");

  // Short prefixes for the two frames. Both end in a slash, so the names below are appended
  // directly.
  const std::string i = "InfoFrame/", s = frame + "/";
  std::string fields = "\"sureBtn\": " + Ref("Sure") + ", \"tryUseBtn\": " + Ref("TryUse") + ", \"unlockBtn\": " + Ref("Unlock") +
                       ", \"unLockType\": " + Ref(s + "UnLockType") + ", \"unLockTypeText\": " + Ref(s + "UnLockTypeText") +
                       ", \"rateBlock\": " + Ref(s + "Rate") + ", \"unlockRatre\": " + Ref(s + "Rate/Fill") +
                       ", \"rateText\": " + Ref(s + "Rate/RateText") + ", \"texts\": " + gen::Refs(captions) +
                       ", \"roleName\": " + Ref(i + "Name") + ", \"weight\": " + Ref(i + "Weight") + ", \"age\": " +
                       Ref(i + "Age") + ", \"wepon\": " + Ref(i + "Weapon") + ", \"Info\": " + Ref(i + "Introduce") +
                       ", \"superPower\": " + Ref(i + "SuperPower") + ", \"selectIndexText\": " + Ref("IndexText") +
                       ", \"touch\": " + Ref("Touch");
  // Builds the field name from the row name: "Hp" gives "hpImage" pointing at
  // StatsFrame/Hp/Track/Fill. The cast to unsigned char is needed because tolower is undefined for
  // negative values.
  for (int k = 0; k < 5; ++k) {
    std::string name = rows[k][0];
    std::string field = name;
    field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
    fields += ", \"" + field + "Image\": " + Ref(s + name + "/Track/Fill");
  }
  fields += ", \"lockImage\": " + Ref(s + "Lock") + ", \"infoOk\": " + Ref(i + "InfoOk") + ", \"infoNo\": " + Ref(i + "InfoNo") +
            ", \"unLockEffect\": " + gen::Refs({"UnLockEffect0", "UnLockEffect1", "UnLockEffect2"}) + ", \"loading\": " +
            Ref("Loading");
  // Comes after the tree is finished because the fields contain the complete captions list.
  root.components.push_back(Comp("SelectRole", fields));
  return gen::Json(root, kLayout) + "\n";
}

// ---- the showcase roles ----

std::string Mesh(int primitive, const std::string& material) {
  return Comp("MeshRenderer", "\"primitive\": " + std::to_string(primitive) + ", \"material\": " + Q(material));
}
// Takes the position first and then the scale, three values each. The material is a path without
// its extension.
Node Part(const std::string& name, int primitive, const std::string& material, double x, double y, double z, double sx,
          double sy, double sz) {
  return Node{name, {}, {Mesh(primitive, material)}, {}}.AtScaled(x, y, z, sx, sy, sz);
}

// Build by weight, head and gear by the role's place in the table, colour by its id.
std::string ShowcaseRole(const std::string& role, int place, double weight) {
  // Must be the path main writes the role's own material to. Trim is one material shared by all
  // roles, so a change to it shows on each of them.
  const std::string body = "Role/Materials/MainCity/" + role;
  const std::string trim = "Role/Materials/MainCity/Trim";
  // The weight is mapped from 48..93 to a girth of 0.6..1.0 and clamped at both ends: 70.5 gives
  // 0.8, 120 gives 1.0. A missing or unreadable weight arrives as 0 and gives the thinnest build.
  const double girth = 0.6 + std::min(std::max((weight - 48) / 45, 0.0), 1.0) * 0.4;
  Node root{role, {}, {}, {}};
  root.With(Comp("Animator", "\"controller\": {\"asset\": \"Role/Animator/MainCityRole\"}"));
  // Body here and Badge in the next line are children added below, so their names must agree. The
  // other component gets the trim material by path, not by node.
  root.With(Comp("RoleBase", "\"smr\": " + Ref("Body") + ", \"red\": [1, 0.15, 0.1, 1]"));
  root.With(Comp("MainCityRoleChangedBlack", "\"hideGo\": " + gen::Refs({"Badge"}) + ", \"changedBlack\": [" + Q(trim) + "]"));
  root.Child(Part("Body", 2, body, 0, 0.9, 0, girth, 0.9, girth));
  // Places 1, 4, 7 and so on get the other, smaller head shape; the remaining places share one
  // look and differ by gear and colour.
  const int head = place % 3;
  root.Child(Part("Head", head == 1 ? 0 : 1, body, 0, 1.95, 0, head == 1 ? 0.36 : 0.42, head == 1 ? 0.36 : 0.42,
                  head == 1 ? 0.36 : 0.42));
  // Slightly wider than the body at any girth, 0.02 on each side, so the belt is not buried in it.
  root.Child(Part("Belt", 0, trim, 0, 0.85, 0, girth + 0.04, 0.08, girth + 0.04));
  // Its depth follows the girth, so it stays at the surface of thin and broad bodies alike, on the
  // side opposite the Pack.
  root.Child(Part("Badge", 1, body, 0.12, 1.3, -girth / 2, 0.12, 0.12, 0.05));
  // Gear repeats every four places while the head repeats every three, so neighbours differ: place
  // 0 has the large head and a Pack, place 4 the small head and a Pack.
  switch (place % 4) {
    case 0: root.Child(Part("Pack", 0, trim, 0, 1.2, girth / 2 + 0.12, 0.5, 0.6, 0.25)); break;
    case 1:
      root.Child(Part("PadL", 0, trim, -girth / 2 - 0.05, 1.55, 0, 0.25, 0.1, 0.3));
      root.Child(Part("PadR", 0, trim, girth / 2 + 0.05, 1.55, 0, 0.25, 0.1, 0.3));
      break;
    case 2: root.Child(Part("Hat", 0, trim, 0, 2.2, 0, 0.55, 0.08, 0.55)); break;
    default: root.Child(Part("Scarf", 1, trim, 0, 1.7, 0, girth * 0.9, 0.14, girth * 0.9)); break;
  }
  return gen::Json(root, kLayout) + "\n";
}

// SalT plays once and returns to Idle at its end. Ready loops and has no way out of its own, so it
// holds until a trigger fires again. Both are entered from any state, which lets them interrupt
// whatever is playing.
std::string ShowcaseController() {
  return "{\n  \"parameters\": [\n    {\"name\": \"SalT\", \"type\": \"Trigger\"},\n"
         "    {\"name\": \"Ready\", \"type\": \"Trigger\"}\n  ],\n  \"layers\": [\n"
         "    {\"name\": \"Base\", \"weight\": 1, \"defaultState\": \"Idle\", \"states\": [\n"
         "      {\"name\": \"Idle\", \"length\": 2, \"loop\": true},\n"
         "      {\"name\": \"SalT\", \"length\": 1.5, \"transitions\": [" +
         gen::Transition("Idle", "", ", \"exitTime\": 1") +
         "]},\n"
         "      {\"name\": \"Ready\", \"length\": 1, \"loop\": true}\n    ],\n"
         "     \"anyState\": [" +
         gen::Transition("SalT", gen::If("SalT")) + ", " + gen::Transition("Ready", gen::If("Ready")) + "]}\n  ]\n}\n";
}

// The colour is pasted in unchecked, so it must be a JSON array, as in the two shared materials or
// as gen::Tint supplies it.
std::string Material(const std::string& colour) { return "{\"shader\": \"Standard\", \"color\": " + colour + "}\n"; }

// ---- the showcase weapons ----

// Length, height and the extra parts follow the kind of weapon.
std::string ShowcaseWeapon(const std::string& w, const std::string& aniType) {
  // Must match the path main writes this weapon's material to; Dark is shared by all weapons.
  const std::string m = "Weapon/Materials/MainCity/" + w;
  const std::string dark = "Weapon/Materials/MainCity/Dark";
  Node root{w, {}, {Comp("WeaponBase")}, {}};
  // Stays 0.5 for a kind that is not listed below, Crossbow among them, so an unknown aniType
  // still gives a plain weapon and no error.
  double length = 0.5;
  if (aniType == "Pistol") length = 0.28;
  if (aniType == "Shotgun") length = 0.75;
  if (aniType == "Rifle") length = 0.65;
  if (aniType == "Sniper") length = 0.95;
  if (aniType == "Heavy") length = 0.8;
  const double h = aniType == "Heavy" ? 0.16 : 0.07;
  // Half the length minus 0.1 keeps the rear end at -0.1 for every kind, and only the muzzle
  // moves: a Pistol reaches from -0.1 to 0.18, a Sniper from -0.1 to 0.85. Grip and Stock can
  // therefore keep fixed places.
  root.Child(Part("Barrel", 0, m, 0, 0, length / 2 - 0.1, 0.06, h, length));
  root.Child(Part("Grip", 0, dark, 0, -0.09, 0, 0.05, 0.14, 0.06));
  if (aniType == "Shotgun") root.Child(Part("Barrel2", 0, m, 0, 0.06, length / 2 - 0.1, 0.05, 0.05, length));
  if (aniType == "Rifle") root.Child(Part("Clip", 0, dark, 0, -0.1, 0.12, 0.04, 0.16, 0.06));
  if (aniType == "Sniper") root.Child(Part("Scope", 2, dark, 0, 0.08, 0.2, 0.05, 0.12, 0.05));
  if (aniType == "Heavy") {
    root.Child(Part("Drum", 1, dark, 0, -0.12, 0, 0.22, 0.22, 0.22));
    // Chosen by the weapon's name, but only within the Heavy kind; the same weapon under another
    // aniType gets no tank.
    if (w == "Flamethrower") root.Child(Part("Tank", 2, m, 0, 0.14, -0.05, 0.1, 0.16, 0.1));
  }
  // The muzzle is at length - 0.1, so the bow sits 0.05 behind it.
  if (aniType == "Crossbow") root.Child(Part("Bow", 0, dark, 0, 0, length - 0.15, 0.6, 0.04, 0.04));
  root.Child(Part("Stock", 0, dark, 0, -0.02, -0.12, 0.05, 0.08, aniType == "Pistol" ? 0.02 : 0.2));
  return gen::Json(root, kLayout) + "\n";
}

// Each voice a little higher or lower by its place; the equip sounds by theirs.
float Pitch(int place, float low, float span) { return low + span * static_cast<float>(place % 7) / 6.0f; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const gen::fs::path content = argv[1];
  const gen::fs::path assets = argv[2];
  std::string error;
  gen::Table roles, weapons;
  // Both tables are read before anything is written, so a failure here leaves the assets folder as
  // it was. The second read is skipped if the first fails, and the message stays that of the
  // first.
  if (!gen::ReadTable(content, "Role", roles, error) || !gen::ReadTable(content, "Weapon", weapons, error)) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return 1;
  }
  bool ok = gen::Write(assets / "Textures/UI/Prefabs/MainCity/SelectRole.prefab", SelectRoleBlock(), kTool);
  // The write comes before "&& ok" here and below, so one failure does not stop the rest and is
  // still reported at the end.
  ok = gen::Write(assets / "Role/Animator/MainCityRole.controller", ShowcaseController(), kTool) && ok;
  ok = gen::Write(assets / "Role/Materials/MainCity/Trim.mat", Material("[1, 1, 1, 1]"), kTool) && ok;
  ok = gen::Write(assets / "Weapon/Materials/MainCity/Dark.mat", Material("[0.12, 0.12, 0.13, 1]"), kTool) && ok;

  // The shared error string goes to both readers and is checked once, after the second loop.
  gen::Cells role(roles, error);
  // Counts only rows with a name, so blank rows do not shift the looks. It decides head, gear and
  // pitch, which means a role inserted in the middle changes these for all roles after it; colours
  // depend on the name and stay.
  int place = 0;
  for (const auto& row : roles.rows) {
    const std::string name = role.Get(row, "Name");
    if (name.empty()) continue;
    const double weight = std::atof(role.Get(row, "Weight").c_str());
    ok = gen::Write(assets / "Role/MainCity" / (name + ".prefab"), ShowcaseRole(name, place, weight), kTool) && ok;
    ok = gen::Write(assets / "Role/Materials/MainCity" / (name + ".mat"), Material(gen::Tint(name, 0.4f)), kTool) && ok;
    // The check above guarantees at least one character, without which substr(1) would throw.
    const std::string code = name.substr(1);
    // The two voices differ in clip and lowest pitch. With a span of 0.3 the Pose voice runs from
    // 0.85 at place 0 to 1.15 at place 6 and starts again at place 7.
    for (const auto& [what, clip, low] : {std::tuple{"Pose", "Audio/SFX/Role/Revive", 0.85f},
                                          std::tuple{"Ready", "Audio/SFX/Weapon/Reload", 0.9f}}) {
      const std::string id = "SFX_" + code + "_" + what + "_pfb";
      ok = gen::Write(assets / "Audio/SFX/Prefab" / (id + ".prefab"), gen::SoundTemplate(id, clip, Pitch(place, low, 0.3f)),
                      kTool) && ok;
    }
    ++place;
  }

  gen::Cells weapon(weapons, error);
  // Starts over so that the weapons' pitches depend on their own table and not on the number of
  // roles.
  place = 0;
  for (const auto& row : weapons.rows) {
    // This table's column is "name" in lower case, while the Role table uses "Name".
    const std::string w = weapon.Get(row, "name");
    if (w.empty()) continue;
    ok = gen::Write(assets / "Weapon/MainCityPrefabs" / (w + ".prefab"), ShowcaseWeapon(w, weapon.Get(row, "aniType")), kTool) && ok;
    ok = gen::Write(assets / "Weapon/Materials/MainCity" / (w + ".mat"), Material(gen::Tint(w, 0.35f)), kTool) && ok;
    const std::string id = "UI_Weapon_" + w + "_Equip_pfb";
    // The pitch runs from 0.85 to 1.2 over seven places; place 3 gives 0.85 + 0.35 × 3 / 6 =
    // 1.025. Weapons seven places apart sound the same.
    ok = gen::Write(assets / "Audio/UI/Prefab" / (id + ".prefab"),
                    gen::SoundTemplate(id, "Audio/SFX/Weapon/Equip", Pitch(place, 0.85f, 0.35f), false), kTool) && ok;
    ++place;
  }
  // An error left by the cell readers ends the run here. The files written so far remain, but the
  // stamp is not written, so the run does not count as finished.
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return 1;
  }
  ok = gen::Stamp(assets / "Textures/UI/Prefabs/MainCity/.mc_roles_content.stamp", kTool) && ok;
  return ok ? 0 : 1;
}
