/*
 * Exercises pools of object copies made from templates. Registering fills a pool's free list,
 * m_Objects; Spawn takes an inactive copy out, activates it and notifies it; Unspawn notifies the
 * copy, switches it off and appends it to the list. PoolBase finds a pool by its template's name,
 * and the tests often hold the pool itself to read its list. A copy in use is not in the list, so
 * destroying or forgetting pools leaves it alone. Some test components call back into the pools
 * during a notification, which pins the order of these steps.
 */
#include "foundation/pool_base.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "foundation/ireusable.h"
#include "tests/support/asset_folder.h"

namespace {

using eng::LogLevel;
using eng::Object;
using eng::Ref;
using eng::Vector3;
using Journal = std::vector<std::string>;

// Writes each notification with whether its object was active at the time
// and the text it was spawned with.
class Reusable : public eng::Component, public IReusable {
 public:
  explicit Reusable(Journal* journal) : journal_(journal) {}
  std::string label;
  void OnSpawn(const std::any& args) override {
    // Null when the arguments are empty or not a string; the journal then shows "-".
    const std::string* text = std::any_cast<std::string>(&args);
    Note("OnSpawn(" + (text ? *text : std::string("-")) + ")");
  }
  void OnUnSpawn() override { Note("OnUnSpawn"); }

 private:
  void Note(const std::string& call) {
    // The active state is read at the moment of the call. It shows that OnSpawn comes after
    // activation and OnUnSpawn before the copy is switched off.
    journal_->push_back(label + "." + call + (object().activeInHierarchy() ? " active" : " inactive"));
  }
  Journal* journal_;
};

class Plain : public eng::Component {};

// An effect that finds nothing to do when taken and gives itself straight back.
class EndsAtOnce : public eng::Component, public IReusable {
 public:
  explicit EndsAtOnce(PoolBase* pools) : pools_(pools) {}
  // Runs inside Spawn, before the taker has received the copy. Spawn must therefore be done with
  // the list and the active flag before it notifies.
  void OnSpawn(const std::any&) override { pools_->SubUnSpawn("Flash", object()); }
  void OnUnSpawn() override {}

 private:
  PoolBase* pools_;
};

// The last enemy of a fight: giving it back ends the fight, which forgets every pool.
class EndsTheFight : public eng::Component, public IReusable {
 public:
  explicit EndsTheFight(PoolBase* pools) : pools_(pools) {}
  void OnSpawn(const std::any&) override {}
  // Runs inside the return of this very copy, so the registry lets go of a pool that is still at
  // work.
  void OnUnSpawn() override { pools_->RemoveAll(); }

 private:
  PoolBase* pools_;
};

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    auto& registry = engine.Module<eng::ComponentRegistry>();
    // Reusable, EndsAtOnce and EndsTheFight have no default constructor, so they are registered
    // with factories that pass in the fixture's journal or pools. Plain needs none.
    registry.Register<Reusable>("Reusable", [this] { return std::make_unique<Reusable>(&journal); })
        .Field("label", &Reusable::label);
    registry.Register<Plain>("Plain");
    registry.Register<EndsAtOnce>("EndsAtOnce", [this] { return std::make_unique<EndsAtOnce>(&pools); });
    registry.Register<EndsTheFight>("EndsTheFight", [this] { return std::make_unique<EndsTheFight>(&pools); });
    // Two reusable components around a plain one on the root, and one on a
    // child that the pool must not call.
    assets.Write("Effect/Spark.prefab", R"({
      "active": false,
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
      "components": [{"type": "Reusable", "fields": {"label": "a"}}, {"type": "Plain"},
                     {"type": "Reusable", "fields": {"label": "b"}}],
      "children": [{"name": "Glow", "components": [{"type": "Reusable", "fields": {"label": "child"}}]}]})");
    // Stored active: its free copies are passed over by Spawn.
    assets.Write("Level/Drum.prefab", R"({"components": [{"type": "Plain"}]})");
    // Both are stored inactive, so Spawn can take the copy made at registration instead of making
    // another.
    assets.Write("Effect/Flash.prefab", R"({"active": false, "components": [{"type": "EndsAtOnce"}]})");
    assets.Write("Level/LastEnemy.prefab", R"({"active": false, "components": [{"type": "EndsTheFight"}]})");
    // Another template whose name is also "Spark".
    assets.Write("Other/Spark.prefab", R"({"name": "Spark", "components": [{"type": "Plain"}]})");
  }

  // Finds copies whether free or in use, since both stand at the scene's root. Objects given to
  // the deferred eng::Destroy still count until a frame has run.
  std::vector<Object*> Copies(std::string_view name) const {
    std::vector<Object*> out;
    for (Object* o : engine.RootObjects()) {
      if (o->baseName() == name) out.push_back(o);
    }
    return out;
  }

  Journal journal;  // outlives the engine: teardown still writes to it
  // Must come before the engine, whose configuration takes the folder's path. Members are
  // destroyed in reverse order, so the folder also outlasts the engine.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  PoolBase pools;
};

