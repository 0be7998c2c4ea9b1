// Writes the player roles' repeated content into the assets folder at build
// time, from the configuration tables, so that one role or weapon row added
// to a table brings its templates with it and dozens of near-copies stay out
// of git:
//
//   role_content <content folder> <assets folder>
//
// For every Role row: "Role/Prefabs/<role>" (the fight role; the showcase
// models are tools/mc_roles_content.cpp's). For every Weapon row: the model
// "Weapon/Prefabs/<w>" (with the first-person gun's animator
// "Weapon/Animator/Gun") and the icon "Weapon/UI/<w>" (its effects are
// tools/effect_content.cpp's). The role animator
// "Role/Animator/Role", whose weapon layer has the poses of every aniType of
// the weapon table. Every CommonEffects row's effect (at its Path + Id), and
// the sound templates of every sound the roles name, over the synthesised
// clips (tools/sound_synth.h).
//
// A table that lacks a column the tool reads fails the build with the file
// and the column.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content_writer.h"

namespace {

using namespace gen;

bool Write(const fs::path& file, const std::string& text) { return gen::Write(file, text, "role_content"); }

// ---- the roles ----

// The bones the role's code finds by path; the neck and the right hand.
constexpr const char* kSkeleton =
    R"(    {"name": "Bip001", "transform": {"position": [0, 0, 0]}, "children": [
      {"name": "Bip001 Pelvis", "transform": {"position": [0, 0.95, 0]}, "children": [
        {"name": "Bip001 Spine", "transform": {"position": [0, 0.15, 0]}, "children": [
          {"name": "Bip001 Spine1", "transform": {"position": [0, 0.2, 0]}, "children": [
            {"name": "Bip001 Neck", "transform": {"position": [0, 0.3, 0]}, "children": [
              {"name": "EyeEffect", "active": false, "transform": {"position": [0, 0.15, 0.1]},
               "components": [{"type": "Light", "fields": {"type": 1, "color": [0.4, 1, 0.5], "intensity": 0.6, "range": 2}}]}]},
            {"name": "Bip001 R UpperArm", "transform": {"position": [0.22, 0.25, 0]}, "children": [
              {"name": "Bip001 R Forearm", "transform": {"position": [0, -0.28, 0.05]}, "children": [
                {"name": "Bip001 R Hand", "transform": {"position": [0, -0.25, 0.1]}}]}]}]}]}]}]})";

std::string FightRole(const std::string& role) {
  return std::string("{\n") + "  \"name\": " + Q(role) +
         ",\n"
         "  \"tag\": \"Player\",\n"
         "  \"layer\": \"L_Player\",\n"
         "  \"components\": [\n"
         "    {\"type\": \"CharacterController\", \"fields\": {\"center\": [0, 0.9, 0], \"radius\": 0.4, \"height\": 1.8}},\n"
         "    {\"type\": \"Animator\", \"fields\": {\"controller\": {\"asset\": \"Role/Animator/Role\"}}},\n"
         "    {\"type\": \"RoleBase\", \"fields\": {\"effectAngle\": [0, 0, 0], \"effect\": {\"ref\": \"NightEffect\"},\n"
         "      \"eyeEffect\": {\"ref\": \"Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/EyeEffect\"},\n"
         "      \"smr\": {\"ref\": \"Body\"}, \"red\": [1, 0.15, 0.1, 1]}}\n"
         "  ],\n"
         "  \"children\": [\n"
         "    {\"name\": \"Body\", \"transform\": {\"position\": [0, 0.9, 0], \"scale\": [0.8, 0.9, 0.8]},\n"
         "     \"components\": [{\"type\": \"MeshRenderer\", \"fields\": {\"primitive\": 2, \"material\": \"Role/Materials/" +
         role +
         "\"}}]},\n"
         "    {\"name\": \"Flashligh\", \"active\": false, \"transform\": {\"position\": [0, 1.6, 0.2]},\n"
         "     \"components\": [{\"type\": \"Light\", \"fields\": {\"type\": 2, \"color\": [1, 0.95, 0.8], \"intensity\": 1.5, \"range\": 25, \"spotAngle\": 40}}]},\n"
         "    {\"name\": \"NightEffect\", \"active\": false, \"transform\": {\"position\": [0, 1.2, 0]},\n"
         "     \"components\": [{\"type\": \"Light\", \"fields\": {\"type\": 1, \"color\": [0.5, 0.6, 1], \"intensity\": 0.5, \"range\": 4}}]},\n" +
         kSkeleton + "\n  ]\n}\n";
}

