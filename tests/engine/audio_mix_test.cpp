// What the mix is made of: 3D gains from the listener, mixer groups and
// snapshot blends, and the renderer that sums the voices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/spatial_audio.h"
#include "engine/audio/voice_renderer.h"
#include "engine/base/log.h"
#include "tests/engine/audio_fixture.h"

using audiotest::AudioTest;
using audiotest::ClipOf;
using eng::AudioListener;
using eng::AudioRolloffMode;
using eng::AudioSource;
using eng::LogCapture;
using eng::LogLevel;
using eng::Vector3;

namespace {

// ---------------------------------------------------------------- 3D

TEST(SpatialAudio, SpeakerGainsFollowTheListenerAndTheSource) {
  using eng::ListenerPose;
  using eng::SpatialSettings;
  // The values are the spatial blend (0 for 2D, 1 for 3D), the minimum distance, the maximum
  // distance and the rolloff mode.
  const SpatialSettings logarithmic{1, 1, 500, AudioRolloffMode::Logarithmic};
  // Between 1 and 11 the linear gain is (11 - distance) / 10, so a source at 6 gets 0.5.
  const SpatialSettings linear{1, 1, 11, AudioRolloffMode::Linear};
  const ListenerPose origin{};
  const ListenerPose turnedRight{{0, 0, 0}, eng::Euler(0, 90, 0)};  // facing +x; +z is on its left
  const ListenerPose moved{{10, 0, 0}, eng::kIdentity};
  // For the source at (1, 0, 1): its distance is the root of 2, so its loudness is 1 / 1.414 =
  // 0.707, and the rightward part of its direction is 0.707 as well. The right speaker keeps the
  // full loudness, while the left is scaled by 1 - 0.707, giving about 0.207.
  const float r2 = std::sqrt(0.5f);
  struct Case {
    const char* what;
    ListenerPose listener;
    Vector3 source;
    SpatialSettings settings;
    float left, right;  // of a mono clip
  };
  const Case cases[] = {
      {"2D ignores position", origin, {40, 0, 0}, {0, 1, 500, AudioRolloffMode::Logarithmic}, 1, 1},
      {"inside the minimum distance", origin, {0, 0, 0.5f}, logarithmic, 1, 1},
      {"on the listener", origin, {0, 0, 0}, logarithmic, 1, 1},
      {"ahead at 5: min / distance", origin, {0, 0, 5}, logarithmic, 0.2f, 0.2f},
      {"behind at 4", origin, {0, 0, -4}, logarithmic, 0.25f, 0.25f},
      {"right at 2", origin, {2, 0, 0}, logarithmic, 0, 0.5f},
      {"left at 2", origin, {-2, 0, 0}, logarithmic, 0.5f, 0},
      {"above at 2 is centred", origin, {0, 2, 0}, logarithmic, 0.5f, 0.5f},
      {"ahead and right", origin, {1, 0, 1}, logarithmic, r2 * (1 - r2), r2},
      {"beyond the maximum stops falling", origin, {0, 0, 20}, {1, 1, 10, AudioRolloffMode::Logarithmic}, 0.1f, 0.1f},
      {"linear halfway", origin, {0, 0, 6}, linear, 0.5f, 0.5f},
      {"linear at the maximum", origin, {0, 0, 11}, linear, 0, 0},
      {"linear beyond the maximum", origin, {0, 0, 30}, linear, 0, 0},
      {"turned listener, source ahead", turnedRight, {3, 0, 0}, logarithmic, 1 / 3.0f, 1 / 3.0f},
      {"turned listener, source on its left", turnedRight, {0, 0, 3}, logarithmic, 1 / 3.0f, 0},
      {"moved listener, source on its right", moved, {12, 0, 0}, logarithmic, 0, 0.5f},
      {"half 3D, source right", origin, {2, 0, 0}, {0.5f, 1, 500, AudioRolloffMode::Logarithmic}, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    // The last case shows how the blend works: fully 3D, a source 2 to the right gives 0 and 0.5,
    // and 2D gives 1 and 1. Half of each makes 0.5 on the left and 0.25 + 0.5 = 0.75 on the right.
    eng::SpeakerGains g = eng::ComputeSpeakerGains(c.listener, c.source, c.settings);
    EXPECT_NEAR(g.monoLeft(), c.left, 1e-5) << c.what;
    EXPECT_NEAR(g.monoRight(), c.right, 1e-5) << c.what;
  }
}

TEST_F(AudioTest, TheMixIsHeardFromTheListenersPoseAndSilentWithoutOne) {
  AudioSource& source = MakeSource(ClipOf(5.0f));
  source.SetSpatialBlend(1);
  source.object().transform().SetPosition({0, 0, 2});
  source.SetLoop(true);
  source.Play();
  LogCapture log;
  RunFor(0.2f);
  // Without a listener the voice stays in the mix with gains of zero instead of being dropped, so
  // its playback is not cut off.
  ASSERT_EQ(audio().lastMix().size(), 1u);
  EXPECT_EQ(audio().lastMix()[0].gains.monoLeft(), 0.0f);
  EXPECT_EQ(audio().lastMix()[0].gains.monoRight(), 0.0f);
  // Four frames ran without a listener, yet the message came once, not once a frame.
  EXPECT_EQ(log.Count("no AudioListener is active"), 1u);

  // Facing +x, the source at +z is on the listener's left.
  MakeListener({0, 0, 0}, {0, 90, 0});
  // The gains in lastMix come from the latest frame, so a new listener shows only after another
  // one has run.
  engine.RunFrame(0.05f);
  const eng::SpeakerGains g = audio().lastMix().at(0).gains;
  // The distance is 2, so the near speaker gets 1 / 2 and the far one nothing.
  EXPECT_NEAR(g.monoLeft(), 0.5f, 1e-5);
  EXPECT_NEAR(g.monoRight(), 0.0f, 1e-5);
}

TEST_F(AudioTest, TheListenerEnabledLastIsHeardAndASecondOneIsLogged) {
  AudioListener& first = MakeListener({0, 0, 0}, {0, 0, 0}, "First");
  // Capturing starts after the first listener exists, so the warning can only come from adding the
  // second.
  LogCapture log;
  AudioListener& second = MakeListener({5, 0, 0}, {0, 0, 0}, "Second");
  EXPECT_EQ(audio().listener(), &second);
  EXPECT_TRUE(log.Contains("the one enabled last (on \"Second\") is heard", LogLevel::Warning));
  // Deactivating the object hands hearing back to the listener enabled before it. Disabling that
  // one's component then leaves none, so both ways of switching a listener off are covered.
  second.object().SetActive(false);
  EXPECT_EQ(audio().listener(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(audio().listener(), nullptr);
}

// ---------------------------------------------------------------- mixers

constexpr const char* kAmbience = R"({
  "groups": [{"name": "Master"}, {"name": "Ambience", "volume": 0.5},
             {"name": "Day", "parent": "Ambience"}, {"name": "Night", "parent": "Ambience"}],
  "snapshots": [{"name": "Day", "volumes": {"Day": 1, "Night": 0}},
                {"name": "Night", "volumes": {"Day": 0, "Night": 1}}]})";

TEST_F(AudioTest, ASnapshotTransitionBlendsTheGroupsOverRealTime) {
  assets.Write("Audio/Amb.mixer", kAmbience);
  auto mixer = eng::LoadAudioMixer("Audio/Amb");
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->snapshotNames(), (std::vector<std::string>{"Day", "Night"}));
  eng::AudioMixerGroup day = mixer->FindGroup("Day");
  eng::AudioMixerGroup night = mixer->FindGroup("Night");
  // An effective volume is the group's own volume times those of its parents: 1 for Day in the
  // first snapshot, times Ambience's 0.5. Night's own volume is 0 there.
  EXPECT_FLOAT_EQ(day.effectiveVolume(), 0.5f) << "starts in the first snapshot, under Ambience's 0.5";
  EXPECT_FLOAT_EQ(night.effectiveVolume(), 0.0f);

  engine.SetTimeScale(0);  // blends run on unscaled time
  mixer->FindSnapshot("Night").TransitionTo(2.0f);
  // Four frames of 0.25 s are half of the 2 s blend. A step of 0.25 is exact in binary, so the two
  // halves add up to exactly 2 and the blend is over on the last frame, not one frame late through
  // rounding.
  RunFor(1.0f, 0.25f);
  EXPECT_TRUE(mixer->transitioning());
  // volume() leaves the parents out: Day has gone halfway from 1 to 0. Its effective volume at
  // this moment would be 0.25.
  EXPECT_NEAR(day.volume(), 0.5f, 1e-5);
  EXPECT_NEAR(night.volume(), 0.5f, 1e-5);
  RunFor(1.0f, 0.25f);
  EXPECT_FALSE(mixer->transitioning());
  EXPECT_FLOAT_EQ(day.effectiveVolume(), 0.0f);
  EXPECT_FLOAT_EQ(night.effectiveVolume(), 0.5f);
}

TEST_F(AudioTest, WeightedSnapshotsBlendToTheirWeightedMean) {
  assets.Write("Audio/Amb.mixer", kAmbience);
  auto mixer = audio().LoadMixer("Audio/Amb");
  ASSERT_TRUE(mixer);
  const eng::AudioMixerSnapshot both[] = {mixer->FindSnapshot("Day"), mixer->FindSnapshot("Night")};
  // The weights are divided by their sum of 4. Day is 1 in its own snapshot and 0 in the other, so
  // it gets 1 / 4, and Night gets 3 / 4.
  const float weights[] = {1, 3};
  mixer->TransitionToSnapshots(both, weights, 0);
  EXPECT_FLOAT_EQ(mixer->GetGroupVolume("Day"), 0.25f) << "a 0-second blend lands at once";
  EXPECT_FLOAT_EQ(mixer->GetGroupVolume("Night"), 0.75f);
  // Taken as they stand, these weights would sum to -1 and give Day -2 / -1 = 2, far out of range.
  // With the first counted as 0, only the Night snapshot is left.
  const float negative[] = {-2, 1};  // a negative weight counts as 0
  mixer->TransitionToSnapshots(both, negative, 0);
  EXPECT_FLOAT_EQ(mixer->GetGroupVolume("Day"), 0.0f);
  EXPECT_FLOAT_EQ(mixer->GetGroupVolume("Night"), 1.0f);
}

TEST_F(AudioTest, ASourceIsAsLoudAsItsVolumeTimesItsMixerGroup) {
  assets.Write("Audio/Amb.mixer", kAmbience);
  auto mixer = audio().LoadMixer("Audio/Amb");
  ASSERT_TRUE(mixer);
  MakeListener();
  AudioSource& source = MakeSource(ClipOf(10.0f));
  source.SetOutputAudioMixerGroup(mixer->FindGroup("Day"));
  source.SetVolume(0.8f);
  source.Play();
  // The voice's volume is worked out during a frame, so one must run after Play and another after
  // the change of snapshot.
  engine.RunFrame(0.05f);
  // The source's 0.8 times Day's 1 times Ambience's 0.5. The speaker gains are held apart from
  // this volume.
  EXPECT_FLOAT_EQ(audio().lastMix().at(0).volume, 0.4f);
  mixer->TransitionTo("Night", 0);
  engine.RunFrame(0.05f);
  // A voice at volume 0 is still listed in the mix, or at(0) would throw.
  EXPECT_FLOAT_EQ(audio().lastMix().at(0).volume, 0.0f);
}

TEST_F(AudioTest, UnknownSnapshotsAndBadBlendsAreLoggedAndChangeNothing) {
  assets.Write("Audio/Amb.mixer", kAmbience);
  auto mixer = audio().LoadMixer("Audio/Amb");
  ASSERT_TRUE(mixer);
  // The second mixer is built from the same text, so its snapshots have the same names as the
  // first one's. Only their owner differs, which is what the foreign case below depends on.
  assets.Write("Audio/Other.mixer", kAmbience);
  auto other = audio().LoadMixer("Audio/Other");
  LogCapture log;
  eng::AudioMixerSnapshot dusk = mixer->FindSnapshot("Dusk");
  EXPECT_FALSE(dusk.valid());
  // An invalid handle can still be used: the call logs an error and starts no blend.
  dusk.TransitionTo(1);
  mixer->TransitionTo("Dusk", 1);
  const eng::AudioMixerSnapshot mine[] = {mixer->FindSnapshot("Night")};
  const eng::AudioMixerSnapshot foreign[] = {other->FindSnapshot("Night")};
  const float zero[] = {0};
  const float one[] = {1};
  // A weight of 0 leaves nothing to divide by, so there is no mean to blend to.
  mixer->TransitionToSnapshots(mine, zero, 0);
  mixer->TransitionToSnapshots(foreign, one, 0);
  // One snapshot and no weights: the two lists must be of equal length.
  mixer->TransitionToSnapshots(mine, {}, 0);
  EXPECT_FALSE(mixer->FindGroup("Dusk").valid());
  // Seven calls went wrong since capturing began: finding Dusk, blending through its invalid
  // handle, blending to it by name, the zero weight, the foreign snapshot, the missing weight, and
  // the search for a group Dusk.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 7u);
  EXPECT_TRUE(log.Contains("Mixer \"Audio/Amb\": no snapshot \"Dusk\"", LogLevel::Error));
  EXPECT_FALSE(mixer->transitioning());
  // Day at 1 and Night at 0 are the values of the first snapshot, in which the mixer started.
  EXPECT_FLOAT_EQ(mixer->GetGroupVolume("Day"), 1.0f);
  EXPECT_FLOAT_EQ(mixer->GetGroupVolume("Night"), 0.0f);
}

TEST_F(AudioTest, DamagedMixerFilesAreLoggedAndTheirGoodPartsKept) {
  struct Case {
    const char* what;
    const char* text;
    bool loads;
    std::vector<std::string> groups;
    // Null means that the text must load without a single error.
    const char* logged;
  };
  // Only text that is not JSON, or whose root is not an object, yields no mixer. Otherwise a bad
  // entry costs no more than itself: the second "A" is dropped, and a group whose parent is named
  // too late stays in the list. A file without groups gets a single "Master".
  const Case cases[] = {
      {"not JSON", "{\"groups\": [", false, {}, "damaged JSON"},
      {"not an object", "[1, 2]", false, {}, "must hold one object"},
      {"no groups", "{}", true, {"Master"}, nullptr},
      {"a repeated group", R"({"groups": [{"name": "M"}, {"name": "A"}, {"name": "A"}]})", true, {"M", "A"},
       "taken already"},
      {"a nameless group", R"({"groups": [{"name": "M"}, {"volume": 1}]})", true, {"M"}, "needs a \"name\""},
      {"a parent named later", R"({"groups": [{"name": "M"}, {"name": "A", "parent": "B"}, {"name": "B"}]})", true,
       {"M", "A", "B"}, "is not a group named before it"},
      {"a volume out of range", R"({"groups": [{"name": "M", "volume": 2}]})", true, {"M"}, "outside 0 to 1"},
      {"an unknown key", R"({"groups": [{"name": "M"}], "effects": []})", true, {"M"}, "unknown key \"effects\""},
      {"a snapshot of an unknown group", R"({"snapshots": [{"name": "S", "volumes": {"Dusk": 1}}]})", true,
       {"Master"}, "no group \"Dusk\""},
  };
  for (const Case& c : cases) {
    // Each case has its own capture, so an error from an earlier one cannot satisfy or spoil the
    // check.
    LogCapture log;
    auto mixer = eng::AudioMixer::Parse("Test", c.text);
    EXPECT_EQ(mixer != nullptr, c.loads) << c.what;
    if (mixer) {
      EXPECT_EQ(mixer->groupNames(), c.groups) << c.what;
    }
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.what;
    } else {
      EXPECT_EQ(log.CountAt(LogLevel::Error), 0u) << c.what;
    }
  }
  // The group with the bad volume is kept, and its 2 is brought down to the upper limit of 1.
  auto clamped = eng::AudioMixer::Parse("Test", R"({"groups": [{"name": "M", "volume": 2}]})");
  EXPECT_FLOAT_EQ(clamped->GetGroupVolume("M"), 1.0f);

