// The hub's decorations: the showcase spin and its reset, the drag that
// turns a showcase, the numbered interface sounds on four sources, the dark
// look of a role model and the zombies that walk to their meal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/shell/all_components.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "maincity/main_city_role_changed_black.h"
#include "maincity/main_city_zombie.h"
#include "maincity/object_rotate.h"
#include "maincity/touch_roteta.h"
#include "tests/maincity/hub_fixture.h"

namespace {

using hubtest::kFrame;

// Degrees between two yaw angles, -180 to 180.
float YawDelta(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return d;
}

class HubDecorations : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  HubDecorations() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    DataCenter::Instance().Init();
    DataCenter::Instance().m_UserArgs.OptionSound = 1;
  }
  float Yaw(const eng::Object& o) const { return o.transform().eulerAngles().y; }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, kFrame}};
};

TEST_F(HubDecorations, TheSpinTurnsFifteenDegreesASecondOnlyWhileOnAndTurnsBackOnReset) {
  eng::Object& showcase = engine.CreateObject("Showcase");
  showcase.transform().SetEulerAngles({0, 30, 0});
  ObjectRotate& spin = showcase.AddComponent<ObjectRotate>();
  EXPECT_FLOAT_EQ(spin.startAngle.y, 30);
  engine.RunFrames(50, kFrame);
  EXPECT_NEAR(Yaw(showcase), 30, 1e-3);  // off when made
  spin.OpenRotate();
  engine.RunFrames(100, kFrame);
  EXPECT_NEAR(YawDelta(30, Yaw(showcase)), -30, 0.5f);
  spin.CloseRotate();
  engine.RunFrames(20, kFrame);
  EXPECT_NEAR(YawDelta(30, Yaw(showcase)), -30, 0.5f);
  // The reset goes the short way round and leaves the spin as it was.
  spin.RestStartAngle();
  engine.RunFrames(30, kFrame);
  EXPECT_NEAR(YawDelta(30, Yaw(showcase)), 0, 0.1f);
  EXPECT_FALSE(spin.isRotate);
}

TEST_F(HubDecorations, ADragTurnsTheTaggedShowcaseByEightDegreesAnEvent) {
  eng::Object& showcase = engine.CreateObject("Showcase");
  showcase.SetTag("T_MainCityRolePoint");
  ObjectRotate& spin = showcase.AddComponent<ObjectRotate>();
  spin.OpenRotate();
  eng::Object& area = engine.CreateObject("DragArea");
  TouchRoteta& drag = area.AddComponent<TouchRoteta>();
  drag.TagName = "T_MainCityRolePoint";
  drag.selfRotate = true;
  drag.Awake();  // the tag is read when the component is made; the object came first here
  ASSERT_TRUE(drag.target);

  struct Event {
    float x;
    float turn;  // degrees after this event
  };
  // The first event only takes the place; right is -8, left or still +8.
  const Event events[] = {{400, 0}, {450, -8}, {460, -8}, {430, 8}, {430, 8}};
  float yaw = Yaw(showcase);
  for (const Event& e : events) {
    SCOPED_TRACE(e.x);
    drag.DragTo(e.x);
    EXPECT_NEAR(YawDelta(yaw, Yaw(showcase)), e.turn, 1e-3);
    yaw = Yaw(showcase);
    EXPECT_FALSE(spin.isRotate);  // paused during the drag
  }
  drag.EndDrag();
  EXPECT_TRUE(spin.isRotate);
  EXPECT_EQ(drag.a, 0);

  // At x exactly 0 the drag stays unstarted: the next event is a first one again.
  drag.DragTo(0);
  drag.DragTo(200);
  EXPECT_NEAR(YawDelta(yaw, Yaw(showcase)), 0, 1e-3);
  drag.DragTo(100);
  EXPECT_NEAR(YawDelta(yaw, Yaw(showcase)), 8, 1e-3);
}

