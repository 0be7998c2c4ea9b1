// A key that presses a main-city button as a pointer would: Esc on a back or
// close button, the arrows on browse buttons, Enter on the start button.
// It presses only while the button is shown, interactive and not covered
// (the widget on top at its centre is the button itself), through the
// button's own click handlers.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/input/key.h"

namespace eng {
class Button;
}

class KeyButton : public eng::Component {
 public:
  // A key name of the input module ("Escape", "LeftArrow", "Return").
  std::string key;
  // None: the button on this object.
  eng::Ref<eng::Button> button;

  void Start() override;
  void Update() override;

 private:
  eng::Key key_ = eng::Key::None;
};
