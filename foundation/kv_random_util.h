// The game's shared random source: integers and percentage rolls from one
// generator, seeded from the wall clock when the utility is made. Every user
// draws from the same sequence. Main thread only.
#pragma once

#include <cstdint>
#include <random>

#include "engine/platform/wall_clock.h"
#include "foundation/kv_singleton.h"

class KvRandomUtil : public KvSingleton<KvRandomUtil> {
 public:
  // Seeded from KvDateTimeUtil's current time. The game uses Instance(); a
  // utility of its own is for tests only.
  KvRandomUtil();

  void SetSeed(int seed);
  // Uniform in [min, max): max itself is never drawn; min when both are
  // equal. Throws std::invalid_argument when min > max.
  int Range(int min, int max);
  // Draws 0 to 99 and says whether the draw is above `rate`: Rate(50) holds
  // for 49 draws of 100, Rate(99) never, a negative rate always.
  bool Rate(int rate);

  // The moment as a file time: 100-nanosecond intervals since 1 January 1601 UTC.
  static std::int64_t FileTime(eng::WallClock::TimePoint time);
  // The 8 decimal digits at characters 4 to 11 of the file time, reversed.
  // The last digit taken counts seconds, so the seed changes once a second
  // and its fastest-changing digit leads.
  static int SeedFromFileTime(std::int64_t fileTime);

 private:
  std::mt19937 machine;
};
