// Clips, and sources playing them on the null backend: how long a sound
// lasts, delays, loops, pauses, one-shots, activation and templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/base/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/engine/audio_fixture.h"

using audiotest::AudioTest;
using audiotest::ClipOf;
using audiotest::Tone;
using eng::AudioRolloffMode;
using eng::AudioSource;
using eng::LogCapture;
using eng::LogLevel;

namespace {

// ---------------------------------------------------------------- clips

TEST_F(AudioTest, ClipsReportTheirLengthChannelsAndFrequency) {
  struct Case {
    const char* path;
    double seconds;
    int frequency;
    int channels;
  };
  const Case cases[] = {
      {"Audio/Mono8k", 0.5, 8000, 1},
      {"Audio/Stereo44k", 0.25, 44100, 2},
      {"Audio/Long22k", 2.0, 22050, 1},
  };
  for (const Case& c : cases) {
    WriteSound(Tone(c.path, c.seconds, c.frequency, c.channels));
    auto clip = audio().LoadClip(c.path);
    ASSERT_TRUE(clip) << c.path;
    // The length comes from a whole number of frames, hence the small tolerance.
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4) << c.path;
    EXPECT_EQ(clip->frequency(), c.frequency) << c.path;
    EXPECT_EQ(clip->channels(), c.channels) << c.path;
    // samples() counts frames, not single values: the stereo clip has 0.25 * 44100 = 11025, not
    // twice that.
    EXPECT_EQ(clip->samples(), synth::Frames(c.seconds, c.frequency)) << c.path;
  }
}

TEST_F(AudioTest, ClipsAreCachedByNormalisedPathAndNamedByTheirLastSegment) {
  WriteSound(Tone("Audio/UI/Beep", 0.1));
  // The backslashes here and the doubled slash below both become single slashes before the cache
  // is searched. The module's method and the free function share that cache.
  auto a = audio().LoadClip("Audio\\UI\\Beep");
  auto b = eng::LoadAudioClip("Audio/UI//Beep");
  ASSERT_TRUE(a);
  // These are pointers, so equality means one shared clip and not just equal contents.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name(), "Beep");
  EXPECT_EQ(a->path(), "Audio/UI/Beep");
}

TEST_F(AudioTest, TheGameSoundsLoadWithTheLengthsTheirRecipesMake) {
  for (const synth::Sound& sound : synth::AllSounds()) {
    WriteSound(sound);
    auto clip = audio().LoadClip(sound.path);
    ASSERT_TRUE(clip) << sound.path;
    EXPECT_NEAR(clip->length(), sound.seconds(), 1e-4) << sound.path;
    EXPECT_EQ(clip->channels(), sound.channels) << sound.path;
  }
}

// Every recipe is seeded: each build writes the same bytes.
TEST_F(AudioTest, TheGameSoundsComeOutTheSameEveryTime) {
  // The sounds are made twice within one run, so any state carried over from the first call would
  // show up as different bytes.
  const std::vector<synth::Sound> first = synth::AllSounds();
  const std::vector<synth::Sound> second = synth::AllSounds();
  // A fatal check, because the loop indexes the second list by the length of the first.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(synth::EncodeWav(first[i]), synth::EncodeWav(second[i])) << first[i].path;
  }
}

TEST_F(AudioTest, ClearingTheCacheForgetsClipsAndFailuresButNotTheBlendsOfHeldMixers) {
  LogCapture log;
  // The file does not exist yet. This failure goes into the cache, which is why the next load
  // fails too, even though the file has been written by then.
  EXPECT_FALSE(audio().LoadClip("Audio/Later"));
  WriteSound(Tone("Audio/Later", 0.2));
  EXPECT_FALSE(audio().LoadClip("Audio/Later")) << "the failure is remembered";
  WriteSound(Tone("Audio/Kept", 0.2));
  auto kept = audio().LoadClip("Audio/Kept");
  ASSERT_TRUE(kept);
  assets.Write("Audio/Fade.mixer", R"({"groups": [{"name": "Master"}],
      "snapshots": [{"name": "Loud", "volumes": {"Master": 1}}, {"name": "Quiet", "volumes": {"Master": 0}}]})");
  auto mixer = audio().LoadMixer("Audio/Fade");
  ASSERT_TRUE(mixer);
  mixer->TransitionTo("Quiet", 1.0f);

  audio().ClearCache();
  EXPECT_TRUE(audio().LoadClip("Audio/Later"));
  // One message in all: the remembered failure was returned without logging again, and the load
  // after ClearCache succeeded.
  EXPECT_EQ(log.Count("no clip at \"Audio/Later\""), 1u);
  // The old clip is still held here, so its address cannot be reused and a different pointer
  // proves a fresh load.
  EXPECT_NE(audio().LoadClip("Audio/Kept"), kept) << "read again";
  EXPECT_NE(audio().LoadMixer("Audio/Fade"), mixer);
  // The blend was started before the cache was cleared. The old mixer has to be stepped for the
  // full second although the cache now holds another one for that path.
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(mixer->GetGroupVolume("Master"), 0.0f) << "the mixer still held blends on";
}