TEST_F(PoolTest, RegisteringMakesTheCopiesFirstOneFarAwayOthersWhereTheTemplatePlacesThem) {
  pools.RegisterNewPool("Effect/Spark", 3);
  auto copies = Copies("Spark");
  ASSERT_EQ(copies.size(), 3u);
  // The first copy alone is moved away; the other two keep the template's position of 1, 2, 3.
  EXPECT_EQ(copies[0]->transform().position(), Vector3(1000, 1000, 1000));
  EXPECT_EQ(copies[1]->transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(copies[2]->transform().position(), Vector3(1, 2, 3));
  EXPECT_FALSE(copies[0]->activeSelf()) << "copies keep the template's active flag";
  auto pool = pools.GetPool("Spark");
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->Name(), "Spark");
  EXPECT_EQ(pool->m_Objects.size(), 3u);
  EXPECT_TRUE(journal.empty()) << "registering tells no copy anything";
}

TEST_F(PoolTest, ACountBelowTwoMakesOneCopy) {
  for (int a : {1, 0, -4}) {
    SCOPED_TRACE(a);
    pools.RemoveAll();
    // RemoveAll destroys at the end of the frame. Without running one, the copy from the previous
    // count would still be found and the next pass would see two.
    engine.RunFrame(0.02f);
    pools.RegisterNewPool("Effect/Spark", a);
    EXPECT_EQ(Copies("Spark").size(), 1u);
    EXPECT_EQ(pools.GetPool("Spark")->m_Objects.size(), 1u);
  }
}

TEST_F(PoolTest, ASecondRegistrationOfTheSameTemplateNameMakesNothing) {
  pools.RegisterNewPool("Effect/Spark", 2);
  auto pool = pools.GetPool("Spark");
  // The backslash path leads to the same template, and Other/Spark is a different template with
  // the same name. Pools are keyed by that name, so both calls are ignored and the count stays at
  // 2.
  pools.RegisterNewPool("Effect\\Spark", 5);
  pools.RegisterNewPool("Other/Spark", 5);
  EXPECT_EQ(Copies("Spark").size(), 2u);
  EXPECT_EQ(pools.m_Pools.size(), 1u);
  EXPECT_EQ(pools.GetPool("Spark"), pool);
  EXPECT_EQ(pool->m_prefabs->path(), "Effect/Spark") << "the first pool serves both paths";
}

TEST_F(PoolTest, APathWithNoTemplateIsLoggedAndRegistersNothing) {
  eng::LogCapture log;
  pools.RegisterNewPool("Effect/Nothing", 3);
  EXPECT_TRUE(log.Contains("no template at \"Effect/Nothing\"; no pool was registered", LogLevel::Error));
  EXPECT_TRUE(pools.m_Pools.empty());
}

TEST_F(PoolTest, SpawnTakesTheFirstInactiveFreeCopyAndActivatesIt) {
  pools.RegisterNewPool("Effect/Spark", 2);
  auto pool = pools.GetPool("Spark");
  // Kept before spawning, because Spawn takes the entry out of the list and shifts the rest.
  Ref<Object> first = pool->m_Objects[0];
  Ref<Object> second = pool->m_Objects[1];

  Ref<Object> taken = pool->Spawn();
  EXPECT_EQ(taken, first);
  EXPECT_TRUE(taken->activeSelf());
  EXPECT_FALSE(pool->Contains(taken));
  EXPECT_EQ(pool->m_Objects, std::vector<Ref<Object>>{second});
  EXPECT_EQ(Copies("Spark").size(), 2u);
}

