// An older stats card of a role: four scrollbars sized by the role's stats,
// its weight and its introduction. Nothing in the hub opens it; it stays
// for templates that carry it.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
class Scrollbar;
class Text;
}  // namespace eng

class RoleInfoUI : public eng::Component {
 public:
  // Scrollbars 0, 1, 2 and 4 get Hp, Speed, Vit and Luk x 0.01 (3 is left
  // alone); a model without a RoleBase changes nothing.
  void UpdateInfo(eng::Object* roleModel);

  std::vector<eng::Ref<eng::Scrollbar>> scrollbars;
  eng::Ref<eng::Text> weight;
  eng::Ref<eng::Text> m_Text;
};
