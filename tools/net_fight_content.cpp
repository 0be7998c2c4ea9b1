// The network fight's templates: the status cards of the local player
// ("_PreNet/NetFightMainRoleUI", with the vitality bar) and of the others
// ("_PreNet/NetFightOtherRoleUI"), the slot label over a head
// ("_PreNet/RolePTip"), the edge arrow ("_PreNet/RoleTip"), the revive zone
// ("_PreNet/NetTreatment") and its ring ("Textures/UI/Prefabs/RoleReviveUI"),
// the enemy transform ("_PreNet/SyncEnemyPR"), the player object
// ("_PreNet/NetGamePlayer", tag "T_NetGamePlayer") and the play scenes'
// managers ("_PreNet/NetFight"). Child names are the ones the code finds.
#include <string>
#include <vector>

#include "tools/net_content.h"

namespace netgen {

namespace {

using gen::Box;
using gen::F;
using gen::FullCanvas;
using gen::Node;
using gen::Ref;

// A filled bar with its track: "<name>Bg/<name>", full at the start.
Node Bar(const std::string& name, double x, double y, double w, double h, const std::string& colour) {
  Node back{name + "Bg", {}, {Box(x, y, w, h), Picture("BarBack")}, {}};
  std::string fill = FillBar(colour);
  fill.replace(fill.find("\"fillAmount\": 0"), 15, "\"fillAmount\": 1");
  back.Child(Node{name, {}, {Box(0, 0, w - 4, h - 4), fill}, {}});
  return back;
}

// A status card; the local player's has the vitality bar as well.
std::string StatusCard(const std::string& name, bool local) {
  Node card{name, {}, {Box(0, 0, 300, 96), Picture("CardSmall"), gen::Comp("NetFigthtingBigUI")}, {}};
  Node head{"HeadBg", {}, {Box(-104, 0, 88, 88), Picture("HeadFrame")}, {}};
  head.Child(Node{"HeadImage", {}, {Box(0, 0, 78, 78), Picture("HeadNone")}, {}});
  Node slot{"PlayerP", {}, {Box(-28, -32, 42, 26), Picture("Tag")}, {}};
  slot.Child(Node{"Text", {}, {Box(0, 0, 40, 24), Words(18, 4, kOnSlotColour)}, {}});
  head.Child(slot);
  card.Child(head);
  card.Child(Bar("HP", 44, 24, 190, 20, "[0.86, 0.25, 0.22, 1]"));
  Node hunger = Bar("Hunger", 44, 0, 190, 16, "[0.95, 0.62, 0.2, 1]");
  // Shown by the hunger warning, next to the hunger bar.
  hunger.Child(Node{"Warring", {}, {Box(110, 0, 24, 24), Picture("Warning")}, {}}.Hidden());
  card.Child(hunger);
  if (local) card.Child(Bar("Vit", 44, -22, 190, 14, "[0.7, 0.9, 0.35, 1]"));
  if (!local) card.Key("\"transform\": {\"scale\": [0.85, 0.85, 1]}");
  return TemplateText(card);
}

// The slot label: "NOTip" is the shown part, tinted in the slot colour, with
// the slot's text on it; the root stays active so the label keeps placing itself.
std::string SlotLabel() {
  Node root{"RolePTip", {}, {Box(0, 0, 64, 34, 0, 0, 0.5, 0),
                             gen::Comp("RolePTip", F("tipsGo", Ref("NOTip")) + ", " + F("playerP", Ref("NOTip/Text")))}, {}};
  Node tip{"NOTip", {}, {FullCanvas(), Picture("Tag")}, {}};
  tip.Child(Node{"Text", {}, {FullCanvas(), Words(22, 4, kOnSlotColour)}, {}});
  root.Child(tip.Hidden());
  return TemplateText(root);
}

// The edge arrow: a disc in the slot colour with the slot's text, and the
// arrow around it that turns toward the player. Anchored at the centre of
// the 1334 x 750 layout, as the arrow's clamping expects.
std::string EdgeArrow() {
  Node root{"RoleTip", {}, {Box(0, 0, 76, 76),
                            gen::Comp("RoleTip", F("tipsGo", Ref("NOTip")) + ", " + F("directionTips", Ref("NOTip/Direction")) +
                                                     ", " + F("playerP", Ref("NOTip/Text")))}, {}};
  Node tip{"NOTip", {}, {FullCanvas(), Picture("Dot")}, {}};
  tip.Child(Node{"Direction", {}, {Box(0, 0, 76, 76), Picture("Arrow")}, {}});
  tip.Child(Node{"Text", {}, {FullCanvas(), Words(24, 4, kOnSlotColour)}, {}});
  root.Child(tip.Hidden());
  return TemplateText(root);
}

// A loop of soft motes, for the two looks of the revive zone.
std::string Motes(const std::string& colour, float size) {
  return gen::Comp("ParticleSystem", "\"duration\": 1, \"loop\": true, \"playOnAwake\": true, \"startLifetime\": 1.2, "
                                     "\"startSpeed\": 0.8, \"startSize\": " + gen::Num(size) + ", \"startColor\": " +
                                         colour + ", \"emissionRate\": 14, \"maxParticles\": 32");
}

// The zone round a fallen role: a trigger a teammate steps into, the
// look for nobody reviving and the look for the open zone.
std::string ReviveZone() {
  Node zone{"NetTreatment", {}, {gen::Comp("SphereCollider", "\"isTrigger\": true, \"center\": [0, 1, 0], \"radius\": 2.5"),
                                 gen::Comp("NetTreatment", F("effect", Ref("Effect")) + ", " + F("effect2", Ref("Effect2")))}, {}};
  zone.Layer("L_ReviveRole");
  zone.Child(Node{"Effect", {}, {Motes("[1, 0.35, 0.3, 0.8]", 0.35f)}, {}}.At(0, 0.2, 0));
  zone.Child(Node{"Effect2", {}, {Motes("[0.4, 1, 0.5, 0.8]", 0.5f)}, {}}.At(0, 0.1, 0));
  return TemplateText(zone);
}

// The ring over the zone on the screen: the caption "Text" and the fill
// "Image/ImageAmo", a clockwise sweep from the top.
std::string ReviveRing() {
  Node ring{"RoleReviveUI", {}, {Box(0, 0, 130, 150)}, {}};
  Node back{"Image", {}, {Box(0, 12, 112, 112), Picture("RingBack")}, {}};
  back.Child(Node{"ImageAmo", {}, {FullCanvas(), gen::Comp("Image", "\"sprite\": " + gen::Q(std::string(kPictures) + "Ring") +
                                                                      ", \"type\": 3, \"fillMethod\": 2, \"fillOrigin\": 2, "
                                                                      "\"fillClockwise\": true, \"fillAmount\": 0, "
                                                                      "\"raycastTarget\": false")}, {}});
  ring.Child(back);
  ring.Child(Label("Text", 0, -62, 220, 32, 22));
  return TemplateText(ring);
}

std::string EnemyTransform() {
  return TemplateText(Node{"SyncEnemyPR", {}, {gen::Comp("NetIdentity"), gen::Comp("SyncPosRot_Enemy")}, {}});
}

std::string PlayerObject() {
  Node player{"NetGamePlayer", {}, {gen::Comp("NetIdentity"), gen::Comp("NetGamePlayer"), gen::Comp("SyncPosRot")}, {}};
  player.Tag("T_NetGamePlayer");
  return TemplateText(player);
}

// What both play scenes hold of the network: the fight-start watcher and
// the host's enemy manager, a scene object with its network identity.
std::string PlaySceneManagers() {
  Node root{"NetFight"};
  root.Child(Node{"NetFightingManager", {}, {gen::Comp("NetFightingManager")}, {}});
  root.Child(Node{"NetEnemyManager", {}, {gen::Comp("NetIdentity"), gen::Comp("NetEnemyManager")}, {}});
  return TemplateText(root);
}

}  // namespace

std::vector<File> FightFiles() {
  const std::string t = kTemplates;
  return {{t + "NetFightMainRoleUI.prefab", StatusCard("NetFightMainRoleUI", true)},
          {t + "NetFightOtherRoleUI.prefab", StatusCard("NetFightOtherRoleUI", false)},
          {t + "RolePTip.prefab", SlotLabel()},
          {t + "RoleTip.prefab", EdgeArrow()},
          {t + "NetTreatment.prefab", ReviveZone()},
          {"Textures/UI/Prefabs/RoleReviveUI.prefab", ReviveRing()},
          {t + "SyncEnemyPR.prefab", EnemyTransform()},
          {t + "NetGamePlayer.prefab", PlayerObject()},
          {t + "NetFight.prefab", PlaySceneManagers()}};
}

}  // namespace netgen
