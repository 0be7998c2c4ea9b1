#include "engine/render/picture.h"

#include <cassert>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>

#include <stb_image.h>
#include <stb_image_write.h>

namespace eng {

Color32 Picture::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Picture::Set(int x, int y, Color32 c) {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Picture::FlipRows() {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = &pixels[static_cast<std::size_t>(top) * row];
    std::uint8_t* b = &pixels[static_cast<std::size_t>(bottom) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The decoder sizes its buffer for a PNG's compressed stream from the chunk
// lengths it reads, before it finds that the file ends sooner; so every chunk
// must fit in the file before the decoder sees it. Empty when they all do.
std::string PngChunksOutOfFile(std::string_view bytes) {
  std::size_t at = sizeof kPngSignature;
  while (at < bytes.size()) {
    if (bytes.size() - at < 12) return "its last chunk is cut short";
    const std::uint32_t length = BigEndian32(reinterpret_cast<const unsigned char*>(bytes.data() + at));
    if (length > bytes.size() - at - 12) {
      return "a chunk declares " + std::to_string(length) + " bytes, more than the file holds";
    }
    if (bytes.compare(at + 4, 4, "IEND") == 0) return {};
    at += 12 + length;
  }
  return {};
}

// The decoder also reads kinds the game never ships (PNM, BMP, GIF, PSD, HDR,
// PIC), and not all of those readers are safe on damaged files; only PNG,
// JPEG and TGA reach it. TGA has no signature: its colour-map type is 0 or 1
// and its image type one of six, which no other kind's first bytes match.
bool IsPictureKindWeRead(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0) {
    return true;
  }
  if (bytes.size() >= 3 && byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF) return true;
  constexpr std::size_t kTgaHeader = 18;
  if (bytes.size() < kTgaHeader || byte(1) > 1) return false;
  switch (byte(2)) {
    case 1: case 2: case 3: case 9: case 10: case 11: return true;
    default: return false;
  }
}

}  // namespace

std::optional<Picture> DecodePicture(std::string_view bytes, std::string_view name, std::string& error) {
  const std::string file(name);
  if (bytes.empty()) {
    error = file + " is empty";
    return std::nullopt;
  }
  // stb takes the size as an int.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = file + " is too large to be a picture";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  if (!IsPictureKindWeRead(bytes)) {
    error = file + " is not a readable image (not a PNG, JPEG or TGA picture)";
    return std::nullopt;
  }
  // Everything the decoder would allocate is checked against the file first:
  // a few bytes of header must not make it ask for gigabytes.
  if (bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0) {
    if (std::string why = PngChunksOutOfFile(bytes); !why.empty()) {
      error = file + " is not a readable image (" + why + ")";
      return std::nullopt;
    }
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    const char* why = stbi_failure_reason();
    error = file + " is not a readable image (" + (why ? why : "unknown reason") + ")";
    return std::nullopt;
  }
  const std::string declared = std::to_string(w) + " x " + std::to_string(h);
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    error = file + " declares " + declared + " pixels, beyond the " + std::to_string(kMaxPictureSide) + " x " +
            std::to_string(kMaxPictureSide) + " a picture may have";
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) >
      static_cast<std::uint64_t>(bytes.size()) * kMaxPixelsPerByte) {
    error = file + " declares " + declared + " pixels, more than its " + std::to_string(bytes.size()) +
            " bytes can hold";
    return std::nullopt;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    error = file + " is not a readable image (" + (why ? why : "unknown reason") + ")";
    return std::nullopt;
  }
  Picture image;
  image.width = w;
  image.height = h;
  image.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

std::optional<Picture> ReadPicture(const std::filesystem::path& file, std::string& error) {
  // Read the bytes ourselves: stb's own file reader cannot tell a missing
  // file from a damaged one.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DecodePicture(bytes, file.string(), error);
}

bool WritePng(const std::filesystem::path& file, const Picture& image, std::string& error, bool withAlpha) {
  if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    error = "no picture to write";
    return false;
  }
  const int channels = withAlpha ? 4 : 3;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * channels);
  for (std::size_t i = 0, j = 0; i < image.pixels.size(); i += 4, j += channels)
    for (int c = 0; c < channels; ++c) rgb[j + c] = image.pixels[i + c];
  std::filesystem::path partial = file;
  partial += ".partial";
  const std::string partialName = partial.string();
  if (!stbi_write_png(partialName.c_str(), image.width, image.height, channels, rgb.data(), image.width * channels)) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    error = "cannot write " + file.string();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + " (" + ec.message() + ")";
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace eng
