/*
 * Keeps every opened font as a slot in a growing vector whose index is the FontId, and answers
 * measures and bitmaps from those slots. A resource path goes through a per-path cache, then to a
 * picture font, an outline file or the default pair. Slots stay until destruction, so an id handed
 * out keeps its meaning even after Configure. Glyph caches measures that fit every size, while
 * Rasterize renders anew on each call. Both write to shared state (the cache, the FreeType face's
 * size and its glyph slot) without a lock, so calls must not overlap.
 */
#include "engine/text/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/text/font_locator.h"

namespace eng {
namespace {

// Synthetic bold: outlines grow by this share of the em on each side.
constexpr float kEmboldenEm = 1.0f / 48.0f;

// What one FontId stands for: an outline face, a picture font, or neither. With neither, the
// default metrics still give lines a height while every glyph measures zero.
struct FaceSlot {
  FT_Face face = nullptr;  // null: the zero-width stand-in
  // Exactly one slot owns an opened face, so the destructor closes it once.
  bool ownsFace = false;   // a synthetic bold slot shares the regular slot's face
  // Set when the shared regular face has to be thickened; Glyph widens the measures and Rasterize
  // the outline.
  bool synthetic = false;
  std::shared_ptr<const PictureFont> picture;  // a picture font (face stays null)
  FaceMetrics metrics;
  std::unordered_map<char32_t, GlyphMetrics> glyphs;
};

}  // namespace

struct FontLibrary::Impl {
  FT_Library library = nullptr;
  bool libraryFailed = false;
  std::vector<FaceSlot> slots;
  std::optional<FontPair> defaults;
  // Results by path as the caller spelled it, fallbacks included; std::less<> lets a string_view
  // be looked up without building a string.
  std::map<std::string, FontPair, std::less<>> loaded;

  // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in it
  // and closing them afterwards would touch freed memory.
  ~Impl() {
    for (FaceSlot& s : slots) {
      if (s.ownsFace && s.face) FT_Done_Face(s.face);
    }
    if (library) FT_Done_FreeType(library);
  }

  // Starts FreeType on first need. A failure is remembered, so later calls return false without
  // another attempt or log line.
  bool EnsureLibrary() {
    if (library) return true;
    if (libraryFailed) return false;
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      libraryFailed = true;
      Log::Error("Font: FreeType could not start; text is laid out with zero-width glyphs");
      return false;
    }
    return true;
  }

  // Returns a face the caller must hand to a slot or close, or null when the file gives no usable
  // one.
  FT_Face Open(const std::filesystem::path& file, int faceIndex) {
    if (!EnsureLibrary()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), faceIndex, &face) != 0) {
      // A collection with fewer faces than asked: its first one will do.
      if (faceIndex == 0 || FT_New_Face(library, file.c_str(), 0, &face) != 0) return nullptr;
    }
    // Measures are divided by units_per_EM and taken from unscaled outlines, so a bitmap-only face
    // or a zero em cannot be used. The face is closed here because no slot will own it.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  // Turns the face's font units into shares of the em: an ascender of 880 with 1000 units per em
  // becomes 0.88. A null face keeps the FaceMetrics defaults.
  FontId AddSlot(FT_Face face, bool owns, bool synthetic) {
    FaceSlot s;
    s.face = face;
    s.ownsFace = owns;
    s.synthetic = synthetic;
    if (face) {
      float em = static_cast<float>(face->units_per_EM);
      s.metrics.ascender = static_cast<float>(face->ascender) / em;
      s.metrics.descender = static_cast<float>(face->descender) / em;
      s.metrics.lineHeight = static_cast<float>(face->height) / em;
      // A face without a usable line height gets the span from descender to ascender, for example
      // 0.88 - (-0.12) = 1.
      if (s.metrics.lineHeight <= 0) s.metrics.lineHeight = s.metrics.ascender - s.metrics.descender;
    }
    slots.push_back(std::move(s));
    return static_cast<FontId>(slots.size() - 1);
  }

  // Adds one slot and returns its id as both regular and bold.
  FontPair AddPicture(std::shared_ptr<const PictureFont> picture) {
    FaceSlot s;
    s.metrics.ascender = picture->ascender;
    s.metrics.descender = 0;
    // A line is at least as tall as the tallest glyph: a line height of 1 with an ascender of 1.5
    // gives 1.5. The pointer is moved from only after these reads.
    s.metrics.lineHeight = std::max(picture->lineHeight, picture->ascender);
    s.picture = std::move(picture);
    // Pictures have no bolder form: bold text shows the same pictures.
    slots.push_back(s);
    const FontId id = static_cast<FontId>(slots.size() - 1);
    return {id, id};
  }

  FontPair AddPair(FT_Face regular, FT_Face bold) {
    FontPair pair;
    pair.regular = AddSlot(regular, true, false);
    pair.bold = bold ? AddSlot(bold, true, false) : AddSlot(regular, false, regular != nullptr);
    return pair;
  }
};