TEST_F(AudioTest, AMissingClipIsLoggedOnceAndItsSourcePlaysNothing) {
  LogCapture log;
  EXPECT_FALSE(audio().LoadClip("Audio/Nothing"));
  EXPECT_FALSE(audio().LoadClip("Audio/Nothing"));
  // The second load finds the remembered failure and adds no message.
  EXPECT_EQ(log.Count("no clip at \"Audio/Nothing\""), 1u);

  // The failed load gives a null clip, which a source accepts. Play then has nothing to start and
  // warns once, however often it is called.
  AudioSource& source = MakeSource(audio().LoadClip("Audio/Nothing"));
  source.Play();
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log.Count("Play without a clip does nothing"), 1u);
}

TEST_F(AudioTest, DamagedClipFilesAreRefusedWithTheReason) {
  const std::string wav = synth::EncodeWav(Tone("x", 0.1));
  std::string noChannels = wav;
  // The low byte of that count, which is stored little-endian, so the mono file now claims 0
  // channels.
  noChannels[22] = 0;  // the channel count of the format chunk
  struct Case {
    const char* path;
    std::string bytes;
    const char* reason;
  };
  // Each case breaks at a different stage: data that stops halfway, a RIFF header with no chunks
  // after it, an impossible format, an unknown signature, and an Ogg signature with junk behind
  // it.
  const Case cases[] = {
      {"Audio/Cut", wav.substr(0, wav.size() / 2), "cut short"},
      {"Audio/HeaderOnly", wav.substr(0, 12), "no sound data"},
      {"Audio/NoChannels", noChannels, "is damaged"},
      {"Audio/Text", "this is not a sound", "neither a WAV nor an Ogg Vorbis file"},
      {"Audio/Empty", "", "neither a WAV nor an Ogg Vorbis file"},
      {"Audio/FakeOgg", "OggS" + std::string(200, '\x01'), "not a readable Ogg Vorbis stream"},
  };
  for (const Case& c : cases) {
    // Even the fake Ogg file is written with a .wav ending, so the format is told from the first
    // bytes and not from the name.
    assets.Write(std::string(c.path) + ".wav", c.bytes);
    LogCapture log;
    EXPECT_FALSE(audio().LoadClip(c.path)) << c.path;
    EXPECT_TRUE(log.Contains(std::string("AudioClip \"") + c.path + "\"", LogLevel::Error)) << c.path;
    EXPECT_TRUE(log.Contains(c.reason, LogLevel::Error)) << c.path;
  }
}

TEST_F(AudioTest, AClipPathLeavingTheAssetsIsRefused) {
  LogCapture log;
  EXPECT_FALSE(audio().LoadClip("../outside"));
  EXPECT_TRUE(log.Contains("refused path", LogLevel::Error));
}

// ---------------------------------------------------------------- playing, on the null backend

TEST_F(AudioTest, ASoundPlaysForItsClipLengthDividedByPitch) {
  struct Case {
    float pitch;
    // Seconds of real time: the clip's 1 s divided by the pitch.
    float playsFor;
  };
  const Case cases[] = {{1.0f, 1.0f}, {2.0f, 0.5f}, {0.5f, 2.0f}};
  for (const Case& c : cases) {
    AudioSource& source = MakeSource(ClipOf(1.0f));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << c.pitch;
    RunFor(c.playsFor - 0.1f);
    EXPECT_TRUE(source.isPlaying()) << c.pitch;
    // time() is a position within the clip, not time elapsed: at pitch 2, 0.4 s of frames reach
    // 0.8 s.
    EXPECT_NEAR(source.time(), (c.playsFor - 0.1f) * c.pitch, 1e-3) << c.pitch;
    // From 0.1 s before the end to 0.1 s after it, a margin of two frames for rounding either way.
    RunFor(0.2f);
    EXPECT_FALSE(source.isPlaying()) << c.pitch;
    // A source whose clip has run out reports position 0, not the clip's length.
    EXPECT_EQ(source.time(), 0.0f) << c.pitch;
  }
}

