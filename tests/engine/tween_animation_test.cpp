/*
 * Plays a tween animation component inside a real engine with fixed frame lengths and compares the
 * heights it writes and the operations it calls. The fixture holds the asset folder, the engine
 * and one panel object; Make puts an animation on that object and binds both its ends to the
 * panel, which notes the calls in a journal. The usual track is linear over one second, so its
 * height after t seconds is -800 + 800 * t. A play moves on only as frames run, while a jump
 * writes at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animation_components.h"
#include "engine/animation/tween_animation.h"
#include "engine/animation/tween_properties.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/operation_binding.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::TweenAnimation;
using eng::TweenTrack;
using eng::Vector3;
using Journal = std::vector<std::string>;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A panel that hears the ends of its tween animation, and a stand-in for a
// widget whose alpha another module would make tweenable.
class Panel : public eng::Component {
 public:
  Journal journal;
  float alpha = 1;
  void OnShown() { journal.push_back("shown"); }
  void OnHidden() { journal.push_back("hidden"); }
};

// The target stays unset, so the track moves the object its animation sits on; tests that want
// another object set it on the returned copy. The linear ease is what lets them compute heights by
// hand: 0.25 s in gives -600.
TweenTrack Slide(float delay = 0, bool unscaled = false) {
  TweenTrack t;
  t.property = "localPosition";
  t.from = {0, -800, 0};
  t.to = {0, 0, 0};
  t.duration = 1;
  t.delay = delay;
  t.ease = "Linear";
  t.unscaled = unscaled;
  return t;
}

class TweenAnimations : public ::testing::Test {
 protected:
  // The body runs after the members below are built, so the engine exists here. One test looks up
  // PlayBackwards in this registry and another names TweenAnimation in a template, and both go
  // through what is registered here.
  TweenAnimations() { eng::RegisterAnimationComponents(engine.Module<eng::ComponentRegistry>()); }

  // An animation on the panel's object whose ends are bound to the panel.
  TweenAnimation& Make(std::vector<TweenTrack> tracks) {
    // The animation belongs to the panel's object, so the returned reference is good until the
    // animation or that object is destroyed.
    TweenAnimation& a = panel.object().AddComponent<TweenAnimation>();
    a.SetTracks(std::move(tracks));
    a.onEnd.push_back(Bind("OnShown", &Panel::OnShown));
    a.onRewound.push_back(Bind("OnHidden", &Panel::OnHidden));
    return a;
  }
  eng::OperationBinding Bind(const char* name, void (Panel::*method)()) {
    auto op = std::make_shared<eng::OperationInfo>();
    op->name = name;
    // The cast is unchecked and holds only because the binding made below targets the fixture's
    // panel. A binding to another kind of component needs its own operation.
    op->call = [method](eng::Component& c, const eng::OperationArg&) { (static_cast<Panel&>(c).*method)(); };
    return eng::OperationBinding(eng::Ref<eng::Component>(&panel), op, {});
  }
  float Y() const { return panel.transform().localPosition().y; }

  // Members are built in this order and destroyed in reverse: the engine takes its root from the
  // folder, so the folder must come first and outlive it. The panel is a reference to a component
  // that lives inside the engine.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  Panel& panel = engine.CreateObject("Panel").AddComponent<Panel>();
};

TEST_F(TweenAnimations, PlaysForwardToItsEndValuesAndCallsItsEndOperationOnce) {
  // 123 is neither end of the track, so a write made before the play would show.
  panel.transform().SetLocalPosition({0, 123, 0});
  TweenAnimation& a = Make({Slide()});
  engine.RunFrame(0.5f);
  EXPECT_FLOAT_EQ(Y(), 123) << "nothing is written before a play";
  a.PlayForward();
  EXPECT_TRUE(a.isPlaying());
  engine.RunFrames(2, 0.25f);
  EXPECT_NEAR(Y(), -400, 1e-3f);
  engine.RunFrames(2, 0.25f);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(panel.journal, (Journal{"shown"}));
  a.PlayForward();
  engine.RunFrames(3, 0.5f);
  EXPECT_EQ(panel.journal, (Journal{"shown"})) << "a play that has nowhere to go calls nothing";
}

TEST_F(TweenAnimations, PlaysBackwardsToItsStartValuesAndCallsItsRewoundOperation) {
  // A new animation stands at its start, so a backwards play has no way to go and must not report
  // a rewind. After the jump to the end there is a whole second to run back: 0.25 s of it leaves
  // 0.75, which is a height of -200.
  TweenAnimation& a = Make({Slide()});
  a.PlayBackwards();
  engine.RunFrame(0.5f);
  EXPECT_TRUE(panel.journal.empty()) << "already at the start";
  a.GoToEnd();
  EXPECT_FLOAT_EQ(Y(), 0);
  a.PlayBackwards();
  engine.RunFrame(0.25f);
  EXPECT_NEAR(Y(), -200, 1e-3f);
  engine.RunFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(Y(), -800);
  EXPECT_EQ(panel.journal, (Journal{"hidden"}));
}

TEST_F(TweenAnimations, APlayReversesARunningAnimationFromWhereItStands) {
  TweenAnimation& a = Make({Slide()});
  a.PlayForward();
  engine.RunFrame(0.3f);
  a.PlayBackwards();
  engine.RunFrame(0.2f);
  EXPECT_NEAR(Y(), -720, 1e-3f) << "from 0.3 back to 0.1";
  a.PlayForward();
  engine.RunFrames(2, 0.25f);
  EXPECT_NEAR(Y(), -320, 1e-3f) << "and on again to 0.6, with no delay";
  // These 0.4 s take the play from 0.6 to 1.0. The journal then holds one entry, so turning round
  // halfway counts as reaching neither end.
  engine.RunFrames(2, 0.2f);
  EXPECT_EQ(panel.journal, (Journal{"shown"}));
}

TEST_F(TweenAnimations, TheDelayCountsOnlyForAForwardPlayFromTheStart) {
  TweenAnimation& a = Make({Slide(0.5f)});
  a.PlayForward();
  // Two frames make 0.4 s, still inside the 0.5 s delay. The third makes 0.6 s, and the 0.1 s past
  // the delay goes into the track at once: -800 + 80 = -720.
  engine.RunFrames(2, 0.2f);
  EXPECT_FLOAT_EQ(Y(), 0) << "untouched while the delay runs";
  engine.RunFrame(0.2f);
  EXPECT_NEAR(Y(), -720, 1e-3f);
  engine.RunFrames(4, 0.25f);
  a.PlayBackwards();
  engine.RunFrame(0.25f);
  EXPECT_NEAR(Y(), -200, 1e-3f) << "backwards starts at once";
}

TEST_F(TweenAnimations, ScaledAndUnscaledTracksAtTimeScaleZeroAndTheEndWaitsForAll) {
  auto& other = engine.CreateObject("Other");
  TweenTrack onGameTime = Slide();
  onGameTime.target = eng::Ref<eng::Object>(&other);
  // The first track moves the panel on real time, the second moves the other object on game time.
  // At time scale zero 1.2 s of frames finish the first, while the second is written at its start
  // value and stays there, which holds back the shared end call.
  TweenAnimation& a = Make({Slide(0, true), onGameTime});
  EXPECT_EQ(a.trackCount(), 2u);
  engine.SetTimeScale(0);
  a.PlayForward();
  engine.RunFrames(12, 0.1f);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_FLOAT_EQ(other.transform().localPosition().y, -800);
  EXPECT_TRUE(panel.journal.empty());
  engine.SetTimeScale(1);
  // Eleven frames rather than ten, so that the sum of the float steps is clear of the one second
  // the track needs.
  engine.RunFrames(11, 0.1f);
  EXPECT_FLOAT_EQ(other.transform().localPosition().y, 0);
  EXPECT_EQ(panel.journal, (Journal{"shown"}));
}

TEST_F(TweenAnimations, BadTracksAreLoggedAndLeftOutOrMended) {
  TweenTrack unknown = Slide();
  unknown.property = "alpah";
  TweenTrack wrongSize = Slide();
  wrongSize.to = {0, 0};
  TweenTrack badEase = Slide();
  badEase.ease = "OutBonce";
  TweenTrack negative = Slide();
  negative.duration = -2;
  // The capture has to be in place before Make, because the tracks are checked as they are set and
  // not when they are first played.
  LogCapture log;
  TweenAnimation& a = Make({unknown, wrongSize, badEase, negative});
  // Two of the four tracks survive, and the play below must still come to its end with them: 1.25
  // s of frames bring the panel to 0 and call the end operation once.
  EXPECT_EQ(a.trackCount(), 2u);
  EXPECT_TRUE(log.Contains("unknown property \"alpah\"", LogLevel::Error));
  EXPECT_TRUE(log.Contains("takes 3 numbers", LogLevel::Error));
  EXPECT_TRUE(log.Contains("unknown ease \"OutBonce\"", LogLevel::Error));
  EXPECT_TRUE(log.Contains("the duration must be", LogLevel::Error));
  a.PlayForward();
  engine.RunFrames(5, 0.25f);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_EQ(panel.journal, (Journal{"shown"}));
}

TEST_F(TweenAnimations, DestroyedTargetsStopBeingWrittenAndADestroyedAnimationCallsNothing) {
  auto& other = engine.CreateObject("Other");
  TweenTrack elsewhere = Slide();
  elsewhere.target = eng::Ref<eng::Object>(&other);
  TweenAnimation& a = Make({Slide(), elsewhere});
  a.PlayForward();
  engine.RunFrame(0.3f);
  eng::Destroy(other);
  // The frames go on to 1.5 s. The track whose object is gone must not keep the animation from
  // ending, so the end operation is still called.
  engine.RunFrames(4, 0.3f);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_EQ(panel.journal, (Journal{"shown"}));

  // From 1.0 the first frame goes back to 0.7. Destroy takes effect at the end of a frame, so the
  // next one still moves the track to 0.4, a height of -800 + 320 = -480, and the rewound
  // operation is never reached.
  a.PlayBackwards();
  engine.RunFrame(0.3f);
  eng::Destroy(a);
  engine.RunFrames(5, 0.3f);
  EXPECT_NEAR(Y(), -480, 1e-3f) << "it ran to the end of the frame it was destroyed in, and no further";
  EXPECT_EQ(panel.journal, (Journal{"shown"}));
}

TEST_F(TweenAnimations, AnEndOperationMayPlayTheAnimationAgain) {
  TweenAnimation& a = Make({Slide()});
  // This binding comes after the one Make added, so the journal gets its entry before the
  // animation turns round. The new play starts inside the end call, and whatever follows that call
  // in the animation must not clear the playing state again.
  a.onEnd.push_back(eng::OperationBinding(eng::Ref<eng::Component>(&a),
                                          engine.Module<eng::ComponentRegistry>().FindOperation(a, "PlayBackwards"),
                                          {}));
  a.PlayForward();
  engine.RunFrames(4, 0.25f);
  EXPECT_TRUE(a.isPlaying()) << "turned round at the end";
  engine.RunFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(Y(), -800);
  EXPECT_EQ(panel.journal, (Journal{"shown", "hidden"}));
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(TweenAnimations, FloatTracksDriveAnySetter) {
  TweenAnimation& a = Make({});
  float volume = 1;
  // The track goes from 1 to 0 in 0.5 s, so one 0.25 s frame is half way. The last value is
  // compared exactly, since the end must be the given number and not a rounded one near it.
  a.AddFloatTrack([&](float v) { volume = v; }, 1, 0, 0.5f, 0, eng::Ease::Linear);
  a.PlayForward();
  engine.RunFrame(0.25f);
  EXPECT_NEAR(volume, 0.5f, 1e-5f);
  engine.RunFrame(0.25f);
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(panel.journal, (Journal{"shown"}));
}

TEST_F(TweenAnimations, AThrowingSetterStopsOnlyItsTrackAndLaterPlaysStillRun) {
  TweenAnimation& a = Make({Slide()});
  int throws = 0;
  a.AddFloatTrack([&](float) {
    ++throws;
    throw std::runtime_error("fader broke");
  }, 0, 1, 1);
  LogCapture log;
  a.PlayForward();
  // Four frames give one throw: after the first the track is left alone for the rest of the play.
  // It also counts as finished, otherwise the end operation would wait for it.
  engine.RunFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_EQ(throws, 1);
  EXPECT_TRUE(log.Contains("fader broke", LogLevel::Exception));
  EXPECT_EQ(panel.journal, (Journal{"shown"}));

  a.PlayBackwards();
  engine.RunFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(Y(), -800);
  EXPECT_EQ(panel.journal, (Journal{"shown", "hidden"}));
}

TEST_F(TweenAnimations, ASetterMayReplaceTheTracksOrDestroyTheAnimationItRunsIn) {
  // Each reaction runs from inside a write, during a tick and during a jump.
  struct Case {
    const char* name;
    bool destroy;  // else the setter replaces the tracks
    bool byJump;   // else the write comes from a tick
  };
  for (const Case& c : {Case{"tracks replaced in a tick", false, false}, Case{"tracks replaced in a jump", false, true},
                        Case{"destroyed in a tick", true, false}, Case{"destroyed in a jump", true, true}}) {
    SCOPED_TRACE(c.name);
    eng::Object& host = engine.CreateObject("Host");
    const eng::Ref<eng::Object> hostAlive(&host);
    TweenAnimation& a = host.AddComponent<TweenAnimation>();
    a.SetTracks({Slide()});
    int calls = 0;
    // The flag is copied while the rest is held by reference. SetTracks replaces the authored
    // tracks but keeps those added by AddFloatTrack, so this setter is called again after the
    // swap, and the counter stops it from replacing the tracks a second time.
    a.AddFloatTrack([&, destroy = c.destroy](float) {
      if (++calls > 1) return;
      if (destroy) {
        engine.DestroyImmediate(host);
      } else {
        a.SetTracks({Slide(), Slide()});
        a.AddFloatTrack([](float) {}, 0, 1, 1);
      }
    }, 0, 1, 1);
    if (c.byJump) {
      a.GoToEnd();
    } else {
      a.PlayForward();
      engine.RunFrames(8, 0.25f);
    }
    EXPECT_GE(calls, 1);
    // An assertion that stops the test is needed here: once the host is destroyed, both references
    // are dead and only hostAlive and the counter may be read.
    ASSERT_EQ(static_cast<bool>(hostAlive), !c.destroy);
    if (c.destroy) {
      EXPECT_EQ(calls, 1) << "nothing runs on after its animation is gone";
      continue;
    }
    EXPECT_EQ(a.trackCount(), 4u) << "the two authored, the first setter's and the new one";
    a.GoToStart();
    EXPECT_FLOAT_EQ(host.transform().localPosition().y, -800);
    a.PlayForward();
    engine.RunFrames(8, 0.25f);
    EXPECT_FLOAT_EQ(host.transform().localPosition().y, 0) << "the new tracks play";
    // The setter refers to the counter of this pass, so its animation must be gone before the pass
    // ends, otherwise later frames could call it.
    engine.DestroyImmediate(host);
  }
}

TEST_F(TweenAnimations, StopAndTheJumpsCallNothingAndTracksRunWhileTheirObjectIsInactive) {
  TweenAnimation& a = Make({Slide()});
  a.PlayForward();
  engine.RunFrame(0.25f);
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
  // Half a second of further frames would carry a running track from -600 to -200, so an unchanged
  // height shows that it really stopped.
  engine.RunFrames(2, 0.25f);
  EXPECT_NEAR(Y(), -600, 1e-3f) << "stopped where it stood";
  a.GoToEnd();
  EXPECT_FLOAT_EQ(Y(), 0);
  a.GoToStart();
  EXPECT_FLOAT_EQ(Y(), -800);
  engine.RunFrame(0.25f);
  EXPECT_TRUE(panel.journal.empty());

  a.PlayForward();
  // The object is switched off after the play has begun, and four frames still bring the track to
  // its end and call the operation.
  panel.object().SetActive(false);
  engine.RunFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(Y(), 0);
  EXPECT_EQ(panel.journal, (Journal{"shown"}));
}

TEST_F(TweenAnimations, ATemplateCarriesTracksOfRegisteredPropertiesAndBindsItsEnd) {
  // The template names the component, its operation and the alpha property by string, so all three
  // are registered before it is loaded. The 1 says how many numbers an alpha track takes, and the
  // setter finds that number in x.
  engine.Module<eng::ComponentRegistry>().Register<Panel>("Panel").Op("OnShown", &Panel::OnShown);
  engine.Module<eng::TweenProperties>().Add("alpha", 1, [](eng::Object& o, const eng::Vector4& v) {
    if (auto* p = o.GetComponent<Panel>()) p->alpha = v.x;
  });
  assets.Write("UI/ShopPanel.prefab", R"({"name": "ShopPanel", "components": [
      {"type": "Panel"},
      {"type": "TweenAnimation", "fields": {"autoPlay": true, "tracks": [
         {"property": "alpha", "from": [0], "to": [1], "duration": 0.5},
         {"property": "scale", "target": {"ref": "Frame"}, "from": [0, 0, 0], "to": [1, 2, 1], "duration": 0.4,
          "delay": 0.2, "ease": "OutBack", "unscaled": true},
         {"property": "rotation", "target": {"ref": "Frame"}, "from": [0, 0, 0], "to": [0, 0, 270], "duration": 0.5,
          "ease": "Linear"}]},
       "bindings": {"onEnd": [{"target": "", "component": "Panel", "op": "OnShown"}]}}],
    "children": [{"name": "Frame"}]})");
  auto tmpl = eng::LoadTemplate("UI/ShopPanel");
  ASSERT_TRUE(tmpl);
  eng::Object& shop = eng::Instantiate(*tmpl);
  auto* p = shop.GetComponent<Panel>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(shop.GetComponent<TweenAnimation>()->trackCount(), 3u);
  eng::Transform& frame = *shop.transform().Find("Frame");
  // No play is called here: autoPlay starts the tracks, and this first frame counts in full. Half
  // of the 0.5 s rotation gives 135 degrees, whereas the shortest way from 0 to 270 would pass
  // through -45.
  engine.RunFrame(0.25f);
  EXPECT_NEAR(frame.localEulerAngles().z, 135, 1e-2f) << "through the angles as written";
  // One second has gone in all. The scale track is the last to finish, at 0.2 + 0.4 = 0.6 s, and
  // the end operation is called once for the three.
  engine.RunFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(p->alpha, 1);
  ExpectNear(frame.localScale(), {1, 2, 1});
  EXPECT_NEAR(frame.localEulerAngles().z, 270, 1e-2f);
  EXPECT_EQ(p->journal, (Journal{"shown"}));
}

}  // namespace
