// Finding the font files of FontSettings on disk.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/text/font_settings.h"

namespace eng {

struct FontFiles {
  std::filesystem::path regular;
  std::optional<std::filesystem::path> bold;  // none: make the regular face heavier
};

// The set regular file when it exists, else the first Noto Sans CJK regular
// file (by name order) in the search folders and their subfolders; nothing
// when there is none. Logs nothing: the caller decides what a miss means.
std::optional<FontFiles> LocateFonts(const FontSettings& settings);

}  // namespace eng