TEST_F(AudioTest, SoundsRunOnUnscaledTimeSoAPausedGameStillHearsThemEnd) {
  AudioSource& source = MakeSource(ClipOf(0.5f));
  engine.SetTimeScale(0);
  source.Play();
  // Twelve frames of 0.05 s pass the clip's 0.5 s end even though scaled time stands still.
  RunFor(0.6f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayDelayedCountsAsPlayingWhileItWaitsThenPlaysTheWholeClip) {
  AudioSource& source = MakeSource(ClipOf(0.5f));
  // The clip starts at 0.5 s and ends at 1.0 s. The checks fall at 0.4 s (waiting), 0.6 s (0.1 s
  // into the clip), 0.9 s (still playing) and 1.1 s (over).
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.isPlaying());
  RunFor(0.4f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  EXPECT_TRUE(audio().lastMix().empty()) << "nothing sounds while it waits";
  RunFor(0.2f);
  EXPECT_NEAR(source.time(), 0.1f, 1e-3);
  RunFor(0.3f);
  EXPECT_TRUE(source.isPlaying());
  RunFor(0.2f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ALoopKeepsPlayingAndItsTimeWraps) {
  AudioSource& source = MakeSource(ClipOf(0.5f));
  source.SetLoop(true);
  source.Play();
  RunFor(1.7f);
  EXPECT_TRUE(source.isPlaying());
  // 1.7 s are three passes of 0.5 s and 0.2 s of a fourth.
  EXPECT_NEAR(source.time(), 0.2f, 1e-3);
  // Unlooped, it ends at the end of the current pass.
  source.SetLoop(false);
  // The current pass goes from 0.2 to 0.45 s, still inside the clip; the next 0.1 s takes it past
  // 0.5.
  RunFor(0.25f);
  EXPECT_TRUE(source.isPlaying());
  RunFor(0.1f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, StopEndsTheClipAndItsOneShots) {
  AudioSource& source = MakeSource(ClipOf(1.0f));
  source.Play();
  // The one-shot is longer than the clip and would keep the source playing if Stop ended only the
  // clip.
  source.PlayOneShot(ClipOf(2.0f));
  RunFor(0.2f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  // The source stops at once, but the mix is rebuilt by a frame, so one must run before it is
  // empty.
  engine.RunFrame(0.05f);
  EXPECT_TRUE(audio().lastMix().empty());
}

TEST_F(AudioTest, PauseHoldsTheSoundWhereItIsAndUnPauseGoesOn) {
  AudioSource& source = MakeSource(ClipOf(1.0f));
  source.Play();
  RunFor(0.3f);
  source.Pause();
  // A paused source does not count as playing, so code waiting for a sound to end must check
  // isPaused() too.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  RunFor(2.0f);
  EXPECT_NEAR(source.time(), 0.3f, 1e-3);
  // The voice stays in the mix, marked as paused. That lets the renderer keep its place; a voice
  // missing from the plan would be forgotten.
  ASSERT_EQ(audio().lastMix().size(), 1u);
  EXPECT_TRUE(audio().lastMix()[0].paused);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  // 0.3 s were played before the pause, so this reaches 0.9 s and the next 0.2 s passes the end.
  RunFor(0.6f);
  EXPECT_TRUE(source.isPlaying());
  RunFor(0.2f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayingAgainRestartsFromTheStartAsANewVoice) {
  AudioSource& source = MakeSource(ClipOf(1.0f));
  source.Play();
  RunFor(0.6f);
  const std::uint64_t first = audio().lastMix().at(0).voice;
  source.Play();
  EXPECT_EQ(source.time(), 0.0f);
  // Without a restart the clip would stand at 0.6 + 0.9 = 1.5 s and be over.
  RunFor(0.9f);
  EXPECT_TRUE(source.isPlaying()) << "the restart plays the whole clip again";
  // The renderer continues a voice whose number it knows, so a restart needs a new number to be
  // heard from the beginning.
  EXPECT_NE(audio().lastMix().at(0).voice, first);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndTheSourcePlaysUntilTheLastEnds) {
  AudioSource& source = MakeSource(ClipOf(0.2f));
  source.Play();
  source.PlayOneShot(ClipOf(0.5f), 0.5f);
  source.PlayOneShot(ClipOf(1.0f));
  engine.RunFrame(0.05f);
  // The clip comes first, then the one-shots in the order they were started, so index 1 is the one
  // at half volume.
  ASSERT_EQ(audio().lastMix().size(), 3u);
  EXPECT_FLOAT_EQ(audio().lastMix()[1].volume, 0.5f);
  // 0.75 s have now run: the clip ended at 0.2 s and the first one-shot at 0.5 s, while the second
  // lasts until 1.0 s.
  RunFor(0.7f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f) << "the clip itself ended";
  RunFor(0.3f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ANewClipStopsTheOneThatPlaysButTheOneShotsPlayOn) {
  AudioSource& source = MakeSource(ClipOf(5.0f));
  source.Play();
  source.PlayOneShot(ClipOf(1.0f));
  RunFor(0.2f);
  source.SetClip(ClipOf(3.0f));
  engine.RunFrame(0.05f);
  ASSERT_EQ(audio().lastMix().size(), 1u) << "only the one-shot sounds";
  // The one-shot alone keeps the source playing; time() follows only the clip, which has been
  // stopped.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  // This ends the one-shot, and the new clip has not started by itself.
  RunFor(1.0f);
  EXPECT_FALSE(source.isPlaying()) << "the new clip waits for Play";
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, APitchOfZeroHoldsTheSoundWhereItIs) {
  AudioSource& source = MakeSource(ClipOf(1.0f));
  source.Play();
  RunFor(0.3f);
  source.SetPitch(0);
  RunFor(5.0f);
  // Unlike a paused source, one held by a pitch of 0 still counts as playing.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.3f, 1e-3);
  source.SetPitch(1);
  // It goes on from 0.3 s, so 0.8 s more reaches 1.1 s and ends it.
  RunFor(0.8f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, SetTimeSeeksThePlayingClipWithinItsLength) {
  AudioSource& source = MakeSource(ClipOf(1.0f));
  source.Play();
  source.SetTime(0.8f);
  // A seek shows in time() at once, without a frame in between.
  EXPECT_NEAR(source.time(), 0.8f, 1e-6);
  source.SetTime(5.0f);
  // A seek past the end lands just inside the clip rather than ending it, so the sound finishes in
  // the frames that follow.
  EXPECT_LT(source.time(), 1.0f);
  RunFor(0.1f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheObjectIsActivated) {
  auto clip = ClipOf(1.0f);
  eng::Object& holder = engine.CreateObject("Holder");
  holder.SetActive(false);
  eng::Object& child = engine.CreateObject("Loop");
  child.transform().SetParent(&holder.transform());
  // Fields are set before the object wakes, as a template sets them.
  engine.BeginConstruction();
  // playOnAwake is left at its default, which is on. The helper MakeSource would switch it off.
  auto& source = child.AddComponent<AudioSource>();
  source.SetClip(clip);
  engine.EndConstruction();
  // The child is active itself, but its parent is not, so it has not woken.
  EXPECT_FALSE(source.isPlaying());

  holder.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  RunFor(0.5f);
  // Deactivating the parent stops the child's sound for good: activating it again starts from 0,
  // not from the 0.5 s reached here.
  holder.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  holder.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);

  AudioSource& quiet = MakeSource(clip, "Quiet");
  quiet.object().SetActive(false);
  quiet.object().SetActive(true);
  EXPECT_FALSE(quiet.isPlaying()) << "playOnAwake off";
}

TEST_F(AudioTest, PlayingADisabledSourceIsLoggedAndDoesNothing) {
  AudioSource& source = MakeSource(ClipOf(1.0f));
  source.SetEnabled(false);
  LogCapture log;
  source.Play();
  source.PlayOneShot(ClipOf(1.0f));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains("Play does nothing while the source is disabled", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("PlayOneShot does nothing while the source is disabled", LogLevel::Warning));
}

TEST_F(AudioTest, DestroyingAPlayingSourceTakesItOutOfTheMix) {
  AudioSource& source = MakeSource(ClipOf(1.0f));
  source.Play();
  engine.RunFrame(0.05f);
  ASSERT_EQ(audio().lastMix().size(), 1u);
  // The source goes with its object, so the reference must not be used after this; the checks look
  // only at the mix.
  eng::Destroy(source.object());
  engine.RunFrames(2, 0.05f);
  EXPECT_TRUE(audio().lastMix().empty());
}

TEST_F(AudioTest, NonNumbersAreRefusedAndOutOfRangeSettingsClamped) {
  AudioSource& source = MakeSource(ClipOf(1.0f));
  LogCapture log;
  source.SetVolume(NAN);
  source.SetPitch(INFINITY);
  source.PlayDelayed(NAN);
  // One error for each refused call, and the settings keep the values they had before.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 3u);
  EXPECT_EQ(source.volume(), 1.0f);
  EXPECT_EQ(source.pitch(), 1.0f);
  EXPECT_FALSE(source.isPlaying());

  source.SetVolume(1.5f);
  // Sound is not played backwards: a negative pitch becomes 0, which holds the clip in place.
  source.SetPitch(-1.0f);
  source.SetSpatialBlend(2.0f);
  source.SetMinDistance(20.0f);
  EXPECT_EQ(source.volume(), 1.0f);
  EXPECT_EQ(source.pitch(), 0.0f);
  EXPECT_EQ(source.spatialBlend(), 1.0f);
  EXPECT_EQ(source.maxDistance(), 500.0f);
  // 5 lies below the minimum of 20 set above, so the maximum is raised to 20.
  source.SetMaxDistance(5.0f);
  EXPECT_EQ(source.maxDistance(), 20.0f) << "never below the minimum";
}

// ---------------------------------------------------------------- templates

TEST_F(AudioTest, TemplateFieldsSetUpTheSourceAndItPlaysOnAwake) {
  WriteSound(Tone("Audio/Hum", 0.5));
  assets.Write("Audio/Amb.mixer", R"({"groups": [{"name": "Master"}, {"name": "Day", "volume": 0.5}]})");
  assets.Write("Audio/Hum_pfb.prefab", R"({"name": "Hum", "components": [{"type": "AudioSource", "fields": {
      "clip": {"asset": "Audio/Hum"}, "volume": 0.8, "pitch": 2, "loop": true, "spatialBlend": 1,
      "minDistance": 2, "maxDistance": 30, "rolloffMode": 1,
      "mixer": {"asset": "Audio/Amb"}, "mixerGroup": "Day"}}]})");
  // The template names its component by text, so the audio types must be registered before it is
  // used.
  eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate("Audio/Hum_pfb");
  ASSERT_TRUE(tmpl);
  eng::Object& copy = eng::Instantiate(*tmpl);
  auto* source = copy.GetComponent<AudioSource>();
  // A fatal check, as the pointer is dereferenced from here on.
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->clip());
  EXPECT_EQ(source->clip()->path(), "Audio/Hum");
  EXPECT_FLOAT_EQ(source->volume(), 0.8f);
  EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
  EXPECT_FLOAT_EQ(source->minDistance(), 2.0f);
  EXPECT_FLOAT_EQ(source->maxDistance(), 30.0f);
  EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Linear);
  EXPECT_EQ(source->outputAudioMixerGroup().name(), "Day");
  EXPECT_TRUE(source->isPlaying());
  // At pitch 2 the 0.5 s clip takes 0.25 s, so only a loop is still playing after a full second.
  RunFor(1.0f);
  EXPECT_TRUE(source->isPlaying()) << "looped";
}

TEST_F(AudioTest, OutOfRangeTemplateValuesAreLoggedAndClamped) {
  assets.Write("Audio/Loud_pfb.prefab", R"({"components": [{"type": "AudioSource", "fields": {
      "volume": 3, "pitch": -2, "minDistance": 10, "maxDistance": 1, "rolloffMode": 7, "mixerGroup": "Day"}}]})");
  eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate("Audio/Loud_pfb");
  ASSERT_TRUE(tmpl);
  // Capturing starts after the template has loaded, so the errors checked below come from making
  // the copy.
  LogCapture log;
  auto* source = eng::Instantiate(*tmpl).GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(source->pitch(), 0.0f);
  // The maximum of 1 is raised to the minimum of 10 that the same template sets.
  EXPECT_EQ(source->maxDistance(), 10.0f);
  // 7 names no rolloff mode, so the source ends up with Logarithmic.
  EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Logarithmic);
  // A group can only be found in a mixer, and this template gives none, so the source is left
  // without a group.
  EXPECT_FALSE(source->outputAudioMixerGroup().valid());
  // Each bad field has its own message, so one mistake does not hide the others.
  for (const char* field : {"volume 3", "pitch -2", "maxDistance 1", "rolloffMode 7", "without a mixer"}) {
    EXPECT_TRUE(log.Contains(field, LogLevel::Error)) << field;
  }
}

}  // namespace
