// What the user-interface layer hands the render backend: per canvas, an
// ordered list of draw commands over quads and glyphs. The backend draws
// the lists in the order UiSystem::BuildDrawLists returns them, and the
// commands of a list in order (later on top); it needs nothing else of the
// widgets.
//
// Positions are in the list's space: screen pixels (origin bottom-left,
// z = 0) for screen-space canvases, world coordinates for world-space ones,
// which `camera` draws. Clip rectangles are always screen pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/render/texture_handle.h"
#include "engine/text/font_library.h"

namespace eng {

class Camera;
class Object;

struct UiVertex {
  Vector3 position{0, 0, 0};
  Vector2 uv{0, 0};  // 0 to 1 over the texture, v up
};

// Drawn as the triangles (0, 1, 2) and (2, 3, 0). A whole rectangle lists
// its corners bottom-left, top-left, top-right, bottom-right; a piece of a
// filled image may repeat a vertex, making one triangle.
struct UiQuad {
  std::array<UiVertex, 4> vertices;
};

// One glyph: the atlas cell of (font, glyphIndex, pixelSize) of its command
// stretched over the corners, in the same order as a quad's.
struct UiGlyph {
  std::uint32_t glyphIndex = 0;
  std::array<Vector3, 4> corners;
};

enum class UiDrawKind : std::uint8_t { Quads, Glyphs };

struct UiDrawCommand {
  UiDrawKind kind = UiDrawKind::Quads;
  std::uint32_t first = 0;  // range in the list's quads or glyphs
  std::uint32_t count = 0;
  // Multiplies the texture or the glyph coverage; canvas-group alpha is in it.
  Color color = Color::White();
  TextureHandle texture;       // quads; invalid: plain white
  FontId font = 0;             // glyphs
  int pixelSize = 0;           // glyphs: size to rasterise at
  bool syntheticBold = false;  // glyphs: thicken the outlines (FontLibrary::Rasterize does)
  bool clipped = false;        // under a mask: draw only inside `clip`
  Rect clip;
  Ref<Object> source;          // the widget's object, for tools and tests
};

struct UiDrawList {
  Ref<Object> canvas;
  int sortOrder = 0;
  bool worldSpace = false;
  Ref<Camera> camera;       // world-space lists: the camera that draws them
  float scaleFactor = 1;    // canvas units to screen pixels (screen space)
  std::vector<UiQuad> quads;
  std::vector<UiGlyph> glyphs;
  std::vector<UiDrawCommand> commands;  // in draw order

  void Clear() {
    quads.clear();
    glyphs.clear();
    commands.clear();
  }
};

}  // namespace eng
