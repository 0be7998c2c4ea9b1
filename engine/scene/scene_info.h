// A scene of the build table: its build index, its name and its file.
#pragma once

#include <string>

namespace eng {

struct SceneInfo {
  int buildIndex = -1;  // -1: no scene (before the first load)
  std::string name;
  std::string path;  // resource path of its ".scene" file
  bool IsValid() const { return buildIndex >= 0; }
};

}  // namespace eng
