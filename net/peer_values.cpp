/*
 * Answers yes or no, or gives a slot number, for text a peer sent; table names are looked up in
 * DataCenter only once they are known not to be empty.
 */
#include "net/peer_values.h"

#include "app/data/data_center.h"

namespace peer {

bool IsPlainSegment(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  // Without the cast, a platform with signed char would see UTF-8 bytes as negative and refuse
  // them as control characters.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

bool IsRoleRow(std::string_view name) { return !name.empty() && DataCenter::Instance().IsRoleConfigured(name); }
bool IsWeaponRow(std::string_view name) { return !name.empty() && DataCenter::Instance().IsWeaponConfigured(name); }
bool IsMonsterRow(std::string_view name) { return !name.empty() && DataCenter::Instance().IsMonsterConfigured(name); }

int SlotNumber(std::string_view slot) {
  if (slot.size() != 2 || slot[0] != 'P' || slot[1] < '1' || slot[1] > '4') return 0;
  return slot[1] - '0';
}

}  // namespace peer
