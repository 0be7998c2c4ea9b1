// Where the default font comes from. The program may set its own paths; the
// defaults are the Noto CJK files of Debian's fonts-noto-cjk package. When the
// set file is missing the folders below are searched for a Noto Sans CJK file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct FontSettings {
  std::filesystem::path regular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  // Empty or missing: the regular file's name with "Regular" read as "Bold",
  // else bold text is drawn with the regular face made heavier.
  std::filesystem::path bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  // Face of a collection: 2 is the Simplified Chinese one in Noto Sans CJK.
  int faceIndex = 2;
  std::vector<std::filesystem::path> searchFolders = {"/usr/share/fonts/opentype/noto",
                                                      "/usr/share/fonts/truetype/noto", "/usr/share/fonts",
                                                      "/usr/local/share/fonts"};
};

}  // namespace eng
