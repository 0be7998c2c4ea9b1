/*
 * Decides which roles the player has earned. A fixed table ties each role to a stored count, a
 * film's rating or all films; Holds tests one rule, ProgressOf turns it into the numbers of a bar,
 * and ApplyAll records the roles whose rule is met. Nothing is cached, so each test reads the
 * recorder again. ApplyAll only ever writes "true", so a role once unlocked stays so even if its
 * counter drops.
 */
#include "maincity/role_unlock_rules.h"

#include <array>

#include "app/data/recorder_center.h"
#include "engine/base/log.h"

namespace roleunlock {

namespace {

// Counters are written by the fights (kills, revives, barrels, doubled
// rewards, videos at the TV); "drinkBuyNumber" and "grenadeBuyNumber" have
// no writer, so those two roles unlock only by other means.
constexpr std::array<Rule, 26> kRules = {{
    {"C10003", Kind::Counter, "40004Num", 99},
    {"C10029", Kind::Counter, "ReviveTime", 19},
    {"C10002", Kind::Counter, "drinkBuyNumber", 49},
    {"C10010", Kind::Counter, "OilBoomTimes", 99},
    {"C10011", Kind::Counter, "grenadeBuyNumber", 49},
    {"C10014", Kind::Counter, "S_DoubleReward", 19},
    {"C10004", Kind::Counter, "ReviveTime", 49},
    {"C10019", Kind::Counter, "30006Num", 499},
    {"C10020", Kind::Counter, "LookADTimes", 49},
    {"C10030", Kind::Counter, "S_DoubleReward", 49},
    {"C10007", Kind::Counter, "30014Num", 499},
    {"C10023", Kind::Counter, "30009Num", 999},
    {"C10026", Kind::Counter, "30035Num", 149},
    {"C10031", Kind::Counter, "ReviveTime", 79},
    {"C10022", Kind::Counter, "ReviveTime", 99},
    {"C10005", Kind::Film, "F10020", kThreeStars},
    {"C10006", Kind::Film, "F10027", kThreeStars},
    {"C10008", Kind::Film, "F10038", kThreeStars},
    {"C10024", Kind::Film, "F10045", kThreeStars},
    {"C10009", Kind::Hours, "1001Hour", 239},
    {"C10016", Kind::Hours, "1002Hour", 239},
    {"C10025", Kind::Hours, "1003Hour", 239},
    {"C10027", Kind::Hours, "1004Hour", 239},
    {"C10034", Kind::AllFilms, "", kThreeStars},
    // No condition unlocks these two; they stand here for their bar.
    {"C10032", Kind::Hours, "", 0},
    {"C10033", Kind::Hours, "", 0},
}};

// A key that was never stored reads as 0.
int Stored(std::string_view key) { return RecorderCenter::Instance().GetInt(key, 0); }

}  // namespace

// The span views a constant table that lasts as long as the program, so callers may keep it.
std::span<const Rule> Rules() { return kRules; }

// Returns null for a role without a rule, so callers must check.
const Rule* RuleOf(std::string_view role) {
  for (const Rule& rule : kRules) {
    if (rule.role == role) return &rule;
  }
  return nullptr;
}

bool Holds(const Rule& rule) {
  switch (rule.kind) {
    case Kind::Counter:
    case Kind::Hours:
      // The comparison is strict: a threshold of 99 holds from 100 on. A rule without a key never
      // holds.
      return !rule.key.empty() && Stored(rule.key) > rule.threshold;
    case Kind::Film:
      return Stored(rule.key) == kThreeStars;
    case Kind::AllFilms:
      for (int film = kFirstFilm; film <= kLastFilm; ++film) {
        // Film 20 gives the key "F10020", the same form the Film rows use. The first film below
        // three stars ends the search.
        if (Stored("F100" + std::to_string(film)) != kThreeStars) return false;
      }
      return true;
  }
  return false;
}

Progress ProgressOf(std::string_view role, bool shownByDefault) {
  const Rule* rule = RuleOf(role);
  // No single counter stands behind these roles, so the caller's default decides and the numbers
  // stay 0.
  if (!rule || rule->kind == Kind::AllFilms) return {shownByDefault, 0, 0, 0};
  // Film and Hours rules answer false whatever the default is.
  if (rule->kind != Kind::Counter) return {false, 0, 1, 0};
  const int counter = Stored(rule->key);
  // The smallest count that passes the strict test in Holds: threshold 99 gives target 100.
  const int target = rule->threshold + 1;
  // A count of 50 out of 100 gives 0.5. The share is not limited here, so 150 gives 1.5.
  return {true, counter, target, static_cast<float>(counter) / static_cast<float>(target)};
}

int ApplyAll() {
  RecorderCenter& records = RecorderCenter::Instance();
  int unlocked = 0;
  for (const Rule& rule : kRules) {
    // Roles already stored as "true" are passed over, so the log and the returned count cover new
    // unlocks only, and a repeated call with unchanged records returns 0.
    if (records.GetString(rule.role, "") == "true" || !Holds(rule)) continue;
    records.SetString(rule.role, "true");
    ++unlocked;
    eng::Log::Info("Role unlocked by condition: " + std::string(rule.role));
  }
  return unlocked;
}

}  // namespace roleunlock
