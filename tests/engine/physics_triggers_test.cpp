/*
 * Pins down which contact callbacks a physics step delivers, to whom and in which order. The tests
 * place colliders, call Step() and look at the lines it returns, written "listener.Event:other";
 * most compare the whole list, so a surplus call fails as surely as a missing one. Pairs are
 * remembered from step to step: a new overlap gives Enter, a known one Stay, and moving apart
 * gives Exit, while a collider that is switched off drops out without an Exit. Two parameterised
 * suites run one test body over tables, and small components defined here interfere from inside a
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/tweens.h"
#include "tests/support/contact_journal.h"
#include "tests/support/test_arena.h"

namespace {

using Journal = std::vector<std::string>;
using testsupport::ContactJournal;

class PhysicsTriggers : public testsupport::ContactTest {
};

TEST_F(PhysicsTriggers, MovedByTransformEntersStaysEveryStepAndExits) {
  Box("zone", {0, 0, 0}, true);
  eng::Object& mover = Box("mover", {5, 0, 0}, false);
  // Nothing overlaps yet, so the Enter below can only come from the move.
  EXPECT_TRUE(Step().empty());

  mover.transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:mover", "mover.TriggerEnter:zone"}))
      << "the trigger's object hears first, then the other side";
  // The mover rests here, so Stay has to come from the overlap itself and not from movement.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Step(), (Journal{"zone.TriggerStay:mover", "mover.TriggerStay:zone"})) << "step " << i;
  }
  mover.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(Step(), (Journal{"zone.TriggerExit:mover", "mover.TriggerExit:zone"}));
  EXPECT_TRUE(Step().empty());
}

using MakeBox = std::function<eng::Object&(const std::string& name, const eng::Vector3& at, bool trigger)>;

// One scene and the exact journal of its first step. The setup gets its box maker as an argument
// because the table is built outside any fixture, where Box() cannot be called.
struct OrderCase {
  const char* name;
  std::function<void(const MakeBox&)> setup;
  Journal firstStep;
  // GoogleTest finds this by argument-dependent lookup and prints the name on failure in place of
  // the raw bytes of the struct.
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

// Adds only the parameter interface: TestWithParam would bring in a second testing::Test base
// beside the one the fixture already has.
class PhysicsCallOrder : public PhysicsTriggers, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PhysicsCallOrder, FollowsTheCreationOrderOfTheColliders) {
  // The return type has to be spelled out. Without it the lambda would deduce eng::Object by
  // value, and setups could not act on the real object.
  GetParam().setup([this](const std::string& name, const eng::Vector3& at, bool trigger) -> eng::Object& {
    return Box(name, at, trigger);
  });
  EXPECT_EQ(Step(), GetParam().firstStep);
}

// Gives the object a kinematic rigidbody and hands the same object back, so that the call can wrap
// a box() call.
eng::Object& Kinematic(eng::Object& o) {
  o.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
  return o;
}

// The order of the box() calls is the input of each case, since it decides which collider is
// older. The generator at the end turns the case names into test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsCallOrder,
    ::testing::Values(
        OrderCase{"TheTriggersObjectFirstThoughItIsNewer",
                  [](const MakeBox& box) {
                    // The crate is older, yet the zone is expected first: being the only trigger
                    // of the pair outweighs age.
                    box("crate", {0.5f, 0, 0}, false);
                    box("zone", {0, 0, 0}, true);
                  },
                  {"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}},
        OrderCase{"OfTwoTriggersTheOlderFirst",
                  [](const MakeBox& box) {
                    box("older", {0.5f, 0, 0}, true);
                    box("newer", {0, 0, 0}, true);
                  },
                  {"older.TriggerEnter:newer", "newer.TriggerEnter:older"}},
        OrderCase{"OfACollisionTheOlderFirst",
                  [](const MakeBox& box) {
                    box("wall", {0.5f, 0, 0}, false);
                    Kinematic(box("door", {0, 0, 0}, false));
                  },
                  {"wall.CollisionEnter:door", "door.CollisionEnter:wall"}},
        OrderCase{"OfACollisionTheOlderFirstThoughItHasTheBody",
                  [](const MakeBox& box) {
                    // Same pair as in the case before with the creation order swapped. The body
                    // stays on the door, so the swapped result shows that age decides and not the
                    // body.
                    Kinematic(box("door", {0, 0, 0}, false));
                    box("wall", {0.5f, 0, 0}, false);
                  },
                  {"door.CollisionEnter:wall", "wall.CollisionEnter:door"}},
        // z1 comes back into the world after z2: its collider keeps its place all the same.
        OrderCase{"PairsInAscendingCreationIdsWhateverCameBackLater",
                  [](const MakeBox& box) {
                    // Creation order is z1, z2, c1, c2, and the overlapping pairs are 1-4 and 2-3.
                    // Sorted by the older collider, z1 with c2 comes first. If enabling z1 again
                    // moved it to the end, the pair of z2 and c1 would be called first instead.
                    eng::Object& z1 = box("z1", {0, 0, 0}, true);
                    box("z2", {10, 0, 0}, true);
                    box("c1", {10.5f, 0, 0}, false);
                    box("c2", {0.5f, 0, 0}, false);
                    z1.GetComponent<eng::BoxCollider>()->SetEnabled(false);
                    z1.GetComponent<eng::BoxCollider>()->SetEnabled(true);
                  },
                  {"z1.TriggerEnter:c2", "c2.TriggerEnter:z1", "z2.TriggerEnter:c1", "c1.TriggerEnter:z2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Tweens advance after the per-frame calls, so a tweened object is seen by the next step.
TEST_F(PhysicsTriggers, ObjectMovedByATweenEntersAndExits) {
  Box("zone", {0, 0, 0}, true);
  eng::Object& mover = Box("mover", {-3, 0, 0}, false);
  // 0.1 m a frame: crosses the 2 m of overlap in about 20 frames.
  eng::tween::MoveX(mover.transform(), 5, 1.6f).SetEase(eng::Ease::Linear);
  Journal all;
  // The path of 8 m at 0.1 m a frame takes about 80 frames, so 100 steps leave room for the Exit.
  for (int i = 0; i < 100; ++i) {
    for (auto& line : Step()) {
      // rfind with position 0 is a prefix test: it keeps what the zone heard and leaves out the
      // mover's lines. Stay lines are dropped because their number depends on the timing.
      if (line.rfind("zone.", 0) == 0 && line.find("Stay") == std::string::npos) all.push_back(line);
    }
  }
  EXPECT_EQ(all, (Journal{"zone.TriggerEnter:mover", "zone.TriggerExit:mover"}));
}

TEST_F(PhysicsTriggers, TriggerWithoutABodySeesStaticLevelGeometry) {
  auto arena = testsupport::BuildArena(engine);
  // A bolt flying by transform into the north wall, as shots do.
  eng::Object& bolt = Box("bolt", {0, 1, 50}, true);
  // The bolt is 0.6 m long and moves 0.5 m a step, so its successive positions overlap and it
  // cannot skip over a thin wall.
  bolt.GetComponent<eng::BoxCollider>()->SetSize({0.2f, 0.2f, 0.6f});
  EXPECT_TRUE(Step().empty());
  bool hitWall = false;
  for (int i = 0; i < 40 && !hitWall; ++i) {
    bolt.transform().SetPosition(bolt.transform().position() + eng::Vector3{0, 0, 0.5f});
    // Or-ing with the old value keeps a hit when further lines follow in the same step.
    for (auto& line : Step()) hitWall = hitWall || line == "bolt.TriggerEnter:WallNorth";
  }
  EXPECT_TRUE(hitWall);
  // Without a hit the bolt would travel 40 x 0.5 = 20 m to z = 70, so this bounds where the
  // contact was noticed.
  EXPECT_LT(bolt.transform().position().z, 61.0f);
}

TEST_F(PhysicsTriggers, BoundingBoxOverlapAloneIsNoEnter) {
  // The boxes around these shapes overlap; the shapes are 0.07 m apart.
  Box("zone", {0, 0, 0}, true);
  // Built by hand because it needs a sphere. The zone's corner is at (0.5, 0.5), so the centre is
  // 0.4 x 1.414 = 0.57 m away, more than the radius of 0.5.
  eng::Object& ball = engine.CreateObject("ball");
  ball.transform().SetPosition({0.9f, 0.9f, 0});
  ball.AddComponent<eng::SphereCollider>().SetRadius(0.5f);
  ball.AddComponent<ContactJournal>(&journal, "ball");
  EXPECT_TRUE(Step().empty());
  ball.transform().SetPosition({0.8f, 0.8f, 0});  // now 0.07 m inside the corner
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:ball", "ball.TriggerEnter:zone"}));
}

// A way to take the zone out of the world and the matching way back. Both functions receive the
// zone itself, even where they act on its parent.
struct RemovalCase {
  const char* name;
  std::function<void(eng::Object&)> off;
  std::function<void(eng::Object&)> on;
  friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerRemoval : public PhysicsTriggers, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PhysicsTriggerRemoval, LeavingGivesNoExitAndComingBackWhileOverlappingEnters) {
  const RemovalCase& c = GetParam();
  eng::Object& holder = engine.CreateObject("holder");
  eng::Object& zone = Box("zone", {0, 0, 0}, true);
  // Only the case that deactivates the parent needs the holder; the others run with it unchanged.
  zone.transform().SetParent(&holder.transform());
  Box("crate", {0.5f, 0, 0}, false);
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}));

  c.off(zone);
  EXPECT_TRUE(Step().empty()) << "no exit, no stay";
  EXPECT_TRUE(Step().empty());
  c.on(zone);
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}));
  // The return counts as one Enter, after which the pair is remembered again.
  EXPECT_EQ(Step(), (Journal{"zone.TriggerStay:crate", "crate.TriggerStay:zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsTriggerRemoval,
    ::testing::Values(
        RemovalCase{"DisableTheCollider", [](eng::Object& o) { o.GetComponent<eng::BoxCollider>()->SetEnabled(false); },
                    [](eng::Object& o) { o.GetComponent<eng::BoxCollider>()->SetEnabled(true); }},
        RemovalCase{"DeactivateTheObject", [](eng::Object& o) { o.SetActive(false); },
                    [](eng::Object& o) { o.SetActive(true); }},
        RemovalCase{"DeactivateTheParent", [](eng::Object& o) { o.transform().parent()->object().SetActive(false); },
                    [](eng::Object& o) { o.transform().parent()->object().SetActive(true); }},
        RemovalCase{"OffAndOnBetweenTwoSteps",
                    [](eng::Object& o) {
                      // The net effect is off. The short return in the middle falls between two
                      // steps and must leave no callback behind.
                      o.SetActive(false);
                      o.SetActive(true);
                      o.SetActive(false);
                    },
                    [](eng::Object& o) { o.SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// No step sees the zone missing, yet switching it off already ended the pair, so the same overlap
// counts as new.
TEST_F(PhysicsTriggers, ReturningBetweenTwoStepsEntersAgainRatherThanStays) {
  eng::Object& zone = Box("zone", {0, 0, 0}, true);
  Box("crate", {0.5f, 0, 0}, false);
  Step();
  zone.GetComponent<eng::BoxCollider>()->SetEnabled(false);
  zone.GetComponent<eng::BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}));
}

// Deactivates its target from the per-step call. It does nothing while the target is unset, which
// lets a test run a first step before arming it.
class DeactivateOnStep final : public eng::Component {
 public:
  eng::Ref<eng::Object> target;
  void FixedUpdate() override {
    if (auto* t = target.get()) t->SetActive(false);
  }
};

// Does the same from inside a trigger callback, while other pairs of that step may still be
// waiting for theirs.
class DeactivateOnEnter final : public eng::Component {
 public:
  eng::Ref<eng::Object> target;
  void OnTriggerEnter(eng::Collider&) override {
    if (auto* t = target.get()) t->SetActive(false);
  }
};

TEST_F(PhysicsTriggers, ObjectDeactivatedEarlierInTheStepGetsNothing) {
  Box("zone", {0, 0, 0}, true);
  eng::Object& a = Box("a", {5, 0, 0}, false);
  eng::Object& b = Box("b", {5, 0, 3}, false);
  auto& stepper = engine.CreateObject("stepper").AddComponent<DeactivateOnStep>();
  Step();
  // Both arrive in the same frame; b is deactivated by a per-step call before the physics update.
  a.transform().SetPosition({0.5f, 0, 0});
  b.transform().SetPosition({-0.5f, 0, 0});
  // Armed only now, so that b was active during the first step and is lost in the very step in
  // which it arrives.
  stepper.target = &b;
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:a", "a.TriggerEnter:zone"}));
}

TEST_F(PhysicsTriggers, ObjectDeactivatedByAnEarlierCallbackOfTheStepGetsNothing) {
  eng::Object& zone = Box("zone", {0, 0, 0}, true);
  eng::Object& a = Box("a", {5, 0, 0}, false);
  eng::Object& b = Box("b", {5, 0, 3}, false);
  // The zone's Enter for a switches b off before the pair of zone and b has its turn. That pair
  // must then be skipped on both sides, while a still hears its own half.
  zone.AddComponent<DeactivateOnEnter>().target = &b;
  Step();
  a.transform().SetPosition({0.5f, 0, 0});   // a's collider is older, so its pair is called first
  b.transform().SetPosition({-0.5f, 0, 0});
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:a", "a.TriggerEnter:zone"}));
  EXPECT_FALSE(b.activeSelf());
}

TEST_F(PhysicsTriggers, CollidersOfOneObjectDoNotReportEachOther) {
  eng::Object& crate = Box("crate", {0, 0, 0}, false);
  // The sphere sits inside the box on the same object, an overlap that would be reported between
  // two objects.
  crate.AddComponent<eng::SphereCollider>().SetIsTrigger(true);
  EXPECT_TRUE(Step().empty());
}

TEST_F(PhysicsTriggers, OnlyEnabledComponentsHearCallbacks) {
  eng::Object& zone = Box("zone", {0, 0, 0}, true);
  Journal quiet;
  // Writes to a journal of its own, so a stray call would show up there and not among the two
  // expected lines.
  zone.AddComponent<ContactJournal>(&quiet, "quiet").SetEnabled(false);
  Box("crate", {0.5f, 0, 0}, false);
  EXPECT_EQ(Step().size(), 2u);
  EXPECT_TRUE(quiet.empty());
}

class Throws final : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(PhysicsTriggers, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  // Has to exist before the step, as the exception is logged during it.
  eng::LogCapture log;
  eng::Object& zone = engine.CreateObject("zone");
  zone.AddComponent<eng::BoxCollider>().SetIsTrigger(true);
  // Added ahead of the journal, so the test shows that the exception stops neither the next
  // component of the same object nor the crate's side.
  zone.AddComponent<Throws>();
  zone.AddComponent<ContactJournal>(&journal, "zone");
  Box("crate", {0.5f, 0, 0}, false);
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}));
  EXPECT_TRUE(log.Contains("broken handler", eng::LogLevel::Exception));
}

TEST_F(PhysicsTriggers, TurningASolidIntoATriggerEntersAnew) {
  Box("zone", {0, 0, 0}, true);
  eng::Object& crate = Box("crate", {0.5f, 0, 0}, false);
  Step();
  // The overlap does not change, only the kind of the pair. Both are triggers now, and the zone
  // still comes first as the older one.
  crate.GetComponent<eng::BoxCollider>()->SetIsTrigger(true);
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}))
      << "the pair is new: the old one ends silently";
}

}  // namespace
