/*
 * Reads the picker's stored values and turns unusable ones into values it can show, without
 * writing to the store. Level and CheckPurse go through ReadInt, which tells an int from other
 * content, and report through Warn. SlotWeapon checks names against the weapon table instead and
 * logs nothing.
 */
#include "maincity/weapon_store.h"

#include <climits>

#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"

bool WeaponStore::ReadInt(std::string_view key, int& value, std::string& text) {
  const eng::Prefs& prefs = eng::Engine::Current().prefs();
  value = 0;
  // A key that was never written counts as a good 0, so a new weapon is locked without a warning.
  if (!prefs.HasKey(key)) return true;
  // A key holds one typed value: read as an int it answers the default when
  // it holds text, so two defaults that differ tell the two apart.
  const int a = prefs.GetInt(key, INT_MIN), b = prefs.GetInt(key, INT_MAX);
  // A stored 3 answers 3 both times; stored text answers INT_MIN and then INT_MAX, so the two
  // differ.
  if (a == b) {
    value = a;
    return true;
  }
  text = prefs.GetString(key, "");
  // An empty string result leads to a read as float, so a stored 2.5 is reported as "2.500000".
  if (text.empty()) text = std::to_string(prefs.GetFloat(key, 0));
  return false;
}

void WeaponStore::Warn(std::string_view key, const std::string& value, std::string_view shown) {
  std::string line(key);
  line += '=';
  line += value;
  // The set holds "key=value" lines, so a repeat is silent but a new bad value under the same key
  // is logged again.
  if (!warned_.insert(line).second) return;
  eng::Log::Warning("WeaponPicker: stored " + std::string(key) + " \"" + value + "\" is not usable; " +
                    std::string(shown) + " shown, the store keeps it");
}

int WeaponStore::Level(std::string_view name) {
  int level = 0;
  std::string text;
  if (!ReadInt(name, level, text)) {
    Warn(name, text, "level 0");
    return 0;
  }
  if (level < 0) {
    Warn(name, std::to_string(level), "level 0");
    return 0;
  }
  if (level > kMaxLevel) {
    Warn(name, std::to_string(level), "level 5");
    return kMaxLevel;
  }
  return level;
}

std::string WeaponStore::SlotWeapon(std::string_view key, std::string_view fallback) {
  const std::string stored = RecorderCenter::Instance().GetString(key, "");
  const DataCenter& data = DataCenter::Instance();
  // An empty slot is returned as empty and does not take the fallback, which is only for a name
  // the weapon table lacks.
  if (stored.empty() || data.IsWeaponConfigured(stored)) return stored;
  return data.IsWeaponConfigured(fallback) ? std::string(fallback) : std::string();
}

void WeaponStore::CheckPurse() {
  for (std::string_view key : {std::string_view("Gold"), std::string_view("Gem")}) {
    int value = 0;
    std::string text;
    if (!ReadInt(key, value, text))
      Warn(key, text, "0");
    else if (value < 0)
      Warn(key, std::to_string(value), "0");
  }
}
