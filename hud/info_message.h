// One floating line of the HUD: placed at its manager's origin with its text
// and start colour, it rises 250 units and fades to endColor, then empties
// and hides itself, free for the next message.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace eng {
class Transform;
}

class InfoMessage : public eng::Component {
 public:
  static constexpr float kRise = 250;  // local y at the end of the move

  // Identical in effect; the anchor and kind are not used.
  void ShowInfoMessage(const eng::Ref<eng::Transform>& anchor, const std::string& text, float time, eng::Color color,
                       int kind);
  void ShowInfoMessage2(const eng::Ref<eng::Transform>& anchor, const std::string& text, float time, eng::Color color);
  // Rises and fades over `time` seconds; a time that is not a number, or
  // below 0, ends at once.
  void OnBack(float time);
  void OnComeBack();
  void ClearText();
  // Free: the text is empty.
  bool IsCanUse() const;

  eng::Ref<eng::Text> messageText;
  eng::Color endColor{1, 1, 1, 0};

 private:
  void Show(const std::string& text, float time, eng::Color color);
};
