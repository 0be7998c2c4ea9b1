// Small PNG files for tests of the picture reader: a real one written by the
// engine, and the same bytes with one header field or chunk length changed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/picture.h"
#include "tests/support/temp_folder.h"

namespace testsupport {

// The bytes of a PNG of `width` x `height` pixels of one colour.
inline std::string PngOfOneColour(int width, int height, eng::Color32 colour = {10, 20, 30, 255}) {
  eng::Picture p;
  p.width = width;
  p.height = height;
  for (int i = 0; i < width * height; ++i) p.pixels.insert(p.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
  TempFolder folder;
  const std::filesystem::path file = folder / "p.png";
  std::string error;
  EXPECT_TRUE(eng::WritePng(file, p, error)) << error;
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// The header chunk comes first, right after the 8-byte signature: its length
// and name, then width and height. The reader does not check chunk sums.
inline std::string WithDeclaredSize(std::string png, std::uint32_t width, std::uint32_t height) {
  PutBigEndian32(png, 16, width);
  PutBigEndian32(png, 20, height);
  return png;
}

// The chunk after the header (13 bytes of data and 12 of frame) with its
// length set to `length`.
inline std::string WithSecondChunkLength(std::string png, std::uint32_t length) {
  PutBigEndian32(png, 8 + 25, length);
  return png;
}

}  // namespace testsupport
