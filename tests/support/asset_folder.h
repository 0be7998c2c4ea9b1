// A throw-away assets folder for one test: content files are written into
// it by relative path, folders made as needed.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace testsupport {

class AssetFolder {
 public:
  const std::filesystem::path& root() const { return folder_.path(); }

  // Writes `text` to root/relativePath (e.g. "Effect/Blast.prefab").
  void Write(const std::string& relativePath, const std::string& text) const {
    std::filesystem::path file = folder_.path() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    WriteBytes(file, text);
  }

 private:
  TempFolder folder_;
};

}  // namespace testsupport