TEST_F(PoolTest, WithEveryFreeCopyActiveSpawnMakesANewOne) {
  pools.RegisterNewPool("Level/Drum", 3);
  auto pool = pools.GetPool("Drum");
  // All three free copies are active and Spawn takes inactive ones only, so it makes a fourth and
  // hands that out without listing it.
  Ref<Object> taken = pool->Spawn();
  ASSERT_TRUE(taken);
  EXPECT_EQ(Copies("Drum").size(), 4u);
  EXPECT_FALSE(pool->Contains(taken));
  EXPECT_EQ(pool->m_Objects.size(), 3u) << "the active copies stay idle in the list";

  // The return switches the copy off and appends it behind the three active ones; the next Spawn
  // walks past those and finds it.
  pool->Unspawn(taken);
  EXPECT_EQ(pool->Spawn(), taken) << "once inactive, a copy is taken again";
}

TEST_F(PoolTest, SpawnMovesTheCopyToTheGivenPositionOnly) {
  pools.RegisterNewPool("Effect/Spark", 1);
  auto pool = pools.GetPool("Spark");
  Object& marker = engine.CreateObject("marker");
  marker.transform().SetPosition({5, 6, 7});
  // Turned about another axis than the template, so a rotation taken from the marker would show up
  // in the check below.
  marker.transform().SetEulerAngles({0, 0, 45});

  Ref<Object> copy = pool->Spawn({}, &marker.transform());
  EXPECT_EQ(copy->transform().position(), Vector3(5, 6, 7));
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f) << "the rotation is left alone";
  EXPECT_EQ(copy->transform().parent(), nullptr);

  pool->Unspawn(copy);
  // Moved while it lies free, so the next Spawn shows whether a call without a position leaves the
  // copy where it is.
  copy->transform().SetPosition({8, 8, 8});
  EXPECT_EQ(pool->Spawn()->transform().position(), Vector3(8, 8, 8)) << "no position: where it was last";
}

TEST_F(PoolTest, NotificationsReachTheRootsReusableComponentsWhileTheCopyIsActive) {
  pools.RegisterNewPool("Effect/Spark", 1);
  auto pool = pools.GetPool("Spark");
  Ref<Object> copy = pool->Spawn(std::string("muzzle"));
  // The plain component between the two does not stop the walk, and the one on the child object
  // stays silent.
  EXPECT_EQ(journal, (Journal{"a.OnSpawn(muzzle) active", "b.OnSpawn(muzzle) active"}));
  journal.clear();
  pool->Unspawn(copy);
  EXPECT_EQ(journal, (Journal{"a.OnUnSpawn active", "b.OnUnSpawn active"}));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(pool->Contains(copy));
  journal.clear();
  pool->Spawn();
  EXPECT_EQ(journal, (Journal{"a.OnSpawn(-) active", "b.OnSpawn(-) active"})) << "empty spawn arguments";
}

TEST_F(PoolTest, ACopyGivenBackWhileItIsTakenIsFreeAndInactiveAfterwards) {
  pools.RegisterNewPool("Effect/Flash", 1);
  auto pool = pools.GetPool("Flash");
  Ref<Object> copy = pool->m_Objects[0];
  // Spawn takes the copy out and activates it, then OnSpawn gives it back, which switches it off
  // and lists it again. Spawn still returns it. Activating or unlisting after the notification
  // would undo the return.
  EXPECT_EQ(pool->Spawn(), copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(pool->m_Objects, std::vector<Ref<Object>>{copy}) << "not lost to the pool";
  EXPECT_EQ(pool->Spawn(), copy) << "taken again, with no new copy made";
  EXPECT_EQ(Copies("Flash").size(), 1u);
}

TEST_F(PoolTest, AReturnThatForgetsEveryPoolFinishesOnThePoolItStartedOn) {
  pools.RegisterNewPool("Level/LastEnemy", 1);
  auto pool = pools.GetPool("LastEnemy");
  Ref<Object> copy = pool->Spawn();
  // With this hold gone, RemoveAll inside OnUnSpawn drops the registry's last one while the pool
  // is still handling the return. SubUnSpawn has to keep the pool alive until the copy has been
  // switched off.
  pool.reset();  // only the registry holds the pool now

  pools.SubUnSpawn("LastEnemy", copy);
  EXPECT_TRUE(pools.m_Pools.empty());
  EXPECT_FALSE(copy->activeSelf()) << "given back all the same";
}

TEST_F(PoolTest, SecondReturnOfTheSameCopyIsIgnored) {
  pools.RegisterNewPool("Effect/Spark", 1);
  auto pool = pools.GetPool("Spark");
  Ref<Object> copy = pool->Spawn();
  pool->Unspawn(copy);
  journal.clear();

  eng::LogCapture log;
  // Tried on the pool and through the registry: one warning each, and the component is not told
  // again.
  pool->Unspawn(copy);
  pools.SubUnSpawn("Spark", copy);
  EXPECT_TRUE(journal.empty()) << "no second return notification";
  EXPECT_EQ(pool->m_Objects.size(), 1u);
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 2u);

  // Had the copy been listed twice, both calls would return it. Instead a is the returned copy and
  // b is newly made.
  Ref<Object> a = pool->Spawn();
  Ref<Object> b = pool->Spawn();
  EXPECT_NE(a, b) << "two takers never share one copy";
}

