// The built loot content: each of the nine coin and gem templates loads,
// carries a trigger and the Gold of its kind with the falling sound of its
// kind, and that sound's template has an audio source.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/all_components.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "level/gold.h"
#include "level/spawner_tables.h"
#include "tests/support/fresh_singletons.h"

namespace {

class SpawnerContent : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  SpawnerContent() {
    // The asset root and the component types are set up before any test loads a template, since
    // the templates are read from that root and carry registered components.
    engine.Module<eng::Resources>().SetRoot(DUSKFRONT_TEST_ASSETS);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  }
  eng::Engine engine{eng::EngineConfig{{}, 0.02f}};
};

TEST_F(SpawnerContent, EveryCoinTemplateLoadsWithItsKindTriggerAndFallingSound) {
  // The position in this array is the soundIndex that the Gold of a template must hold.
  const char* sounds[] = {"SFX_Loot_CoinFall_pfb", "SFX_Loot_GoldFall_pfb", "SFX_Loot_GemFall_pfb"};
  for (int t = 0; t <= 8; ++t) {
    const auto type = static_cast<GoldType>(t);
    const std::string name(spawner::GoldPoolName(type));
    SCOPED_TRACE(name);
    // This path is written with backslashes and the sound paths below with forward slashes, so
    // both forms have to load.
    const auto tmpl = eng::LoadTemplate("Prop\\Prefabs\\" + name);
    ASSERT_TRUE(tmpl);
    eng::Object& coin = eng::Instantiate(*tmpl);
    // A copy comes out of the template inactive; it is not lying on the ground until something
    // switches it on.
    EXPECT_FALSE(coin.activeSelf());
    const Gold* gold = coin.GetComponent<Gold>();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->type, type);
    // Gems take sound 2 whatever their size, the first two coin kinds sound 0 and the other coins
    // sound 1.
    const int sound = spawner::IsGem(type) ? 2 : t < 2 ? 0 : 1;
    EXPECT_EQ(gold->soundIndex, sound);
    const auto* trigger = coin.GetComponent<eng::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    const auto fall = eng::LoadTemplate(std::string("Audio/SFX/Prefab/") + sounds[sound]);
    ASSERT_TRUE(fall);
    EXPECT_NE(eng::Instantiate(*fall).GetComponent<eng::AudioSource>(), nullptr);
  }
  // The pick-up sounds belong to no single template, so they are only checked to load.
  for (const char* id : {"SFX_Loot_GoldPickup_pfb", "SFX_Loot_GemPickup_pfb"}) {
    EXPECT_TRUE(eng::LoadTemplate(std::string("Audio/SFX/Prefab/") + id)) << id;
  }
}

}  // namespace
