/*
 * Checks which calls components get over their life, in what order and how often: waking,
 * enabling, starting, the per-frame calls, disabling and destruction. Typically a test builds
 * objects in an Engine, gives them Recorders that append "label.Call" strings to a Journal, drives
 * the engine through frames, constructions or flushes, and compares the whole Journal, so a
 * missing, extra or reordered call fails. Many tests clear the Journal after setup, so that only
 * the calls under test are left in it. Some add small components that throw, spawn or destroy from
 * inside their own calls. The ObjectRefs tests at the end cover Ref handles and component lookups
 * and need no Journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "tests/support/recorder.h"

using eng::Engine;
using eng::Object;
using testsupport::Journal;
using testsupport::Recorder;

namespace {

class ObjectLifecycle : public ::testing::Test {
 protected:
  Journal journal;  // declared first: the engine's teardown still writes to it
  Engine engine;
};

TEST_F(ObjectLifecycle, AddComponentWakesAndEnablesBeforeReturning) {
  Object& o = engine.CreateObject("a");
  o.AddComponent<Recorder>(&journal, "a");
  // No frame has run, so both entries must come from inside AddComponent itself. Start is absent
  // because it waits for a frame.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(ObjectLifecycle, StartRunsOnceBeforeTheFirstStepAndFrameCalls) {
  Object& o = engine.CreateObject("a");
  o.AddComponent<Recorder>(&journal, "a");
  // Drops a.Awake and a.OnEnable, which AddComponent has already written.
  journal.clear();
  engine.RunFrame(0.02f);
  engine.RunFrame(0.02f);
  // Each 0.02 s frame gives one FixedUpdate, one Update and one LateUpdate here. Start leads the
  // first frame only.
  EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                              "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectLifecycle, ObjectCreatedInactiveWakesAtFirstActivation) {
  Object& o = engine.CreateObject("a");
  o.SetActive(false);
  o.AddComponent<Recorder>(&journal, "a");
  // A whole frame passes to show that running the engine does not wake a component on an inactive
  // object; SetActive(true) does, and before it returns.
  engine.RunFrame(0.02f);
  EXPECT_TRUE(journal.empty());
  o.SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(ObjectLifecycle, ConstructionDefersWakeCallsToItsEndInCreationOrder) {
  engine.BeginConstruction();
  Object& parent = engine.CreateObject("p");
  parent.AddComponent<Recorder>(&journal, "p");
  Object& child = engine.CreateObject("c");
  child.transform().SetParent(&parent.transform());
  child.AddComponent<Recorder>(&journal, "c");
  EXPECT_TRUE(journal.empty());
  engine.EndConstruction();
  // Each component gets Awake and OnEnable as a pair before the next one is woken, so a
  // component's OnEnable may run while later objects of the same construction are still asleep.
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(ObjectLifecycle, ConstructionsNestAndOnlyTheOutermostEndWakes) {
  engine.BeginConstruction();
  engine.CreateObject("outer").AddComponent<Recorder>(&journal, "outer");
  engine.BeginConstruction();
  engine.CreateObject("inner").AddComponent<Recorder>(&journal, "inner");
  // This end only closes the inner construction. The inner object stays asleep with the outer one,
  // and both wake at the next end, the outer first because it was made first.
  engine.EndConstruction();
  EXPECT_TRUE(journal.empty());
  engine.EndConstruction();
  EXPECT_EQ(journal, (Journal{"outer.Awake", "outer.OnEnable", "inner.Awake", "inner.OnEnable"}));
  // Capturing starts only now, so the single error counted below belongs to the unmatched
  // EndConstruction.
  eng::LogCapture log;
  engine.EndConstruction();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u) << "an end without a beginning";
}

TEST_F(ObjectLifecycle, AWakeCallThatDestroysALaterObjectOfItsConstructionSkipsIt) {
  class DestroysOnAwake : public eng::Component {
   public:
    eng::Ref<Object> doomed;
    // Runs inside EndConstruction, while the engine still has the later object's component left to
    // wake.
    void Awake() override { engine().DestroyImmediate(*doomed); }
  };
  engine.BeginConstruction();
  auto& first = engine.CreateObject("first").AddComponent<DestroysOnAwake>();
  Object& later = engine.CreateObject("later");
  later.AddComponent<Recorder>(&journal, "later");
  // The target can be set after AddComponent only because the construction holds Awake back.
  // Outside one, Awake would already have run with an empty Ref.
  first.doomed = later;
  engine.EndConstruction();
  EXPECT_TRUE(journal.empty()) << "it never woke, so it gets no destroy call either";
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(ObjectLifecycle, OnlyAComponentThatWokeGetsItsDestroyCall) {
  Object& never = engine.CreateObject("never");
  never.SetActive(false);
  never.AddComponent<Recorder>(&journal, "never");
  Object& woke = engine.CreateObject("woke");
  woke.SetActive(false);
  woke.AddComponent<Recorder>(&journal, "woke");
  woke.SetActive(true);
  // Both objects are inactive again before they are destroyed, so no OnDisable is expected for
  // either. What sets them apart is that only this one has been through Awake.
  woke.SetActive(false);
  // Removes woke.Awake, woke.OnEnable and woke.OnDisable from the switching on and off.
  journal.clear();
  eng::Destroy(never);
  eng::Destroy(woke);
  engine.FlushDestroyed();
  EXPECT_EQ(journal, (Journal{"woke.OnDestroy"}));
}

TEST_F(ObjectLifecycle, ATransformCannotBeDestroyedOnItsOwn) {
  Object& o = engine.CreateObject("a");
  eng::LogCapture log;
  eng::Destroy(o.transform());
  // Destruction is deferred, so without this flush the checks below would pass even if the
  // transform had been queued to go.
  engine.FlushDestroyed();
  EXPECT_TRUE(log.Contains("cannot be destroyed", eng::LogLevel::Error));
  EXPECT_EQ(o.GetComponent<eng::Transform>(), &o.transform());
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(ObjectLifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
  Object& parent = engine.CreateObject("p");
  Object& child = engine.CreateObject("c");
  child.transform().SetParent(&parent.transform());
  parent.AddComponent<Recorder>(&journal, "p");
  child.AddComponent<Recorder>(&journal, "c");
  journal.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched. Only the state it inherits from the parent changed, which
  // is why activeSelf and activeInHierarchy differ here.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));
  journal.clear();
  // Neither component has had its Start yet, and this frame must not deliver it while the subtree
  // is inactive.
  engine.RunFrame(0.02f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ObjectLifecycle, ReparentingUnderAnInactiveParentDeactivates) {
  Object& inactive = engine.CreateObject("p");
  inactive.SetActive(false);
  Object& o = engine.CreateObject("o");
  o.AddComponent<Recorder>(&journal, "o");
  journal.clear();
  // The object's own flag stays on; moving it below an inactive parent is enough, and OnDisable
  // arrives before SetParent returns.
  o.transform().SetParent(&inactive.transform());
  EXPECT_EQ(journal, (Journal{"o.OnDisable"}));
}

TEST_F(ObjectLifecycle, DisabledComponentGetsNoCallsAndStartWaitsForEnable) {
  Object& o = engine.CreateObject("a");
  auto& r = o.AddComponent<Recorder>(&journal, "a");
  // Disabled before any frame has run, so Start is still owed when the component is enabled again.
  r.SetEnabled(false);
  journal.clear();
  engine.RunFrame(0.02f);
  EXPECT_TRUE(journal.empty());
  r.SetEnabled(true);
  engine.RunFrame(0.02f);
  // OnEnable comes from SetEnabled and the other calls from the frame. Start was postponed by the
  // disabled frame, not lost.
  EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  class DestroysOnUpdate : public eng::Component {
   public:
    void Update() override { eng::Destroy(object()); }
  };
  Object& o = engine.CreateObject("a");
  o.AddComponent<Recorder>(&journal, "a");
  o.AddComponent<DestroysOnUpdate>();
  eng::Ref<Object> ref(o);
  journal.clear();
  // RunFrame carries out the pending destruction at its end, so no FlushDestroyed is needed. After
  // it, o refers to a destroyed object, and the test looks only at ref and the journal.
  engine.RunFrame(0.02f);
  EXPECT_FALSE(ref);
  // LateUpdate still comes although Destroy was called during Update: the object stays fully alive
  // until the frame's calls are over.
  EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                              "a.OnDestroy"}));
}

TEST_F(ObjectLifecycle, DestroyingTwiceIsANoOpAndChildrenGoWithTheirParent) {
  Object& parent = engine.CreateObject("p");
  Object& child = engine.CreateObject("c");
  child.transform().SetParent(&parent.transform());
  child.AddComponent<Recorder>(&journal, "c");
  eng::Ref<Object> childRef(child);
  journal.clear();
  eng::Destroy(parent);
  // The second request finds the parent already queued. It must not lead to a second round of
  // calls or a wrong object count.
  eng::Destroy(parent);
  engine.FlushDestroyed();
  EXPECT_FALSE(childRef);
  // Only the child carries a Recorder, so these entries show that destroying the parent took the
  // child through its own last calls.
  EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(ObjectLifecycle, DestroyingAComponentKeepsItsObject) {
  Object& o = engine.CreateObject("a");
  auto& r = o.AddComponent<Recorder>(&journal, "a");
  eng::Ref<Recorder> ref(r);
  journal.clear();
  eng::Destroy(r);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  engine.FlushDestroyed();
  EXPECT_FALSE(ref);
  // The object outlives its component, so o may still be used here, while r no longer refers to a
  // live Recorder.
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ObjectLifecycle, AFailingCallIsLoggedAndTheNextComponentStillRuns) {
  class Throws : public eng::Component {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  eng::LogCapture log;
  // Made before the good object so that its Update throws first. If the exception escaped the
  // update loop, g.Update would never be noted.
  engine.CreateObject("bad").AddComponent<Throws>();
  engine.CreateObject("good").AddComponent<Recorder>(&journal, "g");
  journal.clear();
  engine.RunFrame(0.02f);
  EXPECT_TRUE(log.Contains("boom", eng::LogLevel::Exception));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "g.Update"), journal.end());
}

// Notes each call like a Recorder, then fails in the one it was given.
class FailsIn : public Recorder {
 public:
  FailsIn(Journal* journal, std::string call) : Recorder(journal, "a"), call_(std::move(call)) {}
  void Awake() override {
    // Note the call first, then fail: the journal has to show the call even when it throws. The
    // other overrides keep the same order.
    Recorder::Awake();
    Fail("Awake");
  }
  void OnEnable() override {
    Recorder::OnEnable();
    Fail("OnEnable");
  }
  void Start() override {
    Recorder::Start();
    Fail("Start");
  }
  void FixedUpdate() override {
    Recorder::FixedUpdate();
    Fail("FixedUpdate");
  }
  void Update() override {
    Recorder::Update();
    Fail("Update");
  }
  void LateUpdate() override {
    Recorder::LateUpdate();
    Fail("LateUpdate");
  }
  void OnDisable() override {
    Recorder::OnDisable();
    Fail("OnDisable");
  }
  void OnDestroy() override {
    Recorder::OnDestroy();
    Fail("OnDestroy");
  }

 private:
  // Each override passes its own name, and just the one equal to call_ throws, so one object fails
  // in one kind of call and behaves like a plain Recorder in the rest.
  void Fail(const std::string& call) {
    if (call == call_) throw std::runtime_error("failed in " + call);
  }
  // Must be spelled exactly like the override's name. Any other text would match nothing, and the
  // component would never fail.
  std::string call_;
};

// Runs the same two-frame scenario once for each lifecycle call, with object a failing in that
// call. The expected journal is identical for all cases: an exception must cost neither a nor b
// any later call, not even when Awake or Start is the one that fails.
TEST(ObjectLifecycleFailures, AFailingLifecycleCallIsLoggedAndEveryLaterCallStillComes) {
  struct Case {
    const char* call;
    std::size_t failures;  // how often the call ran in the two frames
  };
  // The per-frame calls run in both frames and therefore fail twice; the others happen once in an
  // object's life.
  const Case cases[] = {{"Awake", 1},  {"OnEnable", 1},   {"Start", 1},     {"FixedUpdate", 2},
                        {"Update", 2}, {"LateUpdate", 2}, {"OnDisable", 1}, {"OnDestroy", 1}};
  const Journal frame = {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
  // The full sequence is 6 entries up to the Starts, 6 for each of the two frames and 4 for the
  // destruction, 22 in all.
  Journal expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"};
  expected.insert(expected.end(), frame.begin(), frame.end());
  expected.insert(expected.end(), frame.begin(), frame.end());
  // The objects are destroyed one after the other: a gets both its last calls before b gets its
  // first.
  for (const char* last : {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}) expected.push_back(last);

  for (const Case& c : cases) {
    // Every case starts from a fresh journal and engine. The journal is declared first so that it
    // outlives the engine whose components write to it.
    Journal journal;
    Engine engine;
    eng::LogCapture log;
    Object& a = engine.CreateObject("a");
    a.AddComponent<FailsIn>(&journal, c.call);
    Object& b = engine.CreateObject("b");
    b.AddComponent<Recorder>(&journal, "b");
    engine.RunFrame(0.02f);
    // This only queues the objects. Both still take part in the second frame and get their last
    // calls at its end.
    eng::Destroy(a);
    eng::Destroy(b);
    engine.RunFrame(0.02f);
    EXPECT_EQ(journal, expected) << c.call;
    EXPECT_EQ(log.Count(std::string("failed in ") + c.call), c.failures) << c.call;
    // Together with the check above, this shows that the expected failures are the only exceptions
    // logged.
    EXPECT_EQ(log.CountAt(eng::LogLevel::Exception), c.failures) << c.call;
  }
}

TEST_F(ObjectLifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstLateCall) {
  class Spawner : public eng::Component {
   public:
    Journal* journal = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      // Set before spawning, so one Spawner makes a single object however many Updates it gets.
      done = true;
      eng::Object::Create("late").AddComponent<Recorder>(journal, "late");
    }
  };
  engine.CreateObject("s").AddComponent<Spawner>().journal = &journal;
  engine.RunFrame(0.02f);
  // There is no late.Update, since the object appeared while the Update calls were already under
  // way. Its Start is still slipped in before LateUpdate.
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.LateUpdate"}))
      << "a component made during the per-frame calls joins the late calls of the same frame";
}

// Runs a test's hook from its disable or destroy call, and notes both.
class Hook : public eng::Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  std::function<void(Hook&)> onDisable;
  std::function<void(Hook&)> onDestroy;
  void OnDisable() override {
    // Noted before the hook runs, so calls that the hook itself causes appear after this entry. An
    // empty hook is skipped.
    journal->push_back(label + ".OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    journal->push_back(label + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

// The fields are filled in after AddComponent has returned. That works because Hook has no Awake
// or OnEnable that could read the journal pointer while it is still null. The reference returned
// lets a test attach its hook afterwards.
Hook& AddHook(Object& o, Journal& journal, std::string label) {
  auto& hook = o.AddComponent<Hook>();
  hook.journal = &journal;
  hook.label = std::move(label);
  return hook;
}

TEST_F(ObjectLifecycle, ObjectsParentedUnderADyingObjectByItsOwnCallsGoWithIt) {
  // A death effect attached to the dying object, from either of its last calls.
  for (bool fromDestroy : {false, true}) {
    // Local to one pass, so the counts below start from zero each time. The engine is shared by
    // both passes, so the first must leave no object behind for the second.
    Journal calls;
    Object& dying = engine.CreateObject("dying");
    Hook& hook = AddHook(dying, calls, "dying");
    eng::Ref<Object> effect;
    auto spawn = [&](Hook& h) {
      Object& made = engine.CreateObject("effect");
      made.AddComponent<Recorder>(&calls, "effect");
      // Attaches the new object while the parent's destruction is already in progress, so it was
      // not among the children when the destruction began.
      made.transform().SetParent(&h.transform(), false);
      effect = made;
    };
    (fromDestroy ? hook.onDestroy : hook.onDisable) = spawn;
    eng::Destroy(dying);
    engine.FlushDestroyed();
    EXPECT_FALSE(effect) << "from OnDestroy: " << fromDestroy;
    EXPECT_EQ(engine.objectCount(), 0u) << "from OnDestroy: " << fromDestroy;
    // It woke as an active object, then went inactive under its dying parent: disabled, then destroyed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "effect.OnDestroy"), 1) << "from OnDestroy: " << fromDestroy;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "dying.OnDestroy"), 1) << "from OnDestroy: " << fromDestroy;
  }
}

TEST_F(ObjectLifecycle, AChildMovedOutDuringItsDestroyCallsGoesAndLeavesNoEntryInItsNewParent) {
  Object& survivor = engine.CreateObject("survivor");
  Object& parent = engine.CreateObject("parent");
  Object& child = engine.CreateObject("child");
  child.transform().SetParent(&parent.transform());
  // The move happens in the middle of the parent's destruction, which has already claimed the
  // child.
  AddHook(child, journal, "child").onDisable = [&](Hook& h) { h.transform().SetParent(&survivor.transform()); };
  eng::Ref<Object> childRef(child);
  eng::Destroy(parent);
  engine.FlushDestroyed();
  EXPECT_FALSE(childRef) << "it was destroyed with its parent before it moved";
  // A leftover entry would point the survivor at a destroyed transform.
  EXPECT_EQ(survivor.transform().childCount(), 0);
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(ObjectLifecycle, DestroyingAnAncestorImmediatelyFromADyingChildRunsEveryCallOnce) {
  Object& grand = engine.CreateObject("grand");
  Object& parent = engine.CreateObject("parent");
  Object& child = engine.CreateObject("child");
  parent.transform().SetParent(&grand.transform());
  child.transform().SetParent(&parent.transform());
  AddHook(grand, journal, "grand");
  AddHook(parent, journal, "parent");
  // The inner destruction starts at the top of the tree and meets parent and child again, which
  // are both already being destroyed.
  AddHook(child, journal, "child").onDestroy = [&](Hook&) { engine.DestroyImmediate(grand); };
  eng::Destroy(parent);
  engine.FlushDestroyed();
  EXPECT_EQ(engine.objectCount(), 0u);
  // The whole dying subtree is disabled before its first OnDestroy, parents ahead of children. The
  // nested call then adds only grand's entries and repeats none of the others.
  EXPECT_EQ(journal, (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy",
                              "grand.OnDisable", "grand.OnDestroy"}));
}

TEST_F(ObjectLifecycle, EnablingAComponentDuringAConstructionEnablesItWhenTheConstructionEnds) {
  Object& o = engine.CreateObject("a");
  auto& r = o.AddComponent<Recorder>(&journal, "a");
  r.SetEnabled(false);
  journal.clear();
  engine.BeginConstruction();
  r.SetEnabled(true);
  EXPECT_TRUE(journal.empty());
  engine.EndConstruction();
  // No a.Awake here: the component woke when it was added, and the construction only held back
  // OnEnable.
  EXPECT_EQ(journal, (Journal{"a.OnEnable"}));
  journal.clear();
  // With the construction over, a change of the enabled state takes effect at once again.
  r.SetEnabled(false);
  EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
}

TEST(ObjectRefs, RefReadsEmptyAfterDestructionAndEqualsOnlyItsTarget) {
  Engine engine;
  Object& a = engine.CreateObject("a");
  eng::Ref<Object> first(a);
  eng::Ref<Object> same(a);
  EXPECT_TRUE(first == same);
  engine.DestroyImmediate(a);
  EXPECT_FALSE(first);
  Object& b = engine.CreateObject("b");  // may reuse the slot
  eng::Ref<Object> other(b);
  EXPECT_FALSE(first == other);
  // The old Ref must stay empty even if the new object took over the slot it once pointed to.
  EXPECT_FALSE(first);
}

TEST(ObjectRefs, GetComponentFindsThroughABaseClass) {
  struct Base : eng::Component {};
  struct Derived : Base {};
  Engine engine;
  Object& o = engine.CreateObject("o");
  auto& d = o.AddComponent<Derived>();
  EXPECT_EQ(o.GetComponent<Base>(), &d);
  EXPECT_EQ(o.GetComponent<eng::Transform>(), &o.transform());
}

TEST(ObjectRefs, ChildAndParentLookupsGoNearestFirstAndSkipInactiveObjectsUnlessAsked) {
  struct Marker : eng::Component {};
  Engine engine;
  // root ─ hidden (inactive) ─ deep ; root ─ shown
  Object& root = engine.CreateObject("root");
  Object& hidden = engine.CreateObject("hidden");
  Object& deep = engine.CreateObject("deep");
  Object& shown = engine.CreateObject("shown");
  hidden.transform().SetParent(&root.transform());
  deep.transform().SetParent(&hidden.transform());
  shown.transform().SetParent(&root.transform());
  // Both markers are added before hidden is switched off, and deep becomes inactive only through
  // its parent.
  auto& inDeep = deep.AddComponent<Marker>();
  auto& inShown = shown.AddComponent<Marker>();
  hidden.SetActive(false);

  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &inShown) << "an inactive branch is passed over";
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &inDeep) << "depth first, in child order";
  // The plural lookup follows the same rules as the single one: active objects only unless asked,
  // then depth first, so deep comes before shown.
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&inShown}));
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&inDeep, &inShown}));
  EXPECT_EQ(shown.GetComponentInChildren<Marker>(), &inShown) << "the object itself counts";

  // Added only now, because the lookups from root count the object itself and would have found
  // this marker first.
  auto& inRoot = root.AddComponent<Marker>();
  EXPECT_EQ(shown.GetComponentInParent<Marker>(), &inShown) << "the object itself comes first";
  EXPECT_EQ(deep.GetComponentInParent<Marker>(), &inRoot) << "inactive objects on the way up are passed over";
  // hidden has a transform of its own, but as an inactive object it is passed over even as the
  // starting point.
  EXPECT_EQ(hidden.GetComponentInParent<eng::Transform>(), &root.transform());
}

}  // namespace
