// Writes the weapons' effect templates, the thrown grenade and the sound
// templates of the fight's effects and ambience into the assets folder at
// build time, from the weapon and sound tables:
//
//   effect_content <content folder> <assets folder>
//
// For every Weapon row, in "Effect/Weapon/": "<w>Effect" (the shot: a
// pellet volley, a laser bolt, a flame volume or an explosive bolt, by the
// weapon's entry in kShots below), "<w>HitEffect" (three puffs, one per
// blood colour), "<w>SelfEffect" (isSelfEffect > 0: the muzzle flash with
// the two shot sounds) and "<w>PrewarmEffect" (isPrewarm > 0). The grenade
// "Effect/Prop/Grenade". The sound templates of every shot, blast and loop
// over the synthesised clips (tools/sound_synth.h).
//
// The build fails, naming the weapon or sound, for a weapon row without an
// entry in kShots, a flight that would outlast the weapon's recycleTime (the
// pool would take the effect back in mid-air), and a sound played by id
// that has no Audios row. docs/effects.md explains the choices.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::Cells;
using gen::Effect;
using gen::Join;
using gen::Node;
using gen::Particles;
using gen::Q;
using gen::Ref;
using gen::SoundStyle;
using gen::Stamp;
using gen::Table;
namespace fs = std::filesystem;

bool Write(const fs::path& file, const std::string& text) { return gen::Write(file, text, "effect_content"); }

// Effects write three significant digits.
std::string Num(double v) { return gen::Num(v, 3); }
std::string Vec(double x, double y, double z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }

// ---- template pieces ----

// The keys after the name on its line; components three spaces in.
constexpr gen::NodeLayout kLayout{false, false, 3};

// A template file: the root node, which pools keep inactive while idle.
std::string Template(Node root) {
  root.keys.insert(root.keys.begin(), "\"active\": false");
  return gen::Json(root, kLayout) + "\n";
}

using gen::Comp;
std::string At(double x, double y, double z) { return ", \"transform\": {\"position\": " + Vec(x, y, z) + "}"; }
std::string AtScaled(double x, double y, double z, const std::string& scale) {
  return ", \"transform\": {\"position\": " + Vec(x, y, z) + ", \"scale\": " + scale + "}";
}
const std::string kHidden = ", \"active\": false";

std::string Mesh(int primitive, const std::string& material) {
  return Comp("MeshRenderer", "\"primitive\": " + std::to_string(primitive) + ", \"material\": " + Q(material));
}
std::string Trail(const std::string& color, float seconds, float width) {
  return Comp("TrailRenderer", "\"time\": " + Num(seconds) + ", \"minVertexDistance\": 0.2, \"startWidth\": " + Num(width) +
                                   ", \"endWidth\": 0, \"startColor\": " + color + ", \"endColor\": [1, 1, 1, 0]");
}
std::string Trigger(const std::string& size, const std::string& center = "[0, 0, 0]") {
  return Comp("BoxCollider", "\"isTrigger\": true, \"center\": " + center + ", \"size\": " + size);
}

// A flying trigger is tested once a physics step (0.02 s), so it must be
// longer than the way it flies in a step, or it would jump over an enemy
// between two tests. It reaches forward from the body's back over a step
// and a quarter: it meets what the next step would pass through, and
// nothing behind the muzzle when it is fired.
constexpr double kStep = 0.02;
std::string SweptTrigger(double speed, double width, double halfBody) {
  const double length = std::max(2 * halfBody, halfBody + speed * kStep * 1.25);
  return Trigger(Vec(width, width, length), Vec(0, 0, length / 2 - halfBody));
}

// ---- the shots ----

enum class Shot { Volley, Laser, Volume, Crossbow };

// How each weapon's shot looks and flies. A pellet or bolt covers the
// weapon's range in flyTime = range / speed.
struct ShotLook {
  Shot kind;
  int pellets;        // volleys: 1 for a bullet, 6 to 8 for a shotgun
  float speed;        // metres a second
  float spread;       // volleys: degrees between the middle pellet and the ring
  const char* clip;   // the shot sound's clip
  const char* tracer; // colour of the tracer and its trail
};

