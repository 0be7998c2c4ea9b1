/*
 * Gathers the text fields into layout settings, keeps the resulting layout until the settings or
 * the string differ, and draws its glyphs. Populate walks the placed glyphs in order, groups
 * neighbouring outline glyphs of equal font, pixel size and colour into runs, and emits picture
 * glyphs as separate quads.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/textures.h"
#include "engine/ui/rect_transform.h"

namespace eng {

TextLayoutSettings Text::Settings() {
  FontLibrary& library = engine().Module<FontLibrary>();
  TextLayoutSettings s;
  s.font = fonts_.Get(library, font);
  // Colours are applied when drawing, so a fading colour does not lay the text out again.
  s.style.color = Color::White();
  s.style.size = static_cast<float>(std::max(1, fontSize));
  s.style.bold = fontStyle == FontStyle::Bold;
  s.richText = supportRichText;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
  s.extents = rectTransform().rect().size();
  s.bestFit = resizeTextForBestFit;
  s.bestFitMinSize = resizeTextMinSize;
  s.bestFitMaxSize = resizeTextMaxSize;
  return s;
}

const TextLayout& Text::layout() {
  TextLayoutSettings s = Settings();
  // Settings are rebuilt and compared on each call, so fields can be written directly with no
  // dirty flag. hasLayout_ forces the first layout even if everything equals the defaults.
  if (!hasLayout_ || s != laidOutSettings_ || text != laidOutText_) {
    layout_ = LayoutText(engine().Module<FontLibrary>(), text, s);
    laidOutSettings_ = s;
    laidOutText_ = text;
    hasLayout_ = true;
  }
  return layout_;
}

// Measured afresh on each call; the kept layout is neither used nor replaced.
float Text::preferredWidth() { return PreferredTextSize(engine().Module<FontLibrary>(), text, Settings()).x; }
float Text::preferredHeight() { return PreferredTextSize(engine().Module<FontLibrary>(), text, Settings()).y; }

void Text::Populate(UiDrawContext& context) {
  const TextLayout& l = layout();
  FontLibrary& library = context.fonts();
  const Rect r = context.rect().rect();
  const Color base = drawColor();
  // Glyph positions are offsets from the rectangle's top left corner.
  const Vector2 origin{r.xMin(), r.yMax()};
  bool open = false;
  FontId runFont = 0;
  int runSize = 0;
  Color runColor;
  for (const PlacedGlyph& g : l.glyphs) {
    // Skipped before the run checks, so a glyph without ink does not split a run.
    if (!g.hasInk()) continue;
    const Color c = g.style.ShownColor(base);
    if (const PictureFont* picture = library.Picture(g.font)) {
      // A picture glyph is a textured quad; the next outline glyph starts a new run.
      if (const PictureGlyph* cell = picture->Glyph(g.glyphIndex)) {
        const UiQuad quad = RectQuad(Rect::MinMax(origin.x + g.min.x, origin.y + g.min.y, origin.x + g.max.x,
                                                  origin.y + g.max.y),
                                     cell->uv);
        context.AddQuads(&quad, 1, context.textures().Load(picture->picture), c);
      }
      open = false;
      continue;
    }
    // Size 14 at a canvas scale of 1.5 is rasterised at 21 pixels; tiny scales stop at 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(g.style.size * context.scaleFactor())));
    // The open flag is needed as well as the comparisons, since the initial run values could match
    // a real glyph.
    if (!open || g.font != runFont || pixelSize != runSize || !(c == runColor)) {
      context.BeginGlyphs(g.font, pixelSize, library.syntheticBold(g.font), c);
      open = true;
      runFont = g.font;
      runSize = pixelSize;
      runColor = c;
    }
    context.AddGlyph(g.glyphIndex, origin + g.min, origin + g.max);
  }
}

}  // namespace eng
