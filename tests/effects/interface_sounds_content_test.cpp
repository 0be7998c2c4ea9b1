// The built content holds every fixed interface and item sound the sound
// manager makes on entering a fight, each over a clip that was made.
#include <gtest/gtest.h>

#include "app/data/data_center.h"
#include "effects/audio_mgr.h"
#include "effects/ui_sound_table.h"
#include "engine/audio/audio_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace interfacesoundstest {

struct BuiltSounds : testsupport::FreshSingletons, ::testing::Test {
  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS}};
};

// They stand still at the sound root and so are 2D; only the item-use
// sounds hang under the player and sound where the player is.
TEST_F(BuiltSounds, EveryInterfaceSoundIsMadeOnEnteringAFight) {
  eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
  engine.CreateObject("Player").SetTag("Player");
  AudioMgr::Instance().Init();
  eng::LogCapture log;
  KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u) << "a template or clip is missing";
  for (const UISoundEntry& entry : UISoundTable()) {
    SCOPED_TRACE(entry.sound);
    eng::AudioSource* source = AudioMgr::Instance().UISource(entry.index);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip());
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_EQ(source->spatialBlend(), entry.onPlayer ? 1.0f : 0.0f);
  }
}

}  // namespace interfacesoundstest