// A fight holds many copies at once: the pool hands them out again in the
// order they came back, refuses a second return wherever the copy stands in
// the list, and drops a copy destroyed in the middle of the list.
TEST_F(PoolTest, ManyLiveCopiesComeBackInTheOrderTheyWereGivenBack) {
  pools.RegisterNewPool("Effect/Spark", 1);
  auto pool = pools.GetPool("Spark");
  std::vector<Ref<Object>> live;
  // The pool starts with one copy, so the first call takes that and the other 39 make new ones.
  for (int i = 0; i < 40; ++i) live.push_back(pool->Spawn());
  EXPECT_TRUE(pool->m_Objects.empty());
  std::vector<Ref<Object>> returned;
  // 17 and 40 share no factor, so the indices 0, 17, 34, 11 and so on visit each copy once. The
  // mixed order tells the order of return from the order of making.
  for (int i = 0; i < 40; ++i) returned.push_back(live[static_cast<std::size_t>((i * 17) % 40)]);
  for (const auto& copy : returned) pool->Unspawn(copy);
  EXPECT_EQ(pool->m_Objects, returned);

  journal.clear();
  eng::LogCapture log;
  pool->Unspawn(returned[20]);
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u) << "a copy in the middle of the list is already free";
  EXPECT_TRUE(journal.empty());

  // Leaves a dead entry at index 1, between two that can still be taken.
  engine.DestroyImmediate(*returned[1]);
  EXPECT_EQ(pool->Spawn(), returned[0]);
  EXPECT_EQ(pool->Spawn(), returned[2]) << "the destroyed copy is passed over and dropped";
  // Forty entries less returned[0], the dead returned[1] and returned[2] leave 37, so the copy
  // given back next lands at index 37.
  EXPECT_EQ(pool->m_Objects.size(), 37u);
  EXPECT_FALSE(pool->Contains(returned[1]));
  pool->Unspawn(returned[0]);
  EXPECT_EQ(pool->m_Objects[37], returned[0]) << "given back last, taken last";
}

TEST_F(PoolTest, AnEmptyOrDestroyedObjectGivenBackIsIgnored) {
  pools.RegisterNewPool("Effect/Spark", 1);
  auto pool = pools.GetPool("Spark");
  Ref<Object> copy = pool->Spawn();
  engine.DestroyImmediate(*copy);
  journal.clear();
  // The reference reads empty after the destruction, so this is the same case as the null below;
  // neither may add an entry or reach a component.
  pool->Unspawn(copy);
  pool->Unspawn(nullptr);
  pool->InitRegAddPool(copy);
  EXPECT_TRUE(pool->m_Objects.empty());
  EXPECT_TRUE(journal.empty());
}

TEST_F(PoolTest, AFreeCopyDestroyedElsewhereIsNeverHandedOut) {
  pools.RegisterNewPool("Effect/Spark", 2);
  auto pool = pools.GetPool("Spark");
  Ref<Object> doomed = pool->m_Objects[0];
  Ref<Object> survivor = pool->m_Objects[1];
  engine.DestroyImmediate(*doomed);

  EXPECT_EQ(pool->Spawn(), survivor);
  EXPECT_TRUE(pool->m_Objects.empty()) << "the dead entry was dropped";
  // The list is empty now, so this one is newly made from the template.
  Ref<Object> fresh = pool->Spawn();
  EXPECT_TRUE(fresh);
  EXPECT_NE(fresh, survivor);
}

