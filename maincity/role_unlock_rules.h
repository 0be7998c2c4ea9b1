// The condition-unlock table of the roles: which stored counter, film state
// or record turns a locked role into an owned one at the next hub start,
// and what its progress bar shows meanwhile.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace roleunlock {

enum class Kind {
  Counter,   // the stored int `key` above `threshold`; the bar counts towards threshold + 1
  Film,      // the film value `key` at 4 (cleared with three stars); no bar
  Hours,     // the stored int `key` above `threshold`; no bar
  AllFilms,  // every film value "F10011" to "F10045" at 4; the bar reads 0/0
};

struct Rule {
  std::string_view role;
  Kind kind;
  std::string_view key;
  int threshold;
};

// In the order they are applied.
std::span<const Rule> Rules();
// The first rule of a role, or nullptr (no condition unlocks it).
const Rule* RuleOf(std::string_view role);
// Whether the stored records meet the rule now.
bool Holds(const Rule& rule);

// The film keys the all-films rule reads.
inline constexpr int kFirstFilm = 11;
inline constexpr int kLastFilm = 45;
inline constexpr int kThreeStars = 4;

// What the progress block shows for a role.
struct Progress {
  bool shown;    // false: the block is hidden
  int counter;   // the text reads counter/target
  int target;
  float fill;    // counter / target, 0 without a target
};
// `shownByDefault` is the block's state when the role is in no counter row
// (the picker leaves it as it stands then).
Progress ProgressOf(std::string_view role, bool shownByDefault);

// Applies every rule whose role is not stored "true"; returns how many roles
// it unlocked. Each unlock is stored and logged.
int ApplyAll();

}  // namespace roleunlock
