#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

bool DrawRootPictures(const std::filesystem::path& assets) {
  (void)assets;
  return true;
}

}  // namespace gen
