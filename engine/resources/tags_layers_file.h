// The content file "ProjectSettings/TagsAndLayers.json": the project's own
// tags and layer names, added to the engine's built-in ones.
//   {"tags": ["T_Enemy", "T_Prop"], "layers": [{"index": 8, "name": "Enemy"}]}
#pragma once

#include <filesystem>

namespace eng {

class TagLayerTable;

// Adds what the file names to `table`. A damaged file, or a bad entry in
// it, is logged; everything that reads well is still added.
bool LoadTagsAndLayers(const std::filesystem::path& file, TagLayerTable& table);

}  // namespace eng