TEST_F(PoolTest, InitRegAddPoolAddsACopyOnce) {
  pools.RegisterNewPool("Effect/Spark", 1);
  auto pool = pools.GetPool("Spark");
  Ref<Object> copy = pool->Spawn();
  EXPECT_FALSE(pool->Contains(copy));
  // Spawn took the only copy out, so the first call lists it again; the second must find it there
  // and leave the size at 1.
  pool->InitRegAddPool(copy);
  pool->InitRegAddPool(copy);
  EXPECT_TRUE(pool->Contains(copy));
  EXPECT_EQ(pool->m_Objects.size(), 1u);
}

TEST_F(PoolTest, DestoryPoolDestroysOnlyTheFreeCopiesAndKeepsThePool) {
  pools.RegisterNewPool("Effect/Spark", 3);
  auto pool = pools.GetPool("Spark");
  Ref<Object> inUse = pool->Spawn();
  pools.DestoryPool("Spark");
  // Destruction is carried out at the end of the frame, so the survivors can be counted only after
  // one has run.
  engine.RunFrame(0.02f);
  EXPECT_EQ(Copies("Spark"), std::vector<Object*>{inUse.get()});
  EXPECT_TRUE(pool->m_Objects.empty());
  EXPECT_EQ(pools.GetPool("Spark"), pool);
  // The emptied pool keeps its template, which is all a later spawn needs.
  EXPECT_TRUE(pool->Spawn()) << "a later spawn makes a new copy";
}

TEST_F(PoolTest, UnknownNamesAreSilentExceptForGetPool) {
  Object& stray = engine.CreateObject("stray");
  eng::LogCapture log;
  pools.SubUnSpawn("Nothing", stray);
  pools.DestoryPool("Nothing");
  // Checked before GetPool is called, because that call logs an error for an unknown name.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(stray.activeSelf());
  EXPECT_EQ(pools.GetPool("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("---GetPool---Nothing is null~", LogLevel::Error));
}

TEST_F(PoolTest, RemoveAllDestroysTheFreeCopiesAndForgetsEveryPool) {
  pools.RegisterNewPool("Effect/Spark", 2);
  pools.RegisterNewPool("Level/Drum", 2);
  // Leaves one Spark copy in use and one free. The Drum copies are active but still listed, so
  // they count as free and are destroyed.
  Ref<Object> inUse = pools.GetPool("Spark")->Spawn();
  pools.RemoveAll();
  engine.RunFrame(0.02f);
  EXPECT_TRUE(pools.m_Pools.empty());
  EXPECT_EQ(Copies("Spark"), std::vector<Object*>{inUse.get()}) << "copies in use go with their scene";
  EXPECT_TRUE(Copies("Drum").empty());

  eng::LogCapture log;
  EXPECT_EQ(pools.GetPool("Spark"), nullptr);
  EXPECT_EQ(pools.GetPool("Drum"), nullptr);
  EXPECT_TRUE(log.Contains("---GetPool---Spark is null~", LogLevel::Error));
  EXPECT_TRUE(log.Contains("---GetPool---Drum is null~", LogLevel::Error));
}

TEST_F(PoolTest, UnSpawnAllReturnsTheActiveFreeCopiesAndLeavesTheListAlone) {
  pools.RegisterNewPool("Effect/Spark", 2);
  auto pool = pools.GetPool("Spark");
  Ref<Object> active = pool->m_Objects[1];
  // Switched on from outside, not by Spawn, so the copy is active and still in the free list. That
  // is the state UnSpawnAll looks for.
  active->SetActive(true);
  // A copy of the list by value, to compare order and size afterwards.
  const auto before = pool->m_Objects;
  journal.clear();
  pools.UnSpawnAll();
  // One pair of entries: the inactive copy at index 0 is not notified. The active one is switched
  // off where it stands, since appending it as a normal return does would list it twice.
  EXPECT_EQ(journal, (Journal{"a.OnUnSpawn active", "b.OnUnSpawn active"}));
  EXPECT_FALSE(active->activeSelf());
  EXPECT_EQ(pool->m_Objects, before);
}

}  // namespace
