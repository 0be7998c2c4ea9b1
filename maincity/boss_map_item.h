// One card of the boss challenge picker: a boss level's localised title,
// description and two skill texts, its picture and a selection mark. A
// click on the card chooses it in the picker it sits in.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng

class BossMapItem : public eng::Component {
 public:
  void Init(const std::string& id, const std::string& imgPath);
  // The card's button: hands the card to the picker above it.
  void OnClick();

  std::string Id;  // the boss level's level name; empty on a card without a row
  eng::Ref<eng::Text> Title, Desc, Skill1, Skill2;
  eng::Ref<eng::Image> Icon;
  eng::Ref<eng::Object> SelectedImg;
};
