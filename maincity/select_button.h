// A button with a selected look: its mark shows and its caption takes the
// selected colour while Selected is set (updateView).
#pragma once

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

class SelectButton : public eng::Button {
 public:
  void updateView();

  eng::Ref<eng::Object> SelectedImg;
  bool Selected = false;
  eng::Color SelectedColor{1, 1, 1, 1};
  eng::Color UnSelectedColor{0.6f, 0.6f, 0.6f, 1};
  eng::Ref<eng::Text> BtnText;
};
