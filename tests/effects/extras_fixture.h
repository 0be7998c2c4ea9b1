// The fight scene of the bullet-like effects with what the other weapon
// effects also need: a half-second clip with sound templates over it, the
// audio components, and the sound option on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/physics_components.h"
#include "tests/effects/shots_fixture.h"
#include "tools/content_writer.h"
#include "tools/sound_synth.h"

namespace extrastest {

using shotstest::NotingEnemy;

class ExtrasScene : public shotstest::ShotsScene, public ::testing::Test {
 protected:
  ExtrasScene() {
    eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
    eng::RegisterPhysicsComponents(engine.Module<eng::ComponentRegistry>());
    synth::Sound clip{"Audio/Test/Beep", 8000, 1, std::vector<float>(synth::Frames(0.5f, 8000), 0.1f)};
    assets.Write("Audio/Test/Beep.wav", synth::EncodeWav(clip));
    DataCenter::Instance().m_UserArgs.OptionSound = 1;
  }

  // A sound template "Audio/SFX/Prefab/<id>" over the test clip.
  void Sound(const std::string& id) {
    assets.Write("Audio/SFX/Prefab/" + id + ".prefab", gen::SoundTemplate(id, "Audio/Test/Beep", 1.0f));
  }

  // Frames of one physics step each.
  void Steps(int n) { engine.RunFrames(n, 0.02f); }
};

}  // namespace extrastest
