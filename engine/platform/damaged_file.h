// Moving a damaged store file out of the way. The file is kept, under a new
// name next to it, so nothing the player had is ever overwritten: someone can
// still look at it or recover it by hand.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace eng {

struct MoveAsideResult {
  std::filesystem::path aside;  // the new path of the main file; empty when it was not moved
  std::string error;            // empty on success
  bool ok() const { return !aside.empty() && error.empty(); }
};

// Renames `file` to "<file>.damaged-<yyyyMMdd-HHmmss>" (local time of `now`),
// adding "-2", "-3", ... when that name is taken, and takes its SQLite
// companions ("-wal", "-shm", "-journal") along under the same new name: a
// journal left next to a fresh database would be replayed into it.
MoveAsideResult MoveDamagedFileAside(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point now);

}  // namespace eng