  LogCapture log;
  EXPECT_FALSE(audio().LoadMixer("Audio/Missing"));
  EXPECT_TRUE(log.Contains("no mixer at \"Audio/Missing\"", LogLevel::Error));
}

// ---------------------------------------------------------------- the mix itself

using eng::detail::PcmBuffer;
using eng::detail::RenderPlan;
using eng::detail::RenderVoice;
using eng::detail::VoiceRenderer;

// A mono buffer of `frames` samples all at `value`, at 1000 Hz.
std::shared_ptr<const PcmBuffer> Flat(int frames, float value, int channels = 1) {
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->channels = channels;
  pcm->frequency = 1000;
  // Samples are interleaved, so the buffer needs frames times channels of them.
  pcm->samples.assign(static_cast<std::size_t>(frames * channels), value);
  return pcm;
}

// The plan is the full list of voices that should exist. The tests fill a RenderVoice in this
// order: voice number, buffer, start in seconds, pitch, loop, paused, ended by the clock, then the
// gain of the clip's own channels and the gains of its mono mix-down on the left and the right.
std::shared_ptr<const RenderPlan> PlanOf(std::vector<RenderVoice> voices) {
  auto plan = std::make_shared<RenderPlan>();
  plan->voices = std::move(voices);
  return plan;
}

