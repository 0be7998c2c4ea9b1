// Compares a screenshot with its golden picture for the headless checks:
//
//   png_compare [--shrink N] ACTUAL GOLDEN
//
// The screenshot is first shrunk N times on each side (the mean of each N x N
// block; 1 keeps it) so that the committed goldens stay small. A channel may
// differ by 8 and at most 0.05 % of the pixels may differ by more. On a
// mismatch the shrunk screenshot is written beside ACTUAL as
// <ACTUAL>.shrunk.png. With DUSKFRONT_UPDATE_GOLDEN=1 in the environment the
// shrunk screenshot becomes the golden instead.
//
// Exit status: 0 alike (or golden written), 1 different, 2 unreadable input
// or bad arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/picture.h"
#include "tests/support/image_compare.h"

namespace {

constexpr int kChannelTolerance = 8;
constexpr double kMaxDifferingShare = 0.0005;

eng::Picture Shrink(const eng::Picture& in, int n) {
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

int Usage() {
  std::fprintf(stderr, "usage: png_compare [--shrink N] ACTUAL GOLDEN\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int shrink = 1;
  int at = 1;
  if (argc > at && std::string_view(argv[at]) == "--shrink") {
    if (argc <= at + 1) return Usage();
    shrink = std::atoi(argv[at + 1]);
    if (shrink < 1 || shrink > 16) return Usage();
    at += 2;
  }
  if (argc != at + 2) return Usage();
  const std::filesystem::path actualFile = argv[at], goldenFile = argv[at + 1];

  std::string error;
  const auto actual = eng::ReadPicture(actualFile, error);
  if (!actual) {
    std::fprintf(stderr, "png_compare: %s\n", error.c_str());
    return 2;
  }
  const eng::Picture shrunk = Shrink(*actual, shrink);
  const char* update = std::getenv("DUSKFRONT_UPDATE_GOLDEN");
  if (update && std::string_view(update) == "1") {
    if (!eng::WritePng(goldenFile, shrunk, error)) {
      std::fprintf(stderr, "png_compare: %s\n", error.c_str());
      return 2;
    }
    std::printf("png_compare: golden written to %s\n", goldenFile.string().c_str());
    return 0;
  }
  const auto golden = eng::ReadPicture(goldenFile, error);
  if (!golden) {
    std::fprintf(stderr, "png_compare: %s (regenerate with DUSKFRONT_UPDATE_GOLDEN=1)\n", error.c_str());
    return 2;
  }
  const testsupport::ImageDifference d = testsupport::CompareImages(shrunk, *golden, kChannelTolerance);
  if (d.sameSize && d.share <= kMaxDifferingShare) return 0;
  const std::filesystem::path kept = actualFile.string() + ".shrunk.png";
  eng::WritePng(kept, shrunk, error);
  std::fprintf(stderr, "png_compare: %s against %s: %s; this run's picture is %s\n", actualFile.string().c_str(),
               goldenFile.string().c_str(), d.Describe().c_str(), kept.string().c_str());
  return 1;
}
