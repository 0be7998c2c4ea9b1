// A born point of the enemy spawner: the spawn positions it uses in turn.
// The level subsystem's own born points replace this stand-in.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}

class EnemyBormPoint : public eng::Component {
 public:
  // The position to use now, the index moving on (back to 0 after the last);
  // none, logged, when no point is set or the one due is gone.
  eng::Object* NextPoint();

  std::vector<eng::Ref<eng::Object>> ponits;  // template: the spawn positions
  int bormIndex = 0;                          // the next position to use
};