// How many leading frames of the left channel are not silent.
int SoundingFrames(const std::vector<float>& out) {
  // Counting stops at the first sample that is exactly zero, so the clips used with this must hold
  // no zeros themselves, and sound after a gap is not counted.
  int n = 0;
  while (2 * static_cast<std::size_t>(n) < out.size() && out[2 * static_cast<std::size_t>(n)] != 0.0f) ++n;
  return n;
}

TEST(VoiceRenderer, PitchResamplesTheClip) {
  struct Case {
    float pitch;
    int frames;
  };
  // Clip and renderer both run at 1000 Hz, so pitch alone sets the step through the clip: 100
  // frames last 100 / 2 = 50 at pitch 2 and 100 / 0.5 = 200 at pitch 0.5.
  for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}}) {
    VoiceRenderer renderer(1000);
    renderer.SetPlan(PlanOf({RenderVoice{1, Flat(100, 0.5f), 0, c.pitch, false, false, false, 1, 0, 0}}));
    // 400 frames are twice the longest case, so silence follows the clip and ends the count.
    std::vector<float> out(2 * 400);
    renderer.Render(out.data(), 400);
    EXPECT_EQ(SoundingFrames(out), c.frames) << c.pitch;
    EXPECT_FLOAT_EQ(out[0], 0.5f) << c.pitch;
  }
}

