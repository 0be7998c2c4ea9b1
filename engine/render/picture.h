// Pictures in memory: 8-bit RGBA pixels with rows from the top, as image
// files store them. Reading image files (PNG, JPEG, TGA) and writing PNGs
// is stb's work; these helpers only report what went wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows from the top

  bool empty() const { return width <= 0 || height <= 0; }
  // (x, y) from the top-left corner; no bounds check beyond a debug assert.
  Color32 At(int x, int y) const;
  void Set(int x, int y, Color32 c);
  // Rows reversed: GL reads and uploads rows from the bottom.
  void FlipRows();
};

// The largest width and height a picture file may declare.
inline constexpr int kMaxPictureSide = 8192;
// No image format packs more pixels into a byte: deflate's best is about
// 1032 to 1, and a PNG of one bit per pixel holds 8 pixels in a byte.
inline constexpr std::uint64_t kMaxPixelsPerByte = 1032 * 8;

// The picture in `file`, as RGBA; nothing (and `error` says why) when the
// file is missing, damaged or not a PNG, JPEG or TGA picture (other kinds are
// refused whatever the file's name), or when its header declares more
// than kMaxPictureSide on a side or more pixels than its size can hold (it is
// refused before decoding, so a small damaged file never costs much memory).
std::optional<Picture> ReadPicture(const std::filesystem::path& file, std::string& error);
// The same for the bytes of a picture file; `name` names it in `error`.
std::optional<Picture> DecodePicture(std::string_view bytes, std::string_view name, std::string& error);

// Writes a PNG, opaque (the alpha channel is dropped) unless `withAlpha`.
// The file appears whole or not at all: the bytes go to a neighbour first
// and are renamed over it, so a failure never leaves a truncated picture.
bool WritePng(const std::filesystem::path& file, const Picture& image, std::string& error, bool withAlpha = false);

}  // namespace eng
