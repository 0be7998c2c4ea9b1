// Writes the enemies' repeated content into the assets folder at build time,
// from the monster table, so that a row added to Monsters.csv brings its
// template, its animator and its sounds with it:
//
//   enemy_content <content folder> <assets folder>
//
// For every Monsters row: the template "Enemy/Prefabs/<Name>" (the spawner
// pools "Enemy\Prefabs\" + name), its body material "Enemy/Materials/<Name>"
// and its animator "Enemy/Animator/<Name>". Each template is tagged "T_Enemy"
// on "L_Enemy" and carries a character controller, a navigation agent, the
// animator, `EnemyBase` (its `hitPos` and `EnemyPoint` children) and exactly
// one controller with the children its fields name. The dead effect is left
// to the controller, which makes it from "Effect/DeadEffect" (content/).
//
// The kinds, each told apart on screen by its body colour:
//
// | kind | controller | rows | body |
// |---|---|---|---|
// | melee | AI_Enemy_A | every row not named below | green |
// | ambusher | AI_Enemy_A | IsHide 1 (30007, 30035) | dark violet |
// | self-destruct | AI_Enemy_A | IsSelfBoom 1 (30006, 50009, 51009) | orange |
// | boss | AI_Enemy_A | 50010, 51010 | deep red |
// | shooter | AI_Enemy_A | 40009 (three plain shots), 40012 (a missile) | blue |
// | lobber | AI_Enemy_C | 40017 | yellow |
// | blaster | AI_Enemy_E | 40015 | cyan |
//
// Attack i of a row plays the state "Attack" (i = 0) or "Attack<i>", whose
// clip calls the kind's handlers with i; `enemyskills` holds one entry per
// attack (a self-destruct's also its bursts, 1 and 2; a boss's 1 is the
// venom splash and 2 the spike). The sounds the rows and their attacks name
// get templates over the synthesised clips (tools/sound_synth.h); an id
// without an Audios row fails the build, as does a table without a column
// the tool reads.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using namespace gen;

bool Write(const fs::path& file, const std::string& text) { return gen::Write(file, text, "enemy_content"); }

// The sound ids the attacks name; rows of Audios.csv.
constexpr const char* kSwingSound = "SFX_Enemy_Attack_pfb";
constexpr const char* kShotSound = "SFX_Enemy_Shot_pfb";
constexpr const char* kBoomSound = "SFX_Enemy_Boom_pfb";
constexpr const char* kSplashSound = "SFX_Enemy_Splash_pfb";

// ---- template objects ----

// An object: its tag and layer when given, inactive or not, its transform
// when given (the JSON object), its components and children.
Node Obj(const std::string& name, bool active, const std::string& transform, const std::string& tag,
         const std::string& layer, std::vector<std::string> components, std::vector<Node> children) {
  Node n{name};
  if (!tag.empty()) n.Tag(tag);
  if (!layer.empty()) n.Key("\"layer\": " + layer);
  if (!active) n.Hidden();
  if (!transform.empty()) n.Key("\"transform\": " + transform);
  n.components = std::move(components);
  n.children = std::move(children);
  return n;
}

std::string At(float x, float y, float z) { return "{\"position\": " + V3(x, y, z) + "}"; }
std::string AtScaled(float x, float y, float z, float sx, float sy, float sz) {
  return "{\"position\": " + V3(x, y, z) + ", \"scale\": " + V3(sx, sy, sz) + "}";
}

std::string MeshComponent(int primitive, const std::string& material) {
  return "{\"type\": \"MeshRenderer\", \"fields\": {\"primitive\": " + std::to_string(primitive) + ", \"material\": " +
         Q(material) + "}}";
}
constexpr int kCube = 0, kSphere = 1, kCapsule = 2;

Node Point(const std::string& name, float x, float y, float z) { return Obj(name, true, At(x, y, z), "", "", {}, {}); }

// A look that the controller shows and hides: a lamp, a burst of particles
// or a shape, inactive until it is shown.
Node Lamp(const std::string& name, const std::string& color, float intensity, float range, float x, float y, float z,
          bool active = false) {
  return Obj(name, active, At(x, y, z), "", "", {"{\"type\": \"Light\", \"fields\": {\"type\": 1, \"color\": " + color +
                                                 ", \"intensity\": " + Num(intensity) + ", \"range\": " + Num(range) + "}}"},
          {});
}
Node Burst(const std::string& name, const std::string& color, float size, float x, float y, float z) {
  return Obj(name, false, At(x, y, z), "", "", {Particles(color, 0.6f, 16, 3, size)}, {});
}
Node Shape(const std::string& name, int primitive, const std::string& material, const std::string& transform,
           bool active = false) {
  return Obj(name, active, transform, "", "", {MeshComponent(primitive, material)}, {});
}
// A flat disc on the ground: markers, splashes, portals.
Node Disc(const std::string& name, const std::string& material, float diameter) {
  return Shape(name, kSphere, material, AtScaled(0, 0.03f, 0, diameter, 0.04f, diameter));
}