std::string RoleMaterial(const std::string& role) {
  return "{\"shader\": \"Custom/DDRimLightSurfSingle\", \"color\": " + Tint(role, 0.45f) +
         ", \"rimColor\": [0, 0, 0, 1], \"rimPower\": 2}\n";
}

// ---- the animator ----

// Layer 0 walks and runs (the clips call the footstep handlers), layer 1
// holds the weapon poses, layer 2 the grenade, layer 3 death and revive.
std::string RoleController(const std::vector<std::string>& aniTypes) {
  std::vector<std::string> parameters = {
      R"({"name": "Move", "type": "Bool", "default": false})", R"({"name": "Run", "type": "Bool", "default": false})",
      R"({"name": "BackorForwad", "type": "Float", "default": 0})"};
  for (const std::string& a : aniTypes) parameters.push_back("{\"name\": " + Q(a) + ", \"type\": \"Trigger\"}");
  for (const char* t : {"Shot", "Reload", "ChangeWeapon", "Boom", "Dead", "Reveiv"}) {
    parameters.push_back(std::string("{\"name\": \"") + t + "\", \"type\": \"Trigger\"}");
  }

  const std::string base =
      "    {\"name\": \"Base\", \"weight\": 1, \"defaultState\": \"Idle\", \"states\": [\n"
      "      {\"name\": \"Idle\", \"length\": 1, \"loop\": true, \"transitions\": [" +
      Transition("Move", If("Move")) +
      "]},\n"
      "      {\"name\": \"Move\", \"length\": 0.8, \"loop\": true,\n"
      "       \"events\": [{\"time\": 0.2, \"handler\": \"WalkSound\"}, {\"time\": 0.6, \"handler\": \"WalkSound\"}],\n"
      "       \"transitions\": [" +
      Transition("Idle", If("Move", "IfNot")) + ", " + Transition("Run", If("Run")) +
      "]},\n"
      "      {\"name\": \"Run\", \"length\": 0.5, \"loop\": true,\n"
      "       \"events\": [{\"time\": 0.1, \"handler\": \"RunSound\"}, {\"time\": 0.35, \"handler\": \"RunSound\"}],\n"
      "       \"transitions\": [" +
      Transition("Idle", If("Move", "IfNot")) + ", " + Transition("Move", If("Run", "IfNot")) + "]}\n    ]}";

  // The equip trigger of an aniType leads to its idle pose from the empty
  // hands, from the lowered weapon of a switch (once it is down) and from
  // the idle pose of any other aniType.
  auto equipFrom = [&](const std::string& except, const std::string& extra) {
    std::vector<std::string> out;
    for (const std::string& b : aniTypes) {
      if (b != except) out.push_back(Transition(b + "_Idle", If(b), extra));
    }
    return Join(out, ", ");
  };
  std::vector<std::string> weaponStates;
  weaponStates.push_back("      {\"name\": \"Empty\", \"length\": 1, \"loop\": true, \"transitions\": [" +
                         equipFrom("", "") + "]}");
  weaponStates.push_back("      {\"name\": \"ChangeWeapon\", \"length\": 0.25, \"transitions\": [" +
                         equipFrom("", ", \"exitTime\": 1") + "]}");
  for (const std::string& a : aniTypes) {
    const std::string others = equipFrom(a, "");
    weaponStates.push_back("      {\"name\": " + Q(a + "_Idle") + ", \"length\": 1, \"loop\": true, \"transitions\": [" +
                           Transition(a + "_Shot", If("Shot")) + ", " + Transition(a + "_Reload", If("Reload")) +
                           (others.empty() ? "" : ", " + others) + "]}");
    weaponStates.push_back("      {\"name\": " + Q(a + "_Shot") + ", \"length\": 0.15, \"transitions\": [" +
                           Transition(a + "_Shot", If("Shot"), ", \"exitTime\": 0.5") + ", " +
                           Transition(a + "_Reload", If("Reload")) + ", " +
                           Transition(a + "_Idle", "", ", \"exitTime\": 1") + "]}");
    // The last moment of the reload pose calls ReloadError: a replayed
    // reload whose pose ran out without the owner's finish (the owner
    // switched or broke it off) goes back to the idle pose instead of
    // waiting in the reload flag for ever. A local reload has finished by
    // then (its wait is 1 s, the pose as long), so the call changes nothing.
    weaponStates.push_back("      {\"name\": " + Q(a + "_Reload") +
                           ", \"length\": 1,\n       \"events\": [{\"time\": 1, \"handler\": \"ReloadError\"}],\n"
                           "       \"transitions\": [" +
                           Transition(a + "_Idle", "", ", \"exitTime\": 1") + "]}");
  }
  const std::string weapon =
      "    {\"name\": \"Weapon\", \"weight\": 0, \"defaultState\": \"Empty\", \"states\": [\n" +
      Join(weaponStates, ",\n") + "\n    ],\n     \"anyState\": [" +
      Transition("ChangeWeapon", If("ChangeWeapon"), ", \"canTransitionToSelf\": false") + "]}";

  const std::string grenade =
      "    {\"name\": \"Grenade\", \"weight\": 0, \"defaultState\": \"Hold\", \"states\": [\n"
      "      {\"name\": \"Hold\", \"length\": 1, \"loop\": true, \"transitions\": [" +
      Transition("Boom", If("Boom")) +
      "]},\n"
      "      {\"name\": \"Boom\", \"length\": 0.5, \"transitions\": [" +
      Transition("Hold", "", ", \"exitTime\": 1") + "]}\n    ]}";

  const std::string death =
      "    {\"name\": \"Death\", \"weight\": 0, \"defaultState\": \"Alive\", \"states\": [\n"
      "      {\"name\": \"Alive\", \"length\": 1, \"loop\": true},\n"
      "      {\"name\": \"Dead\", \"length\": 1.2},\n"
      "      {\"name\": \"Reveiv\", \"length\": 1, \"transitions\": [" +
      Transition("Alive", "", ", \"exitTime\": 1") +
      "]}\n    ],\n"
      "     \"anyState\": [" +
      Transition("Dead", If("Dead"), ", \"canTransitionToSelf\": false") + ", " +
      Transition("Reveiv", If("Reveiv"), ", \"canTransitionToSelf\": false") + "]}";

  return "{\n  \"parameters\": [\n    " + Join(parameters, ",\n    ") + "\n  ],\n  \"layers\": [\n" + base + ",\n" +
         weapon + ",\n" + grenade + ",\n" + death + "\n  ]\n}\n";
}

