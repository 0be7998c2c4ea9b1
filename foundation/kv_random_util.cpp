#include "foundation/kv_random_util.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "foundation/kv_datetime_util.h"

namespace {

// 1 January 1601 to 1 January 1970, in 100-nanosecond units.
constexpr std::int64_t kFileTimeOfUnixEpoch = 116'444'736'000'000'000;

}  // namespace

KvRandomUtil::KvRandomUtil() {
  SetSeed(SeedFromFileTime(FileTime(KvDateTimeUtil::Instance().GetCurrentTime())));
}

void KvRandomUtil::SetSeed(int seed) { machine.seed(static_cast<std::uint32_t>(seed)); }

int KvRandomUtil::Range(int min, int max) {
  if (min > max) {
    throw std::invalid_argument("KvRandomUtil::Range: min " + std::to_string(min) +
                                " is greater than max " + std::to_string(max));
  }
  if (min == max) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(machine);
}

bool KvRandomUtil::Rate(int rate) { return Range(0, 100) > rate; }

std::int64_t KvRandomUtil::FileTime(eng::WallClock::TimePoint time) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::floor<Ticks>(time.time_since_epoch()).count() + kFileTimeOfUnixEpoch;
}

int KvRandomUtil::SeedFromFileTime(std::int64_t fileTime) {
  // Present-day file times have 18 digits. A clock set before 1601 (negative)
  // or within its first days (too few digits) still gives a seed instead of failing.
  const std::string digits = std::to_string(std::max<std::int64_t>(fileTime, 0));
  std::string taken = digits.size() > 3 ? digits.substr(3, 8) : std::string();
  std::reverse(taken.begin(), taken.end());
  // At most 8 digits: always within an int.
  return taken.empty() ? 0 : std::stoi(taken);
}
