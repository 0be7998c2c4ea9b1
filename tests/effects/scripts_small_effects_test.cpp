// The small scripts that effect templates and models carry: the tower beam,
// the first-person gun's animations, self-hiding, flashing and
// self-removing effects, the hooks of animation events, spinning objects
// and flickering lights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/animation_hook_effects.h"
#include "effects/effects_components.h"
#include "effects/gun_fps.h"
#include "effects/light_flicker.h"
#include "effects/spin_effects.h"
#include "effects/timed_effects.h"
#include "effects/tower_effect.h"
#include "engine/animation/animation_components.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_components.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace scriptssmalltest {

// The step for every frame in these tests. Timings are checked to within 2.5 to 3.5 of these
// frames, because a wait can only end on a frame boundary.
constexpr float kFrame = 0.01f;

// Base classes are built before the members and destroyed after them, so the singletons are
// handled before the engine exists and again once it is gone.
class ScriptsSmallEffects : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // An inactive object, so that fields are set before its components wake.
  eng::Object& Asleep(const std::string& name, eng::Transform* parent = nullptr) {
    eng::Object& o = engine.CreateObject(name);
    o.SetActive(false);
    if (parent) o.transform().SetParent(parent, false);
    return o;
  }
  // Frames until `done` holds; the seconds they took, or -1 past `limit`.
  template <class Done>
  float SecondsUntil(Done done, float limit) {
    // The condition is tested before the first frame, so something already done takes 0 seconds.
    // The -1 lies outside the tolerance of each expected time, so a timeout fails the caller's
    // check.
    float elapsed = 0;
    while (!done()) {
      if (elapsed > limit) return -1;
      engine.RunFrame(kFrame);
      elapsed += kFrame;
    }
    return elapsed;
  }

  // Declared before the engine, which reads the folder's root while it is being built. Members are
  // destroyed in reverse order, so the folder also outlives the engine.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
};

TEST_F(ScriptsSmallEffects, TheTowerBeamScrollsOncePerCycleAndHidesAfterItsLastCycle) {
  struct Case {
    int times;
    float expectSeconds;  // from Open to hidden
  };
  // Each cycle lasts 0.1 s, so three cycles hide the beam after about 0.3 s. Zero and negative
  // counts run no cycle and must hide it within the tolerance of three frames.
  for (const Case& c : {Case{3, 0.3f}, Case{1, 0.1f}, Case{0, 0.0f}, Case{-2, 0.0f}}) {
    SCOPED_TRACE(c.times);
    eng::Object& beam = Asleep("Beam");
    auto& line = beam.AddComponent<eng::LineRenderer>();
    auto& tower = beam.AddComponent<TowerEffect>();
    eng::Object& flash = Asleep("Flash", &beam.transform());
    tower.line = &line;
    tower.effect2 = &flash;
    tower.time = 0.1f;
    tower.times = c.times;
    tower.offsetY = 0.25f;
    beam.SetActive(true);  // wakes: the beam's material is taken
    // Hidden again so that Open itself has to show the beam. The wait below would otherwise
    // measure a beam that was already up.
    beam.SetActive(false);
    eng::Object& from = engine.CreateObject("Tower");
    from.transform().SetPosition({1, 2, 3});
    eng::Object& to = engine.CreateObject("Enemy");
    to.transform().SetPosition({7, 0, 9});

    tower.Open(from.transform(), to.transform());
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.positions[0], (eng::Vector3{1, 2, 3}));
    EXPECT_EQ(line.positions[1], (eng::Vector3{7, 0, 9}));
    EXPECT_EQ(flash.transform().position(), (eng::Vector3{1, 2, 3}));
    // Open puts the texture offset at (1, 0) before the first cycle, even when no cycle will
    // follow.
    EXPECT_EQ(tower.mat->mainTextureOffset, (eng::Vector2{1, 0}));
    const float took = SecondsUntil([&] { return !beam.activeSelf(); }, 2);
    EXPECT_NEAR(took, c.expectSeconds, 0.035f);
    // A negative count is treated as zero, so the expected scroll never goes backwards.
    const int cycles = c.times > 0 ? c.times : 0;
    // Each cycle adds offsetY once: three cycles give 0.75, one gives 0.25. The running value y
    // and the material's own offset have to agree.
    EXPECT_FLOAT_EQ(tower.y, 0.25f * cycles);
    EXPECT_FLOAT_EQ(tower.mat->mainTextureOffset.y, 0.25f * cycles);
  }
}