// ---- the weapons ----

// The first-person gun's own animator: the shot and the reload that its
// `GunFps` plays when the held weapon fires or reloads.
std::string GunController() {
  return "{\n  \"parameters\": [\n    {\"name\": \"Shoot\", \"type\": \"Trigger\"},\n"
         "    {\"name\": \"Reload\", \"type\": \"Trigger\"}\n  ],\n  \"layers\": [\n"
         "    {\"name\": \"Base\", \"weight\": 1, \"defaultState\": \"Idle\", \"states\": [\n"
         "      {\"name\": \"Idle\", \"length\": 1, \"loop\": true, \"transitions\": [" +
         Transition("Shoot", If("Shoot")) + ", " + Transition("Reload", If("Reload")) +
         "]},\n"
         "      {\"name\": \"Shoot\", \"length\": 0.1, \"transitions\": [" +
         Transition("Shoot", If("Shoot"), ", \"exitTime\": 0.5") + ", " + Transition("Reload", If("Reload")) + ", " +
         Transition("Idle", "", ", \"exitTime\": 1") +
         "]},\n"
         "      {\"name\": \"Reload\", \"length\": 1, \"transitions\": [" +
         Transition("Idle", "", ", \"exitTime\": 1") + "]}\n    ]}\n  ]\n}\n";
}