TEST(VoiceRenderer, GainsPlaceAStereoClipAndItsMonoMixDown) {
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->channels = 2;
  pcm->frequency = 1000;
  for (int i = 0; i < 10; ++i) pcm->samples.insert(pcm->samples.end(), {0.4f, 0.2f});
  VoiceRenderer renderer(1000);
  // Half 2D (its own left and right), half 3D on the right (the mix-down, 0.3).
  renderer.SetPlan(PlanOf({RenderVoice{1, pcm, 0, 1, false, false, false, 0.5f, 0, 0.5f}}));
  std::vector<float> out(2 * 4);
  renderer.Render(out.data(), 4);
  // Left: 0.4 * 0.5 from the clip's own channel, and nothing from the mix-down. Right: 0.2 * 0.5,
  // plus the mix-down of (0.4 + 0.2) / 2 = 0.3 times 0.5.
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], 0.1f + 0.15f);
}

TEST(VoiceRenderer, ALoopWrapsAndPausedVoicesHoldTheirPlace) {
  VoiceRenderer renderer(1000);
  auto pcm = Flat(10, 0.25f);
  renderer.SetPlan(PlanOf({RenderVoice{1, pcm, 0, 1, true, false, false, 1, 0, 0}}));
  std::vector<float> out(2 * 35);
  // 35 frames are three and a half passes of the 10-frame clip; a gap at any wrap would cut the
  // count short.
  renderer.Render(out.data(), 35);
  EXPECT_EQ(SoundingFrames(out), 35);

  // A new voice number makes the renderer begin at the clip's start. Under number 1 it would go on
  // from where the loop stood.
  renderer.SetPlan(PlanOf({RenderVoice{2, pcm, 0, 1, false, false, false, 1, 0, 0}}));
  renderer.Render(out.data(), 4);
  // The number is unchanged, so the voice keeps its place at frame 4 while the plan marks it
  // paused. Rendering it writes silence over what the buffer held.
  renderer.SetPlan(PlanOf({RenderVoice{2, pcm, 0, 1, false, true, false, 1, 0, 0}}));
  renderer.Render(out.data(), 20);
  EXPECT_EQ(SoundingFrames(out), 0) << "paused";
  renderer.SetPlan(PlanOf({RenderVoice{2, pcm, 0, 1, false, false, false, 1, 0, 0}}));
  renderer.Render(out.data(), 20);
  EXPECT_EQ(SoundingFrames(out), 6) << "the 6 frames left after the pause";
}

