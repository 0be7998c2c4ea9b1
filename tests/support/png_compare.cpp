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
  bool written = false;
  const std::string differs = testsupport::MatchGolden(testsupport::ShrinkImage(*actual, shrink), goldenFile,
                                                       actualFile.string() + ".shrunk.png", written);
  if (written) {
    std::printf("png_compare: golden written to %s\n", goldenFile.string().c_str());
    return 0;
  }
  if (differs.empty()) return 0;
  std::fprintf(stderr, "png_compare: %s: %s\n", actualFile.string().c_str(), differs.c_str());
  return 1;
}
