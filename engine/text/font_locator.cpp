/*
 * Picks the regular file first, from the settings or by searching folders, and then derives the
 * bold file from that choice. File system errors count as "not there" through the error_code
 * overloads instead of throwing.
 */
#include "engine/text/font_locator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace eng {
namespace {

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

bool LooksLikeCjkRegular(const std::filesystem::path& p) {
  std::string name = p.filename().string();
  std::string ext = p.extension().string();
  return name.starts_with("NotoSansCJK") && name.find("Regular") != std::string::npos &&
         (ext == ".ttc" || ext == ".otf" || ext == ".ttf");
}

// Folders are tried in order, and the first with a match ends the search.
std::optional<std::filesystem::path> Search(const std::vector<std::filesystem::path>& folders) {
  for (const auto& folder : folders) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) continue;
    std::vector<std::filesystem::path> found;
    // Font trees are shallow; the depth cap keeps a bad setting from walking the disk.
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // Entries directly in the folder have depth 0, so a file three subfolders down (depth 3) is
      // still considered and anything deeper is skipped.
      if (it.depth() > 3) {
        it.disable_recursion_pending();
        continue;
      }
      if (LooksLikeCjkRegular(it->path()) && IsFile(it->path())) found.push_back(it->path());
    }
    // Directory order is unspecified; taking the smallest path makes the choice repeatable.
    if (!found.empty()) return *std::min_element(found.begin(), found.end());
  }
  return std::nullopt;
}

}  // namespace

std::optional<FontFiles> LocateFonts(const FontSettings& settings) {
  FontFiles files;
  if (IsFile(settings.regular)) {
    files.regular = settings.regular;
  } else if (auto found = Search(settings.searchFolders)) {
    files.regular = *found;
  } else {
    return std::nullopt;
  }
  if (IsFile(settings.bold)) {
    files.bold = settings.bold;
  } else {
    // Looks beside the chosen file: NotoSansCJK-Regular.ttc leads to NotoSansCJK-Bold.ttc. A name
    // without "Regular" leaves bold unset.
    std::string name = files.regular.filename().string();
    if (auto at = name.find("Regular"); at != std::string::npos) {
      name.replace(at, 7, "Bold");
      std::filesystem::path sibling = files.regular.parent_path() / name;
      if (IsFile(sibling)) files.bold = sibling;
    }
  }
  return files;
}

}  // namespace eng
