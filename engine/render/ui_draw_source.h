// What the renderer asks of the user-interface module each drawn frame: the
// canvases' draw lists. The UI module implements it and the renderer finds
// it among the engine's modules, so drawing needs nothing of the widgets.
#pragma once

#include <vector>

namespace eng {

struct UiDrawList;

class UiDrawSource {
 public:
  // One list per root canvas, in drawing order; valid until the next call.
  virtual const std::vector<UiDrawList>& BuildDrawLists() = 0;

 protected:
  ~UiDrawSource() = default;
};

}  // namespace eng