// ---- the kinds ----

enum class Kind { Melee, Ambusher, SelfBoom, Boss, Shooter, Lobber, Blaster };

struct KindLook {
  const char* controller;
  float r, g, b;  // body colour
};

KindLook LookOf(Kind kind) {
  switch (kind) {
    case Kind::Melee: return {"AI_Enemy_A", 0.30f, 0.55f, 0.25f};
    case Kind::Ambusher: return {"AI_Enemy_A", 0.35f, 0.2f, 0.45f};
    case Kind::SelfBoom: return {"AI_Enemy_A", 0.9f, 0.5f, 0.1f};
    case Kind::Boss: return {"AI_Enemy_A", 0.6f, 0.08f, 0.08f};
    case Kind::Shooter: return {"AI_Enemy_A", 0.2f, 0.35f, 0.85f};
    case Kind::Lobber: return {"AI_Enemy_C", 0.85f, 0.8f, 0.2f};
    case Kind::Blaster: return {"AI_Enemy_E", 0.15f, 0.8f, 0.8f};
  }
  return {"AI_Enemy_A", 1, 1, 1};
}

// The rows with a kind of their own; the others follow their columns.
const std::map<std::string, Kind>& NamedKinds() {
  static const std::map<std::string, Kind> kinds = {{"50010", Kind::Boss},    {"51010", Kind::Boss},
                                                    {"40009", Kind::Shooter}, {"40012", Kind::Shooter},
                                                    {"40017", Kind::Lobber},  {"40015", Kind::Blaster}};
  return kinds;
}

// What the tool reads of one Monsters row.
struct Monster {
  std::string name;
  Kind kind = Kind::Melee;
  int type = 0;  // 0 ordinary, 1 elite, 2 boss, 3 special
  float moveSpeed = 0, angleSpeed = 0, attackRange = 0, attackAngle = 0;
  int attacks = 1, deads = 1, hurts = 1;
  bool isHide = false;
  std::vector<std::string> sounds;  // vox and hurt ids

  // Bosses stand taller than elites, elites than the others.
  float Height() const { return type == 2 ? 3.2f : type == 1 ? 2.4f : 1.8f; }
  float Radius() const { return 0.4f * Height() / 1.8f; }
  bool HasContact() const { return kind == Kind::Melee || kind == Kind::Ambusher; }
  // Entries of enemyskills: one per attack, and the bursts of a self-destruct.
  int Skills() const { return kind == Kind::SelfBoom ? std::max(attacks, 3) : attacks; }
};

// ---- the skills ----

struct Skill {
  std::string skillPos = "SkillPos";
  bool looks = true;  // readyEffect and effect children of its own
  float dic = 0, multiple = 1, angle = 0, snakTime = 0;
  int attactType = 0, hitEffectIndex = 0;
  std::string readyAudio, boomAudio;
};

Skill SkillOf(const Monster& m, int i) {
  Skill s;
  const float reach = m.attackRange + 0.8f;
  const float cone = std::max(90.0f, 2 * m.attackAngle);
  s.dic = reach;
  s.angle = cone;
  s.multiple = 1 + 0.25f * static_cast<float>(i);
  s.readyAudio = kSwingSound;
  switch (m.kind) {
    case Kind::SelfBoom:
      // 30006 bursts with entry 1, 50009 and 51009 (whose second attack is
      // entry 1) with entry 2.
      if (i >= m.attacks || i == 2) {
        s = Skill{};
        s.skillPos = "BoomPos";
        s.looks = false;
        s.dic = m.type == 2 ? 6 : 4;
        s.multiple = m.type == 2 ? 4 : 3;
        s.angle = 360;
        s.boomAudio = kBoomSound;
      }
      break;
    case Kind::Boss:
      s.snakTime = i == 0 ? 0.3f : 0;
      if (i == 1) {  // the venom splash, at each landing point
        s.dic = 3;
        s.multiple = 1.5f;
        s.readyAudio = kShotSound;
        s.boomAudio = kSplashSound;
      } else if (i == 2) {  // a spike, under the target
        s.dic = 2;
        s.multiple = 2;
        s.readyAudio = "";
        s.boomAudio = kBoomSound;
      }
      break;
    case Kind::Shooter:
      s.readyAudio = kShotSound;
      s.boomAudio = m.name == "40012" ? kBoomSound : kSplashSound;
      break;
    case Kind::Lobber:
      s.dic = 2.5f;
      s.multiple = 1;
      s.boomAudio = kSplashSound;
      break;
    case Kind::Blaster:
      if (i == 0) {  // the blast at the marked spot
        s.dic = 3;
        s.multiple = 1.5f;
        s.snakTime = 0.2f;
        s.boomAudio = kBoomSound;
      } else {
        s.readyAudio = kShotSound;
      }
      break;
    case Kind::Melee:
    case Kind::Ambusher:
      s.snakTime = m.type == 1 ? 0.1f : 0;
      break;
  }
  return s;
}

