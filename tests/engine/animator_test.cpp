/*
 * Checks the animator from JSON controller text through to played states, clip events and log
 * messages. Most tests parse a controller, attach it to an object of a real engine, set
 * parameters, run frames of a chosen length and then read the state, its normalised time or a
 * journal of events heard. Time moves only through the engine's frames, so parameters and
 * listeners have to be in place before the frame that should show their effect. The last part
 * calls the parser directly and checks what it keeps, mends or drops when the text is faulty.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animation_components.h"
#include "engine/animation/animation_events.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_module.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"

namespace {

using eng::Animator;
using eng::AnimationEventArg;
using eng::LogCapture;
using eng::LogLevel;
using Journal = std::vector<std::string>;

// Idle leads to Run, Walk, Attack and Attack2 on conditions of every kind;
// Attack goes back when its clip ends; any state leads to Dead. A second
// layer, at weight 0, carries the weapon poses.
constexpr const char* kFighter = R"({
  "parameters": [
    {"name": "Run", "type": "Bool"},
    {"name": "Speed", "type": "Float"},
    {"name": "Variant", "type": "Int"},
    {"name": "Attack", "type": "Trigger"},
    {"name": "Dead", "type": "Trigger"}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true, "transitions": [
        {"to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}]},
        {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
        {"to": "Attack", "conditions": [{"parameter": "Attack"}]},
        {"to": "Attack2", "conditions": [{"parameter": "Variant", "mode": "Equals", "threshold": 2}]}
      ]},
      {"name": "Run", "length": 0.5, "loop": true, "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Run", "mode": "IfNot"}]}]},
      {"name": "Walk", "length": 1, "loop": true, "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]}]},
      {"name": "Attack", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Attack2", "length": 1, "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Variant", "mode": "NotEqual", "threshold": 2}]}]},
      {"name": "Dead", "length": 2}
    ],
    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Dead"}], "canTransitionToSelf": false}]},
    {"name": "Weapon", "weight": 0, "defaultState": "Rifle_Idle", "states": [
      {"name": "Rifle_Idle", "length": 1, "loop": true},
      {"name": "Rifle_Reload", "length": 2, "events": [{"time": 1, "handler": "ReloadSound"}],
       "transitions": [{"to": "Rifle_Idle", "exitTime": 1}]}
    ]}
  ]
})";

// Swing has three events written out of order and one at its exit point;
// Loop is a short looping clip with one event.
constexpr const char* kSwing = R"({
  "parameters": [{"name": "Again", "type": "Trigger"}],
  "layers": [{"states": [
    {"name": "Swing", "length": 1, "events": [
      {"time": 0.25, "handler": "C"}, {"time": 0.1, "handler": "A"}, {"time": 0.2, "handler": "B"},
      {"time": 0.3, "handler": "D"}],
     "transitions": [{"to": "Loop", "exitTime": 0.3}]},
    {"name": "Loop", "length": 0.1, "loop": true, "events": [{"time": 0.05, "handler": "Tick"}],
     "transitions": [{"to": "Swing", "conditions": [{"parameter": "Again"}]}]}
  ]}]
})";

// Writes the clip events it hears into a journal.
class Listener : public eng::Component {
 public:
  // Not owned. It has to be set before the first event arrives, because the handler writes through
  // it unchecked; the fixture's Listen does so before registering anything.
  Journal* journal = nullptr;
  void Listen(const std::string& handler) {
    // The handler captures this, so it must not be called once the component is gone;
    // HandlersOfADestroyedComponentAreNotCalled covers that rule.
    eng::RegisterAnimationEvent(*this, handler, [this](const AnimationEventArg& e) {
      journal->push_back(std::string(e.handler));
    });
  }
};

// Takes clip events through operations registered with the component registry.
class Brute : public eng::Component {
 public:
  // Each Brute keeps its own journal, so a test can tell which of two components on one object
  // heard an event.
  Journal journal;
  void Attack(int variant) { journal.push_back("Attack " + std::to_string(variant)); }
  // std::to_string prints a float with six decimals, so 4.5 is journalled as "AttackMoveStart
  // 4.500000".
  void AttackMoveStart(float speed) { journal.push_back("AttackMoveStart " + std::to_string(speed)); }
  void PlayVoxSound(const std::string& name) { journal.push_back("PlayVoxSound " + name); }
  // Takes no argument although its event carries an int, a float and a string; the call must still
  // go through.
  void CloseAttackCollider() { journal.push_back("CloseAttackCollider"); }
};

// Shared set-up: one engine, one asset folder and one journal for each test. Animators made during
// a test stay in the engine until destroyed, so each later frame advances the earlier ones too;
// tests that loop over cases have to keep old animators from writing into the journal.
class Animators : public ::testing::Test {
 protected:
  Animator& Make(const char* json, const std::string& name = "Fighter") {
    eng::Object& o = engine.CreateObject(name);
    Animator& a = o.AddComponent<Animator>();
    // The text is parsed directly, with no file involved; the second argument is the name that log
    // messages use for the controller.
    a.SetController(eng::AnimatorController::Parse(json, "Test/" + name));
    return a;
  }
  // Adds a new Listener at every call, on the animator's own object. They all write to the
  // fixture's journal, so the journal shows the order of events across listeners but not which one
  // heard them.
  Listener& Listen(Animator& animator, std::initializer_list<const char*> handlers) {
    Listener& l = animator.object().AddComponent<Listener>();
    l.journal = &journal;
    for (const char* h : handlers) l.Listen(h);
    return l;
  }

  // The member order matters. The engine is built from assets.root(), so assets must exist first;
  // and since members are destroyed in reverse, the journal that listeners point to outlives the
  // engine and its components.
  Journal journal;
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
};

// ---------------------------------------------------------------- transitions

struct Step {
  const char* what;
  // Run before the frame, so the frame that follows already sees the changed parameters.
  std::function<void(Animator&)> act;
  const char* state;  // the state after one frame
};

TEST_F(Animators, TransitionsFollowTheirConditions) {
  const std::vector<Step> steps = {
      {"starts in its default state", [](Animator&) {}, "Idle"},
      {"bool If", [](Animator& a) { a.SetBool("Run", true); }, "Run"},
      {"bool IfNot", [](Animator& a) { a.SetBool("Run", false); }, "Idle"},
      {"float Greater", [](Animator& a) { a.SetFloat("Speed", 0.7f); }, "Walk"},
      {"float at the threshold is not Less", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Walk"},
      {"float Less", [](Animator& a) { a.SetFloat("Speed", 0.2f); }, "Idle"},
      {"int not Equals", [](Animator& a) { a.SetInteger("Variant", 1); }, "Idle"},
      {"int Equals", [](Animator& a) { a.SetInteger("Variant", 2); }, "Attack2"},
      {"int NotEqual", [](Animator& a) { a.SetInteger("Variant", 3); }, "Idle"},
  };
  Animator& a = Make(kFighter);
  for (const Step& step : steps) {
    step.act(a);
    // One frame is enough for each step, because a condition that already holds is taken at the
    // start of the frame.
    engine.RunFrame(0.1f);
    EXPECT_TRUE(a.IsName(step.state)) << step.what << ": in " << a.GetCurrentStateName();
  }
  EXPECT_EQ(a.GetInteger("Variant"), 3);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.2f);
}

TEST_F(Animators, ExitTimeEndsTheClipAndTheRestOfTheFrameGoesToTheNextState) {
  Animator& a = Make(kFighter);
  a.SetTrigger("Attack");
  // The trigger is taken before time runs, so the whole 0.25 s counts in Attack: 0.25 of a clip 1
  // s long.
  engine.RunFrame(0.25f);
  ASSERT_TRUE(a.IsName("Attack"));
  EXPECT_NEAR(a.GetNormalizedTime(), 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(a.GetStateLength(), 1.0f);
  engine.RunFrames(2, 0.25f);
  // Attack now stands at 0.25 + 2 x 0.25 + 0.2 = 0.95, just short of its exit time.
  engine.RunFrame(0.2f);
  // "Attack with its normalised time past 0.9": the game's test for a finished blow.
  EXPECT_TRUE(a.IsName("Attack") && a.GetNormalizedTime() > 0.9f);
  // The first 0.05 s brings Attack to its exit at 1, and the other 0.05 s is played in Idle.
  // Dropping the remainder would leave Idle at 0 and make clips drift with the frame rate.
  engine.RunFrame(0.1f);
  EXPECT_TRUE(a.IsName("Idle"));
  EXPECT_NEAR(a.GetNormalizedTime(), 0.05f, 1e-4f);
}

// On a looping state an exit time below 1 comes round in every loop, and
// counts as reached from there to the loop's end.
TEST_F(Animators, ALoopingStateReachesAnExitTimeBelowOneInEveryLoop) {
  // Both states last 1 s at normal speed, so seconds and normalised time are the same number in
  // these rows.
  struct Case {
    float playedFrom;  // normalised time of Idle when Go is set
    float frame;
    const char* state;
    float normalized;  // of that state after the frame
  };
  const Case cases[] = {
      {0.7f, 0.1f, "Next", 0.1f},   // already past 0.5 in this loop: leaves at once
      {1.2f, 0.2f, "Idle", 1.4f},   // 0.2 into the second loop: not yet
      {1.2f, 0.32f, "Next", 0.02f},  // crosses 1.5; the rest of the frame goes on in Next
      {2.0f, 0.3f, "Idle", 2.3f},   // a new loop starts before its exit point
  };
  for (const Case& c : cases) {
    Animator& a = Make(R"({"parameters": [{"name": "Go", "type": "Bool"}],
      "layers": [{"states": [
        {"name": "Idle", "length": 1, "loop": true,
         "transitions": [{"to": "Next", "exitTime": 0.5, "conditions": [{"parameter": "Go"}]}]},
        {"name": "Next", "length": 1}]}]})");
    // The start time is normalised and may exceed 1: 1.2 means one full loop done and 0.2 into the
    // second. A transition tests its exit time against the fraction within the loop, not against
    // the whole value.
    a.Play("Idle", 0, c.playedFrom);
    a.SetBool("Go", true);
    engine.RunFrame(c.frame);
    EXPECT_TRUE(a.IsName(c.state)) << "from " << c.playedFrom << " for " << c.frame;
    EXPECT_NEAR(a.GetNormalizedTime(), c.normalized, 1e-4f) << "from " << c.playedFrom << " for " << c.frame;
  }
}

// A trigger stays set until a transition that tests it fires, and that transition clears it. A
// Bool, by contrast, keeps its value when a transition uses it.
TEST_F(Animators, ATriggerIsConsumedOnceByTheTransitionThatUsesIt) {
  Animator& a = Make(kFighter);
  a.SetTrigger("Attack");
  EXPECT_TRUE(a.GetBool("Attack"));
  engine.RunFrame(0.1f);
  EXPECT_TRUE(a.IsName("Attack"));
  EXPECT_FALSE(a.GetBool("Attack"));
  // Attack already stands at 0.1, so ten more frames take it past its end at 1 and back to Idle.
  // Had the trigger stayed set, Idle would have gone straight into Attack again.
  engine.RunFrames(10, 0.1f);
  EXPECT_TRUE(a.IsName("Idle")) << "the attack ran once and did not start again";

  // A trigger that no transition of the current state uses waits for one that does.
  a.SetBool("Run", true);
  engine.RunFrame(0.1f);
  // Run's single transition tests the Run parameter, so the trigger is neither used nor cleared
  // while the animator is there.
  a.SetTrigger("Attack");
  engine.RunFrames(3, 0.1f);
  EXPECT_TRUE(a.IsName("Run"));
  EXPECT_TRUE(a.GetBool("Attack"));
  a.SetBool("Run", false);
  // Two different transitions fire in this one frame: Run to Idle, then Idle to Attack. The limit
  // of one firing per frame holds for each transition, not for the layer as a whole.
  engine.RunFrame(0.1f);
  EXPECT_TRUE(a.IsName("Attack")) << "back in Idle, the waiting trigger fires in the same frame";
  EXPECT_FALSE(a.GetBool("Attack"));
  a.SetTrigger("Attack");
  a.ResetTrigger("Attack");
  EXPECT_FALSE(a.GetBool("Attack"));
}

TEST_F(Animators, AnyStateTransitionsLeaveEveryStateAndNeedNotRestartTheirTarget) {
  for (const char* from : {"Idle", "Run", "Walk", "Attack"}) {
    Animator& a = Make(kFighter);
    // Puts the animator straight into the state to be left, whatever its parameters say, so no
    // set-up conditions are needed.
    a.Play(from, 0);
    a.SetTrigger("Dead");
    engine.RunFrame(0.5f);
    EXPECT_TRUE(a.IsName("Dead")) << "from " << from;
  }
  Animator& a = Make(kFighter);
  a.SetTrigger("Dead");
  engine.RunFrame(0.3f);
  engine.RunFrame(0.3f);
  // Dead lasts 2 s, so 0.6 s of play gives 0.3 here. The next 0.2 s should bring 0.4, whereas a
  // restart would fall back to 0.1.
  const float before = a.GetNormalizedTime();
  a.SetTrigger("Dead");
  engine.RunFrame(0.2f);
  EXPECT_TRUE(a.IsName("Dead"));
  EXPECT_GT(a.GetNormalizedTime(), before) << "no restart of the state it is in";
  EXPECT_TRUE(a.GetBool("Dead")) << "a transition that did not fire consumed nothing";
}

// Hurt is a Bool with a true default, so no firing clears it, and its any-state transition may
// enter the state it is already in. Its condition holds again the moment it has fired; without a
// limit per frame the update would never get to spend the frame's time.
TEST_F(Animators, ATransitionFiresAtMostOncePerFrameSoAnAnyStateLoopCannotSpin) {
  Animator& a = Make(R"({"parameters": [{"name": "Hurt", "type": "Bool", "default": true}],
    "layers": [{"states": [{"name": "Hurt", "length": 1, "loop": true}],
                "anyState": [{"to": "Hurt", "conditions": [{"parameter": "Hurt"}]}]}]})");
  engine.RunFrame(0.1f);
  EXPECT_TRUE(a.IsName("Hurt"));
  EXPECT_NEAR(a.GetNormalizedTime(), 0.1f, 1e-5f) << "restarted once, then the frame's time ran";
}

// ---------------------------------------------------------------- clip events

TEST_F(Animators, EventsInsideOneLongFrameAllFireInTimeOrder) {
  Animator& a = Make(kSwing);
  Listen(a, {"A", "B", "C", "D", "Tick"});
  // The frame ends exactly at the exit time of 0.3. A at 0.1, B at 0.2, C at 0.25 and D at 0.3 all
  // fall inside it, and no time is left for Loop, which is why Tick is missing although it is
  // listened for.
  engine.RunFrame(0.3f);
  EXPECT_EQ(journal, (Journal{"A", "B", "C", "D"})) << "the event at the exit point fires before leaving";
  EXPECT_TRUE(a.IsName("Loop"));
}

TEST_F(Animators, LoopingClipsFireTheirEventsAgainInEveryLoop) {
  Animator& a = Make(kSwing);
  a.Play("Loop");
  Listen(a, {"Tick"});
  // Loop lasts 0.1 s with its event at 0.05, so this frame passes it at 0.05, 0.15 and 0.25.
  engine.RunFrame(0.3f);
  EXPECT_EQ(journal.size(), 3u) << "three loops in one frame";
  // Ten frames of 0.01 s make one more loop. The fourth Tick must come once, not once for every
  // small frame, and 0.4 s over a length of 0.1 s gives the normalised time 4.
  for (int i = 0; i < 10; ++i) engine.RunFrame(0.01f);
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_NEAR(a.GetNormalizedTime(), 4.0f, 1e-3f) << "the whole part counts the loops";
}

// A long frame over a short looping clip fires only its last 64 loops, and
// however far a clip has come the frame ends (a huge speed once looped forever).
TEST_F(Animators, ALongFrameOverAShortLoopFiresAtMostItsLast64Loops) {
  struct Case {
    const char* what;
    // Kept as text because it is pasted into the JSON as a number.
    const char* speed;
    std::size_t fewest;
    std::size_t most;
  };
  // The loop the frame ends in fires what it passed, on top of the 64 whole ones.
  for (const Case c : {Case{"300 loops in the frame", "1", 64, 65}, Case{"a huge speed", "1e30", 0, 65}}) {
    journal.clear();
    const std::string json = std::string(R"({"layers": [{"states": [{"name": "Blink", "length": 0.001, "loop": true,
        "speed": )") + c.speed + R"(, "events": [{"time": 0.0005, "handler": "Tick"}]}]}]})";
    Animator& a = Make(json.c_str());
    Listen(a, {"Tick"});
    engine.RunFrame(0.3f);
    EXPECT_GE(journal.size(), c.fewest) << c.what;
    EXPECT_LE(journal.size(), c.most) << c.what;
    EXPECT_TRUE(a.IsName("Blink")) << c.what;
    // Without this the first animator would go on playing in the second case, and its listener
    // would add its Ticks to the same journal.
    engine.DestroyImmediate(a.object());
  }
}

// Events of several layers come in the order they fell within the frame.
TEST_F(Animators, EventsOfSeveralLayersAreMergedByWhenTheyFell) {
  // Arms plays at speed 2, so its events at 0.2 and 0.4 in the clip fall 0.1 s and 0.2 s into the
  // frame; the handler names give these frame times. Sorting by clip time, or running one layer
  // after the other, would give a different order.
  Animator& a = Make(R"({"layers": [
      {"name": "Legs", "states": [{"name": "Walk", "length": 1, "events": [
        {"time": 0.05, "handler": "Legs 0.05"}, {"time": 0.25, "handler": "Legs 0.25"}]}]},
      {"name": "Arms", "weight": 1, "states": [{"name": "Wave", "length": 1, "speed": 2, "events": [
        {"time": 0.2, "handler": "Arms 0.1"}, {"time": 0.4, "handler": "Arms 0.2"}]}]}]})");
  Listen(a, {"Legs 0.05", "Legs 0.25", "Arms 0.1", "Arms 0.2"});
  engine.RunFrame(0.3f);
  EXPECT_EQ(journal, (Journal{"Legs 0.05", "Arms 0.1", "Arms 0.2", "Legs 0.25"}));
}

TEST_F(Animators, AStateEnteredAgainFiresItsEventsAgain) {
  Animator& a = Make(kSwing);
  Listen(a, {"A"});
  engine.RunFrame(0.3f);
  a.SetTrigger("Again");
  // The first frame ended in Loop. Again sends the layer back to Swing at the start of this one,
  // and 0.15 s of play passes A at 0.1 but not B at 0.2.
  engine.RunFrame(0.15f);
  EXPECT_EQ(journal, (Journal{"A", "A"}));
}

TEST_F(Animators, EventsGoToEveryComponentThatHandlesThemWithTheirArgument) {
  eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
  // Brute never calls RegisterAnimationEvent: its events reach it through these operation names,
  // which must match the handler names in the clip. The event passes its int, float or string
  // according to the parameter of the method.
  registry.Register<Brute>("Brute")
      .Op("Attack", &Brute::Attack)
      .Op("AttackMoveStart", &Brute::AttackMoveStart)
      .Op("PlayVoxSound", &Brute::PlayVoxSound)
      .Op("CloseAttackCollider", &Brute::CloseAttackCollider);
  Animator& a = Make(R"({"layers": [{"states": [{"name": "Attack", "length": 1, "events": [
      {"time": 0.1, "handler": "Attack", "int": 2},
      {"time": 0.2, "handler": "AttackMoveStart", "float": 4.5},
      {"time": 0.3, "handler": "PlayVoxSound", "string": "Roar"},
      {"time": 0.4, "handler": "CloseAttackCollider", "int": 7, "float": 1, "string": "unused"}]}]}]})");
  Brute& first = a.object().AddComponent<Brute>();
  Listener& listener = Listen(a, {"Attack"});
  // Events go to components on the animator's object whether or not they are enabled, so a
  // component that should ignore them while disabled has to check that itself.
  Brute& disabled = a.object().AddComponent<Brute>();
  disabled.SetEnabled(false);
  AnimationEventArg seen;
  std::string seenState;
  // A second registration on the same listener, for another handler. It fills seen rather than the
  // journal, so the journal still holds just "Attack".
  eng::RegisterAnimationEvent(listener, "PlayVoxSound", [&](const AnimationEventArg& e) {
    seen = e;
    seenState = std::string(e.state);
  });

  // The clip's first events are passed in this frame and the one at 0.4 in the next, so delivery
  // is also checked across a frame boundary.
  engine.RunFrame(0.3f);
  engine.RunFrame(0.2f);
  const Journal expected{"Attack 2", "AttackMoveStart 4.500000", "PlayVoxSound Roar", "CloseAttackCollider"};
  EXPECT_EQ(first.journal, expected);
  EXPECT_EQ(disabled.journal, expected) << "a disabled component still hears clip events";
  EXPECT_EQ(journal, (Journal{"Attack"}));
  EXPECT_EQ(seenState, "Attack");
  EXPECT_EQ(seen.layer, 0);
}

TEST_F(Animators, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  Animator& a = Make(kSwing);
  Listener& l = Listen(a, {"A", "C"});
  // B lies between A and C in time, so C in the journal shows that the exception ended neither the
  // dispatch nor the frame.
  eng::RegisterAnimationEvent(l, "B", [](const AnimationEventArg&) { throw std::runtime_error("bad hit"); });
  LogCapture log;
  engine.RunFrame(0.3f);
  EXPECT_EQ(journal, (Journal{"A", "C"}));
  EXPECT_TRUE(log.Contains("bad hit", LogLevel::Exception));
  EXPECT_TRUE(log.Contains("\"D\"", LogLevel::Warning)) << "an event nobody handles is reported";
  // Lets Loop run, then the trigger brings Swing back and the 0.35 s frame passes D a second time.
  // The count stays at 1, so an unhandled event in a repeating clip cannot flood the log.
  engine.RunFrame(0.3f);
  a.SetTrigger("Again");
  engine.RunFrame(0.35f);
  EXPECT_EQ(log.Count("\"D\""), 1u) << "once per animator and name";
}

// B at 0.2 stops the animator while C at 0.25 is still due in the same frame. The update therefore
// has to check after each handler whether the animator is still there and enabled, and not just
// once per frame.
TEST_F(Animators, AHandlerThatDisablesOrDestroysTheAnimatorStopsTheRestOfTheFrame) {
  for (bool destroy : {false, true}) {
    journal.clear();
    Animator& a = Make(kSwing);
    Listener& l = Listen(a, {"A", "C"});
    // Captured as a plain pointer, because engine is a member of the fixture and cannot be
    // captured by name.
    eng::Engine* e = &engine;
    eng::RegisterAnimationEvent(l, "B", [&a, e, destroy](const AnimationEventArg&) {
      if (destroy) {
        // This destroys the object that also carries the Listener whose handler is running, so
        // nothing of either may be used after the call returns.
        e->DestroyImmediate(a.object());
      } else {
        a.SetEnabled(false);
      }
    });
    engine.RunFrame(0.3f);
    EXPECT_EQ(journal, (Journal{"A"})) << (destroy ? "destroyed" : "disabled");
  }
}

TEST_F(Animators, HandlersOfADestroyedComponentAreNotCalled) {
  Animator& a = Make(kSwing);
  Listener& gone = Listen(a, {"A"});
  Listen(a, {"B"});
  eng::Destroy(gone);
  // Destroy is the deferred counterpart of DestroyImmediate, so a short frame lets it take effect
  // first. At 0.01 s it ends well before A at 0.1, and no event is lost to it.
  engine.RunFrame(0.01f);
  engine.RunFrame(0.3f);
  EXPECT_EQ(journal, (Journal{"B"}));
}

// ---------------------------------------------------------------- freezing, speed, layers

TEST_F(Animators, ADisabledAnimatorOrOneOnAnInactiveObjectIsFrozen) {
  for (bool deactivate : {false, true}) {
    journal.clear();
    Animator& a = Make(kSwing);
    Listen(a, {"A", "B", "C", "D"});
    // Stops at 0.15, between A at 0.1 and B at 0.2, so each event still to come would show up if
    // time ran on.
    engine.RunFrame(0.15f);
    if (deactivate) {
      a.object().SetActive(false);
    } else {
      a.SetEnabled(false);
    }
    // A full second passes, more than three times what Swing needs to reach its exit, and none of
    // it may count.
    engine.RunFrames(5, 0.2f);
    EXPECT_TRUE(a.IsName("Swing"));
    EXPECT_NEAR(a.GetNormalizedTime(), 0.15f, 1e-5f) << "no time passed";
    EXPECT_EQ(journal, (Journal{"A"})) << "no event fired";
    if (deactivate) {
      a.object().SetActive(true);
    } else {
      a.SetEnabled(true);
    }
    // Play resumes from 0.15 and reaches 0.35, passing B, C, D and the exit at 0.3. The time spent
    // frozen is not caught up. The animator lives on into the second pass, but Loop raises just
    // Tick, which its listener does not record.
    engine.RunFrame(0.2f);
    EXPECT_EQ(journal, (Journal{"A", "B", "C", "D"}));
    EXPECT_TRUE(a.IsName("Loop"));
  }
}

struct SpeedCase {
  float animatorSpeed;
  float stateSpeed;
  float frame;
  float expected;  // normalised time after one frame
};

TEST_F(Animators, TimeRunsAtTheAnimatorSpeedTimesTheStateSpeed) {
  const std::vector<SpeedCase> cases = {
      {1, 1, 0.2f, 0.1f}, {2, 1, 0.2f, 0.2f}, {1, 0.5f, 0.2f, 0.05f}, {0, 1, 0.2f, 0}, {-1, 1, 0.2f, 0},
  };
  for (const SpeedCase& c : cases) {
    const std::string json = R"({"layers": [{"states": [{"name": "S", "length": 2, "speed": )" +
                             std::to_string(c.stateSpeed) + "}]}]}";
    Animator& a = Make(json.c_str());
    a.speed = c.animatorSpeed;
    engine.RunFrame(c.frame);
    EXPECT_NEAR(a.GetNormalizedTime(), c.expected, 1e-5f) << "speed " << c.animatorSpeed << " x " << c.stateSpeed;
  }
}

TEST_F(Animators, AnUnscaledAnimatorRunsWhileTheGameIsPaused) {
  Animator& scaled = Make(kFighter);
  Animator& unscaled = Make(kFighter);
  unscaled.updateMode = eng::AnimatorUpdateMode::UnscaledTime;
  // Scaled frames now last 0 s, while the unscaled animator still gets the real 0.1 s of each: 0.3
  // after three frames in a clip of 1 s.
  engine.SetTimeScale(0);
  engine.RunFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(scaled.GetNormalizedTime(), 0);
  EXPECT_NEAR(unscaled.GetNormalizedTime(), 0.3f, 1e-5f);
}

TEST_F(Animators, LayerWeightsStartAsWrittenAreClampedAndSilenceEventsAtZero) {
  Animator& a = Make(kFighter);
  Listen(a, {"ReloadSound"});
  EXPECT_EQ(a.layerCount(), 2);
  EXPECT_EQ(a.GetLayerIndex("Weapon"), 1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0);

  a.Play("Rifle_Reload", 1);
  engine.RunFrames(6, 0.25f);  // 1.5 s of a 2 s clip, past the event at 1 s
  EXPECT_TRUE(a.IsName("Rifle_Reload", 1)) << "a layer at weight 0 still plays";
  EXPECT_TRUE(journal.empty()) << "but raises no events";

  a.SetLayerWeight(1, 1.5f);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1);
  a.SetLayerWeight(1, -0.5f);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0);
  // A weight of 0.1 is enough: weight switches events on or off and does not scale them. Playing
  // the state again starts it from 0, so the event at 1 s lies ahead once more.
  a.SetLayerWeight(1, 0.1f);
  a.Play("Rifle_Reload", 1);
  engine.RunFrames(6, 0.25f);
  EXPECT_EQ(journal, (Journal{"ReloadSound"}));
  // Reload comes to 2.25 s, past its exit at 2 s, so the layer is back in Rifle_Idle.
  engine.RunFrames(3, 0.25f);
  EXPECT_TRUE(a.IsName("Rifle_Idle", 1));
  EXPECT_TRUE(a.IsName("Idle", 0)) << "layers run independently";

  LogCapture log;
  // Reading a layer that does not exist gives 0, and writing to one changes nothing but leaves a
  // warning.
  EXPECT_FLOAT_EQ(a.GetLayerWeight(5), 0);
  a.SetLayerWeight(5, 1);
  EXPECT_TRUE(log.Contains("no layer 5", LogLevel::Warning));
}

TEST_F(Animators, PlaySwitchesAtOnceAtTheGivenTime) {
  Animator& a = Make(kFighter);
  // The controller file gives this layer weight 0, which would silence ReloadSound.
  a.SetLayerWeight(1, 1);
  Listen(a, {"ReloadSound"});
  a.Play("Rifle_Reload");  // layer -1: the first layer that has the state
  EXPECT_TRUE(a.IsName("Rifle_Reload", 1));
  EXPECT_TRUE(a.IsName("Idle", 0));
  // Half of a 2 s clip is 1 s, exactly where ReloadSound lies. The start point counts as not yet
  // passed, so the event fires in the next frame, and once only.
  a.Play("Rifle_Reload", 1, 0.5f);
  EXPECT_FLOAT_EQ(a.GetNormalizedTime(1), 0.5f);
  engine.RunFrame(0.1f);
  EXPECT_EQ(journal, (Journal{"ReloadSound"})) << "an event at the time played from fires";

  LogCapture log;
  // Rifle_Idle exists, but in layer 1, and an explicit layer is not searched beyond. Nowhere is in
  // no layer. Both calls log an error and leave the current states alone.
  a.Play("Rifle_Idle", 0);
  a.Play("Nowhere");
  EXPECT_TRUE(a.IsName("Rifle_Reload", 1));
  EXPECT_TRUE(a.IsName("Idle", 0));
  EXPECT_EQ(log.CountAt(LogLevel::Error), 2u);
}

TEST_F(Animators, UnknownParametersAndWrongTypesAreLoggedOnceAndChangeNothing) {
  Animator& a = Make(kFighter);
  EXPECT_TRUE(a.HasParameter("Run"));
  EXPECT_FALSE(a.HasParameter("Jump"));
  LogCapture log;
  a.SetBool("Jump", true);
  a.SetBool("Jump", true);
  a.SetFloat("Run", 1);
  a.SetTrigger("Run");
  EXPECT_FALSE(a.GetBool("Jump"));
  EXPECT_FALSE(a.GetBool("Run"));
  // The two SetBool calls and the GetBool all name the missing parameter, yet there is one
  // message, so code that does this every frame does not fill the log.
  EXPECT_EQ(log.Count("\"Jump\""), 1u);
  EXPECT_TRUE(log.Contains("SetFloat on \"Run\", which is a Bool", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("SetTrigger on \"Run\", which is a Bool", LogLevel::Warning));
  // Run is still false after the mistyped calls, so Idle has no reason to leave.
  engine.RunFrame(0.1f);
  EXPECT_TRUE(a.IsName("Idle"));
}

// ---------------------------------------------------------------- controller files

TEST_F(Animators, ControllersLoadByResourcePathOnceAndAreShared) {
  assets.Write("Role/Animators/Soldier.controller", kFighter);
  Animator& a = engine.CreateObject("a").AddComponent<Animator>();
  Animator& b = engine.CreateObject("b").AddComponent<Animator>();
  // Backslashes are accepted and turned into slashes before the lookup. Both spellings must lead
  // to one cached controller, which the pointer comparison below checks; the extension .controller
  // is left out of the path.
  a.SetController("Role\\Animators\\Soldier");
  b.SetController("Role/Animators/Soldier");
  ASSERT_NE(a.controller(), nullptr);
  EXPECT_EQ(a.controller(), b.controller());
  EXPECT_EQ(a.controller()->source(), "Role/Animators/Soldier");
  a.SetBool("Run", true);
  engine.RunFrame(0.1f);
  EXPECT_TRUE(a.IsName("Run"));
  EXPECT_TRUE(b.IsName("Idle")) << "each animator has its own parameters";
}

TEST_F(Animators, AnAnimatorInATemplateLoadsItsControllerWhenItWakes) {
  assets.Write("Enemy/Animators/Zombie.controller", kFighter);
  assets.Write("Enemy/Zombie.prefab", R"({"name": "Zombie", "components": [
      {"type": "Animator", "fields": {"controller": {"asset": "Enemy/Animators/Zombie"}, "speed": 2}}]})");
  // The prefab names its component by the type string "Animator", so the registry has to know that
  // name before the template is loaded.
  eng::RegisterAnimationComponents(engine.Module<eng::ComponentRegistry>());
  auto tmpl = eng::LoadTemplate("Enemy/Zombie");
  ASSERT_TRUE(tmpl);
  Animator* a = eng::Instantiate(*tmpl).GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->controller(), nullptr);
  a->SetTrigger("Attack");
  engine.RunFrame(0.1f);
  EXPECT_TRUE(a->IsName("Attack"));
  // The prefab's speed field is 2, so a frame of 0.1 s moves the 1 s clip by 0.2.
  EXPECT_NEAR(a->GetNormalizedTime(), 0.2f, 1e-5f);
}

TEST_F(Animators, AMissingOrDamagedControllerIsLoggedAndLeavesAWorkingAnimator) {
  // The text breaks off inside the states array, so it is not complete JSON.
  assets.Write("Role/Broken.controller", R"({"layers": [{"states": [ )");
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"Role/Missing", "\"Role/Missing\" not found"},
      {"Role/Broken", "damaged JSON"},
      {"../outside", "refused path"},
  };
  // The three paths fail at different points: no such file, a file that does not parse, and a path
  // that leads out of the asset folder with "..". The result for the caller is the same each time:
  // no controller and an error in the log.
  for (const Case& c : cases) {
    LogCapture log;
    Animator& a = engine.CreateObject("a").AddComponent<Animator>();
    a.SetController(c.path);
    EXPECT_EQ(a.controller(), nullptr) << c.path;
    EXPECT_GE(log.CountAt(LogLevel::Error), 1u) << c.path;
    EXPECT_TRUE(log.Contains(c.message)) << c.path;
    // Game code need not check for a controller: without one these calls do nothing, the state
    // name is empty and the time is 0.
    a.SetTrigger("Attack");
    a.Play("Idle");
    engine.RunFrame(0.1f);
    EXPECT_FALSE(a.IsName("Idle"));
    EXPECT_EQ(a.GetCurrentStateName(), "");
    EXPECT_FLOAT_EQ(a.GetNormalizedTime(), 0);
  }
}

TEST(AnimatorControllerFile, TextThatIsNotAJsonObjectGivesNoController) {
  // "[1, 2]" and "\"Idle\"" are valid JSON, but the top level has to be an object.
  for (const char* text : {"", "{ \"layers\": ", "[1, 2]", "\"Idle\""}) {
    LogCapture log;
    EXPECT_EQ(eng::AnimatorController::Parse(text, "Test/Bad"), nullptr) << text;
    EXPECT_TRUE(log.Contains("Animator controller \"Test/Bad\"", LogLevel::Error)) << text;
  }
}

struct FaultCase {
  const char* what;
  // Pasted into the JSON as it stands, so a row can hold text that is not even an object, such as
  // 7.
  const char* transition;  // a transition of Idle, between two good ones
  const char* message;
};

class ControllerFaults : public ::testing::TestWithParam<FaultCase> {};

// The faulty transition is logged and left out; the good ones around it still work.
TEST_P(ControllerFaults, AreLoggedAndTheRestLoads) {
  const FaultCase& c = GetParam();
  const std::string json = std::string(R"({
    "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Back", "type": "Bool"}, {"name": "Level", "type": "Int"}],
    "layers": [{"states": [
      {"name": "Idle", "length": 1, "transitions": [
        {"to": "Walk", "conditions": [{"parameter": "Level", "mode": "Greater", "threshold": 5}]},
        )") + c.transition + R"(,
        {"to": "Run", "conditions": [{"parameter": "Go"}]}]},
      {"name": "Run", "length": 1, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Back"}]}]},
      {"name": "Walk", "length": 1}]}]})";
  LogCapture log;
  // Parse works before any engine exists; the engine is made further down, just to play the
  // result.
  auto controller = eng::AnimatorController::Parse(json, "Test/Faulty");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.what;
  const auto& idle = controller->layers().at(0).states.at(0);
  // Two of the three transitions remain. Dropping the whole list, or the state, because of one bad
  // entry would also break the last check, where Go has to lead to Run.
  EXPECT_EQ(idle.transitions.size(), 2u) << c.what;
  EXPECT_EQ(controller->layers().at(0).states.size(), 3u);

  eng::Engine engine;
  Animator& a = engine.CreateObject("a").AddComponent<Animator>();
  a.SetController(controller);
  // Level was never set and is not above 5, so the transition to Walk does not apply and Go,
  // written after the faulty entry, decides.
  a.SetTrigger("Go");
  engine.RunFrame(0.1f);
  EXPECT_TRUE(a.IsName("Run")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerFaults,
    ::testing::Values(
        FaultCase{"unknown parameter", R"({"to": "Walk", "conditions": [{"parameter": "Jump"}]})",
                  "unknown parameter \"Jump\""},
        FaultCase{"missing state", R"({"to": "Fly", "conditions": [{"parameter": "Go"}]})", "no state \"Fly\""},
        FaultCase{"mode unfit for the type", R"({"to": "Walk", "conditions": [{"parameter": "Back", "mode": "Greater", "threshold": 1}]})",
                  "Greater does not apply to the Bool \"Back\""},
        FaultCase{"IfNot on a trigger", R"({"to": "Walk", "conditions": [{"parameter": "Go", "mode": "IfNot"}]})",
                  "IfNot does not apply to the Trigger"},
        FaultCase{"no threshold", R"({"to": "Walk", "conditions": [{"parameter": "Level", "mode": "Less"}]})",
                  "\"threshold\" must be a number"},
        FaultCase{"unknown mode", R"({"to": "Walk", "conditions": [{"parameter": "Level", "mode": "Above", "threshold": 1}]})",
                  "\"mode\" must be"},
        FaultCase{"neither conditions nor exit time", R"({"to": "Walk"})", "neither conditions nor an exit time"},
        FaultCase{"negative exit time", R"({"to": "Walk", "exitTime": -1})", "\"exitTime\""},
        FaultCase{"not an object", R"(7)", "must be an object"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
      // Test names may hold only letters, digits and underscores, so "mode unfit for the type"
      // becomes "mode_unfit_for_the_type". Two descriptions must not become the same name, since
      // names have to be unique within the suite.
      std::string name = info.param.what;
      for (char& ch : name) {
        // The cast matters: isalnum is undefined for negative values other than EOF, which a plain
        // char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(AnimatorControllerFile, BadStatesParametersAndEventsAreMendedOrLeftOut) {
  LogCapture log;
  // Two policies side by side. An entry that cannot be identified or repeats a name is left out,
  // such as the second Run, the type Colour and the nameless state. A bad value in a usable entry
  // gets a default: length 0 and speed -2 both become 1.
  auto controller = eng::AnimatorController::Parse(R"({
    "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Run", "type": "Float"},
                   {"name": "Odd", "type": "Colour"}, {"name": "Count", "type": "Int", "default": 1.5}],
    "layers": [
      {"defaultState": "Nowhere", "weight": 3, "states": [
        {"name": "Idle", "length": 0, "speed": -2, "lenght": 4, "events": [
          {"time": 5, "handler": "Late"}, {"time": 0.5}, {"time": -1, "handler": "Early"}]},
        {"name": "Idle", "length": 3},
        {"length": 1}]},
      "not a layer"]})",
                                                   "Test/Mended");
  ASSERT_NE(controller, nullptr);
  // Run and Count remain. Count keeps its place although its default 1.5 is not a whole number,
  // and starts at 0.
  EXPECT_EQ(controller->parameters().size(), 2u);
  EXPECT_EQ(controller->parameters()[1].defaultInt, 0);
  // Callers address layers by number, so dropping the broken one would shift those after it. It
  // stays as a layer without states.
  ASSERT_EQ(controller->layers().size(), 2u) << "a broken layer keeps its index";
  const auto& layer = controller->layers()[0];
  EXPECT_FLOAT_EQ(layer.weight, 1);
  // The default state is held as an index into states. "Nowhere" matches none, so the first state
  // is used.
  EXPECT_EQ(layer.defaultState, 0);
  ASSERT_EQ(layer.states.size(), 1u);
  const auto& idle = layer.states[0];
  EXPECT_FLOAT_EQ(idle.length, 1);
  EXPECT_FLOAT_EQ(idle.speed, 1);
  ASSERT_EQ(idle.events.size(), 1u);
  EXPECT_EQ(idle.events[0].handler, "Late");
  // Late was written at 5 and is held back to 1, the length that replaced the bad 0. The length
  // must be settled before the event times are checked against it.
  EXPECT_FLOAT_EQ(idle.events[0].time, 1) << "moved to the end of the clip";
  EXPECT_TRUE(controller->layers()[1].states.empty());
  for (const char* text : {"declared twice", "\"type\" must be", "does not fit", "\"defaultState\"", "\"weight\"",
                           "\"length\"", "\"speed\"", "has no handler", "\"time\" must be", "has no name",
                           "must be an object"}) {
    EXPECT_TRUE(log.Contains(text, LogLevel::Error)) << text;
  }
  EXPECT_TRUE(log.Contains("unknown key \"lenght\"", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("past the state's length", LogLevel::Warning));
}

// JSON numbers go far beyond a float and an int: such values are bad numbers
// like any other, never an infinite length or a whole number wrapped round.
TEST(AnimatorControllerFile, NumbersTooLargeForTheirFieldAreRefused) {
  LogCapture log;
  // 1e39 and 3.5e38 lie above the largest float, about 3.4e38. 2147483648 is one more than a
  // 32-bit int holds, and 18446744073709551615 would wrap round to -1. The range has to be checked
  // before the number is narrowed.
  auto controller = eng::AnimatorController::Parse(R"({
    "parameters": [{"name": "Far", "type": "Float", "default": 1e39},
                   {"name": "Many", "type": "Int", "default": 18446744073709551615},
                   {"name": "More", "type": "Int", "default": 2147483648}],
    "layers": [{"weight": -1e300, "states": [{"name": "Idle", "length": 1e39, "speed": 3.5e38, "events": [
        {"time": 1e39, "handler": "Never"}, {"time": 0.5, "handler": "Kept", "int": 4294967296}]}]}]})",
                                                   "Test/Huge");
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->parameters().size(), 3u);
  EXPECT_FLOAT_EQ(controller->parameters()[0].defaultFloat, 0);
  EXPECT_EQ(controller->parameters()[1].defaultInt, 0);
  EXPECT_EQ(controller->parameters()[2].defaultInt, 0);
  const auto& layer = controller->layers().at(0);
  EXPECT_FLOAT_EQ(layer.weight, 1);
  const auto& idle = layer.states.at(0);
  EXPECT_FLOAT_EQ(idle.length, 1);
  EXPECT_FLOAT_EQ(idle.speed, 1);
  // A bad time removes the event, as there is no sensible moment to fire it, while a bad int
  // leaves the event in place with 0.
  ASSERT_EQ(idle.events.size(), 1u);
  EXPECT_EQ(idle.events[0].handler, "Kept");
  // 4294967296 cut to 32 bits is 0 as well, so this value alone does not show a refusal; the "int"
  // message checked below does.
  EXPECT_EQ(idle.events[0].intParameter, 0);
  for (const char* text : {"\"length\" must be a number", "\"speed\" must be a number", "\"weight\" must be a number",
                           "\"time\" must be", "\"int\" must be a whole number"}) {
    EXPECT_TRUE(log.Contains(text, LogLevel::Error)) << text;
  }
  // One message for each parameter default: Far, Many and More.
  EXPECT_EQ(log.Count("does not fit"), 3u);
}

}  // namespace