TEST_F(ScriptsSmallEffects, ASecondOpenRestartsTheBeamInsteadOfLettingTheFirstHideIt) {
  eng::Object& beam = Asleep("Beam");
  auto& tower = beam.AddComponent<TowerEffect>();
  // This beam was never active before Open, so Open has to wake it as well as start its cycles.
  tower.line = &beam.AddComponent<eng::LineRenderer>();
  tower.times = 2;
  tower.time = 0.1f;
  eng::Object& end = engine.CreateObject("End");
  tower.Open(end.transform(), end.transform());
  engine.RunFrames(15, kFrame);  // halfway through the second cycle
  tower.Open(end.transform(), end.transform());
  // The second Open comes at 0.15 s and the first run would have ended at 0.2 s. If the first run
  // were still alive, the beam would vanish after about 0.05 s instead of a full 0.2 s.
  EXPECT_NEAR(SecondsUntil([&] { return !beam.activeSelf(); }, 2), 0.2f, 0.035f);
}

TEST_F(ScriptsSmallEffects, TheGunPlaysItsShotAndReloadOnTheWeaponsEventsUntilDestroyed) {
  // The controller lists both triggers and one looping state without transitions, so nothing moves
  // on when a trigger is set and GetBool can still read it.
  assets.Write("Anim/Gun.controller", R"({"parameters": [{"name": "Shoot", "type": "Trigger"},
      {"name": "Reload", "type": "Trigger"}], "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]}]})");
  // The controller path is relative to this root, so the root is set before the gun wakes.
  engine.Module<eng::Resources>().SetRoot(assets.root());
  eng::Object& gun = Asleep("FpsGun");
  auto& animator = gun.AddComponent<eng::Animator>();
  animator.controllerPath = "Anim/Gun";
  gun.AddComponent<GunFps>().Anim = &animator;
  gun.SetActive(true);
  KvEventCenter& hub = KvEventCenter::Instance();

  // No frame runs between the event and the check, so the gun has to react inside SendEvent.
  // Checking that Reload is still false shows that the two events are not mixed up.
  hub.SendEvent(ev::FpsShot);
  EXPECT_TRUE(animator.GetBool("Shoot"));
  EXPECT_FALSE(animator.GetBool("Reload"));
  hub.SendEvent(ev::FpsReload);
  EXPECT_TRUE(animator.GetBool("Reload"));

  animator.ResetTrigger("Shoot");
  engine.Destroy(gun);
  // The frame lets the destruction finish before the next event is sent.
  engine.RunFrame(kFrame);
  hub.SendEvent(ev::FpsShot);  // reaches no gun that is gone
  // There is no gun left to inspect. The test passes if the event returns without touching the
  // destroyed component.
  SUCCEED();
}

TEST_F(ScriptsSmallEffects, AReclyEffectHidesItselfAfterItsTimeEachTimeItIsShown) {
  eng::Object& hit = Asleep("Hit");
  hit.AddComponent<ReclyEffect>().ReclyTime = 0.2f;
  hit.SetActive(true);
  // The same object is shown three times in this test, so the timer has to start on each showing
  // and not just on the first.
  EXPECT_NEAR(SecondsUntil([&] { return !hit.activeSelf(); }, 1), 0.2f, 0.025f);
  // Hidden early and shown again: a full time from the new showing.
  hit.SetActive(true);
  // Half of the 0.2 s passes before the early hide. A timer left over from this showing would hide
  // the object about 0.1 s after the next one, well outside the tolerance.
  engine.RunFrames(10, kFrame);
  hit.SetActive(false);
  hit.SetActive(true);
  EXPECT_NEAR(SecondsUntil([&] { return !hit.activeSelf(); }, 1), 0.2f, 0.025f);
}

