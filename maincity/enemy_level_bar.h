// A bar of images of the bestiary lighting the first `value` of them (never
// more than it has). The weapon picker's ShowImage, which can also light
// them one by one, takes its place once both stand in the hub.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
}

class EnemyLevelBar : public eng::Component {
 public:
  void UpdateUI(int value);
  // How many images the last UpdateUI lit.
  int lit() const { return lit_; }

  std::vector<eng::Ref<eng::Object>> objs;

 private:
  int lit_ = 0;
};