std::string SkillJson(const Skill& s, int i) {
  const std::string look = "Skill" + std::to_string(i);
  std::vector<std::string> f = {"\"skillPos\": " + Ref(s.skillPos)};
  if (s.looks) {
    f.push_back("\"readyEffect\": " + Ref(look + "Ready"));
    f.push_back("\"effect\": " + Ref(look + "Effect"));
  }
  f.push_back("\"hitEffectIndex\": " + std::to_string(s.hitEffectIndex));
  f.push_back("\"dic\": " + Num(s.dic));
  f.push_back("\"multiple\": " + Num(s.multiple));
  f.push_back("\"angle\": " + Num(s.angle));
  f.push_back("\"attactType\": " + std::to_string(s.attactType));
  f.push_back("\"snakTime\": " + Num(s.snakTime));
  f.push_back("\"readyAttackAudio\": " + Q(s.readyAudio));
  f.push_back("\"boomAudio\": " + Q(s.boomAudio));
  return "{" + Join(f, ", ") + "}";
}

// ---- launchers ----

// A launcher child "Launcher" with `count` straight projectiles fanned out
// by `spread` degrees, flying at the height of the enemy's chest.
Node Launcher(const Monster& m, int count, float spread, int bulletType, float burst, int index) {
  Node launcher = Obj("Launcher", false, At(0, 0, 0), "", "", {}, {});
  const float chest = m.Height() * 0.6f;
  std::vector<std::string> shots;
  for (int k = 0; k < count; ++k) {
    const std::string shot = "Shot" + std::to_string(k);
    const std::string path = "Launcher/" + shot + "/";
    const float yaw = (static_cast<float>(k) - static_cast<float>(count - 1) / 2) * spread;
    std::vector<std::string> f = {"\"effectA\": " + Ref(path + "Fly"), "\"effectB\": " + Ref(path + "Hit"),
                                  "\"isAuto\": false", "\"dic\": " + Num(burst),
                                  "\"enemyBulletType\": " + std::to_string(bulletType)};
    if (bulletType == 1) f.push_back("\"effectB2\": " + Ref(path + "WallHit"));
    Node p = Obj(shot,
           false,
           "{\"position\": [0, 0, 0], \"rotation\": " + V3(0, yaw, 0) + "}",
           "",
           "2",  // "Ignore Raycast": the player's shots pass the projectile
           {"{\"type\": \"SphereCollider\", \"fields\": {\"isTrigger\": true, \"center\": " + V3(0, chest, 0) +
                ", \"radius\": 0.3}}",
            "{\"type\": \"EnemyEffect\", \"fields\": {" + Join(f, ", ") + "}}"},
           {Shape("Fly", kSphere, "Enemy/Materials/Shot", AtScaled(0, chest, 0, 0.35f, 0.35f, 0.35f)),
            Burst("Hit", "[0.6, 0.9, 1, 1]", 0.15f, 0, chest, 0)});
    if (bulletType == 1) p.children.push_back(Burst("WallHit", "[0.8, 0.8, 0.8, 1]", 0.12f, 0, chest, 0));
    launcher.children.push_back(p);
    shots.push_back("Launcher/" + shot);
  }
  launcher.components.push_back("{\"type\": \"EnemySkillA\", \"fields\": {\"effects\": " + Refs(shots) +
                                ", \"attackType\": 0, \"enemyName\": " + Q(m.name) +
                                ", \"reclyTime\": 1.6, \"speed\": 14, \"hitEffectIndex\": 0, \"index\": " +
                                std::to_string(index) + "}}");
  return launcher;
}

// ---- the template ----

