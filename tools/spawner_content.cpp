// Writes the loot that killed enemies leave: the nine coin and gem templates
// "Prop/Prefabs/Gold_XS" ... "Gem_XL" (a small primitive tinted by kind over
// a trigger sphere, with its Gold component) and the three falling sounds
// they play.
//
//   spawner_content <content folder> <assets folder>
#include <cstdio>
#include <string>

#include "tools/template_json.h"

namespace {

namespace fs = std::filesystem;
using gen::Q;

struct Loot {
  const char* name;
  int type;        // GoldType
  int soundIndex;  // 0 coins, 1 gold, 2 gems
  float size;      // the shape's width
  const char* color;
};

// Copper coins, gold in growing piles, gems in blue.
constexpr Loot kLoot[] = {
    {"Gold_XS", 0, 0, 0.25f, "[0.72, 0.45, 0.2]"}, {"Gold_S", 1, 0, 0.3f, "[0.8, 0.6, 0.25]"},
    {"Gold_M", 2, 1, 0.35f, "[0.95, 0.78, 0.2]"},  {"Gold_L", 3, 1, 0.42f, "[1, 0.82, 0.15]"},
    {"Gold_XL", 4, 1, 0.5f, "[1, 0.86, 0.1]"},     {"Gold_XXL", 5, 1, 0.6f, "[1, 0.9, 0.3]"},
    {"Gem_S", 6, 2, 0.22f, "[0.45, 0.75, 1]"},     {"Gem_L", 7, 2, 0.3f, "[0.35, 0.65, 1]"},
    {"Gem_XL", 8, 2, 0.4f, "[0.25, 0.55, 1]"},
};

struct Fall {
  const char* id;
  const char* clip;
};
constexpr Fall kFalls[] = {{"SFX_Loot_CoinFall_pfb", "Audio/SFX/Loot/CoinFall"},
                           {"SFX_Loot_GoldFall_pfb", "Audio/SFX/Loot/GoldFall"},
                           {"SFX_Loot_GemFall_pfb", "Audio/SFX/Loot/GemFall"}};

using gen::Num;

// A coin is a flat disc standing a little above the ground; a gem a cube
// turned onto its corner.
std::string LootTemplate(const Loot& loot) {
  const bool gem = loot.type >= 6;
  const std::string s = Num(loot.size);
  const std::string shape = gem ? "{\"name\": \"Shape\", \"transform\": {\"position\": [0, 0.35, 0], \"rotation\": [45, 0, 45], "
                                  "\"scale\": [" + s + ", " + s + ", " + s + "]}, "
                                : "{\"name\": \"Shape\", \"transform\": {\"position\": [0, 0.15, 0], \"scale\": [" + s +
                                      ", " + Num(loot.size * 0.2f) + ", " + s + "]}, ";
  return "{\n  \"name\": " + Q(loot.name) +
         ",\n  \"active\": false,\n  \"components\": [\n"
         "    {\"type\": \"SphereCollider\", \"fields\": {\"isTrigger\": true, \"center\": [0, 0.5, 0], \"radius\": 0.8}},\n"
         "    {\"type\": \"Gold\", \"fields\": {\"type\": " +
         std::to_string(loot.type) + ", \"soundIndex\": " + std::to_string(loot.soundIndex) +
         "}}\n  ],\n  \"children\": [\n    " + shape +
         "\"components\": [{\"type\": \"MeshRenderer\", \"fields\": {\"primitive\": " + (gem ? "0" : "1") +
         ", \"material\": \"Prop/Materials/" + loot.name + "\"}}]}\n  ]\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: spawner_content <content folder> <assets folder>\n");
    return 2;
  }
  const fs::path assets = argv[2];
  constexpr const char* kTool = "spawner_content";
  bool ok = true;
  for (const Loot& loot : kLoot) {
    ok &= gen::Write(assets / "Prop/Prefabs" / (std::string(loot.name) + ".prefab"), LootTemplate(loot), kTool);
    ok &= gen::Write(assets / "Prop/Materials" / (std::string(loot.name) + ".mat"),
                     "{\"shader\": \"Standard\", \"color\": " + std::string(loot.color) + "}\n", kTool);
  }
  for (const Fall& fall : kFalls) {
    ok &= gen::Write(assets / "Audio/SFX/Prefab" / (std::string(fall.id) + ".prefab"),
                     gen::SoundTemplate(fall.id, fall.clip, 1.0f), kTool);
  }
  if (!ok) return 1;
  return gen::Stamp(assets / "Prop/.spawner_content.stamp", kTool) ? 0 : 1;
}