std::string WeaponModel(const std::string& w) {
  return std::string("{\n") + "  \"name\": " + Q(w) +
         ",\n"
         "  \"components\": [\n"
         "    {\"type\": \"Animator\", \"fields\": {\"controller\": {\"asset\": \"Weapon/Animator/Gun\"}}},\n"
         "    {\"type\": \"WeaponBase\", \"fields\": {\"weaponHide\": {\"ref\": \"Clip\"}, \"weaponAni\": {\"ref\": \"\"}}},\n"
         "    {\"type\": \"GunFps\", \"fields\": {\"Anim\": {\"ref\": \"\"}}}\n"
         "  ],\n"
         "  \"children\": [\n"
         "    {\"name\": \"Barrel\", \"transform\": {\"position\": [0, 0, 0.15], \"scale\": [0.05, 0.06, 0.4]},\n"
         "     \"components\": [{\"type\": \"MeshRenderer\", \"fields\": {\"primitive\": 0, \"material\": \"Weapon/Materials/" +
         w +
         "\"}}]},\n"
         "    {\"name\": \"Grip\", \"transform\": {\"position\": [0, -0.07, 0.02], \"rotation\": [15, 0, 0], \"scale\": [0.04, 0.12, 0.05]},\n"
         "     \"components\": [{\"type\": \"MeshRenderer\", \"fields\": {\"primitive\": 0, \"material\": \"Weapon/Materials/" +
         w +
         "\"}}]},\n"
         "    {\"name\": \"Clip\", \"transform\": {\"position\": [0, -0.08, 0.12], \"scale\": [0.035, 0.1, 0.04]},\n"
         "     \"components\": [{\"type\": \"MeshRenderer\", \"fields\": {\"primitive\": 0}}]},\n"
         "    {\"name\": \"Muzzle\", \"transform\": {\"position\": [0, 0, 0.36]}}\n"
         "  ]\n}\n";
}

std::string WeaponMaterial(const std::string& w) { return "{\"shader\": \"Standard\", \"color\": " + Tint(w, 0.2f) + "}\n"; }

// An uncompressed 64 x 32 TGA: a bar of the weapon's colour on a dark plate.
std::string WeaponIcon(const std::string& w) {
  unsigned h = 2166136261u;
  for (char c : w) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  const unsigned char r = static_cast<unsigned char>(120 + (h & 127)), g = static_cast<unsigned char>(120 + ((h >> 8) & 127)),
                      b = static_cast<unsigned char>(120 + ((h >> 16) & 127));
  const int width = 64, height = 32;
  std::string out(18, '\0');
  out[2] = 2;  // true colour, no compression
  out[12] = static_cast<char>(width);
  out[14] = static_cast<char>(height);
  out[16] = 32;
  out[17] = 8;  // 8 bits of alpha, rows from the bottom
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool bar = y > 12 && y < 22 && x > 6 && x < 58;
      const bool grip = y >= 4 && y <= 13 && x > 12 && x < 22;
      const bool lit = bar || grip;
      out.push_back(static_cast<char>(lit ? b : 30));
      out.push_back(static_cast<char>(lit ? g : 30));
      out.push_back(static_cast<char>(lit ? r : 30));
      out.push_back(static_cast<char>(lit ? 255 : 160));
    }
  }
  return out;
}

// ---- the sounds ----

struct SoundChoice {
  std::string clip;
  float pitch = 1;
};