std::string EnemyTemplate(const Monster& m) {
  const float h = m.Height(), r = m.Radius(), k = h / 1.8f;
  const KindLook look = LookOf(m.kind);
  Node root = Obj(m.name, true, "", "T_Enemy", "\"L_Enemy\"", {}, {});
  root.components.push_back("{\"type\": \"CharacterController\", \"fields\": {\"center\": " + V3(0, h / 2, 0) +
                            ", \"radius\": " + Num(r) + ", \"height\": " + Num(h) + "}}");
  root.components.push_back("{\"type\": \"NavMeshAgent\", \"fields\": {\"speed\": " + Num(m.moveSpeed * 0.1f) +
                            ", \"angularSpeed\": " + Num(m.angleSpeed) + ", \"stoppingDistance\": " + Num(m.attackRange) +
                            ", \"radius\": " + Num(r) + ", \"height\": " + Num(h) + "}}");
  root.components.push_back("{\"type\": \"Animator\", \"fields\": {\"controller\": {\"asset\": " +
                            Q("Enemy/Animator/" + m.name) + "}}}");
  root.components.push_back(
      R"({"type": "EnemyBase", "fields": {"hitPos": {"ref": "HitPos"}, "EnemyPoint": {"ref": "EnemyPoint"}}})");

  // The body, with a dark visor that shows where it faces.
  std::vector<Node>& c = root.children;
  c.push_back(Shape("Body", kCapsule, "Enemy/Materials/" + m.name, AtScaled(0, h / 2, 0, 2 * r, h / 2, 2 * r), true));
  c.push_back(Shape("Visor", kCube, "Enemy/Materials/Visor", AtScaled(0, h * 0.82f, r * 0.85f, r * 1.2f, 0.12f * k, 0.2f),
                    true));
  c.push_back(Point("HitPos", 0, h * 0.7f, 0));
  c.push_back(Shape("EnemyPoint", kSphere, "Enemy/Materials/Marker", AtScaled(0, h + 0.4f, 0, 0.2f, 0.2f, 0.2f)));
  c.push_back(Lamp("EyeEffect", "[1, 0.2, 0.1]", 0.8f, 1.5f * k, 0, h * 0.82f, r + 0.1f, true));
  c.push_back(Point("SkillPos", 0, 0.5f * k, r));
  std::vector<std::string> skills;
  for (int i = 0; i < m.Skills(); ++i) {
    const Skill s = SkillOf(m, i);
    skills.push_back(SkillJson(s, i));
    if (!s.looks) continue;
    const std::string look = "Skill" + std::to_string(i);
    c.push_back(Lamp(look + "Ready", "[1, 0.5, 0.2]", 1.2f, 2 * k, 0, h * 0.6f, r + 0.3f));
    c.push_back(Burst(look + "Effect", "[0.8, 0.1, 0.1, 1]", 0.12f * k, 0, h * 0.5f, r + 0.6f));
  }

  std::vector<std::string> f = {"\"enemyskills\": [\n      " + Join(skills, ",\n      ") + "]",
                                "\"eyeEffect\": " + Ref("EyeEffect")};
  if (m.HasContact()) {
    // The melee contact, opened and closed by the attack clips; it binds
    // its own collider, so no set-up call is needed.
    f.push_back("\"eca\": " + Ref("AttackCollider"));
    c.push_back(Obj("AttackCollider",
                 true,
                 At(0, h / 2, r + 0.5f),
                 "",
                 "2",
                 {"{\"type\": \"SphereCollider\", \"enabled\": false, \"fields\": {\"isTrigger\": true, \"radius\": " +
                      Num(0.6f * k) + "}}",
                  R"({"type": "EnemyColliderAttack", "fields": {"sc": {"ref": "AttackCollider"}}})"},
                 {}));
  }
  if (m.isHide) {
    f.push_back("\"showEffect\": " + Ref("ShowEffect"));
    c.push_back(Burst("ShowEffect", "[0.35, 0.3, 0.25, 1]", 0.3f, 0, 0.2f, 0));
  }
  switch (m.kind) {
    case Kind::SelfBoom:
      f.push_back("\"readyEffect\": " + Ref("ReadyEffect"));
      f.push_back("\"readyUIEffect\": " + Ref("ReadyUIEffect"));
      f.push_back("\"bommEffect\": " + Ref("BommEffect"));
      f.push_back("\"smr\": " + Ref("Body"));
      f.push_back("\"red\": [1, 0.1, 0.05, 1]");
      c.push_back(Point("BoomPos", 0, h / 2, 0));
      c.push_back(Lamp("ReadyEffect", "[1, 0.3, 0.05]", 2, 4 * k, 0, h / 2, 0));
      c.push_back(Shape("ReadyUIEffect", kSphere, "Enemy/Materials/Marker", AtScaled(0, h + 0.6f, 0, 0.4f, 0.4f, 0.4f)));
      c.push_back(Burst("BommEffect", "[1, 0.6, 0.1, 1]", 0.5f * k, 0, h / 2, 0));
      break;
    case Kind::Boss: {
      // Venom: three carriers leave from VenomStart; each carries its ball
      // to its landing point ahead of the boss, where its splash shows.
      std::vector<std::string> carriers, balls, splashes, ends, portalsA, portalsB;
      const float land[3][2] = {{0, 9}, {-3, 11}, {3, 11}};
      c.push_back(Point("VenomStart", 0, h * 0.8f, r));
      for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        Node carrier = Obj("VenomCarrier" + n, false, At(0, h * 0.8f, r), "", "", {}, {});
        carrier.children.push_back(Shape("VenomBall", kSphere, "Enemy/Materials/Venom", AtScaled(0, 0, 0, 0.5f, 0.5f, 0.5f), true));
        c.push_back(carrier);
        c.push_back(Disc("VenomSplash" + n, "Enemy/Materials/Venom", 3));
        c.push_back(Point("VenomEnd" + n, land[i][0], 0, land[i][1]));
        carriers.push_back("VenomCarrier" + n);
        balls.push_back("VenomCarrier" + n + "/VenomBall");
        splashes.push_back("VenomSplash" + n);
        ends.push_back("VenomEnd" + n);
      }
      f.push_back("\"EffectDuYe01Pos_50001\": " + Refs(carriers));
      f.push_back("\"EffectDuYe01_50001\": " + Refs(balls));
      f.push_back("\"EffectDuYe02_50001\": " + Refs(splashes));
      f.push_back("\"EffectDuYeEndPos\": " + Refs(ends));
      f.push_back("\"timeOrSpeed\": [1.2, 1.4, 1.6]");
      f.push_back("\"startPos\": " + Ref("VenomStart"));
      // Spikes: a warning mark, then the spike where the target stood.
      std::vector<std::string> marks, spikes;
      for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        c.push_back(Disc("SpikeMark" + n, "Enemy/Materials/Marker", 2));
        c.push_back(Shape("Spike" + n, kCube, "Enemy/Materials/Spike", AtScaled(0, 1, 0, 0.5f, 2, 0.5f)));
        marks.push_back("SpikeMark" + n);
        spikes.push_back("Spike" + n);
      }
      f.push_back("\"EffectJinCiUI_50001\": " + Refs(marks));
      f.push_back("\"EffectJinCi_50001\": " + Refs(spikes));
      f.push_back("\"jinCiAgainTime\": 0.6");
      f.push_back("\"jinCi_UiToAttackTime\": 0.8");
      f.push_back("\"chuansongTime\": 1");
      for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        c.push_back(Disc("PortalA" + n, "Enemy/Materials/Portal", 3));
        c.push_back(Lamp("PortalFlash" + n, "[0.7, 0.3, 1]", 3, 6, 0, 1, 0));
        portalsA.push_back("PortalA" + n);
        portalsB.push_back("PortalFlash" + n);
      }
      f.push_back("\"chuansongEffectA\": " + Refs(portalsA));
      f.push_back("\"chuansongEffectB\": " + Refs(portalsB));
      break;
    }
    case Kind::Shooter: {
      const bool missile = m.name == "40012";
      c.push_back(Launcher(m, missile ? 1 : 3, missile ? 0 : 8, missile ? 2 : 0, missile ? 3 : 0, 0));
      c.push_back(Lamp("LaunchFlash", "[0.5, 0.7, 1]", 1.5f, 3, 0, h * 0.6f, r + 0.3f));
      f.push_back("\"effect2\": " + Ref("Launcher"));
      f.push_back("\"effect2R\": " + Ref("LaunchFlash"));
      break;
    }
    case Kind::Lobber: {
      std::vector<std::string> balls, carriers, splashes;
      c.push_back(Point("LobStart", 0, h * 0.9f, r));
      c.push_back(Lamp("ReadyEffect", "[1, 0.9, 0.3]", 1.5f, 3, 0, h, 0));
      for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        Node carrier = Obj("LobCarrier" + n, false, At(0, h * 0.9f, r), "", "", {}, {});
        carrier.children.push_back(Shape("LobBall", kSphere, "Enemy/Materials/Venom", AtScaled(0, 0, 0, 0.45f, 0.45f, 0.45f), true));
        c.push_back(carrier);
        c.push_back(Disc("LobSplash" + n, "Enemy/Materials/Venom", 2.5f));
        balls.push_back("LobCarrier" + n + "/LobBall");
        carriers.push_back("LobCarrier" + n);
        splashes.push_back("LobSplash" + n);
      }
      f.push_back("\"readyEffect\": " + Ref("ReadyEffect"));
      f.push_back("\"effectA\": " + Refs(balls));
      f.push_back("\"effectAPos\": " + Refs(carriers));
      f.push_back("\"startPos\": " + Ref("LobStart"));
      f.push_back("\"effectB\": " + Refs(splashes));
      f.push_back("\"timeOrSpeed\": 1.2");
      f.push_back("\"isCurve\": true");
      break;
    }
    case Kind::Blaster:
      c.push_back(Disc("GroundMark", "Enemy/Materials/Marker", 3));
      c.push_back(Burst("GroundBlast", "[1, 0.7, 0.2, 1]", 0.4f, 0, 0.3f, 0));
      c.push_back(Launcher(m, 1, 0, 1, 0, 1));
      c.push_back(Lamp("LaunchFlash", "[0.3, 1, 1]", 1.5f, 3, 0, h * 0.6f, r + 0.3f));
      f.push_back("\"effect1\": " + Ref("GroundMark"));
      f.push_back("\"effect1Boom\": " + Ref("GroundBlast"));
      f.push_back("\"effect2\": " + Ref("Launcher"));
      f.push_back("\"effect2R\": " + Ref("LaunchFlash"));
      break;
    case Kind::Melee:
    case Kind::Ambusher:
      break;
  }
  root.components.push_back("{\"type\": " + Q(look.controller) + ", \"fields\": {\n    " + Join(f, ",\n    ") + "}}");
  return Json(root) + "\n";
}

