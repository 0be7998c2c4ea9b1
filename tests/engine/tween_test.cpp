/*
 * Starts tweens on plain variables and object transforms, advances an engine by frames of fixed
 * length, and compares the values written and the completions counted. The fixture holds one
 * float, one engine and a box; a tween made by Of is linear, so the expected value is the start
 * plus the share of the duration gone. A tween runs from its creation without its handle being
 * kept; the handle serves to kill, pause or query it. Ease curves and revealed text are also
 * checked directly, with no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/tween/reveal_text.h"
#include "engine/tween/tweens.h"

namespace {

using eng::Ease;
using eng::LogCapture;
using eng::LogLevel;
using eng::Tween;
using eng::Vector3;
using Journal = std::vector<std::string>;
namespace tween = eng::tween;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Tweens : public ::testing::Test {
 protected:
  // A float tween of `value`, which lives as long as the fixture.
  Tween Of(float end, float duration) {
    // The getter supplies the start value when the tween begins and the setter receives each new
    // one. Both reach the float through the fixture, so whatever a test writes to it before the
    // tween starts is taken into account.
    return tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }

  // Declared before the engine and so destroyed after it: tweens still alive when the engine goes
  // down point at a float that exists.
  float value = 0;
  eng::Engine engine;
  eng::Object& box = engine.CreateObject("box");
};

// ---------------------------------------------------------------- eases

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtTheStartValueAndEndsExactlyOnTheEndValue) {
  const Ease ease = GetParam();
  EXPECT_EQ(eng::Evaluate(ease, 0), 0.0f);
  EXPECT_EQ(eng::Evaluate(ease, 1), 1.0f);
  EXPECT_EQ(eng::ParseEase(eng::EaseName(ease)), ease);

  eng::Engine engine;
  // Starting at 2 instead of 0 shows that the eased share is laid over the range from start to
  // end: x is 2 + 4 * ease.
  float x = 2;
  Journal done;
  tween::To([&] { return x; }, [&](float v) { x = v; }, 6.0f, 1.0f).SetEase(ease).OnComplete([&] {
    done.push_back("done");
  });
  engine.RunFrame(0);
  EXPECT_EQ(x, 2.0f) << "no time gone: the start value";
  // Half way only a finite number is asked for, because some curves overshoot. The next frames run
  // to 1.25 s, past the end, where x must be exactly 6 and the completion must have come once.
  engine.RunFrames(2, 0.25f);
  EXPECT_TRUE(std::isfinite(x));
  engine.RunFrames(3, 0.25f);
  EXPECT_EQ(x, 6.0f);
  EXPECT_EQ(done.size(), 1u);
}

// Each family's Out is its In turned round, and its InOut passes the middle at the middle.
TEST_P(EveryEase, MirrorsItsFamily) {
  const Ease ease = GetParam();
  const std::string name(eng::EaseName(ease));
  // Only the In eases do the work, and the others pass at once. InOut needs its own check since it
  // also starts with In. From InBack the family is Back, which gives OutBack and InOutBack; the
  // parsed results are used without a check, so each family must have all three names.
  if (name == "Linear" || !name.starts_with("In") || name.starts_with("InOut")) return;
  const std::string family = name.substr(2);
  const Ease out = *eng::ParseEase("Out" + family);
  const Ease inOut = *eng::ParseEase("InOut" + family);
  for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
    // At t = 0.3 this compares Out(0.3) with 1 - In(0.7).
    EXPECT_NEAR(eng::Evaluate(out, t), 1 - eng::Evaluate(ease, 1 - t), 1e-4f) << name << " at " << t;
  }
  EXPECT_NEAR(eng::Evaluate(inOut, 0.5f), 0.5f, 1e-4f) << family;
  // Back and Elastic stretch their InOut (a wider overshoot, a longer swing), so only the others halve In.
  if (family != "Back" && family != "Elastic") {
    // The first half of InOut is In at double speed and half height, so a quarter of the way
    // through it equals half of In at 0.5.
    EXPECT_NEAR(eng::Evaluate(inOut, 0.25f), 0.5f * eng::Evaluate(ease, 0.5f), 1e-4f) << family;
  }
}

// The ease's name becomes the test's name. The test framework accepts only letters, digits and
// underscores there, and the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(All, EveryEase, ::testing::ValuesIn(eng::AllEases().begin(), eng::AllEases().end()),
                         [](const ::testing::TestParamInfo<Ease>& info) {
                           return std::string(eng::EaseName(info.param));
                         });

TEST(EaseNames, UnknownNamesAreRefused) {
  // Case matters, and an unknown name gives no value instead of a default ease.
  EXPECT_FALSE(eng::ParseEase("outquad"));
  EXPECT_FALSE(eng::ParseEase(""));
  EXPECT_EQ(eng::ParseEase("OutBack"), Ease::OutBack);
  // Adding an ease changes this count; the two tests above pick it up by themselves, as they walk
  // the same list.
  EXPECT_EQ(eng::AllEases().size(), 31u);
}

// ---------------------------------------------------------------- timing

struct TimingCase {
  const char* what;
  float duration;
  float delay;
  // Counts single legs, so a yoyo of 2 goes there and back and ends on the start value, while one
  // of 3 ends on the far value.
  int loops;
  eng::LoopType loopType;
  // The delay plus duration times loops, divided by 0.1, and at least 1. The delayed case is 0.3 +
  // 0.5 = 0.8 s, so 8 frames; a zero duration still needs one.
  int framesToFinish;  // frames of 0.1 s until on-complete has run
  float endValue;
};

class TweenTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TweenTiming, FinishesAtItsTimeOnItsValue) {
  const TimingCase& c = GetParam();
  eng::Engine engine;
  float x = 0;
  int completions = 0;
  Tween t = tween::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, c.duration)
                .SetEase(Ease::Linear)
                .SetDelay(c.delay)
                .SetLoops(c.loops, c.loopType)
                .OnComplete([&] { ++completions; });
  // Every frame before the last must leave the tween running, and the frame after the loop must
  // finish it, so being one frame early or late fails. Ten steps of 0.1f do not add up to exactly
  // one second, and that rounding must not cost an extra frame.
  for (int frame = 1; frame < c.framesToFinish; ++frame) {
    engine.RunFrame(0.1f);
    ASSERT_EQ(completions, 0) << c.what << ": finished early, at frame " << frame;
    EXPECT_TRUE(t.IsPlaying());
  }
  engine.RunFrame(0.1f);
  EXPECT_EQ(completions, 1) << c.what;
  EXPECT_EQ(x, c.endValue) << c.what;
  EXPECT_FALSE(t.IsActive());
  // Half a second more shows that a finished tween is not completed a second time.
  engine.RunFrames(5, 0.1f);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenTiming,
    ::testing::Values(TimingCase{"plain", 0.5f, 0, 1, eng::LoopType::Restart, 5, 10},
                      TimingCase{"delayed", 0.5f, 0.3f, 1, eng::LoopType::Restart, 8, 10},
                      TimingCase{"zero duration", 0, 0, 1, eng::LoopType::Restart, 1, 10},
                      TimingCase{"two restarts", 0.5f, 0, 2, eng::LoopType::Restart, 10, 10},
                      TimingCase{"yoyo there and back", 0.5f, 0, 2, eng::LoopType::Yoyo, 10, 0},
                      TimingCase{"yoyo three legs", 0.5f, 0, 3, eng::LoopType::Yoyo, 15, 10}),
    [](const ::testing::TestParamInfo<TimingCase>& info) {
      // Test names may hold no spaces, so "zero duration" becomes zero_duration. Nothing but
      // spaces is replaced, which means a label with other punctuation would not be accepted.
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST_F(Tweens, TheStartValueIsReadWhenTheDelayEnds) {
  Tween t = Of(10, 1).SetDelay(0.5f);
  engine.RunFrame(0.25f);
  EXPECT_EQ(value, 0) << "nothing written during the delay";
  // Changed in the middle of the delay. If the start had been read at creation, the tween would
  // begin at 0 and not at 4.
  value = 4;
  engine.RunFrame(0.25f);
  EXPECT_EQ(value, 4);
  engine.RunFrame(0.25f);  // 0.25 s into the tween
  EXPECT_NEAR(value, 4 + 6 * 0.25f, 1e-5f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(Tweens, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
  float scaled = 0;
  Of(10, 1);
  tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1.0f);
  float unscaled = 0;
  tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1.0f).SetUnscaled();
  engine.SetTimeScale(0);
  // These are 1.2 s of real time and no game time, so only the unscaled tween finishes. At half
  // speed the next 0.4 s count as 0.2 s, which takes the linear one to 2.
  engine.RunFrames(12, 0.1f);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 10);
  engine.SetTimeScale(0.5f);
  engine.RunFrames(4, 0.1f);
  EXPECT_NEAR(value, 2, 1e-4f) << "half speed";
}

TEST_F(Tweens, InfiniteLoopsRunUntilKilled) {
  int completions = 0;
  // A loop count of -1 means no end. The frames cover 5 s, which is 25 legs of 0.2 s, without a
  // completion; only the kill that asks for one brings it.
  Tween t = Of(10, 0.2f).SetLoops(-1, eng::LoopType::Yoyo).OnComplete([&] { ++completions; });
  engine.RunFrames(50, 0.1f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(completions, 0);
  t.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

// ---------------------------------------------------------------- kill, pause, targets

TEST_F(Tweens, KillStopsWhereItStandsOrCompletes) {
  struct Case {
    bool complete;
    bool beforeItStarts;
    float expected;
    int completions;
  };
  // Killed at 0.5 s the value stays at 5, or goes to 10 when completion is asked for. A tween that
  // has not yet had a frame is treated alike: left at 0, or set to 10 with its callback run.
  for (const Case c : {Case{false, false, 5, 0}, Case{true, false, 10, 1}, Case{false, true, 0, 0},
                       Case{true, true, 10, 1}}) {
    value = 0;
    int completions = 0;
    Tween t = Of(10, 1).OnComplete([&] { ++completions; });
    if (!c.beforeItStarts) engine.RunFrames(2, 0.25f);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    // Another 1.5 s would carry a tween that was still alive to 10, so the value shows that the
    // kill held.
    engine.RunFrames(6, 0.25f);
    EXPECT_EQ(value, c.expected) << "complete " << c.complete << ", before start " << c.beforeItStarts;
    EXPECT_EQ(completions, c.completions);
    t.Kill(true);
    EXPECT_EQ(completions, c.completions) << "killing a dead tween does nothing";
  }
}

TEST_F(Tweens, PauseHoldsTheValueAndResumeGoesOnFromThere) {
  Tween t = Of(10, 1);
  engine.RunFrame(0.25f);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // A full second passes while paused. Were it counted, the tween would be finished; instead it
  // goes on from 2.5 and needs another 0.75 s.
  engine.RunFrames(4, 0.25f);
  EXPECT_NEAR(value, 2.5f, 1e-5f);
  t.Resume();
  EXPECT_TRUE(t.IsPlaying());
  engine.RunFrames(2, 0.25f);
  EXPECT_NEAR(value, 7.5f, 1e-5f);
  engine.RunFrame(0.25f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweens, ATweenDiesWithItsTargetWithoutWritingOrCallingAnything) {
  int completions = 0;
  Tween move = tween::Move(box.transform(), Vector3{10, 0, 0}, 1).OnComplete([&] { ++completions; });
  auto& holder = engine.CreateObject("holder").AddComponent<eng::Component>();
  // This tween writes to the fixture's float and is tied to the holder only by its first argument,
  // so it shows that any component can serve as a target, not just the thing being moved.
  Tween generic = tween::To(holder, [this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f)
                      .OnComplete([&] { ++completions; });
  engine.RunFrames(2, 0.25f);
  eng::Destroy(box);
  eng::Destroy(holder.object());
  EXPECT_TRUE(move.IsActive()) << "destruction waits for the end of the frame";
  engine.RunFrame(0.1f);
  // Read after the frame in which the destruction took place, since a tween may still write during
  // that frame. From here on the value must not change.
  const float written = value;
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(generic.IsActive());
  engine.RunFrames(10, 0.1f);
  EXPECT_EQ(value, written);
  EXPECT_EQ(completions, 0);
  // Handles to dead tweens still accept calls, even chained ones, and ignore them.
  move.Kill(true);
  generic.SetDelay(1).Pause();
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, AnOnCompleteBoundToADestroyedComponentIsSkipped) {
  struct Listener : eng::Component {
    // Points to a counter outside the component, so the count can still be read once the listener
    // is gone.
    int* calls = nullptr;
    void Done() { ++*calls; }
  };
  int calls = 0;
  auto& listener = engine.CreateObject("listener").AddComponent<Listener>();
  listener.calls = &calls;
  // Binding through the object lets the delegate notice that the listener has been destroyed. It
  // goes at the end of the first frame, well before the tween completes at 0.5 s.
  Of(1, 0.5f).OnComplete(eng::Delegate<void()>::Bind(&listener, &Listener::Done));
  eng::Destroy(listener.object());
  engine.RunFrames(10, 0.1f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(value, 1) << "the tween itself had no target and ran to its end";
}

TEST_F(Tweens, KillingByTargetStopsOnlyThatTargetsTweens) {
  auto& other = engine.CreateObject("other");
  tween::Move(box.transform(), Vector3{10, 0, 0}, 1);
  tween::Scale(box.transform(), 3.0f, 1);
  Tween kept = tween::Move(other.transform(), Vector3{10, 0, 0}, 1);
  engine.RunFrames(2, 0.25f);
  // The call returns how many tweens it took. Both were half way, so finding the box at its end
  // values shows that they were completed and not just stopped.
  EXPECT_EQ(tween::Kill(box.transform(), true), 2);
  ExpectNear(box.transform().position(), {10, 0, 0});
  ExpectNear(box.transform().localScale(), {3, 3, 3});
  EXPECT_TRUE(kept.IsPlaying());
}

// Each completed tween starts the next of its chain on the same target; the
// kill takes exactly the tweens it found, also when the module has many dead
// ones to clear out just then.
TEST_F(Tweens, KillingByTargetWithCompletionLeavesTheTweensTheirCompletionsStart) {
  auto& junk = engine.CreateObject("junk");
  std::vector<Tween> found;
  std::vector<Tween> started;
  for (int i = 0; i < 3; ++i) {
    // Runs inside the kill below and adds a tween to the very target being cleared, so the set of
    // tweens to kill must be fixed before the first completion is called.
    found.push_back(tween::MoveX(box.transform(), 10, 1).OnComplete([this, &started] {
      started.push_back(tween::MoveY(box.transform(), 5, 1));
    }));
  }
  for (int i = 0; i < 40; ++i) tween::Scale(junk.transform(), 2.0f, 1);
  EXPECT_EQ(tween::Kill(junk.transform()), 40);

  // 3 and not 6: the tweens started by the completions are neither counted nor killed.
  EXPECT_EQ(tween::Kill(box.transform(), true), 3);
  for (const Tween& t : found) EXPECT_FALSE(t.IsActive());
  ASSERT_EQ(started.size(), 3u);
  for (const Tween& t : started) EXPECT_TRUE(t.IsPlaying());
  EXPECT_FLOAT_EQ(box.transform().position().x, 10);
}

TEST_F(Tweens, TwoTweensOnOnePropertyRunSideBySideAndTheLaterStartedWritesLast) {
  Journal writes;
  // Makes a setter that notes its name on each write, so the journal shows the order of writes
  // within a frame.
  auto writer = [&](const char* name) {
    return [&writes, this, name](float v) {
      value = v;
      writes.push_back(name);
    };
  };
  // The later one runs on real time, the earlier on game time: start order still decides.
  tween::To([this] { return value; }, writer("long"), 10.0f, 1.0f);
  tween::To([this] { return value; }, writer("short"), -10.0f, 0.25f).SetUnscaled();
  engine.RunFrame(0.1f);
  EXPECT_EQ(writes, (Journal{"long", "short"}));
  // This makes 0.3 s in all, past the 0.25 s of the short tween. Its last write falls in these
  // frames, which is why the journal is cleared only afterwards.
  engine.RunFrames(2, 0.1f);
  writes.clear();
  engine.RunFrame(0.1f);
  EXPECT_EQ(writes, (Journal{"long"})) << "the short one has finished; the long one goes on";
}

TEST_F(Tweens, AThrowingSetterIsLoggedAndOnlyItsTweenGoes) {
  int calls = 0;
  // The failing tween is started first, so its throw comes before the other's turn in the frame
  // and must not cut that frame short. Over three frames it is called once and then dropped.
  Tween bad = tween::To([] { return 0.0f; }, [&](float) {
    ++calls;
    throw std::runtime_error("setter broke");
  }, 1.0f, 1.0f);
  Tween good = Of(10, 1);
  LogCapture log;
  engine.RunFrames(3, 0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("setter broke", LogLevel::Exception));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(good.IsPlaying());
}

TEST_F(Tweens, AnOnCompleteMayStartTheNextTween) {
  // The second tween starts during the frame that finishes the first, but is not advanced in it:
  // the value is still 5 after two frames. The third frame takes it half way to 2.5 and the fourth
  // ends it.
  Of(5, 0.2f).OnComplete([this] { Of(0, 0.2f); });
  engine.RunFrames(2, 0.1f);
  EXPECT_EQ(value, 5);
  engine.RunFrame(0.1f);
  EXPECT_NEAR(value, 2.5f, 1e-5f);
  engine.RunFrame(0.1f);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(engine.Module<eng::TweenModule>().activeCount(), 0u);
}

TEST(TweenHandles, OutliveTheirEngineHarmlessly) {
  // Declared outside the block so that it outlives the engine. It must then report itself inactive
  // and ignore calls, as a handle that never had a tween does.
  Tween t;
  {
    eng::Engine engine;
    auto& o = engine.CreateObject("o");
    t = tween::Move(o.transform(), Vector3{1, 1, 1}, 1);
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  t.Pause();
  EXPECT_FALSE(Tween().IsPlaying());
}

// ---------------------------------------------------------------- kinds

TEST_F(Tweens, OneAxisMovesGoToAnAbsoluteWorldHeightAndLeaveTheOtherAxes) {
  auto& parent = engine.CreateObject("parent");
  parent.transform().SetPosition({0, 10, 0});
  box.transform().SetParent(&parent.transform(), false);
  // The box starts at world (1, 13, 2), since its parent stands at height 10. Half way, y is (13 -
  // 1.5) / 2 = 5.75 and x is 3. Both tweens write the same position, so each must keep the axis
  // the other one moves.
  box.transform().SetLocalPosition({1, 3, 2});
  tween::MoveY(box.transform(), -1.5f, 1).SetEase(Ease::Linear);
  tween::MoveX(box.transform(), 5, 1).SetEase(Ease::Linear);
  engine.RunFrames(2, 0.25f);
  ExpectNear(box.transform().position(), {3, 5.75f, 2});
  engine.RunFrames(2, 0.25f);
  ExpectNear(box.transform().position(), {5, -1.5f, 2});
}

TEST_F(Tweens, LocalMovesScaleAndValueKindsReachTheirEnds) {
  box.transform().SetPosition({0, 5, 0});
  auto& child = engine.CreateObject("child");
  // The child's parent is itself moved and scaled by tweens in the same frames, which must not
  // disturb the child's local end position.
  child.transform().SetParent(&box.transform(), false);
  tween::MoveLocal(child.transform(), Vector3{1, 2, 3}, 1);
  tween::MoveLocalZ(box.transform(), 4, 1);
  tween::Scale(box.transform(), Vector3{2, 3, 4}, 1).SetEase(Ease::OutBack);
  int count = 0;
  std::vector<int> seen;
  // The exact values rise by 0.7 a frame: 0.7, 1.4, 2.1, 2.8, 3.5 and so on, which round to 1, 1,
  // 2, 3, 4. The repeated numbers show that the setter is called each frame even if the whole
  // number has not changed.
  tween::To([&] { return count; }, [&](int v) { count = v; seen.push_back(v); }, 7, 1.0f).SetEase(Ease::Linear);
  eng::Color colour = eng::Color::White();
  tween::To([&] { return colour; }, [&](eng::Color c) { colour = c; }, eng::Color::Clear(), 1.0f);
  eng::Vector2 size{0, 0};
  tween::To([&] { return size; }, [&](eng::Vector2 v) { size = v; }, eng::Vector2{4, 8}, 1.0f);
  eng::Vector4 blend{1, 1, 1, 1};
  tween::To([&] { return blend; }, [&](eng::Vector4 v) { blend = v; }, eng::Vector4{0, 2, -3, 0.5f}, 1.0f);
  engine.RunFrames(10, 0.1f);
  ExpectNear(child.transform().localPosition(), {1, 2, 3});
  ExpectNear(box.transform().localPosition(), {0, 5, 4});
  ExpectNear(box.transform().localScale(), {2, 3, 4});
  EXPECT_EQ(count, 7);
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 3, 4, 4, 5, 6, 6, 7})) << "rounded on the way";
  EXPECT_EQ(colour, eng::Color::Clear());
  EXPECT_EQ(size, (eng::Vector2{4, 8}));
  EXPECT_EQ(blend, (eng::Vector4{0, 2, -3, 0.5f}));
}

TEST_F(Tweens, RotateTakesTheShortestWay) {
  box.transform().SetEulerAngles({0, 350, 0});
  tween::Rotate(box.transform(), Vector3{0, 10, 0}, 1).SetEase(Ease::Linear);
  engine.RunFrames(2, 0.25f);
  // Compared as a difference of angles, because 0 and 360 are the same direction and a rounding
  // error could give 359.999.
  EXPECT_NEAR(eng::DeltaAngle(box.transform().eulerAngles().y, 0), 0, 1e-3f) << "through 0, not through 180";
  engine.RunFrames(2, 0.25f);
  EXPECT_NEAR(eng::Angle(box.transform().rotation(), eng::Euler(0, 10, 0)), 0, 1e-3f);

  // Locally, under a parent that is itself turned: the world turn does not matter.
  auto& parent = engine.CreateObject("parent");
  // With the parent at 170 the child turns from 160 to 180 in the world while its local angle
  // passes through 0. The world end is therefore 170 + 10 = 180, checked last.
  parent.transform().SetEulerAngles({0, 170, 0});
  auto& child = engine.CreateObject("child");
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalEulerAngles({0, 350, 0});
  tween::RotateLocal(child.transform(), Vector3{0, 10, 0}, 1).SetEase(Ease::Linear);
  engine.RunFrames(2, 0.25f);
  EXPECT_NEAR(eng::DeltaAngle(child.transform().localEulerAngles().y, 0), 0, 1e-3f) << "through 0, not through 180";
  engine.RunFrames(2, 0.25f);
  EXPECT_NEAR(eng::Angle(child.transform().localRotation(), eng::Euler(0, 10, 0)), 0, 1e-3f);
  EXPECT_NEAR(eng::Angle(child.transform().rotation(), eng::Euler(0, 180, 0)), 0, 1e-3f);
}

TEST_F(Tweens, PathsRunThroughTheirPointsAtAnEvenSpeed) {
  // The path begins where the box stands, at the origin, so its legs are 1 m and 3 m. At even
  // speed a quarter of the time covers 1 m, just to the first corner; if each leg took half the
  // time, the box would be at x = 0.5. After half the time it is 1 m up the second leg.
  tween::Path(box.transform(), {{1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear);  // 4 m in all
  engine.RunFrame(0.25f);
  ExpectNear(box.transform().position(), {1, 0, 0});
  engine.RunFrame(0.25f);
  ExpectNear(box.transform().position(), {1, 1, 0});
  engine.RunFrames(2, 0.25f);
  ExpectNear(box.transform().position(), {1, 3, 0});

  auto& curve = engine.CreateObject("curve");
  const std::vector<Vector3> points{{2, 0, 2}, {4, 0, 0}, {6, 0, 2}};
  tween::Path(curve.transform(), points, 1, eng::PathType::CatmullRom).SetEase(Ease::Linear);
  // Keeps the closest approach to each point, starting from a distance larger than any on the
  // path.
  std::vector<float> nearest(points.size(), 1e9f);
  Vector3 last = curve.transform().position();
  for (int i = 0; i < 200; ++i) {
    engine.RunFrame(0.005f);
    const Vector3 p = curve.transform().position();
    // The straight lines between the points add up to about 8.5 m, so 200 even steps are a little
    // over 0.04 m each. The limit leaves room for the longer curve but not for a skipped stretch.
    EXPECT_LT(eng::Distance(p, last), 0.1f) << "no jumps";
    last = p;
    for (std::size_t k = 0; k < points.size(); ++k) nearest[k] = std::min(nearest[k], eng::Distance(p, points[k]));
  }
  for (float d : nearest) EXPECT_LT(d, 0.05f) << "the curve goes through every point";
  ExpectNear(curve.transform().position(), points.back());

  // A local path runs in the parent's space, and moves with the parent.
  auto& carrier = engine.CreateObject("carrier");
  carrier.transform().SetPosition({10, 0, 0});
  auto& rider = engine.CreateObject("rider");
  rider.transform().SetParent(&carrier.transform(), false);
  // The last argument makes the path local. The rider begins at its parent's origin and is at
  // local height 1 after half the time; when the carrier then moves, the rest of the path goes
  // along with it.
  tween::Path(rider.transform(), {{0, 2, 0}}, 1, eng::PathType::Linear, true).SetEase(Ease::Linear);
  engine.RunFrames(2, 0.25f);
  ExpectNear(rider.transform().position(), {10, 1, 0});
  carrier.transform().SetPosition({20, 0, 0});
  engine.RunFrames(2, 0.25f);
  ExpectNear(rider.transform().localPosition(), {0, 2, 0});
  ExpectNear(rider.transform().position(), {20, 2, 0});
}

TEST_F(Tweens, AShakeStaysWithinItsStrengthAndComesBackToItsStart) {
  box.transform().SetLocalPosition({1, 2, 3});
  // A fixed seed makes the shake the same in each run, so the lower bound on its width below
  // cannot fail by chance.
  engine.random().Seed(7);
  tween::ShakePosition(box.transform(), 1, Vector3{0.5f, 0.2f, 0}, 20);
  float widest = 0;
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    engine.RunFrame(0.05f);
    const Vector3 offset = box.transform().localPosition() - Vector3{1, 2, 3};
    EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
    EXPECT_LE(std::abs(offset.y), 0.2f + 1e-5f);
    // A strength of zero must leave the axis exactly alone, hence no tolerance. The other two get
    // a small one for the subtraction of the start position.
    EXPECT_EQ(offset.z, 0);
    widest = std::max(widest, std::abs(offset.x));
    moved = moved || offset != Vector3{0, 0, 0};
  }
  // A shake that did nothing would satisfy the limits above, so movement is asked for as well. The
  // twentieth frame completes the one second, and the position must then equal the start exactly.
  EXPECT_TRUE(moved);
  EXPECT_GT(widest, 0.05f);
  EXPECT_EQ(box.transform().localPosition(), (Vector3{1, 2, 3}));
}

// A duration that is no time, or not a number (a computed one gone wrong),
// finishes at the first advance back where the shake began, like any tween.
TEST_F(Tweens, AShakeOfNoTimeEndsAtOnceWhereItBegan) {
  for (float duration : {0.0f, -1.0f, std::nanf("")}) {
    box.transform().SetLocalPosition({1, 2, 3});
    int completions = 0;
    LogCapture log;
    tween::ShakePosition(box.transform(), duration, 0.5f).OnComplete([&] { ++completions; });
    engine.RunFrame(0.05f);
    EXPECT_EQ(box.transform().localPosition(), (Vector3{1, 2, 3})) << duration;
    EXPECT_EQ(completions, 1) << duration;
    // A throw inside a tween ends up in the log and not in the test, so the log is where a failure
    // with such a duration would appear.
    EXPECT_EQ(log.CountAt(LogLevel::Exception), 0u) << duration;
  }
}

// ---------------------------------------------------------------- text

struct RevealCase {
  const char* what;
  const char* text;
  bool richText;
  // Counts visible characters: a recognised tag costs nothing and a multi-byte character counts as
  // one.
  std::size_t shown;
  const char* expected;
};

class Reveal : public ::testing::TestWithParam<RevealCase> {};

TEST_P(Reveal, ShowsWholeCharactersAndKeepsEveryTag) {
  const RevealCase& c = GetParam();
  eng::RevealText text(c.text, c.richText);
  std::string out;
  // Appends to the string, which is empty here, so the result can be compared as a whole.
  text.AppendRevealed(c.shown, out);
  EXPECT_EQ(out, c.expected) << c.what;
}

// In the nested case 3 characters show a, b and c; d and e are dropped but both closing tags stay,
// so the markup remains balanced. A bracket that forms no tag counts as a character: "a < b > c"
// gives a, a space and the bracket. Tests are named by index because the labels hold characters
// not allowed in names, and the label is printed on failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reveal,
    ::testing::Values(
        RevealCase{"plain", "Hello", true, 3, "Hel"},
        RevealCase{"a colour tag opens and closes", "<color=#ff0000>Hi</color> there", true, 1,
                   "<color=#ff0000>H</color>"},
        RevealCase{"nested tags", "<b>ab<size=30>cd</size></b>e", true, 3, "<b>ab<size=30>c</size></b>"},
        RevealCase{"nothing shown keeps the tags", "<b>ab</b>", true, 0, "<b></b>"},
        RevealCase{"a lone angle bracket is a character", "a < b > c", true, 3, "a <"},
        RevealCase{"an unclosed bracket is a character", "<color=#ff0000 x", true, 2, "<c"},
        RevealCase{"tags are text without rich text", "<b>ab</b>", false, 2, "<b"},
        RevealCase{"multi-byte characters are never cut", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", true, 2,
                   "\xe6\x97\xa5\xe6\x9c\xac"},
        RevealCase{"more than there is shows all", "<i>ok</i>", true, 9, "<i>ok</i>"}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(Tweens, TypewriterTextTypesOverTheOldTextAndEndsExactly) {
  std::string text = "Gold";
  Journal shown;
  const std::string end = "<color=#ffcc00>Silver</color>";
  tween::Text([&] { return text; }, [&](const std::string& s) { text = s; shown.push_back(s); }, end, 1)
      .SetEase(Ease::Linear);
  engine.RunFrames(10, 0.1f);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(text, end);
  // The index counts writes, not frames: six letters over ten frames leave some frames with
  // nothing new, and those write nothing. With two letters typed, the first two of the old text
  // are covered and "ld" remains, outside the tags.
  EXPECT_EQ(shown[1], "<color=#ffcc00>Si</color>ld") << "typed from the left over what was there";
  // Even the first write carries the whole pair of tags, so a half-typed text is never shown with
  // an open tag.
  for (const std::string& s : shown) {
    EXPECT_EQ(s.find("<color=#ffcc00>"), 0u) << s;
    EXPECT_NE(s.find("</color>"), std::string::npos) << s;
  }
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "only changes are written";
}

TEST_F(Tweens, AScrambledCountUpShowsTheNewLengthWithRandomDigitsAhead) {
  std::string text = "80";
  Journal shown;
  tween::Text([&] { return text; }, [&](const std::string& s) { text = s; shown.push_back(s); }, "12500", 1,
              {true, eng::ScrambleMode::Numerals})
      .SetEase(Ease::Linear);
  engine.RunFrames(5, 0.1f);
  ASSERT_FALSE(shown.empty());
  // A reference into the journal, which may move its strings as it grows, so it is read only
  // before the next frames run. At 2.5 of 5 places the count may go either way, and just the first
  // two digits are certain.
  const std::string& half = shown.back();  // 2 or 3 of 5 places reached
  ASSERT_EQ(half.size(), 5u);
  EXPECT_EQ(half.substr(0, 2), "12");
  for (char c : half) EXPECT_TRUE(c >= '0' && c <= '9') << half;
  engine.RunFrames(5, 0.1f);
  EXPECT_EQ(text, "12500");
}

TEST_F(Tweens, AZeroLengthTextTweenClearsAtTheNextFrameAndCompletes) {
  std::string text = "Enemies are coming";
  bool done = false;
  tween::Text([&] { return text; }, [&](const std::string& s) { text = s; }, "", 0).OnComplete([&] { done = true; });
  // Starting a tween writes nothing, not even with a duration of zero. The change and the
  // completion both come in the next frame.
  EXPECT_EQ(text, "Enemies are coming");
  engine.RunFrame(0.02f);
  EXPECT_EQ(text, "");
  EXPECT_TRUE(done);
}

}  // namespace
