// Comparing pictures with a tolerance: rendering differs by a unit here and
// there between drivers and compilers, never by whole shapes.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/picture.h"

namespace testsupport {

struct ImageDifference {
  bool sameSize = false;
  int differing = 0;  // pixels with a channel off by more than the tolerance
  double share = 0;   // differing / all pixels
  int worst = 0;      // the largest channel difference
  std::string Describe() const {
    if (!sameSize) return "the sizes differ";
    return std::to_string(differing) + " pixels (" + std::to_string(share * 100) + "%) differ, by up to " +
           std::to_string(worst);
  }
};

inline ImageDifference CompareImages(const eng::Picture& a, const eng::Picture& b, int tolerance) {
  ImageDifference d;
  d.sameSize = a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
  if (!d.sameSize) return d;
  for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
    int delta = 0;
    for (std::size_t c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
    d.worst = std::max(d.worst, delta);
    if (delta > tolerance) ++d.differing;
  }
  d.share = a.pixels.empty() ? 0 : static_cast<double>(d.differing) / static_cast<double>(a.pixels.size() / 4);
  return d;
}

// `in` shrunk `n` times on each side, each pixel the mean of an n x n block
// (n of 1 or less keeps it): the committed goldens stay small.
inline eng::Picture ShrinkImage(const eng::Picture& in, int n) {
  if (n <= 1) return in;
  eng::Picture out;
  out.width = in.width / n;
  out.height = in.height / n;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < n; ++dy)
          for (int dx = 0; dx < n; ++dx)
            sum += in.pixels[4 * (static_cast<std::size_t>(y * n + dy) * in.width + (x * n + dx)) + c];
        out.pixels[4 * (static_cast<std::size_t>(y) * out.width + x) + c] =
            static_cast<std::uint8_t>((sum + n * n / 2) / (n * n));
      }
    }
  }
  return out;
}

// The goldens' tolerance: rendering may move a channel by a few units
// between drivers; shapes, colours and text must stay.
constexpr int kGoldenChannelTolerance = 8;
constexpr double kGoldenMaxDifferingShare = 0.0005;

// `picture` against the golden PNG `golden`: empty when alike, else what
// differs (and `picture` is written to `kept` for a look). With
// DUSKFRONT_UPDATE_GOLDEN=1 in the environment `picture` becomes the golden
// and `written` is set.
inline std::string MatchGolden(const eng::Picture& picture, const std::filesystem::path& golden,
                               const std::filesystem::path& kept, bool& written) {
  std::string error;
  written = false;
  const char* update = std::getenv("DUSKFRONT_UPDATE_GOLDEN");
  if (update && std::string_view(update) == "1") {
    if (!eng::WritePng(golden, picture, error)) return error;
    written = true;
    return "";
  }
  const auto expected = eng::ReadPicture(golden, error);
  if (!expected) return error + " (regenerate with DUSKFRONT_UPDATE_GOLDEN=1)";
  const ImageDifference d = CompareImages(picture, *expected, kGoldenChannelTolerance);
  if (d.sameSize && d.share <= kGoldenMaxDifferingShare) return "";
  eng::WritePng(kept, picture, error);
  return golden.filename().string() + ": " + d.Describe() + "; this run's picture is " + kept.string();
}

}  // namespace testsupport