const std::map<std::string, ShotLook> kShots = {
    {"WUZI", {Shot::Volley, 1, 100, 0, "Audio/SFX/Weapon/ShotPistol", "[1, 0.85, 0.4, 1]"}},
    {"M9", {Shot::Volley, 1, 100, 0, "Audio/SFX/Weapon/ShotPistol", "[1, 0.85, 0.4, 1]"}},
    {"P226", {Shot::Volley, 1, 100, 0, "Audio/SFX/Weapon/ShotPistol", "[1, 0.85, 0.4, 1]"}},
    {"MARK7", {Shot::Volley, 1, 100, 0, "Audio/SFX/Weapon/ShotPistol", "[1, 0.8, 0.35, 1]"}},
    {"AK47", {Shot::Volley, 1, 150, 0, "Audio/SFX/Weapon/ShotRifle", "[1, 0.75, 0.3, 1]"}},
    {"M4A1", {Shot::Volley, 1, 150, 0, "Audio/SFX/Weapon/ShotRifle", "[1, 0.8, 0.4, 1]"}},
    {"M134", {Shot::Volley, 1, 150, 0, "Audio/SFX/Weapon/ShotHeavy", "[1, 0.6, 0.25, 1]"}},
    {"DBS", {Shot::Volley, 8, 140, 4, "Audio/SFX/Weapon/ShotShotgun", "[1, 0.7, 0.3, 1]"}},
    {"UTS15", {Shot::Volley, 7, 140, 3, "Audio/SFX/Weapon/ShotShotgun", "[1, 0.7, 0.3, 1]"}},
    {"M500", {Shot::Volley, 6, 100, 5, "Audio/SFX/Weapon/ShotShotgun", "[1, 0.7, 0.3, 1]"}},
    {"AWM", {Shot::Laser, 1, 120, 0, "Audio/SFX/Weapon/ShotSniper", "[0.5, 0.9, 1, 1]"}},
    {"Flamethrower", {Shot::Volume, 1, 0, 0, "Audio/SFX/Weapon/FlamePuff", "[1, 0.5, 0.1, 1]"}},
    {"BoomCrossbow", {Shot::Crossbow, 1, 80, 0, "Audio/SFX/Weapon/ShotCrossbow", "[0.9, 0.9, 0.8, 1]"}},
};

// The explosive bolt's fuse and longest flight: together they stay under
// the crossbow's recycle time, so the blast happens before the pool takes
// the bolt back.
constexpr double kBoltFlyTime = 1.2;
constexpr double kBoltFuse = 1.5;

// The shooter's shake: the harder a weapon knocks back, the longer and
// stronger; an enemy hit shakes only for the heavy-hitting weapons.
std::string Shakes(int wallop) {
  const double hitTime = wallop >= 3 ? 0.08 : 0;
  return "\"selfShakeTime\": " + Num(wallop == 0 ? 0 : wallop > 2 ? 0.15 : 0.05) +
         ", \"selfShakeValue\": " + Num(0.02 * wallop) + ", \"hitShakeTime\": " + Num(hitTime) +
         ", \"hitShakeValue\": " + Num(hitTime > 0 ? 0.03 * wallop : 0);
}

// A pellet: its collider, a body, a front point where wall hits show and a
// set of two trail variants.
Node Pellet(const std::string& name, const ShotLook& look) {
  const std::string tras = name + "/Trails";
  Node trails{"Trails", "",
              {Comp("TraManager", "\"tras\": [" + Ref(tras + "/TraA") + ", " + Ref(tras + "/TraB") + "]")},
              {{"TraA", kHidden, {Trail(look.tracer, 0.08f, 0.04f)}, {}},
               {"TraB", kHidden, {Trail(look.tracer, 0.12f, 0.03f)}, {}}}};
  return {name,
          kHidden,
          {Trigger("[0.1, 0.1, 0.4]"),
           Comp("NoPenetrateRemoteEffect", "\"weaponEffect\": " + Ref(name + "/Body") + ", \"colliderPos\": " +
                                               Ref(name + "/Front") + ", \"boxCollider\": " + Ref(name) +
                                               ", \"tra\": " + Ref(tras))},
          {{"Body", AtScaled(0, 0, 0, "[0.03, 0.03, 0.3]"), {Mesh(0, "Effect/Materials/Tracer")}, {}},
           {"Front", At(0, 0, 0.2), {}, {}},
           trails}};
}

// Local Euler angles of the pellets: the first along the aim, the others on
// a ring `spread` degrees around it.
std::vector<std::string> Spread(int pellets, float spread) {
  std::vector<std::string> angles{Vec(0, 0, 0)};
  for (int i = 1; i < pellets; ++i) {
    const double a = 2 * 3.14159265358979 * (i - 1) / (pellets - 1);
    angles.push_back(Vec(spread * std::sin(a), spread * std::cos(a), 0));
  }
  return angles;
}

