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

// Opens `file` for reading only, without locks, journals or the shared-memory
// index: the way to read a store whose folder is read-only.
sqlite::Database OpenImmutable(const std::filesystem::path& file, std::string& error);

// Copies the whole of `from` into `to` (an empty in-memory database).
bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& error);

// Closes a connection to a damaged file without folding its write-ahead
// journal into it, so both are moved aside as they were found.
void CloseLeavingJournal(sqlite::Database db);

// Write-ahead journal and a sync on every commit, so a set is durable when it returns.
bool PrepareConnection(sqlite3* db, std::string& error);

// Makes the table and marks the file as ours.
bool Create(sqlite3* db, std::string& error);

}  // namespace eng::prefs_schema