TEST_F(HubDecorations, HubSoundsPlayOnFourSourcesOnlyOnceStartedAndWithSoundOn) {
  eng::Object& player = engine.CreateObject("MainCitySound");
  MainCitySound& sound = player.AddComponent<MainCitySound>();
  for (int i = 0; i < MainCitySound::kSoundCount; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Audio/UI/MainCity/Sound%02d", i);
    sound.sounds.push_back(name);
  }
  eng::Ref<eng::AudioSource>* sources[] = {&sound.audio1, &sound.audio2, &sound.audio3, &sound.audio4};
  for (auto* s : sources) *s = eng::Ref<eng::AudioSource>(&engine.CreateObject("Source").AddComponent<eng::AudioSource>());
  auto playing = [&] {
    int n = 0;
    for (auto* s : sources) n += (*s)->isPlaying() ? 1 : 0;
    return n;
  };
  sound.Init();
  sound.PlaySound(5);
  EXPECT_EQ(playing(), 0);  // silent until started
  sound.StartSound();
  DataCenter::Instance().m_UserArgs.OptionSound = 0;
  sound.PlaySound(5);
  EXPECT_EQ(playing(), 0);  // the sound option off
  DataCenter::Instance().m_UserArgs.OptionSound = 1;
  for (int i = 0; i < 5; ++i) sound.PlaySound(i);
  EXPECT_EQ(playing(), 4);  // the fifth is dropped
  EXPECT_EQ(sound.audio4->clip()->path(), "Audio/UI/MainCity/Sound03");
  eng::LogCapture log;
  sound.PlaySound(37);
  sound.PlaySound(-1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
}

TEST_F(HubDecorations, TheDarkLookHidesItsPartsAndBlackensItsMaterials) {
  eng::Object& model = engine.CreateObject("Model");
  eng::Object& hair = engine.CreateObject("Hair");
  MainCityRoleChangedBlack& look = model.AddComponent<MainCityRoleChangedBlack>();
  look.hideGo = {eng::Ref<eng::Object>(&hair)};
  look.changedBlack = {"Environment/MainCity/Materials/Zombie"};
  const auto material = engine.Module<eng::RenderAssets>().LoadMaterial("Environment/MainCity/Materials/Zombie");
  ASSERT_TRUE(material);
  look.GotoBlack();
  EXPECT_FALSE(hair.activeSelf());
  EXPECT_EQ(material->color.r, 0);
  look.GotOWirte();
  EXPECT_TRUE(hair.activeSelf());
  EXPECT_EQ(material->color.g, 1);
}

TEST(HubZombies, AZombieEatsOnceItHasNearlyReachedItsTarget) {
  struct Walk {
    float distance;
    float eatsBy;  // seconds
  };
  for (const Walk w : {Walk{0.5f, 0.2f}, Walk{4, 8}}) {
    SCOPED_TRACE(w.distance);
    hubtest::Hub hub;
    eng::Object& target = hub.engine.CreateObject("Meal");
    target.transform().SetPosition({w.distance, 0, -10});
    eng::Object& walker = hub.engine.CreateObject("Walker");
    walker.transform().SetPosition({0, 0, -10});
    walker.AddComponent<eng::NavMeshAgent>();
    MainCityZombie& zombie = walker.AddComponent<MainCityZombie>();
    zombie.target = eng::Ref<eng::Object>(&target);
    hub.RunSeconds(w.eatsBy);
    EXPECT_TRUE(zombie.isEat);
    EXPECT_TRUE(walker.GetComponent<eng::NavMeshAgent>()->isStopped);
  }
  // Far away it is still walking after a moment.
  hubtest::Hub hub;
  eng::Object& target = hub.engine.CreateObject("Meal");
  target.transform().SetPosition({8, 0, -10});
  eng::Object& walker = hub.engine.CreateObject("Walker");
  walker.transform().SetPosition({0, 0, -10});
  walker.AddComponent<eng::NavMeshAgent>();
  MainCityZombie& zombie = walker.AddComponent<MainCityZombie>();
  zombie.target = eng::Ref<eng::Object>(&target);
  hub.RunSeconds(0.5f);
  EXPECT_FALSE(zombie.isEat);
}

}  // namespace