std::string BodyMaterial(const Monster& m) {
  const KindLook look = LookOf(m.kind);
  // A little of the name's own tint, so two rows of one kind differ.
  unsigned hash = 2166136261u;
  for (char ch : m.name) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  const float shade = 0.85f + 0.3f * static_cast<float>(hash & 255) / 255.0f;
  char color[64];
  std::snprintf(color, sizeof color, "[%.2f, %.2f, %.2f]", std::min(1.0f, look.r * shade), std::min(1.0f, look.g * shade),
                std::min(1.0f, look.b * shade));
  // The self-destruct's fuse glows through the rim of this shader.
  return std::string("{\"shader\": \"Custom/DDRimLightSurfSingle\", \"color\": ") + color +
         ", \"rimColor\": [0, 0, 0, 1], \"rimPower\": 2}\n";
}

// ---- the animator ----

struct Event {
  float time;
  std::string handler;
  std::string arg;  // ", \"int\": 1" and the like, or empty
};
std::string IntArg(int i) { return ", \"int\": " + std::to_string(i); }
std::string FloatArg(float v) { return ", \"float\": " + Num(v); }

std::string State(const std::string& name, float length, bool loop, const std::vector<Event>& events,
                  const std::vector<std::string>& transitions) {
  std::string s = "      {\"name\": " + Q(name) + ", \"length\": " + Num(length) + (loop ? ", \"loop\": true" : "");
  if (!events.empty()) {
    std::vector<std::string> e;
    for (const Event& ev : events) {
      e.push_back("{\"time\": " + Num(ev.time) + ", \"handler\": " + Q(ev.handler) + ev.arg + "}");
    }
    s += ",\n       \"events\": [" + Join(e, ", ") + "]";
  }
  if (!transitions.empty()) s += ",\n       \"transitions\": [" + Join(transitions, ", ") + "]";
  return s + "}";
}

