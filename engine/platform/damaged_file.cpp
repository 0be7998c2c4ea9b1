/*
 * Finds one new name that is free for the store file and for each of its possible companions, then
 * renames the main file first and its existing companions after it. The name is settled before
 * anything moves, so running out of names leaves every file in place. A companion that cannot be
 * renamed ends the work with both aside and error set, and what has moved by then stays moved.
 */
#include "engine/platform/damaged_file.h"

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace eng {
namespace {

constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
constexpr int kMaxCandidates = 1000;

std::string TimeStamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Taken(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status: a dangling link still occupies the name.
  const auto status = std::filesystem::symlink_status(path, ec);
  // A lookup that fails for another reason, such as a denied folder, gives file_type::none and so
  // counts as taken.
  return status.type() != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  return std::filesystem::path(path.string() + std::string(suffix));
}

// A POSIX rename silently replaces an existing target, so the companion names are checked too,
// even when the file has no companions.
bool FreeForAside(const std::filesystem::path& candidate) {
  if (Taken(candidate)) return false;
  for (std::string_view companion : kCompanions) {
    if (Taken(WithSuffix(candidate, companion))) return false;
  }
  return true;
}

}  // namespace

MoveAsideResult MoveDamagedFileAside(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point now) {
  MoveAsideResult result;
  const std::string base = file.string() + ".damaged-" + TimeStamp(now);
  std::filesystem::path target;
  // A filled target ends the loop: with the plain name and "-2" taken, n = 3 gives "-3".
  for (int n = 1; n <= kMaxCandidates && target.empty(); ++n) {
    std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (FreeForAside(candidate)) target = std::move(candidate);
  }
  if (target.empty()) {
    result.error = "no free name of the form " + base + "[-n]";
    return result;
  }

  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    result.error = "cannot rename " + file.string() + " to " + target.string() + ": " + ec.message();
    return result;
  }
  result.aside = target;
  for (std::string_view companion : kCompanions) {
    const auto from = WithSuffix(file, companion);
    if (!Taken(from)) continue;
    const auto to = WithSuffix(target, companion);
    std::filesystem::rename(from, to, ec);
    if (ec) {
      result.error = "moved the file but cannot rename " + from.string() + " to " + to.string() +
                     ": " + ec.message();
      return result;
    }
  }
  return result;
}

}  // namespace eng
