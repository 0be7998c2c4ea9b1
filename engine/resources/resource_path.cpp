#include "engine/resources/resource_path.h"

#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/resources/resources.h"

namespace eng {
namespace detail {

std::optional<std::string> NormalizePathQuietly(std::string_view path, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (path.empty()) return refuse("the path is empty");
  if (path.front() == '/' || path.front() == '\\') return refuse("absolute paths are refused");
  // A colon only ever means a drive letter ("C:") or a stream name here.
  if (path.find(':') != std::string_view::npos) return refuse("drive letters are refused");
  if (path.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");

  std::string out;
  out.reserve(path.size());
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") return refuse("\"..\" segments are refused");
    if (!out.empty()) out += '/';
    out += segment;
  }
  if (out.empty()) return refuse("the path names no resource");
  return out;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace detail

std::optional<std::string> NormalizeResourcePath(std::string_view path) {
  std::string why;
  auto normalised = detail::NormalizePathQuietly(path, &why);
  if (!normalised) Log::Error("Resources: refused path \"" + std::string(path) + "\": " + why);
  return normalised;
}

}  // namespace eng