std::string Variant(const std::string& base, int i) { return i == 0 ? base : base + std::to_string(i); }

// The clip of attack i: when it calls which of the kind's handlers.
std::vector<Event> AttackEvents(const Monster& m, int i) {
  const std::string arg = IntArg(i);
  switch (m.kind) {
    case Kind::Shooter:
      return {{0, "ReayEffect", arg}, {0.4f, "LongAttack", arg}, {0.45f, "CloseReayEffect", arg}};
    case Kind::Lobber:
      return {{0, "PlayReadySound", arg}, {0.5f, "Attack", arg}};
    case Kind::Blaster:
      return {{0, "ReayEffect", arg}, {0.4f, i == 0 ? "Attack1" : "Attack2", arg}, {0.45f, "CloseReayEffect", arg}};
    case Kind::Boss:
      if (i == 1) return {{0, "ReayEffect", arg}, {0, "PlayReadySound", arg}, {0.5f, "Attack2_50010", arg},
                          {0.5f, "ShakeBoss", FloatArg(0.2f)}, {0.55f, "CloseReayEffect", arg}};
      if (i == 2) return {{0, "ReayEffect", arg}, {0.3f, "Attack3_50010", ""}, {0.3f, "ShakeBoss", FloatArg(0.4f)},
                          {0.35f, "CloseReayEffect", arg}};
      break;
    default:
      break;
  }
  // A melee swing: wind-up, a lunge, the cone attack at the hit moment.
  std::vector<Event> e = {{0, "PlayReadySound", arg}, {0, "ReayEffect", arg}, {0.25f, "AttackMoveStart", FloatArg(2)}};
  if (m.HasContact()) e.push_back({0.25f, "OpenAttackCollider", ""});
  e.push_back({0.45f, "Attack", arg});
  e.push_back({0.45f, "CloseReayEffect", arg});
  if (m.kind == Kind::Boss) e.push_back({0.45f, "ShakeBoss", FloatArg(0.3f)});
  e.push_back({0.55f, "AttackMoveEnd", ""});
  if (m.HasContact()) e.push_back({0.55f, "CloseAttackCollider", ""});
  e.push_back({0.7f, "CloseAttackEffect", arg});
  return e;
}