Node Volley(const std::string& w, const ShotLook& look, int wallop, double flyTime) {
  Node root{w + "Effect", "", {}, {}};
  std::vector<std::string> refs;
  for (int i = 0; i < look.pellets; ++i) {
    const std::string name = "Pellet" + std::to_string(i);
    refs.push_back(Ref(name));
    root.children.push_back(Pellet(name, look));
  }
  root.components.push_back(Comp("ManyRemoteEffect", "\"effects\": [" + Join(refs, ", ") + "], \"startAngle\": [" +
                                                          Join(Spread(look.pellets, look.spread), ", ") +
                                                          "], \"flyTime\": " + Num(flyTime) + ", \"speed\": " +
                                                          Num(look.speed) + ", " + Shakes(wallop)));
  return root;
}

Node Laser(const std::string& w, const ShotLook& look, int wallop, double flyTime) {
  return {w + "Effect",
          "",
          {SweptTrigger(look.speed, 0.15, 0.4),
           Comp("LaserEffect", "\"boxCollide\": " + Ref("") + ", \"hitEffect\": " + Ref("Hit") + ", \"speed\": " +
                                   Num(look.speed) + ", \"flyTime\": " + Num(flyTime) + ", " + Shakes(wallop))},
          {{"Bolt", AtScaled(0, 0, 0, "[0.04, 0.04, 0.8]"), {Mesh(0, "Effect/Materials/Laser"), Trail(look.tracer, 0.15f, 0.05f)}, {}},
           {"Hit", kHidden, {Particles(look.tracer, 0.4f, 16, 4, 0.08f)}, {}}}};
}

// The flame: a volume 8 m long in front of the player that rides on it for
// the weapon's recycle time, striking what enters.
Node Volume(const std::string& w, const ShotLook& look, int wallop) {
  return {w + "Effect",
          "",
          {Trigger("[2, 2, 8]", "[0, 1.2, 4.5]"), Comp("ContinuedEffect", Shakes(wallop))},
          {{"Flame", At(0, 1.2, 0.6), {Particles(look.tracer, 0.5f, 30, 14, 0.3f)}, {}}}};
}

Node Crossbow(const std::string& w, const ShotLook& look, int wallop) {
  return {w + "Effect",
          "",
          {SweptTrigger(look.speed, 0.1, 0.3),
           Comp("BoomCrossbow", "\"effectA\": " + Ref("Bolt") + ", \"effectB\": " + Ref("Blast") + ", \"effectA2\": " +
                                    Ref("Stuck") + ", \"dic\": 4, \"speed\": " + Num(look.speed) + ", \"flyTime\": " +
                                    Num(kBoltFlyTime) + ", \"reclyBoomTime\": " + Num(kBoltFuse) +
                                    ", \"bCollider\": " + Ref("") +
                                    ", \"boomShakeTime\": 0.2, \"boomShakeValue\": 1.5, " + Shakes(wallop))},
          {{"Bolt", AtScaled(0, 0, 0, "[0.03, 0.03, 0.6]"), {Mesh(0, "Effect/Materials/Bolt"), Trail(look.tracer, 0.2f, 0.03f)}, {}},
           {"Stuck", kHidden + AtScaled(0, 0, 0, "[0.03, 0.03, 0.6]"), {Mesh(0, "Effect/Materials/Bolt")}, {}},
           {"Blast", kHidden, {Particles("[1, 0.55, 0.15, 1]", 0.8f, 60, 8, 0.5f)}, {}}}};
}

// ---- the small effects ----

// Hit puffs by blood colour: A for BloodColorIndex 0 (and walls and
// barrels), B for 1, C for 2.
constexpr const char* kBlood[3] = {"[0.6, 0.05, 0.04, 1]", "[0.35, 0.65, 0.1, 1]", "[0.75, 0.7, 0.2, 1]"};

std::string HitEffectTemplate(const std::string& name, float size) {
  Node root{name, "", {Comp("HitEffect", "\"Name\": " + Q(name) + ", \"hitEffectA\": " + Ref("A") + ", \"hitEffectB\": " +
                                              Ref("B") + ", \"hitEffectC\": " + Ref("C") + ", \"recycleTime\": 0.5")},
            {}};
  const char* variants[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) root.children.push_back({variants[i], kHidden, {Particles(kBlood[i], 0.4f, 12, 3, size)}, {}});
  return Template(root);
}