TEST_F(ScriptsSmallEffects, ADelayEnableFlashesItsEffectTheGivenNumberOfTimes) {
  // Zero is a real setting here: the effect must never appear at all.
  for (int loops : {0, 1, 3}) {
    SCOPED_TRACE(loops);
    eng::Object& holder = Asleep("Holder");
    eng::Object& effect = Asleep("Flash", &holder.transform());
    auto& delay = holder.AddComponent<DelayEnable>();
    delay.effect = &effect;
    delay.time1 = 0.1f;
    delay.time2 = 0.05f;
    delay.isLoopNumber = loops;
    holder.SetActive(true);
    int showings = 0;
    bool was = false;
    // Three rounds of time1 plus time2 take 0.45 s. The 100 frames last a full second, which
    // leaves time for a surplus showing to be counted.
    for (int frame = 0; frame < 100; ++frame) {
      engine.RunFrame(kFrame);
      // Only the change from hidden to shown counts, so a showing that lasts several frames is
      // one. The effect is sampled once a frame, so both times must stay longer than a frame.
      if (effect.activeSelf() && !was) ++showings;
      was = effect.activeSelf();
    }
    EXPECT_EQ(showings, loops);
    EXPECT_FALSE(effect.activeSelf());
  }
}

TEST_F(ScriptsSmallEffects, ADestroyComponentRemovesItsObjectAfterItsLifetimeEvenWhileHidden) {
  assets.Write("Effect/Spark.prefab", R"({"name": "Spark", "components": [{"type": "Destroy", "fields": {"lifetime": 0.3}}]})");
  eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
  // The template names its component by the registered type name "Destroy", so registration has to
  // come before the template is loaded.
  RegisterEffectsComponents(registry);
  engine.Module<eng::Resources>().SetRoot(assets.root());
  auto tmpl = eng::LoadTemplate("Effect/Spark");
  ASSERT_TRUE(tmpl);
  // The reference turns false once its object is destroyed, which is how the checks below notice
  // the removal.
  eng::Ref<eng::Object> spark = &eng::Instantiate(*tmpl);
  ASSERT_TRUE(spark->GetComponent<TimedDestroy>());
  EXPECT_FLOAT_EQ(spark->GetComponent<TimedDestroy>()->lifetime, 0.3f);
  engine.RunFrames(10, kFrame);
  spark->SetActive(false);
  engine.RunFrames(15, kFrame);
  // 0.1 s shown and 0.15 s hidden make 0.25 s of the 0.3 s lifetime, so the object must still
  // exist.
  EXPECT_TRUE(spark);
  // About 0.05 s is left. If hidden time did not count, 0.2 s would remain and this would fail.
  EXPECT_NEAR(SecondsUntil([&] { return !spark; }, 1), 0.05f, 0.025f);
}

TEST_F(ScriptsSmallEffects, HitEffectsShowOneMoreHiddenEffectPerCallInArrayOrder) {
  eng::Object& model = Asleep("Model");
  std::vector<eng::Object*> marks;
  auto& hits = model.AddComponent<RoleHitEffect>();
  for (const char* name : {"A", "B", "C"}) {
    marks.push_back(&engine.CreateObject(name));
    hits.effects.emplace_back(marks.back());
  }
  // The marks were created active. Waking the model is what hides them all.
  model.SetActive(true);
  for (eng::Object* m : marks) EXPECT_FALSE(m->activeSelf()) << m->name();
  marks[1]->SetActive(true);  // shown by something else already
  // A is the first hidden effect in the array, so it is shown first.
  hits.ShowEffects();
  EXPECT_TRUE(marks[0]->activeSelf());
  // B is already visible and is passed over, so this call reaches C instead of being spent on B.
  hits.ShowEffects();
  EXPECT_TRUE(marks[2]->activeSelf());
  hits.ShowEffects();  // all shown: nothing to do
  for (eng::Object* m : marks) EXPECT_TRUE(m->activeSelf()) << m->name();
}

