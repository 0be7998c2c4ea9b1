// Effects a model's animation events show (the component registry's
// operations are their handlers).
//
// - RoleHitEffect: hides all its `effects` on wake; ShowEffects shows the
//   first one still hidden, in array order.
// - XuzhangEffect: Shot1 and Shot2 show `effect1` and `effect2`; Blood is a
//   hook the clips call that shows nothing.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}

class RoleHitEffect : public eng::Component {
 public:
  void Awake() override;
  void ShowEffects();

  std::vector<eng::Ref<eng::Object>> effects;  // template
};

class XuzhangEffect : public eng::Component {
 public:
  void Shot1();
  void Shot2();
  void Blood() {}

  // --- Template.
  eng::Ref<eng::Object> effect1;
  eng::Ref<eng::Object> effect2;
};
