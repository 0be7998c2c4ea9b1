// The trail of a flying pellet: one of several trail variants, picked at
// random for each flight and hidden again when the pellet is put away.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class TraManager : public eng::Component {
 public:
  // Shows one variant of `tras`, drawn uniformly with the engine's random
  // range, and remembers it. An empty list shows nothing.
  void Open();
  // Hides the remembered variant and clears its trail, so that the next
  // flight does not start with the last one's streak.
  void Close();

  std::vector<eng::Ref<eng::Object>> tras;  // template: the variants, all hidden at rest
  eng::Ref<eng::Object> currectTra;         // the variant shown
};
