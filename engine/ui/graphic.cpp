/*
 * Turns shapes given in a widget's own space into commands in a shared draw list. Each command
 * marks a run in the quad or glyph array by first and count, so its data has to be added before
 * the next command starts. AddQuads writes a complete command, while BeginGlyphs opens a run that
 * AddGlyph extends.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

UiDrawContext::UiDrawContext(UiDrawList& list, FontLibrary& fonts, Textures& textures, const RectTransform& rect,
                             float alpha, bool clipped, const Rect& clip, float scaleFactor)
    : list_(list),
      fonts_(fonts),
      textures_(textures),
      rect_(rect),
      alpha_(alpha),
      clipped_(clipped),
      clip_(clip),
      scaleFactor_(scaleFactor) {}

// The run starts at the array's current end: with 12 quads already listed, first is 12. Use the
// reference before another command is added, as growth may move the commands.
UiDrawCommand& UiDrawContext::NewCommand(UiDrawKind kind) {
  UiDrawCommand& c = list_.commands.emplace_back();
  c.kind = kind;
  c.first = static_cast<std::uint32_t>(kind == UiDrawKind::Quads ? list_.quads.size() : list_.glyphs.size());
  c.clipped = clipped_;
  c.clip = clip_;
  c.source = Ref<Object>(&rect_.object());
  return c;
}

void UiDrawContext::AddQuads(const UiQuad* quads, std::size_t count, TextureHandle texture, const Color& color) {
  if (count == 0) return;
  UiDrawCommand& c = NewCommand(UiDrawKind::Quads);
  c.texture = texture;
  c.color = Final(color);
  c.count = static_cast<std::uint32_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Works on a copy, so the caller's quads stay in local space.
    UiQuad q = quads[i];
    for (UiVertex& v : q.vertices) v.position = rect_.LocalToDrawSpace(Vector2(v.position));
    list_.quads.push_back(q);
  }
}

void UiDrawContext::BeginGlyphs(FontId font, int pixelSize, bool syntheticBold, const Color& color) {
  UiDrawCommand& c = NewCommand(UiDrawKind::Glyphs);
  c.font = font;
  c.pixelSize = pixelSize;
  c.syntheticBold = syntheticBold;
  c.color = Final(color);
}

void UiDrawContext::AddGlyph(std::uint32_t glyphIndex, const Vector2& min, const Vector2& max) {
  // Only the last command can grow: after an AddQuads, glyphs are dropped until BeginGlyphs is
  // called again.
  if (list_.commands.empty() || list_.commands.back().kind != UiDrawKind::Glyphs) return;
  UiGlyph g;
  g.glyphIndex = glyphIndex;
  g.corners = {rect_.LocalToDrawSpace({min.x, min.y}), rect_.LocalToDrawSpace({min.x, max.y}),
               rect_.LocalToDrawSpace({max.x, max.y}), rect_.LocalToDrawSpace({max.x, min.y})};
  list_.glyphs.push_back(g);
  ++list_.commands.back().count;
}

void Graphic::Awake() { EnsureRectTransform(object()); }

RectTransform& Graphic::rectTransform() const { return EnsureRectTransform(object()); }

// Corners go lower-left, upper-left, upper-right, lower-right, the same order as in AddGlyph.
UiQuad RectQuad(const Rect& r, const Rect& uv) {
  UiQuad q;
  q.vertices[0] = {{r.xMin(), r.yMin(), 0}, {uv.xMin(), uv.yMin()}};
  q.vertices[1] = {{r.xMin(), r.yMax(), 0}, {uv.xMin(), uv.yMax()}};
  q.vertices[2] = {{r.xMax(), r.yMax(), 0}, {uv.xMax(), uv.yMax()}};
  q.vertices[3] = {{r.xMax(), r.yMin(), 0}, {uv.xMax(), uv.yMin()}};
  return q;
}

}  // namespace eng
