// Draws the battle HUD's pictures into the assets folder at build time
// (content/CMakeLists.txt runs it), so no bitmaps go into git.
//   draw_ui <content folder> <assets folder>
#include "tools/draw_ui.h"

#include <cstdio>

#include "tools/content_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: draw_ui <content folder> <assets folder>\n");
    return 2;
  }
  const std::filesystem::path assets = argv[2];
  bool ok = true;
  ok &= gen::DrawControlsPictures(assets);
  ok &= gen::DrawOverlayPictures(assets);
  ok &= gen::DrawResultsPictures(assets);
  ok &= gen::DrawPanelPictures(assets);
  ok &= gen::DrawRootPictures(assets);
  ok &= gen::DrawOptionsPictures(assets);
  ok &= gen::DrawHubPictures(assets);
  ok &= gen::DrawRolePickerPictures(assets);
  ok &= gen::DrawWeaponPickerPictures(assets);
  ok &= gen::DrawMapPickerPictures(argv[1], assets);
  ok &= gen::DrawRecordsPictures(argv[1], assets);
  ok &= gen::DrawRewardsPictures(assets);
  if (!ok) return 1;
  return gen::Stamp(assets / "Textures/.draw_ui.stamp", gen::kDrawUiTool) ? 0 : 1;
}