TEST_F(ScriptsSmallEffects, AnimationEventsOfAModelShowItsEffectsByOperationName) {
  eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
  RegisterEffectsComponents(registry);
  eng::Object& model = engine.CreateObject("Model");
  auto& hooks = model.AddComponent<XuzhangEffect>();
  eng::Object& first = Asleep("Muzzle1");
  eng::Object& second = Asleep("Muzzle2");
  hooks.effect1 = &first;
  hooks.effect2 = &second;
  // The lookup goes by text, so renaming an operation breaks the events that refer to it even
  // though the code still compiles.
  for (const char* op : {"Blood", "Shot2", "Shot1"}) ASSERT_TRUE(registry.FindOperation(hooks, op)) << op;
  // Shot2 is called first and must leave the first effect hidden, which would expose swapped
  // fields.
  hooks.Shot2();
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  hooks.Shot1();
  EXPECT_TRUE(first.activeSelf());
}

TEST_F(ScriptsSmallEffects, RotateSpinsAboutTheVerticalAtAHundredDegreesASecond) {
  eng::Object& fan = engine.CreateObject("Fan");
  fan.transform().SetEulerAngles({0, 30, 0});
  fan.AddComponent<Rotate>();
  engine.RunFrames(50, kFrame);
  // Fifty frames are 0.5 s, or 50 degrees on top of the starting 30. One frame turns 1 degree, so
  // the tolerance of 0.5 rules out a missed or extra frame.
  EXPECT_NEAR(fan.transform().eulerAngles().y, 80, 0.5f);
}

TEST_F(ScriptsSmallEffects, AYRotateTurnsAfterItsDelayAndSnapsBackWhenDisabled) {
  struct Case {
    bool isLoop;
    float lifeTime;
    float degreesAfterTwoSeconds;  // turned about its own y axis
  };
  // After the 0.5 s delay, 1.5 s remain. A looping wheel ignores lifeTime and turns 150 degrees,
  // while the other stops after 0.5 s at 50.
  for (const Case& c : {Case{true, 0.5f, 150}, Case{false, 0.5f, 50}}) {
    SCOPED_TRACE(c.isLoop);
    eng::Object& wheel = Asleep("Wheel");
    wheel.transform().SetEulerAngles({0, 10, 0});
    auto& spin = wheel.AddComponent<YRotate>();
    spin.RotationSpeedY = 10;  // × speed 10: 100 degrees a second
    spin.delayTime = 0.5f;
    spin.lifeTime = c.lifeTime;
    spin.isLoop = c.isLoop;
    wheel.SetActive(true);
    engine.RunFrames(200, kFrame);
    // The turn is added to the starting 10 degrees, giving 160 or 60. The tolerance is three
    // frames' worth of turning.
    EXPECT_NEAR(wheel.transform().eulerAngles().y, 10 + c.degreesAfterTwoSeconds, 3);
    EXPECT_EQ(spin.isRotate, c.isLoop);
    spin.SetEnabled(false);
    // Disabling restores the angle from before the spin, not zero, and does so at once without
    // waiting for a frame.
    EXPECT_NEAR(wheel.transform().eulerAngles().y, 10, 1e-3f);
    EXPECT_FALSE(spin.isRotate);
  }
}

TEST_F(ScriptsSmallEffects, AYRotateDisabledDuringItsDelayWaitsAFullDelayWhenEnabledAgain) {
  eng::Object& wheel = Asleep("Wheel");
  auto& spin = wheel.AddComponent<YRotate>();
  spin.RotationSpeedY = 10;
  spin.delayTime = 0.5f;
  spin.lifeTime = 1;
  wheel.SetActive(true);
  // 0.3 s of the 0.5 s delay pass before the component is switched off and on.
  engine.RunFrames(30, kFrame);
  spin.SetEnabled(false);
  spin.SetEnabled(true);
  engine.RunFrames(40, kFrame);  // past the first delay, short of the second
  // 0.7 s have passed since the first wake but only 0.4 s since the second enabling. A delay that
  // merely carried on would have the wheel turning by now.
  EXPECT_FALSE(spin.isRotate);
  EXPECT_NEAR(wheel.transform().eulerAngles().y, 0, 1e-3f);
  engine.RunFrames(20, kFrame);
  // Now 0.6 s after the second enabling: past the delay and about 0.1 s into the 1 s lifetime.
  EXPECT_TRUE(spin.isRotate);
}

