#include <gtest/gtest.h>

#include <string>

#include "engine/render/picture.h"
#include "tests/support/png_fixtures.h"

namespace {

using testsupport::PngOfOneColour;
using testsupport::WithDeclaredSize;
using testsupport::WithSecondChunkLength;

// A 2 x 1 picture without compression, rows from the bottom: blue, then red.
std::string TgaOf2x1() {
  std::string tga(18, '\0');
  tga[2] = 2;  // true colour
  tga[12] = 2;
  tga[14] = 1;
  tga[16] = 24;
  return tga + std::string("\xff\x00\x00\x00\x00\xff", 6);
}

TEST(DecodePicture, ReadsTgaAsWellAsPng) {
  std::string error;
  const auto picture = eng::DecodePicture(TgaOf2x1(), "p.tga", error);
  ASSERT_TRUE(picture) << error;
  ASSERT_EQ(picture->width, 2);
  ASSERT_EQ(picture->height, 1);
  EXPECT_EQ(picture->At(0, 0), (eng::Color32{0, 0, 255, 255}));
  EXPECT_EQ(picture->At(1, 0), (eng::Color32{255, 0, 0, 255}));
}

TEST(DecodePicture, ReadsAPictureUpToTheLargestSide) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{3, 2}, Case{eng::kMaxPictureSide, 1}, Case{1, eng::kMaxPictureSide}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::string error;
    const auto picture = eng::DecodePicture(PngOfOneColour(c.width, c.height), "p.png", error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    EXPECT_EQ(picture->At(c.width - 1, c.height - 1), (eng::Color32{10, 20, 30, 255}));
  }
}

// Each of these would have the decoder allocate far more than the file could
// ever fill (up to gigabytes for a file of under a hundred bytes).
TEST(DecodePicture, RefusesBeforeDecodingWhatTheFileCannotHold) {
  const std::string small = PngOfOneColour(2, 2);
  const std::uint32_t side = eng::kMaxPictureSide;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"a side over the limit", WithDeclaredSize(small, side + 1, 1), "beyond the 8192 x 8192"},
      {"a side far over the limit", WithDeclaredSize(small, 2 * side, 2 * side), "beyond the 8192 x 8192"},
      {"more pixels than the bytes hold", WithDeclaredSize(small, side, side), "more than its"},
      {"a chunk longer than the file", WithSecondChunkLength(small, 1u << 30), "more than the file holds"},
      {"a chunk cut short", small.substr(0, small.size() - 6), "cut short"},
      {"no picture at all", "not a picture", "not a PNG, JPEG or TGA"},
      // The decoder's reader of this kind read past the end of these bytes.
      {"a kind the game does not read", std::string("P6\n6486 96\n296\n") + std::string(60, '~'),
       "not a PNG, JPEG or TGA"},
      {"nothing", "", "is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(eng::DecodePicture(c.bytes, "bad.png", error));
    EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
