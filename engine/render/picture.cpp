#include "engine/render/picture.h"

#include <cassert>
#include <cstring>
#include <fstream>
#include <iterator>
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

std::optional<Picture> ReadPicture(const std::filesystem::path& file, std::string& error) {
  // Read the bytes ourselves: stb's own file reader cannot tell a missing
  // file from a damaged one.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) {
    error = file.string() + " is empty";
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = file.string() + " is not a readable image (" + (why ? why : "unknown reason") + ")";
    return std::nullopt;
  }
  Picture image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

bool WritePng(const std::filesystem::path& file, const Picture& image, std::string& error) {
  if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    error = "no picture to write";
    return false;
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  for (std::size_t i = 0, j = 0; i < image.pixels.size(); i += 4, j += 3) {
    rgb[j] = image.pixels[i];
    rgb[j + 1] = image.pixels[i + 1];
    rgb[j + 2] = image.pixels[i + 2];
  }
  std::filesystem::path partial = file;
  partial += ".partial";
  const std::string partialName = partial.string();
  if (!stbi_write_png(partialName.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3)) {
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