// Where a voice new to the renderer begins: a seek may land on the very end
// of the clip (the device's decoded copy can be a frame shorter than the
// file's length says), which a loop takes as its start.
TEST(VoiceRenderer, AVoiceStartsWhereItsPlanSaysWrappingALoopAtItsEnd) {
  auto ramp = std::make_shared<PcmBuffer>();
  ramp->channels = 1;
  ramp->frequency = 1000;
  // Frame k holds 0.1 * (k + 1), so the first sample of the mix tells which frame the voice began
  // on.
  for (int i = 0; i < 10; ++i) ramp->samples.push_back(0.1f * static_cast<float>(i + 1));
  struct Case {
    double startSeconds;
    bool loop;
    float first;  // the first frame of the mix
  };
  // At 1000 Hz, 0.004 s is frame 4, which holds 0.5. 0.010 s is frame 10, one past the last:
  // silence without a loop, and the first frame's 0.1 with one. 0.5 s lies far beyond the end and
  // is treated the same way.
  for (const Case c : {Case{0.004, false, 0.5f}, Case{0.010, false, 0.0f}, Case{0.5, false, 0.0f},
                       Case{0.004, true, 0.5f}, Case{0.010, true, 0.1f}, Case{0.5, true, 0.1f}}) {
    VoiceRenderer renderer(1000);
    renderer.SetPlan(PlanOf({RenderVoice{1, ramp, c.startSeconds, 1, c.loop, false, false, 1, 0, 0}}));
    std::vector<float> out(2 * 4);
    renderer.Render(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], c.first) << "from " << c.startSeconds << (c.loop ? ", looping" : "");
  }
}

