// The fight scene of the explosive effects: the bullet effects' scene (hit
// layers and tags, noting enemies, barrels, walls) with physics and audio
// templates, the two blast sounds, and a note of every camera shake.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "effects/effect_base.h"
#include "engine/audio/audio_components.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_components.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/effects/shots_fixture.h"
#include "tools/content_writer.h"
#include "tools/sound_synth.h"

namespace blaststest {

using shotstest::kEnemyLayer;
using shotstest::kSceneLayer;
using shotstest::NotingEnemy;

constexpr float kStep = 0.02f;  // one physics step a frame

struct Shake {
  float duration, strength;
  eng::Vector3 at;
  float when;  // game time of the request
};

class BlastScene : public shotstest::ShotsScene {
 public:
  BlastScene() {
    eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
    eng::RegisterPhysicsComponents(registry);
    eng::RegisterAudioComponents(registry);
    engine.tagsAndLayers().AddTag("T_NPC");
    synth::Sound clip{"Audio/Test/Boom", 8000, 1, std::vector<float>(synth::Frames(2.0f, 8000), 0.1f)};
    assets.Write("Audio/Test/Boom.wav", synth::EncodeWav(clip));
    for (const char* id : {"SFX_Weapon_Grenade_Boom_pfb", "SFX_Weapon_BoomCrossbow_Boom_pfb", "SFX_Rocket_pfb"}) {
      Sound(id);
    }
    DataCenter::Instance().m_UserArgs.OptionSound = 1;
    DataCenter::Instance().m_GameArgs.isStart = true;
    KvEventCenter::Instance().AddListener(ev::ShakeCamera_0f_1f, [this](float d, float s, eng::Vector3 at) {
      shakes.push_back({d, s, at, eng::Time::time()});
    });
  }

  void Sound(const std::string& id) {
    assets.Write("Audio/SFX/Prefab/" + id + ".prefab", gen::SoundTemplate(id, "Audio/Test/Boom", 1.0f));
  }
  // A sound template that carries no audio source.
  void MuteSound(const std::string& id) { assets.Write("Audio/SFX/Prefab/" + id + ".prefab", R"({"name": "x"})"); }

  void Steps(int n) { engine.RunFrames(n, kStep); }
  // Spawns twice from the pool of `weapon`, whose template lacks `part`:
  // each copy goes back unseen and blows nothing up, and one error names
  // the template and the part.
  void ExpectRefusedOnce(const std::string& weapon, const std::string& part) {
    const std::string pool = weapon + "Effect";
    eng::LogCapture log;
    for (int shot = 0; shot < 2; ++shot) {
      eng::Ref<eng::Object> copy = Pool(pool)->Spawn(std::any(Args(weapon)));
      ASSERT_TRUE(copy);
      EXPECT_FALSE(copy->activeSelf());
      EXPECT_TRUE(Pool(pool)->Contains(copy));
      Steps(30);
    }
    EXPECT_TRUE(shakes.empty());
    ASSERT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    const std::string line = log.Entries()[0].message;
    EXPECT_NE(line.find(part), std::string::npos) << line;
    EXPECT_NE(line.find(pool), std::string::npos) << line;
  }
  // The enemy took exactly one hit, of `damage`.
  static void ExpectOneHit(const NotingEnemy& enemy, int damage) {
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_EQ(enemy.hits[0].damage, damage);
  }
  void GiveBack(EffectBase& e) { PoolBase::Instance().SubUnSpawn(e.m_Name, eng::Ref<eng::Object>(&e.object())); }

  std::vector<Shake> shakes;
};

}  // namespace blaststest