FontLibrary::FontLibrary(Engine& engine) : EngineModule(engine), impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
FontLibrary::~FontLibrary() = default;

// Forgets the default pair so that the next DefaultFonts call opens the new files. Cached Load
// results stay, including paths that fell back to the earlier defaults.
void FontLibrary::Configure(FontSettings settings) {
  settings_ = std::move(settings);
  impl_->defaults.reset();
}

FontPair FontLibrary::DefaultFonts() {
  if (impl_->defaults) return *impl_->defaults;
  FT_Face regular = nullptr, bold = nullptr;
  std::optional<FontFiles> files = LocateFonts(settings_);
  if (files) {
    regular = impl_->Open(files->regular, settings_.faceIndex);
    // Bold is tried only once the regular face is open, and with the same face index so that both
    // come from the same position in their collections.
    if (regular && files->bold) bold = impl_->Open(*files->bold, settings_.faceIndex);
  }
  if (!regular) {
    std::string looked = settings_.regular.string();
    for (const auto& folder : settings_.searchFolders) looked += ", " + folder.string();
    Log::Error(files ? "Font: \"" + files->regular.string() + "\" cannot be read as a font; text is laid out with zero-width glyphs"
                     : "Font: no font file found (looked at " + looked + "); text is laid out with zero-width glyphs");
  }
  // A failed pair is stored as well, so the error above is logged once per Configure rather than
  // on each call.
  impl_->defaults = impl_->AddPair(regular, bold);
  return *impl_->defaults;
}

FontPair FontLibrary::Load(std::string_view path) {
  if (auto it = impl_->loaded.find(path); it != impl_->loaded.end()) return it->second;
  // Opened before the path is examined, as every failure below returns this pair.
  FontPair result = DefaultFonts();
  std::string key(path);
  auto normalised = NormalizeResourcePath(path);
  if (normalised) {
    Resources& resources = engine().Module<Resources>();
    std::optional<std::filesystem::path> file;
    if (std::optional<std::filesystem::path> pictureFile = resources.Locate(*normalised, ".pfont")) {
      result = LoadPicture(*normalised, *pictureFile, result);
      impl_->loaded.emplace(std::move(key), result);
      return result;
    }
    // The first extension that exists wins, so a .ttf hides an .otf of the same name.
    for (std::string_view ext : {".ttf", ".otf", ".ttc"}) {
      if ((file = resources.Locate(*normalised, ext))) break;
    }
    if (!file) {
      Log::Error("Font: no font at \"" + *normalised + "\"; the default font is used");
    } else if (FT_Face face = impl_->Open(*file, 0)) {
      // No bold file is looked for here, so the pair's bold slot is synthetic.
      result = impl_->AddPair(face, nullptr);
    } else {
      Log::Error("Font: \"" + file->string() + "\" cannot be read as a font; the default font is used");
    }
  }
  impl_->loaded.emplace(std::move(key), result);
  return result;
}

// Parses the file and adds it as a slot, or logs why it cannot and returns `fallback`. Load caches
// either result.
FontPair FontLibrary::LoadPicture(const std::string& path, const std::filesystem::path& file, FontPair fallback) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string problems;
  std::optional<PictureFont> font = in ? ParsePictureFont(text.str(), problems) : std::nullopt;
  if (!in) problems = "cannot be read";
  if (!font) {
    Log::Error("Font: the picture font \"" + path + "\" cannot be used (" + problems + "); the default font is used");
    return fallback;
  }
  // A font that parsed with problems is still used; only the glyphs named in them are absent.
  if (!problems.empty()) Log::Error("Font: the picture font \"" + path + "\" leaves glyphs out: " + problems);
  return impl_->AddPicture(std::make_shared<const PictureFont>(std::move(*font)));
}

bool FontLibrary::available(FontId font) const {
  return font < impl_->slots.size() && (impl_->slots[font].face != nullptr || impl_->slots[font].picture);
}