TEST(VoiceRenderer, VoicesLeaveWithThePlanAndTailsNeverStart) {
  VoiceRenderer renderer(1000);
  auto pcm = Flat(100, 0.5f);
  renderer.SetPlan(PlanOf({RenderVoice{1, pcm, 0, 1, false, false, false, 1, 0, 0},
                           RenderVoice{2, pcm, 0, 1, false, false, true, 1, 0, 0}}));
  // Voice 2 is marked as ended and the renderer has not played it before, so it is not started.
  // Only voice 1 counts.
  EXPECT_EQ(renderer.voiceCount(), 1u);
  std::vector<float> out(2 * 10);
  renderer.Render(out.data(), 10);
  // Ended by the clock: the voice it has plays on to its end.
  renderer.SetPlan(PlanOf({RenderVoice{1, pcm, 0, 1, false, false, true, 1, 0, 0}}));
  renderer.Render(out.data(), 10);
  EXPECT_EQ(SoundingFrames(out), 10);
  // Voice 1 still has 80 of its 100 frames left, but leaving the plan removes it at once.
  renderer.SetPlan(PlanOf({}));
  renderer.Render(out.data(), 10);
  EXPECT_EQ(SoundingFrames(out), 0);
  EXPECT_EQ(renderer.voiceCount(), 0u);
}

TEST(VoiceRenderer, TheSumIsClampedToFullScale) {
  VoiceRenderer renderer(1000);
  auto pcm = Flat(10, 0.9f);
  renderer.SetPlan(PlanOf({RenderVoice{1, pcm, 0, 1, false, false, false, 1, 0, 0},
                           RenderVoice{2, pcm, 0, 1, false, false, false, 1, 0, 0}}));
  std::vector<float> out(2 * 5);
  renderer.Render(out.data(), 5);
  // 0.9 + 0.9 = 1.8 is cut to exactly 1, so an exact comparison holds.
  EXPECT_EQ(out[0], 1.0f);
}

}  // namespace