// The synthesised clip (and pitch) a sound id of the roles plays, or no clip
// for an id that is not the roles' (enemies, interface, loot falls).
SoundChoice ClipOf(const std::string& id, const std::map<std::string, int>& roleIndex) {
  auto has = [&](const char* part) { return id.find(part) != std::string::npos; };
  auto ends = [&](const std::string& tail) { return id.size() > tail.size() && id.compare(id.size() - tail.size(), tail.size(), tail) == 0; };
  if (has("_hunrt0")) {
    // SFX_<code>_hunrt0<k>_pfb: three voices, each role a little higher or lower.
    const std::string code = id.substr(4, id.find("_hunrt0") - 4);
    const std::string k = id.substr(id.find("_hunrt0") + 7, 1);
    const auto it = roleIndex.find("C" + code);
    const int i = it == roleIndex.end() ? 0 : it->second;
    return {"Audio/SFX/Role/Hurt0" + k, 0.85f + 0.3f * static_cast<float>(i % 7) / 6.0f};
  }
  if (has("SFX_Impact_Role0")) return {"Audio/SFX/Role/Impact", 1};
  if (ends("_Equip_pfb")) return {"Audio/SFX/Weapon/Equip", id.find("Grenade") != std::string::npos ? 1.3f : 1.0f};
  if (ends("_Reload_pfb")) return {"Audio/SFX/Weapon/Reload", 1};
  if (id == "SFX_Weapon_Grenade_Shoot_pfb") return {"Audio/SFX/Weapon/Throw", 1};
  if (id == "SFX_Weapon_Grenade_Cancel_pfb") return {"Audio/SFX/Weapon/Equip", 0.75f};
  if (id == "SFX_Battle_Revive_pfb") return {"Audio/SFX/Role/Revive", 1};
  if (id == "SFX_Battle_Hunger_Mild_pfb") return {"Audio/SFX/Role/Hunger", 1};
  if (id == "SFX_Battle_Hunger_Severe_pfb") return {"Audio/SFX/Role/Hunger", 0.8f};
  if (has("SFX_Loot_") && ends("Pickup_pfb")) return {"Audio/SFX/Item/Pickup", 0.9f + 0.05f * static_cast<float>(id.size() % 5)};
  if (has("SFX_Footstep_Walk")) return {"Audio/SFX/Footstep", has("02") ? 1.08f : 1.0f};
  if (has("SFX_Footstep_Run")) return {"Audio/SFX/Role/RunStep", has("02") ? 1.08f : 1.0f};
  if (id == "SFX_Role_Dead_pfb") return {"Audio/SFX/Role/Dead", 1};
  return {};
}