// Layer 0 only. Idle, Move and the hurt poses lead to the attacks; every
// attack and hurt goes back to Idle when its clip ends; a death trigger
// reaches its pose from anywhere, which holds until a new spawn clears
// "IsDead". An ambusher starts hidden ("Hide") and its reveal ("Show")
// ends in Idle; a boss raising spikes ("IsJinCi") holds "JinCi".
std::string EnemyController(const Monster& m) {
  std::vector<std::string> parameters = {R"({"name": "Move", "type": "Bool", "default": false})",
                                         R"({"name": "IsDead", "type": "Bool", "default": false})",
                                         R"({"name": "IsJinCi", "type": "Bool", "default": false})"};
  auto trigger = [&](const std::string& name) { parameters.push_back("{\"name\": " + Q(name) + ", \"type\": \"Trigger\"}"); };
  for (int i = 0; i < m.attacks; ++i) trigger(Variant("Attack", i));
  for (int i = 0; i < m.deads; ++i) trigger(Variant("Dead", i));
  for (int i = 0; i < m.hurts; ++i) trigger(Variant("Hurt", i));
  trigger("Show");
  trigger("Hide");

  const bool boss = m.kind == Kind::Boss;
  auto actions = [&](bool fromIdle) {
    std::vector<std::string> t;
    for (int i = 0; i < m.attacks; ++i) t.push_back(Transition(Variant("Attack", i), If(Variant("Attack", i))));
    if (fromIdle) {
      for (int i = 0; i < m.hurts; ++i) t.push_back(Transition(Variant("Hurt", i), If(Variant("Hurt", i))));
    }
    if (boss) t.push_back(Transition("JinCi", If("IsJinCi")));
    if (m.isHide) t.push_back(Transition("Show", If("Show")));
    return t;
  };
  const std::string back = Transition("Idle", "", ", \"exitTime\": 1");
  std::vector<std::string> states;
  std::vector<std::string> idle = actions(true);
  idle.push_back(Transition("Move", If("Move")));
  states.push_back(State("Idle", 3, true, {{1.5f, "PlayVoxSound", ""}}, idle));
  std::vector<std::string> move = actions(true);
  move.push_back(Transition("Idle", If("Move", "IfNot")));
  states.push_back(State("Move", 2, true, {{1, "PlayVoxSound", ""}}, move));
  for (int i = 0; i < m.attacks; ++i) states.push_back(State(Variant("Attack", i), 1, false, AttackEvents(m, i), {back}));
  for (int i = 0; i < m.hurts; ++i) {
    std::vector<Event> e;
    if (i == 1) e.push_back({0.1f, "HItDown", ""});  // the second hurt pose knocks the body down
    states.push_back(State(Variant("Hurt", i), i == 0 ? 0.4f : 0.8f, false, e, {back}));
  }
  for (int i = 0; i < m.deads; ++i) {
    std::vector<Event> e;
    if (boss) e.push_back({1, "ShakeBoss", FloatArg(0.5f)});  // the fall
    states.push_back(State(Variant("Dead", i), 1.5f, false, e, {Transition("Idle", If("IsDead", "IfNot"))}));
  }
  if (boss) states.push_back(State("JinCi", 1, true, {}, {Transition("Idle", If("IsJinCi", "IfNot"))}));
  if (m.isHide) {
    states.push_back(State("Hide", 1, true, {}, {Transition("Show", If("Show"))}));
    states.push_back(State("Show", 1.2f, false, {{0.3f, "PlayVoxSound", ""}}, {back}));
  }
  std::vector<std::string> any;
  for (int i = 0; i < m.deads; ++i) {
    any.push_back(Transition(Variant("Dead", i), If(Variant("Dead", i)), ", \"canTransitionToSelf\": false"));
  }
  if (m.isHide) any.push_back(Transition("Hide", If("Hide"), ", \"canTransitionToSelf\": false"));
  return "{\n  \"parameters\": [\n    " + Join(parameters, ",\n    ") +
         "\n  ],\n  \"layers\": [\n    {\"name\": \"Base\", \"weight\": 1, \"defaultState\": \"" +
         (m.isHide ? "Hide" : "Idle") + "\", \"states\": [\n" + Join(states, ",\n") + "\n    ],\n     \"anyState\": [" +
         Join(any, ", ") + "]}\n  ]\n}\n";
}

// ---- the sounds ----

struct Clip {
  std::string path;
  float pitch = 1;
};