// The dips of a light to its dim intensity, in runs apart from each other by
// quiet spells at the light's own intensity.
struct Dips {
  // Sum over all runs, while each entry of runs holds the dips of one run.
  int total = 0;
  std::vector<int> runs;
};

class ScriptsLightFlicker : public ScriptsSmallEffects {
 protected:
  // Runs one lamp for the given time and sorts what its light does into dips and runs, checking on
  // every frame that the intensity stays between the dim value and its own.
  Dips Watch(bool isFire, float seconds) {
    eng::Object& lamp = Asleep("Lamp");
    auto& light = lamp.AddComponent<eng::Light>();
    light.intensity = 2;
    auto& flicker = lamp.AddComponent<LightFlicker>();
    flicker.interval = 2;  // longer than the longest run, so runs never overlap
    flicker.speed = 0.02f;
    flicker.value = 0.5f;
    flicker.isFire = isFire;
    lamp.SetActive(true);
    // On waking, the flicker takes the light's own intensity as the level to return to, so it has
    // to be set beforehand.
    EXPECT_FLOAT_EQ(flicker.target, 2);
    Dips dips;
    bool down = false;
    // Starts above the 0.3 s threshold so that the very first dip opens a run.
    float quiet = 1;
    for (float t = 0; t < seconds; t += kFrame) {
      engine.RunFrame(kFrame);
      // An exact comparison works because 0.5 has an exact float value and the light is set to it
      // directly.
      const bool dim = light.intensity == 0.5f;
      const bool busy = light.intensity < 2;
      EXPECT_GE(light.intensity, 0.5f);
      EXPECT_LE(light.intensity, 2);
      // This must come before the dip is counted. A dim frame is also a busy one, so a run exists
      // by the time back() is used.
      if (busy && quiet > 0.3f) dips.runs.push_back(0);
      if (dim && !down) {
        ++dips.total;
        ++dips.runs.back();
      }
      quiet = busy ? 0 : quiet + kFrame;
      // Remembers the dim state so that a dip held over several frames is counted once.
      down = dim;
    }
    return dips;
  }
};

TEST_F(ScriptsLightFlicker, AFireDipsOnceOnEveryAttempt) {
  const Dips dips = Watch(true, 41);
  // Attempts come every 2 s, the first after one interval, so the twentieth falls at about 40 s.
  // The extra second absorbs late frames and ends well before the next attempt.
  EXPECT_EQ(dips.total, 20);
  for (int run : dips.runs) EXPECT_EQ(run, 1);
}

TEST_F(ScriptsLightFlicker, AnyOtherLightFlickersOnAboutHalfTheAttemptsForFiveToSeventeenDips) {
  // Seeded before the lamp exists, so every draw it makes is repeatable.
  engine.random().Seed(7);
  const Dips dips = Watch(false, 401);
  // 401 s hold about 200 attempts, so half of them give about 100 runs. The bounds of 70 and 130
  // leave more than four standard deviations on either side.
  EXPECT_GE(dips.runs.size(), 70u);
  EXPECT_LE(dips.runs.size(), 130u);
  int longest = 0;
  for (int run : dips.runs) {
    EXPECT_GE(run, LightFlicker::kMinDips);
    EXPECT_LE(run, LightFlicker::kMaxDips);
    longest = std::max(longest, run);
  }
  // Without this, a flicker that always stopped at the minimum would pass the range checks.
  EXPECT_GT(longest, LightFlicker::kMinDips) << "runs beyond the fifth dip happen";
}

}  // namespace scriptssmalltest
