/*
 * Drives the frame rate readout on a manual clock and checks both its counters and the labels it
 * draws. A frame first moves the engine's time on and then draws, and the counting happens in the
 * drawing passes. When a full second has gathered, the passes since the last close become the
 * count, the average is renewed, and one second is taken off the gathered time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "foundation/frame_helper.h"
#include "tests/foundation/overlay_fixture.h"

namespace {

// A readout on a manual clock: each frame lasts the given seconds and has
// the given number of drawing passes.
class Readout {
 public:
  Readout() { helper = &engine.CreateObject("FrameHelper").AddComponent<FrameHelper>(); }

  // Gives back the last pass only, so with several passes the labels of the earlier ones are lost.
  overlaytest::Pass Frame(float seconds, int passes = 1) {
    engine.RunFrame(seconds);
    overlaytest::Pass last;
    for (int i = 0; i < passes; ++i) last = overlay.Draw();
    return last;
  }

  eng::Engine engine;
  // Stays below engine, which it is built from: members are made in this order and destroyed in
  // reverse.
  overlaytest::Overlay overlay{engine};
  FrameHelper* helper = nullptr;
};

struct CountCase {
  const char* name;
  std::vector<float> frames;  // seconds of each frame, one pass each
  // frameCount is the count of the last closed second, while frameIndex and timeDelta hold the
  // passes and time gathered since.
  int frameCount, arvFrame, frameIndex;
  float timeDelta;
};

TEST(FrameHelperTest, EachSecondGivesTheCountAndAWholeNumberRunningAverage) {
  // The average is half the sum of the old average and the new count: 4 then 8 gives 6, and 4 then
  // 1 gives 5 / 2, cut to 2. In the case that keeps the rest, 0.75 + 0.5 closes a second with a
  // count of 2 and leaves 0.25, and the last frame brings that to 0.75.
  const CountCase cases[] = {
      {"not a second yet", {0.25f, 0.25f, 0.25f}, 0, 0, 3, 0.75f},
      {"the first second sets the average", {0.25f, 0.25f, 0.25f, 0.25f}, 4, 4, 0, 0},
      {"the average halves the sum", {0.25f, 0.25f, 0.25f, 0.25f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f,
                                      0.125f, 0.125f}, 8, 6, 0, 0},
      {"the average is cut to a whole number", {0.25f, 0.25f, 0.25f, 0.25f, 1.0f}, 1, 2, 0, 0},
      {"the part past the second is kept", {0.75f, 0.5f, 0.5f}, 2, 2, 1, 0.75f},
      // 3.25 s gathered: one second closes and 2.25 s stay, so the very next
      // pass closes another second with a count of 1.
      {"a frame longer than a second", {0.25f, 0.25f, 2.75f, 0.25f}, 1, 2, 0, 1.5f},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    Readout readout;
    for (float seconds : c.frames) readout.Frame(seconds);
    EXPECT_EQ(readout.helper->frameCount, c.frameCount);
    EXPECT_EQ(readout.helper->arvFrame, c.arvFrame);
    EXPECT_EQ(readout.helper->frameIndex, c.frameIndex);
    EXPECT_FLOAT_EQ(readout.helper->timeDelta, c.timeDelta);
  }
}

TEST(FrameHelperTest, EveryPassAddsTheFrameStepSoSeveralPassesAFrameStillReadTheFrameRate) {
  Readout readout;
  // Four frames a second, two passes each.
  readout.Frame(0.25f, 2);
  // Two frames of two passes gather 4 x 0.25 = 1 s, so the second closes after half a second of
  // engine time, with the true rate of 4.
  readout.Frame(0.25f, 2);
  EXPECT_EQ(readout.helper->frameCount, 4);
}

TEST(FrameHelperTest, TheReadoutCountsRealTimeWhateverTheTimeScale) {
  Readout readout;
  // Scaled steps would gather only 4 x 0.05 = 0.2 s, and the count would still be 0.
  readout.engine.SetTimeScale(0.2f);
  for (int i = 0; i < 4; ++i) readout.Frame(0.25f);
  EXPECT_EQ(readout.helper->frameCount, 4);
}

TEST(FrameHelperTest, TheCountAndTheAverageAreShownAtTheirPlaces) {
  Readout readout;
  overlaytest::Pass pass = readout.Frame(0.5f);
  ASSERT_EQ(pass.labels.size(), 2u);
  EXPECT_EQ(pass.labels[0].rect, (eng::Rect{100, 100, 500, 50}));
  EXPECT_EQ(pass.labels[0].ink, "参考帧率：0");
  EXPECT_EQ(pass.labels[1].rect, (eng::Rect{100, 180, 500, 50}));
  EXPECT_EQ(pass.labels[1].ink, "平均帧率：0");

  readout.Frame(0.5f);
  // The average goes from 2 to (2 + 8) / 2 = 5. The eighth pass closes the second and already
  // shows the new numbers.
  for (int i = 0; i < 8; ++i) pass = readout.Frame(0.125f);  // 2 frames, then 8
  EXPECT_EQ(pass.labels[0].ink, "参考帧率：8");
  EXPECT_EQ(pass.labels[1].ink, "平均帧率：5");
}

TEST(FrameHelperTest, ADisabledReadoutNeitherDrawsNorCounts) {
  Readout readout;
  readout.helper->SetEnabled(false);
  EXPECT_TRUE(readout.Frame(0.25f).labels.empty());
  EXPECT_EQ(readout.helper->frameIndex, 0);
  readout.helper->SetEnabled(true);
  readout.Frame(0.25f);
  EXPECT_EQ(readout.helper->frameIndex, 1);
}

}  // namespace
