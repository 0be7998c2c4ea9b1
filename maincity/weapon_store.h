// The weapon picker's reading of its stored records: each weapon's level,
// the two slot keys and their try-use keys, and the purse. A value an edited
// or damaged store holds is never trusted: the picker shows the nearest
// usable value, says so once per key and value in the log (unless start-up
// has), and leaves the stored value as it is until the picker itself writes
// that key.
#pragma once

#include <set>
#include <string>
#include <string_view>

class WeaponStore {
 public:
  static constexpr int kMaxLevel = 5;

  // The stored level of the weapon `name`: 0 (locked) to 5. Below 0 or not a
  // number shows as 0, above 5 as 5.
  int Level(std::string_view name);
  // The weapon a slot key names; "" when it is empty. A key naming no weapon
  // of the weapon table (an unknown name, text that would become a path)
  // gives `fallback` when that is a weapon, else "". Start-up has already
  // named such a key in the log and put its default into UserArgs, so
  // nothing more is logged here.
  static std::string SlotWeapon(std::string_view key, std::string_view fallback = {});
  // Notes a purse the store holds in an unusable form (gold or gems below 0,
  // or stored as text); the purse itself reads them as 0 (RecorderCenter).
  void CheckPurse();

 private:
  // One line per key and value.
  void Warn(std::string_view key, const std::string& value, std::string_view shown);
  // The stored int of `key`; false with `text` set to what the store holds
  // when it holds the key as something else.
  static bool ReadInt(std::string_view key, int& value, std::string& text);

  std::set<std::string> warned_;
};
