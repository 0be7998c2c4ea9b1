// The glyph atlas: every glyph the frame draws (widget text and 3D text),
// rasterised by FreeType the first time it is asked for at a size and kept
// in pages of coverage pixels. It knows nothing of GL: the backend uploads
// the rows a page gained since its last upload.
//
// A full atlas (more distinct glyphs and sizes than kMaxPages pages hold)
// is emptied at the start of the next frame, logged; the glyphs it could
// not take that frame are left out rather than drawn from a cleared page.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_library.h"

namespace eng {

struct GlyphCell {
  int page = -1;  // -1: nothing to draw (a blank, an unavailable font, a full atlas)
  Vector2 uvMin{0, 0};  // v up: uvMin is the bitmap's bottom-left corner
  Vector2 uvMax{0, 0};
  bool drawable() const { return page >= 0; }
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 8;

  struct Page {
    std::vector<std::uint8_t> pixels;  // size × size coverage, rows from the bottom (GL's order)
    int dirtyMin = 0;                  // rows [dirtyMin, dirtyMax) changed since MarkUploaded
    int dirtyMax = 0;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;  // the packer's cursor
  };

  explicit GlyphAtlas(int pageSize = kPageSize, int maxPages = kMaxPages);

  // Empties the atlas if it filled up during the previous frame.
  void BeginFrame();
  // The cell of a glyph, rasterising it on first use.
  GlyphCell Find(FontLibrary& fonts, FontId font, std::uint32_t glyphIndex, int pixelSize);

  int pageSize() const { return pageSize_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const Page& page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
  void MarkUploaded(int index);
  // Grows each time the atlas is emptied: textures made from older pages are stale.
  std::uint32_t generation() const { return generation_; }

  // Glyphs rasterised since the atlas was made (a cached glyph is not counted again).
  int rasterizedCount() const { return rasterized_; }
  int glyphCount() const { return static_cast<int>(cells_.size()); }

 private:
  struct Key {
    FontId font;
    std::uint32_t glyph;
    int size;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return (static_cast<std::size_t>(k.glyph) * 1000003u) ^ (static_cast<std::size_t>(k.font) << 20) ^
             static_cast<std::size_t>(k.size);
    }
  };

  // Whether an empty page could hold a bitmap of this size. One that no page
  // can hold is kept as a blank: emptying the atlas would not make room for it.
  bool Fits(int width, int height) const;
  bool Place(int width, int height, int& page, int& x, int& y);
  void Reset();

  int pageSize_;
  int maxPages_;
  std::vector<Page> pages_;
  std::unordered_map<Key, GlyphCell, KeyHash> cells_;
  bool resetPending_ = false;
  std::uint32_t generation_ = 0;
  int rasterized_ = 0;
};

}  // namespace eng