// The synthesised clip of an enemy sound id; bigger kinds sound lower.
Clip ClipOf(const std::string& id, const std::map<std::string, Monster>& monsters) {
  if (id == kSwingSound) return {"Audio/SFX/Enemy/Swing", 1};
  if (id == kShotSound) return {"Audio/SFX/Enemy/Spit", 1};
  if (id == kBoomSound) return {"Audio/SFX/Enemy/Boom", 1};
  if (id == kSplashSound) return {"Audio/SFX/Enemy/Splash", 1};
  const std::string name = id.size() > 9 ? id.substr(4, 5) : "";
  const auto it = monsters.find(name);
  const float size = it == monsters.end() ? 1 : it->second.Height() / 1.8f;
  const float pitch = 1.15f / size + (id.find("02") != std::string::npos ? 0.08f : 0);
  if (id.find("_Hurt") != std::string::npos) return {"Audio/SFX/Enemy/Hurt", pitch};
  return {"Audio/SFX/ZombieGrowl", pitch};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: enemy_content <content folder> <assets folder>\n");
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path assets = argv[2];
  std::string error;
  Table monsters, audios;
  if (!ReadTable(source, "Monsters", monsters, error) || !ReadTable(source, "Audios", audios, error)) {
    std::fprintf(stderr, "enemy_content: %s\n", error.c_str());
    return 1;
  }
  bool ok = true;

  Cells cell(monsters, error);
  std::map<std::string, Monster> rows;
  std::vector<std::string> order;
  for (const auto& row : monsters.rows) {
    Monster m;
    m.name = cell.Get(row, "Name");
    if (m.name.empty() || rows.count(m.name)) continue;
    m.type = cell.Int(row, "Type");
    m.moveSpeed = cell.Float(row, "MoveSpeed");
    m.angleSpeed = cell.Float(row, "AngleSpeed");
    m.attackRange = cell.Float(row, "AttackRange");
    m.attackAngle = cell.Float(row, "AttackAngle");
    m.attacks = std::max(1, cell.Int(row, "AttackTypeNumber"));
    m.deads = std::max(1, cell.Int(row, "DeadTypeNumber"));
    m.hurts = std::max(1, cell.Int(row, "RepelTypeNumber"));
    m.isHide = cell.Int(row, "IsHide") == 1;
    const auto named = NamedKinds().find(m.name);
    m.kind = named != NamedKinds().end()             ? named->second
             : cell.Int(row, "IsSelfBoom") == 1 ? Kind::SelfBoom
             : m.isHide                           ? Kind::Ambusher
                                                  : Kind::Melee;
    for (const char* column : {"VoxAudios", "HurtAudios"}) {
      for (const std::string& id : Split(cell.Get(row, column), '#')) {
        if (!id.empty()) m.sounds.push_back(id);
      }
    }
    order.push_back(m.name);
    rows.emplace(m.name, m);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "enemy_content: %s\n", error.c_str());
    return 1;
  }

  std::set<std::string> sounds = {kSwingSound, kShotSound, kBoomSound, kSplashSound};
  for (const std::string& name : order) {
    const Monster& m = rows.at(name);
    ok &= Write(assets / "Enemy/Prefabs" / (name + ".prefab"), EnemyTemplate(m));
    ok &= Write(assets / "Enemy/Materials" / (name + ".mat"), BodyMaterial(m));
    ok &= Write(assets / "Enemy/Animator" / (name + ".controller"), EnemyController(m));
    sounds.insert(m.sounds.begin(), m.sounds.end());
  }
  const std::pair<const char*, const char*> looks[] = {
      {"Visor", "{\"shader\": \"Unlit\", \"color\": [0.08, 0.08, 0.08]}\n"},
      {"Marker", "{\"shader\": \"Unlit\", \"color\": [1, 0.15, 0.1]}\n"},
      {"Shot", "{\"shader\": \"Unlit\", \"color\": [0.6, 0.9, 1]}\n"},
      {"Venom", "{\"shader\": \"Unlit\", \"color\": [0.4, 0.85, 0.2]}\n"},
      {"Spike", "{\"shader\": \"Standard\", \"color\": [0.45, 0.4, 0.35]}\n"},
      {"Portal", "{\"shader\": \"Unlit\", \"color\": [0.6, 0.3, 0.9]}\n"}};
  for (const auto& [name, text] : looks) ok &= Write(assets / "Enemy/Materials" / (std::string(name) + ".mat"), text);

  // Every sound the rows and attacks name, at its Audios row's Path.
  Cells audio(audios, error);
  for (const auto& row : audios.rows) {
    const std::string id = audio.Get(row, "Id");
    if (!sounds.erase(id)) continue;
    const Clip clip = ClipOf(id, rows);
    ok &= Write(assets / (Folder(audio.Get(row, "Path")) + id + ".prefab"), SoundTemplate(id, clip.path, clip.pitch));
  }
  for (const std::string& id : sounds) {
    if (error.empty()) error = audios.name + ": the enemy sound \"" + id + "\" has no row";
  }
  if (!error.empty()) {
    std::fprintf(stderr, "enemy_content: %s\n", error.c_str());
    return 1;
  }
  if (!ok) return 1;
  return Stamp(assets / "Enemy/.enemy_content.stamp", "enemy_content") ? 0 : 1;
}
