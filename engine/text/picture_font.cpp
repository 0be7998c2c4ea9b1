/*
 * Reads a picture font's JSON in two stages. Faults in the header fields are gathered together and
 * reject the file, while a faulty glyph entry is reported and skipped. Pixel sizes become shares
 * of the em and rectangles become uv coordinates, so users of the result need no pixel sizes.
 */
#include "engine/text/picture_font.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/text/code_points.h"

namespace eng {
namespace {

using Json = nlohmann::json;

void Add(std::string& problems, const std::string& problem) {
  if (!problems.empty()) problems += "; ";
  problems += problem;
}

// A finite number, or nothing.
std::optional<float> Number(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  const float v = it->get<float>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<PictureFont> ParsePictureFont(std::string_view text, std::string& problems) {
  // The false argument turns exceptions off; bad JSON comes back as a discarded value.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Add(problems, "not a JSON object");
    return std::nullopt;
  }
  PictureFont font;
  if (auto it = root.find("picture"); it != root.end() && it->is_string()) font.picture = it->get<std::string>();
  const std::optional<float> width = Number(root, "width");
  const std::optional<float> height = Number(root, "height");
  const std::optional<float> size = Number(root, "size");
  if (font.picture.empty()) Add(problems, "\"picture\" must name the picture");
  if (!width || !height || *width <= 0 || *height <= 0) Add(problems, "\"width\" and \"height\" must be positive");
  if (!size || *size <= 0) Add(problems, "\"size\" must be positive");
  auto glyphs = root.find("glyphs");
  if (glyphs == root.end() || !glyphs->is_array()) Add(problems, "\"glyphs\" must be a list");
  // Any text in `problems` rejects the font, so the caller must pass an empty string. Past this
  // point size, width and height are present and positive, which makes the divisions below valid.
  if (!problems.empty()) return std::nullopt;

  const float em = *size;
  // A lineHeight of 40 with a size of 32 gives 1.25; a missing one gives 1.
  font.lineHeight = Number(root, "lineHeight").value_or(em) / em;
  if (font.lineHeight <= 0) font.lineHeight = 1;
  for (std::size_t i = 0; i < glyphs->size(); ++i) {
    const Json& entry = (*glyphs)[i];
    const std::string where = "glyph " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("char") || !entry["char"].is_string()) {
      Add(problems, where + ": no \"char\"");
      continue;
    }
    const std::string character = entry["char"].get<std::string>();
    const std::vector<CodePoint> points = DecodeUtf8(character);
    if (points.size() != 1) {
      Add(problems, where + ": \"char\" must be one character");
      continue;
    }
    const auto x = Number(entry, "x"), y = Number(entry, "y"), w = Number(entry, "w"), h = Number(entry, "h");
    // Keeps uv within 0 to 1; a rectangle that touches the picture's edge is accepted.
    if (!x || !y || !w || !h || *x < 0 || *y < 0 || *w <= 0 || *h <= 0 || *x + *w > *width || *y + *h > *height) {
      Add(problems, where + " (\"" + character + "\"): its rectangle must lie inside the picture");
      continue;
    }
    if (font.index.count(points[0].value) != 0) {
      Add(problems, where + " (\"" + character + "\"): listed before; the first is kept");
      continue;
    }
    // Example for uv: in a picture 256 high, a glyph at y 0 with h 64 gets v = 1 - 64/256 = 0.75
    // and a v height of 0.25.
    PictureGlyph g;
    g.character = points[0].value;
    // Picture rows run from the top; uv's v runs up.
    g.uv = Rect{*x / *width, 1 - (*y + *h) / *height, *w / *width, *h / *height};
    g.width = *w / em;
    g.height = *h / em;
    g.advance = Number(entry, "advance").value_or(*w) / em;
    font.glyphs.push_back(g);
    // Taken after the push, so the size is the 1-based index of this glyph; 0 stays free for "no
    // glyph".
    font.index.emplace(g.character, static_cast<std::uint32_t>(font.glyphs.size()));
    // Starts from the default of 1, so small glyphs do not lower it.
    font.ascender = std::max(font.ascender, g.height);
  }
  return font;
}

}  // namespace eng
