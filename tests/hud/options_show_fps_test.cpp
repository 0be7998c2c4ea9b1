// The frame counter: its number pattern, and the rate it measures over
// each interval of real time, also while the game is paused.
#include "hud/show_fps.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/text.h"
#include "tests/hud/options_fixture.h"

namespace {

TEST(OptionsShowFps, TheRateIsGroupedWithTwoDecimals) {
  const struct {
    float fps;
    const char* text;
  } cases[] = {{60, "60.00"},
               {59.996f, "60.00"},
               {29.5f, "29.50"},
               {0.25f, ".25"},
               {0, ".00"},
               {1234.5f, "1,234.50"},
               {1234567, "1,234,567.00"},
               {-3, ".00"},
               {std::numeric_limits<float>::quiet_NaN(), ".00"},
               {std::numeric_limits<float>::infinity(), ".00"}};
  for (const auto& c : cases) EXPECT_EQ(ShowFps::Format(c.fps), c.text) << c.fps;
}

class OptionsShowFpsScene : public ::testing::Test, protected optionstest::Scene {};

TEST_F(OptionsShowFpsScene, TheTextShowsTheFramesOfTheLastIntervalOnRealTime) {
  eng::Object& go = engine.CreateObject("FpsCounter");
  eng::Text& text = go.AddComponent<eng::Text>();
  ShowFps& fps = go.AddComponent<ShowFps>();
  fps.uil = &text;
  fps.f_UpdateInterval = 0.5f;
  engine.SetTimeScale(0);
  engine.RunFrames(100, 0.02f);  // 50 frames a second
  EXPECT_EQ(text.text, "FPS:50.00");
  engine.RunFrames(60, 0.1f);  // 10 frames a second
  EXPECT_EQ(text.text, "FPS:10.00");
}

}  // namespace
