// The layout of the preference file and the checks that tell our own store
// from a damaged file or another program's database. Engine-internal.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/detail/sqlite_util.h"

namespace eng::prefs_schema {

enum class Verdict {
  Ours,        // a readable store of ours
  Fresh,       // an empty database (a new or zero-length file): the layout is made
  Damaged,     // not a database, corrupt, or another program's: move it aside
  Unreadable,  // cannot be read now (locked, I/O error): leave it alone
  ReadOnly,    // ours, but this process may not write it (or its folder)
};

struct Inspection {
  Verdict verdict = Verdict::Unreadable;
  std::string reason;    // why it is not Ours or Fresh
  bool readable = false;  // ReadOnly only: the inspecting connection read every page
};

// Reads the first bytes of `file` without SQLite: a file that is not empty and
// does not start with an SQLite header is Damaged. SQLite itself must not open
// such a file, since it deletes the journals next to a file it cannot read.
// nullopt when the header leaves the verdict to Inspect (also for a missing or
// empty file).
std::optional<Inspection> InspectHeader(const std::filesystem::path& file);

// Reads the file's header, layout and pages through `db`; changes nothing.
Inspection Inspect(sqlite3* db);

// The verdict on a file that SQLite answered `code` for: locked or a passing
// fault leaves it alone (Unreadable), a refused write is ReadOnly (for the
// caller to confirm with Writable), anything else is Damaged.
Inspection Failed(int code, const std::string& error);

// Whether the system lets this process write `file` and make files next to
// it. A file SQLite opens read-only though the system allows writing is not
// read-only: its header says so, and it is damaged.
bool Writable(const std::filesystem::path& file);

// Opens `file` for reading only, without locks, journals or the shared-memory
// index: the way to read a store whose folder is read-only.
sqlite::Database OpenImmutable(const std::filesystem::path& file, std::string& error);

// Closes a connection to a damaged file without folding its write-ahead
// journal into it, so both are moved aside as they were found.
void CloseLeavingJournal(sqlite::Database db);

// Write-ahead journal, commits that do not wait for the disk. nullopt when
// the connection is ready, else why the file cannot be written this way.
std::optional<Inspection> PrepareConnection(sqlite3* db);

// Makes the table and marks the file as ours; nullopt on success.
std::optional<Inspection> Create(sqlite3* db);

}  // namespace eng::prefs_schema
