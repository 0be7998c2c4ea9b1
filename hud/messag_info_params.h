// The payload of "ShowMessage_0o" and "ShowMessage2_0o": the HUD shows the
// text of txtId followed by temp near the anchor (or at its own place when
// there is none) for showTime seconds in showColor.
#pragma once

#include <string>
#include <utility>

#include "engine/base/ref.h"
#include "engine/core/math.h"

namespace eng {
class Transform;
}

struct MessagInfoParams {
  MessagInfoParams(eng::Ref<eng::Transform> _transform, std::string _txtId, std::string _temp, float _time,
                   eng::Color _color, int _type)
      : transform(std::move(_transform)),
        txtId(std::move(_txtId)),
        temp(std::move(_temp)),
        showTime(_time),
        showColor(_color),
        type(_type) {}

  eng::Ref<eng::Transform> transform;  // anchor, or empty
  std::string txtId;
  std::string temp;
  float showTime = 0;
  eng::Color showColor{1, 1, 1, 1};
  int type = 0;  // message kind
};
