// The current date and time of the device and the two text forms of it used
// by the logs and the daily counters. Reads eng::WallClock, so a test can
// pin the date. Keeps no changing state: safe to read from any thread.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/wall_clock.h"
#include "foundation/kv_singleton.h"

class KvDateTimeUtil : public KvSingleton<KvDateTimeUtil> {
 public:
  using DateTime = eng::WallClock::TimePoint;

  // The game uses Instance(); a utility of its own is for tests only.
  KvDateTimeUtil() = default;

  // The device's clock now; split it with eng::WallClock::ToLocal.
  DateTime GetCurrentTime() const;
  // "yyyy-MM-dd" of the local date, e.g. "2026-03-05".
  std::string GetTodayDate() const;
  // "yyyy-MM-dd HH:mm:ss.fff" of the local time, 24-hour clock, milliseconds cut, not rounded.
  std::string GetCurrentTimeString() const;
  // The local date and time in 100-nanosecond units since 1 January of the year 1.
  std::int64_t GetNowTicks() const;

  // Both texts for any moment, so that the formats can be checked on their own.
  static std::string FormatDate(const eng::LocalDateTime& local);
  static std::string FormatDateTime(const eng::LocalDateTime& local);
  static std::int64_t Ticks(const eng::LocalDateTime& local);
};
