// The device's wall clock (date and time of day), as opposed to the frame
// clock of eng::Time. Tests pin it with SetFixed so that dates and
// time-derived seeds are reproducible. Safe to read from any thread.
#pragma once

#include <chrono>
#include <cstdint>

namespace eng {

// A moment split into the fields of the local calendar.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
  int nanosecond = 0;  // 0 to 999,999,999, below the second

  int millisecond() const { return nanosecond / 1'000'000; }
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The system clock, or the fixed moment while one is set.
  static TimePoint Now();
  static void SetFixed(TimePoint time);
  static void ClearFixed();

  // In the process's time zone (TZ).
  static LocalDateTime ToLocal(TimePoint time);
  // The moment that shows `local` on the local calendar; a time that a
  // daylight-saving change skips or repeats resolves as the C library does.
  static TimePoint FromLocal(const LocalDateTime& local);
};

}  // namespace eng
