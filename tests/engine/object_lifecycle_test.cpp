#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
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
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST_F(ObjectLifecycle, StartRunsOnceBeforeTheFirstStepAndFrameCalls) {
  Object& o = engine.CreateObject("a");
  o.AddComponent<Recorder>(&journal, "a");
  journal.clear();
  engine.RunFrame(0.02f);
  engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                              "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectLifecycle, ObjectCreatedInactiveWakesAtFirstActivation) {
  Object& o = engine.CreateObject("a");
  o.SetActive(false);
  o.AddComponent<Recorder>(&journal, "a");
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
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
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
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));
  journal.clear();
  engine.RunFrame(0.02f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ObjectLifecycle, ReparentingUnderAnInactiveParentDeactivates) {
  Object& inactive = engine.CreateObject("p");
  inactive.SetActive(false);
  Object& o = engine.CreateObject("o");
  o.AddComponent<Recorder>(&journal, "o");
  journal.clear();
  o.transform().SetParent(&inactive.transform());
  EXPECT_EQ(journal, (Journal{"o.OnDisable"}));
}

TEST_F(ObjectLifecycle, DisabledComponentGetsNoCallsAndStartWaitsForEnable) {
  Object& o = engine.CreateObject("a");
  auto& r = o.AddComponent<Recorder>(&journal, "a");
  r.SetEnabled(false);
  journal.clear();
  engine.RunFrame(0.02f);
  EXPECT_TRUE(journal.empty());
  r.SetEnabled(true);
  engine.RunFrame(0.02f);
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
  engine.RunFrame(0.02f);
  EXPECT_FALSE(ref);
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
  eng::Destroy(parent);
  engine.FlushDestroyed();
  EXPECT_FALSE(childRef);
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
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ObjectLifecycle, AFailingCallIsLoggedAndTheNextComponentStillRuns) {
  class Throws : public eng::Component {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  eng::LogCapture log;
  engine.CreateObject("bad").AddComponent<Throws>();
  engine.CreateObject("good").AddComponent<Recorder>(&journal, "g");
  journal.clear();
  engine.RunFrame(0.02f);
  EXPECT_TRUE(log.Contains("boom", eng::LogLevel::Exception));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "g.Update"), journal.end());
}

TEST_F(ObjectLifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstLateCall) {
  class Spawner : public eng::Component {
   public:
    Journal* journal = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      eng::Object::Create("late").AddComponent<Recorder>(journal, "late");
    }
  };
  engine.CreateObject("s").AddComponent<Spawner>().journal = &journal;
  engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.LateUpdate"}))
      << "a component made during the per-frame calls joins the late calls of the same frame";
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

}  // namespace
