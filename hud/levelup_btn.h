// One slot of the level-up chooser: an upgrade with three levels. Its
// description's text id is the name of its `info` object followed by the
// level on offer (1 to 3); a slot at level 3 shows its `no` marker.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

class LevelupBtn : public eng::Component {
 public:
  static constexpr int kMaxLevel = 3;

  void Init(const std::string& lvs, int i);
  // Texts for the next level; clickable while a level is left.
  void Open();
  void Close();
  int GetLv() const { return lv; }
  void AddLv() { ++lv; }
  bool full() const { return lv >= kMaxLevel; }

  eng::Ref<eng::Button> btn;
  eng::Ref<eng::Text> info;
  eng::Ref<eng::Text> lvText;
  int lv = 0;
  std::string lvString;
  eng::Ref<eng::Object> no;
  int index = 0;
};
