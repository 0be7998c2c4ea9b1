/*
 * Keeps a list of distinct tags and 32 layer names, looks names up by linear search and turns
 * layer names into bit masks.
 */
#include "engine/core/tags_layers.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

TagLayerTable::TagLayerTable()
    : tags_{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"} {
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  layers_[4] = "Water";
  layers_[5] = "UI";
}

bool TagLayerTable::IsTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void TagLayerTable::AddTag(std::string_view tag) {
  if (tag.empty()) {
    Log::Error("TagLayerTable: an empty tag cannot be added");
    return;
  }
  if (!IsTag(tag)) tags_.emplace_back(tag);
}

int TagLayerTable::NameToLayer(std::string_view name) const {
  // Unnamed layers hold an empty string, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i) {
    // Names need not be unique; the lowest layer with the name wins.
    if (layers_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view TagLayerTable::LayerToName(int layer) const {
  if (layer < 0 || layer > 31) return {};
  // The view points into the table, so renaming the layer can invalidate it.
  return layers_[static_cast<std::size_t>(layer)];
}

bool TagLayerTable::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer > 31) {
    Log::Error("TagLayerTable: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
  }
  // Layer 3 starts without a name, so it can be given one here once and is fixed from then on.
  // Setting a built-in layer to the name it already has succeeds.
  if (layer <= 5 && !layers_[static_cast<std::size_t>(layer)].empty() &&
      layers_[static_cast<std::size_t>(layer)] != name) {
    Log::Error("TagLayerTable: built-in layer " + std::to_string(layer) + " cannot be renamed");
    return false;
  }
  layers_[static_cast<std::size_t>(layer)] = std::string(name);
  return true;
}

int TagLayerTable::GetMask(std::initializer_list<std::string_view> names) const {
  int mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    // "Water" and "UI" are layers 4 and 5, giving 16 | 32 = 48. Layer 31 sets the sign bit, so a
    // mask can be negative.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

}  // namespace eng