std::string ShotSoundId(const std::string& w, int k) { return "SFX_Weapon_" + w + "_Shot0" + std::to_string(k) + "_pfb"; }

std::string SelfEffectTemplate(const std::string& w) {
  return Template({w + "SelfEffect",
                   "",
                   {Comp("RoleSelfEffect", "\"currectRecycleTime\": 0.1, \"audioPath\": [" + Q(ShotSoundId(w, 1)) + ", " +
                                               Q(ShotSoundId(w, 2)) + "]")},
                   {{"Flash", At(0, 0, 0.4),
                     {Particles("[1, 0.9, 0.5, 1]", 0.08f, 4, 1, 0.12f),
                      Comp("Light", "\"type\": 1, \"color\": [1, 0.8, 0.4], \"intensity\": 1.2, \"range\": 3")},
                     {}}}});
}

constexpr const char* kFlameLoop = "SFX_Weapon_Flamethrower_Loop_pfb";

// The minigun spins its barrels up; the flamethrower lights its pilot flame
// with a looping roar and closes with a burst.
std::string PrewarmTemplate(const std::string& w) {
  if (w == "Flamethrower") {
    return Template({w + "PrewarmEffect",
                     "",
                     {Comp("FlamethrowerController", "\"effectA\": " + Ref("Flame") + ", \"effectB\": " + Ref("Burst") +
                                                         ", \"hideGo\": " + Ref("Glow") + ", \"time\": 0.3, \"weaponName\": " +
                                                         Q(w) + ", \"audioPath\": " + Q(kFlameLoop))},
                     {{"Flame", kHidden + At(0, 0, 0.45), {Particles("[1, 0.55, 0.1, 1]", 0.3f, 10, 2, 0.08f)}, {}},
                      {"Burst", kHidden + At(0, 0, 0.5), {Particles("[1, 0.4, 0.1, 1]", 0.3f, 20, 4, 0.15f)}, {}},
                      {"Glow", kHidden + At(0, 0, 0.45),
                       {Comp("Light", "\"type\": 1, \"color\": [1, 0.5, 0.2], \"intensity\": 0.8, \"range\": 2.5")}, {}}}});
  }
  return Template({w + "PrewarmEffect",
                   "",
                   {Comp("PrewarmEffect", "\"effect\": " + Ref("Spin"))},
                   {{"Spin", At(0, 0, 0.4), {Particles("[1, 0.5, 0.2, 1]", 1.0f, 12, 0.5f, 0.06f)}, {}}}});
}

// The grenade: a body that flies (a rigid body with a sphere collider,
// gravity off until a throw) and an explosion that stays where it went off.
std::string GrenadeTemplate() {
  Node root{"Grenade",
            "",
            {Comp("Grenade", "\"effectA\": " + Ref("Body") + ", \"effectB\": " + Ref("Blast") + ", \"dic\": 6")},
            {{"Body", kHidden + AtScaled(0, 2, 0, "0.16"),
              {Mesh(1, "Effect/Materials/Grenade"), Comp("Rigidbody", "\"mass\": 0.4, \"useGravity\": false"),
               gen::DisabledComp("SphereCollider", "\"radius\": 0.5")},
              {}},
             {"Blast", kHidden,
              {Particles("[1, 0.55, 0.15, 1]", 1.0f, 80, 9, 0.6f),
               Comp("Light", "\"type\": 1, \"color\": [1, 0.6, 0.3], \"intensity\": 2, \"range\": 8")},
              {}}}};
  // The grenade object itself stays active between throws.
  return gen::Json(root, kLayout) + "\n";
}

// ---- the sounds ----

struct EffectSound {
  std::string folder;  // "Audio/SFX/Prefab"
  std::string id;
  std::string clip;
  float pitch = 1;
  SoundStyle style;
};

const SoundStyle kShotStyle{};                                  // 3D, played by id
const SoundStyle kBlastStyle{true, false, false, 1, 60};        // heard further
const SoundStyle kLoopHere{true, true, true};                   // 3D loop, plays while active
const SoundStyle kLoopEverywhere{false, true, true};            // 2D loop, plays while active
const SoundStyle kOnceEverywhere{false, false, false};          // 2D, played on demand

