// The level clock, as far as the player role and the flashlight need it: a
// game clock of 24 hours whose hour lasts hourLength real seconds of game
// time. It keeps GameArgs.isStart, dayOrNight and GameDay, raises
// "SunComing" at 7 and "MoonComing" at 20, and one of them when it starts.
// The level subsystem's own clock, with its lighting and weather, replaces
// this stand-in.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

class TimeSystemUI : public eng::Component {
 public:
  static constexpr int kSunHour = 7;
  static constexpr int kMoonHour = 20;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  // Starts the clock at startHour for the day-and-light set-up `sceneName`:
  // day 0, "SunComing" for a start hour of 8 to 19, else "MoonComing".
  void Init(std::string_view sceneName);
  // Sets the clock running again ("TimeSystemUI_ResTime").
  void ResTime();
  // Real seconds one game hour lasts.
  float getHourTime() const { return hourLength; }
  void PlaySound(int index, float delay);

  // The hour of the clock, 0 up to 24.
  float hour() const { return hour_; }
  const std::string& sceneName() const { return sceneName_; }

  float hourLength = 60;  // template: real seconds per game hour; not above 0 stops the clock
  int startHour = 8;      // template: 0 to 23

 private:
  // Raises what lies between the hours `from` (excluded) and `to` (included).
  void Pass(float from, float to);
  void Sun();
  void Moon();

  float hour_ = 0;
  std::string sceneName_;
  bool inited_ = false;  // the clock runs from its Init on
};
