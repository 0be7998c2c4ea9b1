/*
 * Reads the wall clock, converts the moment to local time and gives it as text or as a tick count.
 * The getters read the clock anew on each call, while FormatDate, FormatDateTime and Ticks work
 * only on the fields passed in, so two getters called around midnight can give different days.
 */
#include "foundation/kv_datetime_util.h"

#include <chrono>
#include <cstdio>

namespace {

// From 1 January of the year 1 to 1 January 1970 on the proleptic Gregorian calendar.
constexpr std::int64_t kDaysFromYearOneTo1970 = 719162;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

}  // namespace

KvDateTimeUtil::DateTime KvDateTimeUtil::GetCurrentTime() const { return eng::WallClock::Now(); }

std::string KvDateTimeUtil::GetTodayDate() const { return FormatDate(eng::WallClock::ToLocal(GetCurrentTime())); }

std::string KvDateTimeUtil::GetCurrentTimeString() const {
  return FormatDateTime(eng::WallClock::ToLocal(GetCurrentTime()));
}

std::int64_t KvDateTimeUtil::GetNowTicks() const { return Ticks(eng::WallClock::ToLocal(GetCurrentTime())); }

std::string KvDateTimeUtil::FormatDate(const eng::LocalDateTime& local) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.year, local.month, local.day);
  return text;
}

std::string KvDateTimeUtil::FormatDateTime(const eng::LocalDateTime& local) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.year, local.month,
                local.day, local.hour, local.minute, local.second, local.millisecond());
  return text;
}

std::int64_t KvDateTimeUtil::Ticks(const eng::LocalDateTime& local) {
  using namespace std::chrono;
  const year_month_day date{year(local.year), month(static_cast<unsigned>(local.month)),
                            day(static_cast<unsigned>(local.day))};
  // sys_days counts from 1970 and is negative before it; the offset moves day zero to 1 January of
  // the year 1.
  const std::int64_t days = sys_days(date).time_since_epoch().count() + kDaysFromYearOneTo1970;
  const std::int64_t seconds = local.hour * 3600 + local.minute * 60 + local.second;
  // 1970-01-01 00:00:01.5 gives 719162 days and 15,000,000 ticks, together
  // 621,355,968,015,000,000. Nanoseconds below a full 100 are dropped.
  return days * kTicksPerDay + seconds * kTicksPerSecond + local.nanosecond / 100;
}
