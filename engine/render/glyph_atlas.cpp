/*
 * Packs glyph bitmaps into square pages and remembers where each one went. Find answers from
 * `cells_`; on a miss it rasterises, lets Place choose a spot, copies the pixels in and widens the
 * page's dirty rows for the next upload. When Place finds no room, known glyphs are still served
 * but new ones are refused until BeginFrame empties everything. The delay keeps cells already
 * handed out during the frame valid, so BeginFrame belongs before the frame's first Find.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {
namespace {

// Empty pixels between glyphs, so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : pageSize_(std::max(16, pageSize)), maxPages_(std::max(1, maxPages)) {}

void GlyphAtlas::Reset() {
  pages_.clear();
  cells_.clear();
  ++generation_;
}

void GlyphAtlas::BeginFrame() {
  if (!resetPending_) return;
  resetPending_ = false;
  Log::Warning("Glyph atlas: full with " + std::to_string(cells_.size()) + " glyphs, emptied");
  Reset();
}

// The extra 1 is the empty pixel at the page's edge, where the cursor starts: a 1024 page takes
// bitmaps up to 1022 on a side.
bool GlyphAtlas::Fits(int width, int height) const {
  return width + kPadding + 1 <= pageSize_ && height + kPadding + 1 <= pageSize_;
}

// Only the newest page is tried; space left on older ones is not revisited. A fresh page is used
// without a size check, so the caller must have asked Fits first.
bool GlyphAtlas::Place(int width, int height, int& pageIndex, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  // Shelves: glyphs of a row share its height; a glyph that does not fit
  // the current row starts a new one, a page that has no room left a new page.
  for (std::size_t i = pages_.empty() ? 0 : pages_.size() - 1; i < pages_.size(); ++i) {
    Page& p = pages_[i];
    // With a page of 1024, shelfX 1000 and w 30 the row is full: shelfY rises by the row's height
    // and shelfX returns to 1.
    if (p.shelfX + w > pageSize_) {
      p.shelfY += p.shelfHeight;
      p.shelfX = 1;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h <= pageSize_) {
      x = p.shelfX;
      y = p.shelfY;
      p.shelfX += w;
      // A taller glyph may still raise this row, because nothing has been placed above it yet.
      p.shelfHeight = std::max(p.shelfHeight, h);
      pageIndex = static_cast<int>(i);
      return true;
    }
  }
  if (static_cast<int>(pages_.size()) >= maxPages_) return false;
  Page& p = pages_.emplace_back();
  p.pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
  p.dirtyMin = 0;
  p.dirtyMax = pageSize_;  // a new page is uploaded whole
  x = 1;
  y = 1;
  p.shelfX = 1 + w;
  p.shelfY = 1;
  p.shelfHeight = h;
  pageIndex = static_cast<int>(pages_.size()) - 1;
  return true;
}

GlyphCell GlyphAtlas::Find(FontLibrary& fonts, FontId font, std::uint32_t glyphIndex, int pixelSize) {
  const Key key{font, glyphIndex, pixelSize};
  if (auto it = cells_.find(key); it != cells_.end()) return it->second;
  // This empty answer is not cached, so the glyph is tried again after the reset.
  if (resetPending_) return {};
  GlyphBitmap bitmap = fonts.Rasterize(font, glyphIndex, pixelSize);
  ++rasterized_;
  GlyphCell cell;
  // A bitmap failing these tests leaves the cell blank, and the blank is cached too, so it is not
  // rasterised again.
  if (bitmap.width > 0 && bitmap.height > 0 &&
      bitmap.pixels.size() >= static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) &&
      Fits(bitmap.width, bitmap.height)) {
    int pageIndex = 0, x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, pageIndex, x, y)) {
      resetPending_ = true;
      return {};
    }
    Page& p = pages_[static_cast<std::size_t>(pageIndex)];
    // The bitmap's rows run from the top; the page's from the bottom.
    for (int row = 0; row < bitmap.height; ++row) {
      const std::uint8_t* src = &bitmap.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width)];
      // With y 1 and height 10, bitmap row 0 lands on page row 10 and row 9 on page row 1.
      const int dy = y + (bitmap.height - 1 - row);
      std::copy(src, src + bitmap.width, &p.pixels[static_cast<std::size_t>(dy) * static_cast<std::size_t>(pageSize_) + static_cast<std::size_t>(x)]);
    }
    // An empty range is replaced, not merged: merging with 0, 0 would mark every row from the
    // bottom up.
    if (p.dirtyMin >= p.dirtyMax) {
      p.dirtyMin = y;
      p.dirtyMax = y + bitmap.height;
    } else {
      p.dirtyMin = std::min(p.dirtyMin, y);
      p.dirtyMax = std::max(p.dirtyMax, y + bitmap.height);
    }
    const float s = static_cast<float>(pageSize_);
    cell.page = pageIndex;
    cell.uvMin = {static_cast<float>(x) / s, static_cast<float>(y) / s};
    cell.uvMax = {static_cast<float>(x + bitmap.width) / s, static_cast<float>(y + bitmap.height) / s};
  }
  return cells_.emplace(key, cell).first->second;
}

void GlyphAtlas::MarkUploaded(int index) {
  Page& p = pages_[static_cast<std::size_t>(index)];
  p.dirtyMin = p.dirtyMax = 0;
}

}  // namespace eng