std::vector<EffectSound> FightSounds(const Table& weapons, Cells& weapon) {
  std::vector<EffectSound> sounds;
  const std::string sfx = "Audio/SFX/Prefab", eax = "Audio/EAX";
  for (const auto& row : weapons.rows) {
    const std::string w = weapon.Get(row, "name");
    const auto look = kShots.find(w);
    if (look == kShots.end()) continue;
    // The second shot a little lower, so that a burst does not ring like one sample.
    sounds.push_back({sfx, ShotSoundId(w, 1), look->second.clip, 1.0f, kShotStyle});
    sounds.push_back({sfx, ShotSoundId(w, 2), look->second.clip, 0.93f, kShotStyle});
  }
  // The hit effects' impacts by surface, three of each (the sound manager
  // plays one of them at random).
  const std::pair<const char*, const char*> surfaces[] = {
      {"Flesh", "Audio/SFX/Weapon/ImpactFlesh"}, {"Wall", "Audio/SFX/Weapon/ImpactWall"}, {"Metal", "Audio/SFX/Weapon/ImpactMetal"}};
  for (const auto& [surface, clip] : surfaces) {
    const float pitches[3] = {1.0f, 0.92f, 1.08f};
    for (int k = 0; k < 3; ++k) {
      sounds.push_back({sfx, std::string("SFX_Impact_") + surface + "0" + std::to_string(k + 1) + "_pfb", clip, pitches[k], kShotStyle});
    }
  }
  const std::vector<EffectSound> fixed = {
      {sfx, "SFX_Weapon_Grenade_Boom_pfb", "Audio/SFX/Weapon/Blast", 1.0f, kBlastStyle},
      {sfx, "SFX_Weapon_BoomCrossbow_Boom_pfb", "Audio/SFX/Weapon/BoltBlast", 1.0f, kBlastStyle},
      {sfx, "SFX_Weapon_FlashBall_Boom_pfb", "Audio/SFX/Weapon/Zap", 1.0f, kShotStyle},
      {sfx, "SFX_Weapon_RPG_Boom_pfb", "Audio/SFX/Weapon/Blast", 1.1f, kBlastStyle},
      // The loop is started and faded by its controller, never on activation.
      {sfx, kFlameLoop, "Audio/SFX/Weapon/FlameLoop", 1.0f, {true, true, false}},
      {sfx, "SFX_Battle_Supply_Unlocking_lp_pfb", "Audio/SFX/Battle/UnlockLoop", 1.0f, kLoopHere},
      {sfx, "SFX_Battle_Supply_Unpack_pfb", "Audio/SFX/Battle/Unpack", 1.0f, kShotStyle},
      {sfx, "SFX_Battle_Crises_pfb", "Audio/SFX/Battle/CrisesLoop", 1.0f, kLoopEverywhere},
      {sfx, "SFX_Tower_Working_Loop_pfb", "Audio/SFX/Tower/WorkingLoop", 1.0f, kLoopHere},
      {sfx, "SFX_Tower_Break_Loop_pfb", "Audio/SFX/Tower/BrokenLoop", 1.0f, kLoopHere},
      {sfx, "SFX_RepicTower_01_pfb", "Audio/SFX/Tower/RepairLoop", 1.0f, kLoopHere},
      {sfx, "SFX_GetAmmo_pfb", "Audio/SFX/Battle/AmmoLoop", 1.0f, kLoopHere},
      {sfx, "SFX_Tower_Attack_01_pfb", "Audio/SFX/Tower/Strike", 1.0f, kBlastStyle},
      {eax, "EAX_Weather_Rain_pfb", "Audio/Ambience/Rain", 1.0f, kLoopEverywhere},
      {eax, "EAX_Weather_Thunder01_pfb", "Audio/Ambience/Thunder", 1.0f, kOnceEverywhere},
      {eax, "EAX_Weather_Thunder02_pfb", "Audio/Ambience/Thunder", 0.85f, kOnceEverywhere},
      {eax, "EAX_Weather_Thunder03_pfb", "Audio/Ambience/Thunder", 1.15f, kOnceEverywhere},
      {eax, "EAX_Fire_Small_pfb", "Audio/Ambience/Fire", 1.2f, {true, true, true, 0.5f}},
      {eax, "EAX_Fire_Middle_pfb", "Audio/Ambience/Fire", 1.0f, {true, true, true, 0.75f}},
      {eax, "EAX_Fire_Large_pfb", "Audio/Ambience/Fire", 0.8f, kLoopHere},
      {"Audio/Music", "Mus_VendingMachine_pfb", "Audio/Music/MusicLoop", 1.1f, kLoopHere},
  };
  sounds.insert(sounds.end(), fixed.begin(), fixed.end());
  return sounds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: effect_content <content folder> <assets folder>\n");
    return 2;
  }
  const fs::path content = argv[1];
  const fs::path assets = argv[2];
  std::string error;
  Table weapons, audios;
  if (!ReadTable(content, "Weapon", weapons, error) || !ReadTable(content, "Audios", audios, error)) {
    std::fprintf(stderr, "effect_content: %s\n", error.c_str());
    return 1;
  }
  bool ok = true;
  const fs::path folder = assets / "Effect/Weapon";
  Cells weapon(weapons, error);
  for (const auto& row : weapons.rows) {
    const std::string w = weapon.Get(row, "name");
    if (w.empty()) continue;
    const auto found = kShots.find(w);
    if (found == kShots.end()) {
      if (error.empty()) error = weapons.name + ": the weapon \"" + w + "\" has no shot in tools/effect_content.cpp";
      continue;
    }
    const ShotLook& look = found->second;
    const int wallop = weapon.Int(row, "wallop");
    const double recycle = weapon.Float(row, "recycleTime");
    const double flyTime = look.speed > 0 ? weapon.Float(row, "range") / look.speed : 0;
    const double flight = look.kind == Shot::Crossbow ? kBoltFlyTime + kBoltFuse : flyTime;
    if (!(flight < recycle) && look.kind != Shot::Volume && error.empty()) {
      error = weapons.name + ": the shot of \"" + w + "\" flies " + Num(flight) + " s, not less than its recycleTime " +
              Num(recycle) + " s";
    }
    Node shot = look.kind == Shot::Volley  ? Volley(w, look, wallop, flyTime)
                : look.kind == Shot::Laser ? Laser(w, look, wallop, flyTime)
                : look.kind == Shot::Volume ? Volume(w, look, wallop)
                                            : Crossbow(w, look, wallop);
    ok &= Write(folder / (w + "Effect.prefab"), Template(shot));
    ok &= Write(folder / (w + "HitEffect.prefab"), HitEffectTemplate(w + "HitEffect", 0.08f));
    if (weapon.Int(row, "isSelfEffect") > 0) ok &= Write(folder / (w + "SelfEffect.prefab"), SelfEffectTemplate(w));
    if (weapon.Int(row, "isPrewarm") > 0) ok &= Write(folder / (w + "PrewarmEffect.prefab"), PrewarmTemplate(w));
  }
  ok &= Write(assets / "Effect/Prop/Grenade.prefab", GrenadeTemplate());
  const std::pair<const char*, const char*> materials[] = {
      {"Tracer", "{\"shader\": \"Unlit\", \"color\": [1, 0.85, 0.45]}\n"},
      {"Laser", "{\"shader\": \"Unlit\", \"color\": [0.55, 0.9, 1]}\n"},
      {"Bolt", "{\"shader\": \"Standard\", \"color\": [0.35, 0.3, 0.25]}\n"},
      {"Grenade", "{\"shader\": \"Standard\", \"color\": [0.2, 0.3, 0.15]}\n"}};
  for (const auto& [name, text] : materials) ok &= Write(assets / "Effect/Materials" / (std::string(name) + ".mat"), text);

  // The muzzle and hit effects play the shot and impact sounds by id,
  // through the Audios rows.
  Cells audio(audios, error);
  std::set<std::string> rows;
  for (const auto& row : audios.rows) rows.insert(audio.Get(row, "Id"));
  for (const EffectSound& s : FightSounds(weapons, weapon)) {
    const bool byId = s.id.find("_Shot0") != std::string::npos || s.id.rfind("SFX_Impact_", 0) == 0;
    if (byId && !rows.count(s.id) && error.empty()) error = audios.name + ": the sound \"" + s.id + "\" has no row";
    ok &= Write(assets / s.folder / (s.id + ".prefab"), gen::SoundTemplate(s.id, s.clip, s.pitch, s.style));
  }

  if (!error.empty()) {
    std::fprintf(stderr, "effect_content: %s\n", error.c_str());
    return 1;
  }
  if (!ok) return 1;
  return Stamp(assets / "Effect/.effect_content.stamp", "effect_content") ? 0 : 1;
}