std::string SoundTemplate(const std::string& id, const SoundChoice& choice) {
  return gen::SoundTemplate(id, choice.clip, choice.pitch);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: role_content <content folder> <assets folder>\n");
    return 2;
  }
  const fs::path content = argv[1];
  const fs::path assets = argv[2];
  std::string error;
  Table roles, weapons, buffs, commonEffects, audios;
  if (!ReadTable(content, "Role", roles, error) || !ReadTable(content, "Weapon", weapons, error) ||
      !ReadTable(content, "Buffs", buffs, error) || !ReadTable(content, "CommonEffects", commonEffects, error) ||
      !ReadTable(content, "Audios", audios, error)) {
    std::fprintf(stderr, "role_content: %s\n", error.c_str());
    return 1;
  }
  bool ok = true;

  Cells role(roles, error);
  std::map<std::string, int> roleIndex;
  for (const auto& row : roles.rows) {
    const std::string name = role.Get(row, "Name");
    if (name.empty()) continue;
    roleIndex.emplace(name, static_cast<int>(roleIndex.size()));
    ok &= Write(assets / "Role/Prefabs" / (name + ".prefab"), FightRole(name));
    ok &= Write(assets / "Role/Materials" / (name + ".mat"), RoleMaterial(name));
  }

  Cells weapon(weapons, error);
  std::vector<std::string> aniTypes;
  for (const auto& row : weapons.rows) {
    const std::string w = weapon.Get(row, "name");
    if (w.empty()) continue;
    const std::string aniType = weapon.Get(row, "aniType");
    if (!aniType.empty() && std::find(aniTypes.begin(), aniTypes.end(), aniType) == aniTypes.end()) aniTypes.push_back(aniType);
    ok &= Write(assets / "Weapon/Prefabs" / (w + ".prefab"), WeaponModel(w));
    ok &= Write(assets / "Weapon/Materials" / (w + ".mat"), WeaponMaterial(w));
    ok &= Write(assets / "Weapon/UI" / (w + ".tga"), WeaponIcon(w));
  }
  ok &= Write(assets / "Role/Animator/Role.controller", RoleController(aniTypes));
  ok &= Write(assets / "Weapon/Animator/Gun.controller", GunController());

  // Every common effect at its row's Path + Id, each tinted by its id; a
  // buff that starts or ends an effect without a row fails the build.
  Cells buff(buffs, error), common(commonEffects, error);
  std::set<std::string> buffEffects;
  for (const auto& row : buffs.rows) {
    for (const char* column : {"StartEffectId", "EndEffectId"}) {
      const std::string id = buff.Get(row, column);
      if (!id.empty()) buffEffects.insert(id);
    }
  }
  for (const auto& row : commonEffects.rows) {
    const std::string id = common.Get(row, "Id");
    if (id.empty()) continue;
    buffEffects.erase(id);
    const std::string path = Folder(common.Get(row, "Path"));
    ok &= Write(assets / (path + id + ".prefab"), Effect(id, Particles(Tint(id, 0.5f), 1.5f, 20, 1, 0.15f)));
  }
  for (const std::string& id : buffEffects) {
    if (error.empty()) error = commonEffects.name + ": the buff effect \"" + id + "\" has no row";
  }

  // The sounds the roles name, over the synthesised clips; the interface
  // sounds of eating, drinking, healing and the flashlight have no Audio
  // row (they are fixed sources) but templates in the same folder.
  Cells audio(audios, error);
  for (const auto& row : audios.rows) {
    const std::string id = audio.Get(row, "Id");
    SoundChoice choice = ClipOf(id, roleIndex);
    if (choice.clip.empty()) continue;
    const std::string path = Folder(audio.Get(row, "Path"));
    ok &= Write(assets / (path + id + ".prefab"), SoundTemplate(id, choice));
  }
  const std::pair<const char*, SoundChoice> itemSounds[] = {
      {"SFX_Item_FoodUse_pfb", {"Audio/SFX/Item/Use", 0.9f}},   {"SFX_Item_EnergyUse_pfb", {"Audio/SFX/Item/Use", 1.15f}},
      {"SFX_Item_CureUse_pfb", {"Audio/SFX/Item/Use", 1.0f}},   {"SFX_Item_LightUse_pfb", {"Audio/SFX/Item/Switch", 1.1f}},
      {"SFX_Item_LightClose_pfb", {"Audio/SFX/Item/Switch", 0.9f}}};
  // The flashlight's stand at the sound root, 2D; the others follow the player.
  for (const auto& [id, choice] : itemSounds) {
    const bool followsPlayer = std::string_view(id).find("Light") == std::string_view::npos;
    ok &= Write(assets / "Audio/SFX/Prefab" / (std::string(id) + ".prefab"),
                gen::SoundTemplate(id, choice.clip, choice.pitch, followsPlayer));
  }
  // The interface sounds the sound manager makes on entering a fight, by
  // their folder. They stand still at the sound root, so they are 2D.
  struct InterfaceSound {
    const char* folder;
    const char* id;
    SoundChoice choice;
  };
  const InterfaceSound interfaceSounds[] = {
      {"Audio/UI/Prefab", "UI_Machine_Into_pfb", {"Audio/UI/Click", 0.9f}},
      {"Audio/UI/Prefab", "UI_Machine_Exit_pfb", {"Audio/UI/Click", 0.8f}},
      {"Audio/UI/Prefab", "UI_Machine_Bullet_pfb", {"Audio/SFX/Weapon/Reload", 1.2f}},
      {"Audio/UI/Prefab", "UI_Machine_Buy_pfb", {"Audio/SFX/Item/Pickup", 1.2f}},
      {"Audio/UI/Prefab", "UI_Pause_Into_pfb", {"Audio/UI/Click", 1.1f}},
      {"Audio/UI/Prefab", "UI_Pause_Exit_pfb", {"Audio/UI/Click", 1.0f}},
      {"Audio/UI/Prefab", "UI_Map_Into_pfb", {"Audio/SFX/Item/Switch", 1.2f}},
      {"Audio/UI/Prefab", "UI_Map_Exit_pfb", {"Audio/SFX/Item/Switch", 0.8f}},
      {"Audio/UI/Prefab", "UI_Award_Into_pfb", {"Audio/SFX/Role/Revive", 1.2f}},
      {"Audio/UI/Prefab", "UI_Award_GPS_pfb", {"Audio/SFX/Item/Pickup", 1.0f}},
      {"Audio/UI/Prefab", "UI_Award_Battery_pfb", {"Audio/SFX/Item/Pickup", 1.05f}},
      {"Audio/UI/Prefab", "UI_Award_Machine_pfb", {"Audio/SFX/Item/Pickup", 1.1f}},
      {"Audio/UI/Prefab", "UI_Award_Debuff_pfb", {"Audio/SFX/Item/Pickup", 0.95f}},
      {"Audio/UI/Prefab", "UI_Award_Supply_pfb", {"Audio/SFX/Item/Pickup", 1.15f}},
      {"Audio/UI/Prefab", "UI_Award_Grenade_pfb", {"Audio/SFX/Item/Pickup", 0.9f}},
      {"Audio/UI/Prefab", "UI_Death_Into_pfb", {"Audio/SFX/Role/Dead", 0.9f}},
      {"Audio/UI/Prefab", "UI_Death_Last_pfb", {"Audio/SFX/Item/Switch", 0.6f}},
      {"Audio/UI/Prefab", "UI_GameOver_Succeed_pfb", {"Audio/SFX/Role/Revive", 1.0f}},
      {"Audio/UI/Prefab", "UI_GameOver_Defeated_pfb", {"Audio/SFX/Role/Hunger", 1.3f}},
      {"Audio/UI/Prefab", "UI_GameOver_Clearing_pfb", {"Audio/SFX/Item/Pickup", 1.4f}},
      {"Audio/UI/Prefab", "UI_TimeTask_Begin_pfb", {"Audio/SFX/Role/Revive", 0.8f}},
      {"Audio/UI/Prefab", "UI_TimeTask_Succeed_pfb", {"Audio/SFX/Role/Revive", 1.1f}},
      {"Audio/UI/Prefab", "UI_TimeTask_Defeated_pfb", {"Audio/SFX/Role/Hunger", 1.1f}},
      {"Audio/UI/Prefab", "UI_TimeTask_Last_pfb", {"Audio/SFX/Item/Switch", 0.7f}},
      {"Audio/UI/Prefab", "UI_GameOver_NewRecord_pfb", {"Audio/SFX/Role/Revive", 1.3f}},
      {"Audio/SFX/Prefab", "SFX_Battle_Supply_Renewal_pfb", {"Audio/SFX/Enemy/Boom", 1.3f}},
      {"Audio/UI/Prefab", "tower_Attack_Up_pfb", {"Audio/SFX/Weapon/Equip", 0.8f}},
      {"Audio/UI/Prefab", "tower_Speed_Up_pfb", {"Audio/SFX/Weapon/Equip", 1.2f}},
      {"Audio/UI/Prefab", "rep_Tower_Finsh_pfb", {"Audio/SFX/Weapon/Reload", 0.9f}},
      {"Audio/UI/Prefab", "UI_Story_Kill_pfb", {"Audio/SFX/Role/Impact", 1.2f}},
      {"Audio/UI/Prefab", "UI_Story_Box_pfb", {"Audio/SFX/Item/Pickup", 0.85f}},
      {"Audio/UI/Prefab", "UI_Story_Run_pfb", {"Audio/SFX/Role/RunStep", 1.0f}},
      {"Audio/UI/Prefab", "UI_Story_Achieve_pfb", {"Audio/SFX/Role/Revive", 0.9f}},
      {"Audio/UI/Prefab", "UI_General_Restrict_pfb", {"Audio/SFX/Role/Hunger", 1.6f}},
      {"Audio/UI/Prefab", "UI_General_Select_pfb", {"Audio/UI/Click", 1.2f}},
      {"Audio/UI/Prefab", "UI_General_Coin_pfb", {"Audio/SFX/Item/Pickup", 1.3f}},
      {"Audio/UI/Prefab", "UI_General_Gem_pfb", {"Audio/SFX/Item/Pickup", 1.5f}},
      {"Audio/SFX/Prefab", "SFX_EnemyComming_01_pfb", {"Audio/SFX/ZombieGrowl", 0.9f}},
  };
  for (const InterfaceSound& s : interfaceSounds) {
    ok &= Write(assets / s.folder / (std::string(s.id) + ".prefab"),
                gen::SoundTemplate(s.id, s.choice.clip, s.choice.pitch, false));
  }

  if (!error.empty()) {
    std::fprintf(stderr, "role_content: %s\n", error.c_str());
    return 1;
  }
  if (!ok) return 1;
  return Stamp(assets / "Role/.role_content.stamp", "role_content") ? 0 : 1;
}
