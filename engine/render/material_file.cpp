// The .mat reader (see render_assets.h for the format).
#include <nlohmann/json.hpp>

#include "engine/render/render_assets.h"

namespace eng {
namespace {

using Json = nlohmann::json;

void Note(std::string& problems, const std::string& text) {
  if (!problems.empty()) problems += "; ";
  problems += text;
}

// `out` needs room for `max` floats. Elements the array lacks keep the caller's values, and a
// failure midway leaves earlier ones overwritten, so use `out` only on true.
bool ReadFloats(const Json& value, std::size_t min, std::size_t max, float* out) {
  if (!value.is_array() || value.size() < min || value.size() > max) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

}  // namespace

std::optional<Material> ParseMaterialFile(std::string_view text, std::string_view name, std::string& problems) {
  // The false turns off exceptions: malformed text comes back as a discarded value, tested next.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Note(problems, "not a JSON object");
    return std::nullopt;
  }
  Material m("Standard");
  // Set before the keys are read, so that an unknown shader logged by SetShader carries the file's
  // name.
  m.name = std::string(name);
  for (const auto& [key, value] : root.items()) {
    // Fresh for each key, with alpha preset to 1: [1, 0, 0] becomes the colour 1, 0, 0, 1.
    float f[4] = {0, 0, 0, 1};
    bool ok = true;
    if (key == "shader") {
      // Only the value's kind is judged here; an unknown shader name is logged by SetShader and
      // does not reach `problems`.
      ok = value.is_string();
      if (ok) m.SetShader(value.get<std::string>());
    } else if (key == "color" || key == "rimColor" || key == "tintColor") {
      ok = ReadFloats(value, 3, 4, f);
      if (ok) (key == "color" ? m.color : key == "rimColor" ? m.rimColor : m.tintColor) = Color{f[0], f[1], f[2], f[3]};
    } else if (key == "rimPower") {
      ok = value.is_number();
      if (ok) m.rimPower = value.get<float>();
    } else if (key == "mainTexture") {
      ok = value.is_string();
      if (ok) m.mainTextureName = value.get<std::string>();
    } else if (key == "mainTextureOffset" || key == "mainTextureScale") {
      ok = ReadFloats(value, 2, 2, f);
      if (ok) (key == "mainTextureOffset" ? m.mainTextureOffset : m.mainTextureScale) = Vector2{f[0], f[1]};
    } else {
      Note(problems, "unknown key \"" + key + "\"");
      continue;
    }
    if (!ok) Note(problems, "\"" + key + "\" has a value of the wrong kind, left out");
  }
  // Bad or unknown entries still yield a material, with defaults in their place, so callers should
  // look at `problems` even on success.
  return m;
}

}  // namespace eng
