/*
 * Fills the build table from its JSON asset and answers lookups by index or name with a linear
 * scan. Load empties the list before reading, so an early return on a missing, unreadable or
 * damaged document leaves the table empty instead of holding old entries. After that each entry
 * stands or falls alone. Both Find overloads return pointers into the vector, which hold only
 * until the next Load.
 */
#include "engine/scene/build_table.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/resources.h"

namespace eng {

void SceneBuildTable::Load(Resources& resources) {
  scenes_.clear();
  const std::string where = "Build table \"Scenes/build\": ";
  auto file = resources.Locate("Scenes/build", ".json");
  if (!file) {
    Log::Error(where + "not found in the assets; no scene can be loaded");
    return;
  }
  std::optional<std::string> text = detail::ReadWholeFile(*file);
  if (!text) {
    Log::Error(where + file->string() + " cannot be read");
    return;
  }
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(where + "damaged JSON (" + e.what() + ")");
    return;
  }
  if (!doc.is_array()) {
    Log::Error(where + "must be an array of {\"index\", \"name\", \"path\"}");
    return;
  }
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const auto& entry = doc[i];
    const std::string at = where + "entry " + std::to_string(i) + ": ";
    if (!entry.is_object() || !entry.contains("index") || !entry["index"].is_number_integer() ||
        !entry.contains("name") || !entry["name"].is_string() || !entry.contains("path") ||
        !entry["path"].is_string()) {
      Log::Error(at + "needs an integer \"index\" and \"name\" and \"path\" strings; skipped");
      continue;
    }
    auto index = entry["index"].get<std::int64_t>();
    std::string name = entry["name"].get<std::string>();
    std::string why;
    auto path = detail::NormalizePathQuietly(entry["path"].get<std::string>(), &why);
    // The index is still 64 bits wide here, so the range is checked before the casts below narrow
    // it; 4294967296 is refused instead of turning into 0.
    if (index < 0 || index > 100000 || name.empty()) {
      Log::Error(at + "the index must be 0 or more and the name not empty; skipped");
      continue;
    }
    if (!path) {
      Log::Error(at + "path refused: " + why + "; skipped");
      continue;
    }
    // The first listing wins: after index 0 "Start", both index 0 "Menu" and index 1 "Start" are
    // dropped, which keeps each index and each name unique for Find.
    if (Find(static_cast<int>(index)) || Find(name)) {
      Log::Error(at + "index " + std::to_string(index) + " or name \"" + name + "\" is listed twice; skipped");
      continue;
    }
    scenes_.push_back({static_cast<int>(index), std::move(name), std::move(*path)});
  }
}

const SceneInfo* SceneBuildTable::Find(int buildIndex) const {
  for (const SceneInfo& s : scenes_) {
    if (s.buildIndex == buildIndex) return &s;
  }
  return nullptr;
}

const SceneInfo* SceneBuildTable::Find(std::string_view name) const {
  for (const SceneInfo& s : scenes_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace eng
