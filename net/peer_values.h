// Checks on the values a peer sends before they touch anything here. Names
// a message carries become resource paths, child paths and table keys on
// the receiving peer, so a role, weapon or monster name must be a row of
// its table and a child name one plain path segment. Nothing is logged: the
// caller refuses the message with its own line.
#pragma once

#include <string_view>

namespace peer {

// One segment of a child path: not empty, at most 64 bytes, no "/" or "\",
// not "." or "..", no control characters.
bool IsPlainSegment(std::string_view name);

bool IsRoleRow(std::string_view name);
bool IsWeaponRow(std::string_view name);
bool IsMonsterRow(std::string_view name);
// A weapon level a peer may ask for: 1 to 5.
inline bool IsWeaponLevel(int level) { return level >= 1 && level <= 5; }
// "P1" to "P4": the slot number, else 0.
int SlotNumber(std::string_view slot);

}  // namespace peer