// The slot shares ownership of the picture font, so the pointer stays good as long as the library
// lives.
const PictureFont* FontLibrary::Picture(FontId font) const {
  return font < impl_->slots.size() ? impl_->slots[font].picture.get() : nullptr;
}

bool FontLibrary::syntheticBold(FontId font) const {
  return font < impl_->slots.size() && impl_->slots[font].synthetic;
}

FaceMetrics FontLibrary::Face(FontId font) const {
  return font < impl_->slots.size() ? impl_->slots[font].metrics : FaceMetrics{};
}

// Measures a character on first request and then answers from the slot's cache. Adding further
// characters leaves the returned reference valid, since unordered_map does not move its elements.
const GlyphMetrics& FontLibrary::Glyph(FontId font, char32_t character) {
  static const GlyphMetrics kNone{};
  if (font >= impl_->slots.size()) return kNone;
  FaceSlot& slot = impl_->slots[font];
  if (auto it = slot.glyphs.find(character); it != slot.glyphs.end()) return it->second;
  GlyphMetrics m;
  if (slot.picture) {
    if (auto it = slot.picture->index.find(character); it != slot.picture->index.end()) {
      // Indexes in the map start at 1 and were made from the glyph list, so this lookup does not
      // give null.
      const PictureGlyph& g = *slot.picture->Glyph(it->second);
      m.glyphIndex = it->second;
      m.advance = g.advance;
      // The picture stands on the baseline, so its top lies one full height above it.
      m.bearingY = g.height;
      m.width = g.width;
      m.height = g.height;
    }
  } else if (slot.face) {
    // Index 0 means the face lacks the character; it is loaded like any other, which yields the
    // measures of the missing-glyph box.
    m.glyphIndex = FT_Get_Char_Index(slot.face, character);
    // Unscaled and unhinted: one entry serves every size.
    if (FT_Load_Glyph(slot.face, m.glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
      const float em = static_cast<float>(slot.face->units_per_EM);
      const FT_Glyph_Metrics& g = slot.face->glyph->metrics;
      m.advance = static_cast<float>(g.horiAdvance) / em;
      m.bearingX = static_cast<float>(g.horiBearingX) / em;
      m.bearingY = static_cast<float>(g.horiBearingY) / em;
      m.width = static_cast<float>(g.width) / em;
      m.height = static_cast<float>(g.height) / em;
      // Glyphs without an advance, such as combining marks, keep it at zero so that they do not
      // push the text after them. Others gain 2/48 em: an advance of 0.5 becomes about 0.542.
      if (slot.synthetic && m.advance > 0) {
        m.advance += 2 * kEmboldenEm;
        m.width += 2 * kEmboldenEm;
        m.height += 2 * kEmboldenEm;
        m.bearingY += kEmboldenEm;
      }
    }
  }
  // Failed lookups are cached too, as all-zero measures.
  return slot.glyphs.emplace(character, m).first->second;
}

GlyphBitmap FontLibrary::Rasterize(FontId font, std::uint32_t glyphIndex, int pixelSize) {
  GlyphBitmap out;
  if (!available(font) || Picture(font)) return out;
  FaceSlot& slot = impl_->slots[font];
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // The size belongs to the face, which a regular and a synthetic bold slot share, so it is set
  // before each load.
  if (FT_Set_Pixel_Sizes(slot.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
  if (FT_Load_Glyph(slot.face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return out;
  FT_GlyphSlot g = slot.face->glyph;
  if (slot.synthetic && g->format == FT_GLYPH_FORMAT_OUTLINE) {
    // FreeType takes the strength in 1/64 pixel: at 48 pixels, 48 * 64 * 2 / 48 = 128, which is 2
    // pixels in total.
    FT_Outline_Embolden(&g->outline, static_cast<FT_Pos>(pixelSize * 64 * 2 * kEmboldenEm));
  }
  if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return out;
  const FT_Bitmap& b = g->bitmap;
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  out.left = g->bitmap_left;
  out.top = g->bitmap_top;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  // The pitch is the distance between rows and may exceed the width, so rows are copied one by one
  // and any padding is dropped.
  const std::ptrdiff_t pitch = b.pitch < 0 ? -b.pitch : b.pitch;
  for (int row = 0; row < out.height; ++row) {
    // A negative pitch stores the rows bottom first.
    const std::ptrdiff_t stored = b.pitch < 0 ? out.height - 1 - row : row;
    const unsigned char* src = b.buffer + stored * pitch;
    std::copy(src, src + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
  }
  return out;
}

}  // namespace eng
