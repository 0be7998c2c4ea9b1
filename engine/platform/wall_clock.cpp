#include "engine/platform/wall_clock.h"

#include <atomic>
#include <ctime>
#include <limits>

namespace eng {
namespace {

using Rep = WallClock::TimePoint::rep;
constexpr Rep kNotFixed = std::numeric_limits<Rep>::min();

// One word, so a reader sees either the whole fixed moment or none.
std::atomic<Rep> fixedTime{kNotFixed};

// Without a usable local time zone the fields fall back to UTC, which the
// calendar of <chrono> always gives.
LocalDateTime UtcFields(std::chrono::sys_seconds seconds) {
  const auto days = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date(days);
  const std::chrono::hh_mm_ss clock(seconds - days);
  LocalDateTime local;
  local.year = static_cast<int>(date.year());
  local.month = static_cast<int>(static_cast<unsigned>(date.month()));
  local.day = static_cast<int>(static_cast<unsigned>(date.day()));
  local.hour = static_cast<int>(clock.hours().count());
  local.minute = static_cast<int>(clock.minutes().count());
  local.second = static_cast<int>(clock.seconds().count());
  return local;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  const Rep fixed = fixedTime.load(std::memory_order_acquire);
  if (fixed != kNotFixed) return TimePoint(TimePoint::duration(fixed));
  return std::chrono::system_clock::now();
}

void WallClock::SetFixed(TimePoint time) {
  Rep value = time.time_since_epoch().count();
  // The one moment that cannot be stored is a nanosecond away from a legal one.
  if (value == kNotFixed) ++value;
  fixedTime.store(value, std::memory_order_release);
}

void WallClock::ClearFixed() { fixedTime.store(kNotFixed, std::memory_order_release); }

LocalDateTime WallClock::ToLocal(TimePoint time) {
  // floor, not a cast: before 1970 a cast would round the second up.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  const int nanosecond = static_cast<int>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(time - seconds).count());

  const std::time_t raw = std::chrono::system_clock::to_time_t(seconds);
  std::tm fields{};
  LocalDateTime local;
  if (localtime_r(&raw, &fields)) {
    local.year = fields.tm_year + 1900;
    local.month = fields.tm_mon + 1;
    local.day = fields.tm_mday;
    local.hour = fields.tm_hour;
    local.minute = fields.tm_min;
    // A leap second shows as 60 in some zones' data; the formats here have no room for it.
    local.second = fields.tm_sec > 59 ? 59 : fields.tm_sec;
  } else {
    local = UtcFields(seconds);
  }
  local.nanosecond = nanosecond;
  return local;
}

WallClock::TimePoint WallClock::FromLocal(const LocalDateTime& local) {
  std::tm fields{};
  fields.tm_year = local.year - 1900;
  fields.tm_mon = local.month - 1;
  fields.tm_mday = local.day;
  fields.tm_hour = local.hour;
  fields.tm_min = local.minute;
  fields.tm_sec = local.second;
  fields.tm_isdst = -1;
  const std::time_t raw = std::mktime(&fields);
  return std::chrono::time_point_cast<TimePoint::duration>(std::chrono::system_clock::from_time_t(raw)) +
         std::chrono::nanoseconds(local.nanosecond);
}

}  // namespace eng
