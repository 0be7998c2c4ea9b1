// One row of the statistics panel: a label and a value.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Text;
}

class TitleToggle : public eng::Component {
 public:
  void SetText1(const std::string& label);
  // The value and its unit, joined as they are given.
  void SetText2(const std::string& value, const std::string& suffix);

  eng::Ref<eng::Text> text1;
  eng::Ref<eng::Text> text2;
};
