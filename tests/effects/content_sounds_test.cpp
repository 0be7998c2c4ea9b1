// The built sound templates of the shots, blasts, loops and the fight's
// ambience: each carries one audio source over a clip that was made, loops
// where its owner leaves it running, and the shots that go through the
// sound manager have their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/effects/content_tables.h"
#include "tools/sound_synth.h"

namespace contentsoundstest {

using contenttables::Column;

struct Expected {
  std::string path;  // the template
  bool loop;
  bool playOnAwake;  // loops the ambient manager switches by activation
};

std::vector<Expected> Sounds() {
  std::vector<Expected> sounds = {
      {"Audio/SFX/Prefab/SFX_Weapon_Grenade_Boom_pfb", false, false},
      {"Audio/SFX/Prefab/SFX_Weapon_BoomCrossbow_Boom_pfb", false, false},
      {"Audio/SFX/Prefab/SFX_Weapon_FlashBall_Boom_pfb", false, false},
      {"Audio/SFX/Prefab/SFX_Weapon_RPG_Boom_pfb", false, false},
      // Started and faded by the flamethrower's controller.
      {"Audio/SFX/Prefab/SFX_Weapon_Flamethrower_Loop_pfb", true, false},
      {"Audio/SFX/Prefab/SFX_Battle_Supply_Unlocking_lp_pfb", true, true},
      {"Audio/SFX/Prefab/SFX_Battle_Supply_Unpack_pfb", false, false},
      {"Audio/SFX/Prefab/SFX_Battle_Crises_pfb", true, true},
      {"Audio/SFX/Prefab/SFX_Tower_Working_Loop_pfb", true, true},
      {"Audio/SFX/Prefab/SFX_Tower_Break_Loop_pfb", true, true},
      {"Audio/SFX/Prefab/SFX_RepicTower_01_pfb", true, true},
      {"Audio/SFX/Prefab/SFX_GetAmmo_pfb", true, true},
      {"Audio/SFX/Prefab/SFX_Tower_Attack_01_pfb", false, false},
      {"Audio/EAX/EAX_Weather_Rain_pfb", true, true},
      {"Audio/EAX/EAX_Weather_Thunder01_pfb", false, false},
      {"Audio/EAX/EAX_Weather_Thunder02_pfb", false, false},
      {"Audio/EAX/EAX_Weather_Thunder03_pfb", false, false},
      {"Audio/EAX/EAX_Fire_Small_pfb", true, true},
      {"Audio/EAX/EAX_Fire_Middle_pfb", true, true},
      {"Audio/EAX/EAX_Fire_Large_pfb", true, true},
      {"Audio/Music/Mus_VendingMachine_pfb", true, true},
  };
  for (const std::string& w : Column("Weapon", "name")) {
    for (const char* k : {"01", "02"}) sounds.push_back({"Audio/SFX/Prefab/SFX_Weapon_" + w + "_Shot" + k + "_pfb", false, false});
  }
  for (const char* surface : {"Flesh", "Wall", "Metal"}) {
    for (const char* k : {"01", "02", "03"}) {
      sounds.push_back({std::string("Audio/SFX/Prefab/SFX_Impact_") + surface + k + "_pfb", false, false});
    }
  }
  return sounds;
}

struct BuiltEffectSounds : ::testing::Test {
  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS}};
};

TEST_F(BuiltEffectSounds, EachIsOneSourceOverAMadeClipLoopingWhereItsOwnerLeavesItRunning) {
  eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
  eng::LogCapture log;
  for (const Expected& sound : Sounds()) {
    SCOPED_TRACE(sound.path);
    auto tmpl = eng::LoadTemplate(sound.path);
    ASSERT_TRUE(tmpl);
    eng::Object& copy = eng::Instantiate(*tmpl);
    eng::AudioSource* source = copy.GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip());
    EXPECT_GT(source->clip()->length(), 0.0f);
    EXPECT_EQ(source->loop(), sound.loop);
    EXPECT_EQ(source->playOnAwake(), sound.playOnAwake);
    EXPECT_EQ(source->isPlaying(), sound.playOnAwake) << "a source that plays on activation sounds at once";
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u) << "a template or its clip is missing or damaged";
}

// The muzzle effects play the shots by id through the sound manager, which
// plays only configured ids, each capped at its MaxNum.
TEST_F(BuiltEffectSounds, EveryShotHasASoundRowWithASmallCap) {
  const std::vector<std::string> ids = Column("Audios", "Id"), caps = Column("Audios", "MaxNum");
  std::map<std::string, int> rows;
  for (std::size_t i = 0; i < ids.size(); ++i) rows.emplace(ids[i], std::stoi(caps[i]));
  for (const std::string& w : Column("Weapon", "name")) {
    for (const char* k : {"01", "02"}) {
      const std::string id = "SFX_Weapon_" + w + "_Shot" + k + "_pfb";
      ASSERT_TRUE(rows.count(id)) << id;
      EXPECT_GE(rows[id], 2) << id;
      EXPECT_LE(rows[id], 4) << id;
    }
  }
}

// A loop whose end does not lead into its start clicks at every turn: the
// step across the seam is no bigger than the steps inside the clip.
TEST_F(BuiltEffectSounds, EveryLoopedClipJoinsItsEndToItsStart) {
  eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
  std::map<std::string, synth::Sound> made;
  for (synth::Sound& s : synth::AllSounds()) made.emplace(s.path, std::move(s));
  for (const Expected& sound : Sounds()) {
    if (!sound.loop) continue;
    SCOPED_TRACE(sound.path);
    auto tmpl = eng::LoadTemplate(sound.path);
    ASSERT_TRUE(tmpl);
    eng::AudioSource* source = eng::Instantiate(*tmpl).GetComponent<eng::AudioSource>();
    ASSERT_TRUE(source && source->clip());
    const auto it = made.find(source->clip()->path());
    ASSERT_NE(it, made.end()) << source->clip()->path();
    const std::vector<float>& s = it->second.samples;
    const int channels = it->second.channels;
    const std::size_t frames = s.size() / static_cast<std::size_t>(channels);
    ASSERT_GT(frames, 2u);
    for (int c = 0; c < channels; ++c) {
      double inside = 0;
      for (std::size_t i = 1; i < frames; ++i) {
        inside = std::max(inside, static_cast<double>(std::fabs(s[i * channels + c] - s[(i - 1) * channels + c])));
      }
      const double seam = std::fabs(s[c] - s[(frames - 1) * channels + c]);
      EXPECT_LE(seam, 1.2 * inside) << "channel " << c;
    }
  }
}

}  // namespace contentsoundstest
