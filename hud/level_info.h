// The level intro banner: the hour, the place and the mission target typed
// line by line as a level starts (the crosshair shows once the target is
// typed), then faded out.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Text;
}

class LevelInfo : public eng::Component {
 public:
  // Typing times of the three lines and of the closing line, seconds.
  static constexpr float kTimeLine = 0.8f;
  static constexpr float kPlaceLine = 0.8f;
  static constexpr float kTargetLine = 1.5f;
  static constexpr float kLuckLine = 1;
  static constexpr float kFade = 1;

  void Awake() override;

  // Empties the texts and hides the banner.
  void Init();
  // Stores the arguments, shows the banner and types the hour of the clock
  // (`hours`, 0 to 23), the place name of `xmlName` and the target of kind
  // `aType` (filled with `number` or `timea`). Lines an earlier CloseColor
  // faded get their own colour back.
  void Show(int hours, const std::string& xmlName, int aType, int number, int timea);
  // The table's entry for hour b − 1 when 1 ≤ b ≤ 24, else "".
  std::string Get12Hour(int b) const;
  // Fades the three lines (not the closing one) to endColor.
  void CloseColor();
  // Types "GoodLuckly" and nine dots into luckText.
  void Show3();

  // The target line of a kind: its text with "*" filled in, or "" for a
  // kind the table lacks.
  std::string TargetOf(int aType, int number, int timea) const;

  eng::Ref<eng::Text> timeText;
  eng::Ref<eng::Text> addresText;
  eng::Ref<eng::Text> targetText;
  eng::Ref<eng::Text> luckText;
  eng::Color endColor{1, 1, 1, 0};
  std::string addres;
  int showType = 0;
  int num = 0;
  int time = 0;

 private:
  void TypeLine(const eng::Ref<eng::Text>& text, const std::string& line, float seconds, void (LevelInfo::*then)());
  void TypePlace();
  void TypeTarget();
  void TargetTyped();

  int hours_ = 0;
  eng::Color lineColours_[3]{eng::Color::White(), eng::Color::White(), eng::Color::White()};
};
