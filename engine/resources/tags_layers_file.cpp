#include "engine/resources/tags_layers_file.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/core/tags_layers.h"
#include "engine/resources/resource_path.h"

namespace eng {

bool LoadTagsAndLayers(const std::filesystem::path& file, TagLayerTable& table) {
  const std::string where = "Tags and layers \"" + file.string() + "\": ";
  std::optional<std::string> text = detail::ReadWholeFile(file);
  if (!text) {
    Log::Error(where + "cannot be read");
    return false;
  }
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(where + "damaged JSON (" + e.what() + "); the built-in tags and layers stay");
    return false;
  }
  if (!doc.is_object()) {
    Log::Error(where + "must hold an object with \"tags\" and \"layers\"");
    return false;
  }
  bool clean = true;
  if (auto tags = doc.find("tags"); tags != doc.end()) {
    if (!tags->is_array()) {
      Log::Error(where + "\"tags\" must be an array of strings");
      clean = false;
    } else {
      for (const auto& tag : *tags) {
        if (tag.is_string() && !tag.get<std::string>().empty()) {
          table.AddTag(tag.get<std::string>());
        } else {
          Log::Error(where + "a tag must be a non-empty string; skipped");
          clean = false;
        }
      }
    }
  }
  if (auto layers = doc.find("layers"); layers != doc.end()) {
    if (!layers->is_array()) {
      Log::Error(where + "\"layers\" must be an array of {\"index\", \"name\"}");
      clean = false;
    } else {
      for (const auto& layer : *layers) {
        auto index = layer.is_object() ? layer.find("index") : layer.end();
        auto name = layer.is_object() ? layer.find("name") : layer.end();
        if (!layer.is_object() || index == layer.end() || !index->is_number_integer() || name == layer.end() ||
            !name->is_string() || name->get<std::string>().empty()) {
          Log::Error(where + "a layer must be {\"index\": 0..31, \"name\": \"...\"}; skipped");
          clean = false;
          continue;
        }
        auto n = index->get<std::int64_t>();
        if (n < 0 || n > 31 || !table.SetLayerName(static_cast<int>(n), name->get<std::string>())) {
          Log::Error(where + "layer " + std::to_string(n) + " \"" + name->get<std::string>() + "\" is refused; skipped");
          clean = false;
        }
      }
    }
  }
  return clean;
}

}  // namespace eng
