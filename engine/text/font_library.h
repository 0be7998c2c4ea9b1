// Fonts: FreeType faces, their glyph metrics (cached per face and
// character), and glyph bitmaps for the render backend's atlas. The default
// font is opened on first use from FontSettings. A missing font is one logged
// error; text then lays out with zero-width glyphs and nothing breaks.
#pragma once

#include <string>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/text/font_settings.h"
#include "engine/text/picture_font.h"

namespace eng {

// A face of the library; stable for the engine's life.
using FontId = std::uint16_t;

// Glyph measures for a font size of 1 (multiply by the size).
struct GlyphMetrics {
  std::uint32_t glyphIndex = 0;  // 0: the font lacks the character (it shows the missing-glyph box)
  float advance = 0;
  float bearingX = 0;  // left edge of the ink from the pen
  float bearingY = 0;  // top of the ink above the baseline
  float width = 0;
  float height = 0;
};

struct FaceMetrics {
  float ascender = 0.8f;  // above the baseline, for a size of 1
  float descender = -0.2f;
  float lineHeight = 1.0f;  // baseline to baseline
};

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // pixels from the pen to the bitmap's left edge
  int top = 0;   // pixels from the baseline up to the bitmap's top row
  std::vector<std::uint8_t> pixels;  // coverage, rows from the top
};

struct FontPair {
  FontId regular = 0;
  FontId bold = 0;
  friend bool operator==(const FontPair&, const FontPair&) = default;
};

class FontLibrary : public EngineModule {
 public:
  static constexpr int kMaxPixelSize = 512;

  explicit FontLibrary(Engine& engine);
  ~FontLibrary() override;

  // Takes effect for fonts opened from now on; call before the first text.
  void Configure(FontSettings settings);
  const FontSettings& settings() const { return settings_; }

  // The default regular and bold faces (opened on first use).
  FontPair DefaultFonts();
  // A font resource ("Fonts/Title": .ttf, .otf or .ttc); its bold is made
  // heavier by the renderer. A picture font (.pfont, see picture_font.h) is
  // found first; its bold is itself. A refused path or a missing or damaged
  // file is logged once and gives the default fonts.
  FontPair Load(std::string_view path);

  // Whether the face has real glyphs (false: the zero-width stand-in).
  bool available(FontId font) const;
  // The pictures of a picture font; none for an outline font. Its glyphs
  // are drawn from the picture, never rasterised.
  const PictureFont* Picture(FontId font) const;
  // Bold drawn from a regular face: the renderer thickens the outlines and
  // the advances are a little wider.
  bool syntheticBold(FontId font) const;
  FaceMetrics Face(FontId font) const;
  const GlyphMetrics& Glyph(FontId font, char32_t character);

  // The glyph's coverage at `pixelSize` (clamped to 1..kMaxPixelSize); empty
  // for an unavailable face or a blank glyph.
  GlyphBitmap Rasterize(FontId font, std::uint32_t glyphIndex, int pixelSize);

 private:
  FontPair LoadPicture(const std::string& path, const std::filesystem::path& file, FontPair fallback);

  struct Impl;
  FontSettings settings_;
  std::unique_ptr<Impl> impl_;
};

// A widget's font by resource path, resolved once and again only when the
// path changes (an empty path means the default fonts).
class FontChoice {
 public:
  const FontPair& Get(FontLibrary& library, const std::string& path) {
    if (!resolved_ || path_ != path) {
      fonts_ = path.empty() ? library.DefaultFonts() : library.Load(path);
      path_ = path;
      resolved_ = true;
    }
    return fonts_;
  }

 private:
  std::string path_;
  FontPair fonts_;
  bool resolved_ = false;
};

}  // namespace eng
