// The level intro banner: the hour, the place and the mission target typed
// line by line as a level starts, then faded out.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

class LevelInfo : public eng::Component {
 public:
  // Empties the texts and hides the banner.
  void Init() {}
  void Show(int hours, const std::string& xmlName, int aType, int number, int timea) {
    (void)hours, (void)xmlName, (void)aType, (void)number, (void)timea;
  }
  // The table's entry for hour b − 1 when 1 ≤ b ≤ 24, else "".
  std::string Get12Hour(int b) const { (void)b; return {}; }
  void CloseColor() {}
  void Show3() {}
};
