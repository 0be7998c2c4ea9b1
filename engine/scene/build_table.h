// The build table, "Scenes/build.json": which scene file each build index and
// name stands for.
//   [{"index": 0, "name": "Start", "path": "Scenes/Start"}, ...]
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/scene_info.h"

namespace eng {

class Resources;

class SceneBuildTable {
 public:
  // Reads the table from the assets. A missing or damaged file, or a bad or
  // repeated entry, is logged; the entries that read well are kept.
  void Load(Resources& resources);

  const SceneInfo* Find(int buildIndex) const;
  const SceneInfo* Find(std::string_view name) const;
  const std::vector<SceneInfo>& scenes() const { return scenes_; }

 private:
  std::vector<SceneInfo> scenes_;
};

}  // namespace eng
