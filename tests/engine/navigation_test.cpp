// Navigation: the mesh built from geometry, agents on the crowd, carving
// obstacles and path queries, on a small arena: a 30 m square floor with its
// top at y = 0, a wall across the middle (z = 0) from the west edge to x = 10
// that leaves a 5 m gap in the east, and a crate in the north half.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_registration.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"
#include "tests/support/test_arena.h"

using eng::LogCapture;
using eng::LogLevel;
using eng::NavGeometry;
using eng::NavMeshAgent;
using eng::NavMeshHit;
using eng::NavMeshObstacle;
using eng::NavMeshPath;
using eng::NavMeshPathStatus;
using eng::NavObstacleShape;
using eng::Object;
using eng::Vector3;

namespace {

// Frames of 0.02 s: 50 of them make one second, which is how the frame counts below turn into
// times.
constexpr float kDt = 0.02f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// South and north of the wall, on the floor.
constexpr Vector3 kSouth{0, 0, -8};
constexpr Vector3 kNorth{0, 0, 8};
// Middle of the opening, between the wall's end at x = 10 and the floor's edge at x = 15.
constexpr Vector3 kGap{12.5f, 0, 0};

// Boxes are given as centre and half extents. The floor at y = -0.5 with half height 0.5 has its
// top at 0; the wall spans -2.5 - 12.5 = -15 to -2.5 + 12.5 = 10 in x and 0.25 m either side of z
// = 0; the crate covers x from -6 to -4 and z from 5 to 7.
NavGeometry SmallArena() {
  NavGeometry g;
  g.AddBox({{0, -0.5f, 0}, {15, 0.5f, 15}});             // floor
  g.AddBox({{-2.5f, 1.5f, 0}, {12.5f, 1.5f, 0.25f}});     // wall, x from -15 to 10
  g.AddBox({{-5, 1, 6}, {1, 1, 1}});                     // crate
  return g;
}

// Distance on the ground plane. Height is left out so that a point given above the floor compares
// equal to the spot below it.
float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector3{a.x - b.x, 0, a.z - b.z}); }

// Gives every test its own engine with the small arena already built as its mesh. The helpers
// place objects and then run frames, since path finding and carving progress as the engine runs.
class Navigation : public ::testing::Test {
 protected:
  // EXPECT and not ASSERT, because a fatal assertion returns from its function with a value and so
  // cannot be used in a constructor.
  Navigation() { EXPECT_TRUE(nav.BuildFromGeometry(SmallArena())); }

  // The object is put in place before the component is added, because the agent joins the crowd as
  // it is added, at the position its object has then.
  NavMeshAgent& Agent(const Vector3& at, const std::string& name = "Zombie") {
    Object& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    return o.AddComponent<NavMeshAgent>();
  }
  // Returns an obstacle that is set to carve but has not cut anything yet; frames must run first,
  // usually through Settle. Tests that want another shape, or no carving, change the fields before
  // running a frame.
  NavMeshObstacle& Obstacle(const Vector3& at, const Vector3& size, float yawDegrees = 0) {
    Object& o = engine.CreateObject("Crate");
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles({0, yawDegrees, 0});
    NavMeshObstacle& obstacle = o.AddComponent<NavMeshObstacle>();
    obstacle.size = size;
    obstacle.carving = true;
    return obstacle;
  }
  // A box standing in the gap, closing it.
  NavMeshObstacle& GapBlocker() { return Obstacle(kGap + Vector3{0, 0.5f, 0}, {5.5f, 1, 1}); }
  // Allows 100 frames, or 2 s, for all cuts to be made or undone. Must return void for ASSERT to
  // compile; a failure here leaves this helper, while the calling test runs on.
  void Settle() { ASSERT_TRUE(engine.RunUntil([&] { return nav.obstaclesUpToDate(); }, 100, kDt)); }
  // Rounds to the nearest frame: 0.3 / 0.02 in floats may come out just below 15, and truncating
  // would lose a frame.
  void RunFor(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kDt)), kDt); }
  // Returns false if the time, 20 s or about 1000 frames unless told otherwise, runs out first.
  // Arrival is judged on the ground plane.
  bool RunUntilArrived(NavMeshAgent& agent, const Vector3& goal, float tolerance, float seconds = 20) {
    return engine.RunUntil([&] { return Flat(agent.transform().position(), goal) <= tolerance; },
                           static_cast<int>(seconds / kDt), kDt);
  }
  // Reads the status out of the path and leaves the query's own result aside, as a partial path is
  // an answer the callers look for.
  NavMeshPathStatus PathStatus(const Vector3& from, const Vector3& to) {
    NavMeshPath path;
    nav.CalculatePath(from, to, path);
    return path.status;
  }
  // The 5 cm reach is kept small so that a point inside a hole is not matched to the hole's edge.
  bool OnMesh(const Vector3& p) {
    NavMeshHit hit;
    return nav.SamplePosition(p, 0.05f, hit);
  }

  eng::Engine engine;
  // Must stay below engine: members are initialised in order of declaration, and this reference is
  // taken from the engine.
  eng::NavigationWorld& nav = engine.Module<eng::NavigationWorld>();
};

// ---------------------------------------------------------------- agents

TEST_F(Navigation, AgentReachesItsGoalThroughTheGapAndStandsOnTheMesh) {
  NavMeshAgent& agent = Agent(kSouth + Vector3{0, 1.5f, 0});
  ASSERT_TRUE(agent.SetDestination(kNorth));
  // SetDestination only asks for a path. It counts as pending until frames have run.
  EXPECT_TRUE(agent.pathPending());
  // Starts below any coordinate in the arena, so the first sample replaces it.
  float eastmost = -100;
  float highest = -100;
  // One frame passes before sampling starts, which keeps the 1.5 m spawn height out of highest.
  engine.RunFrame(kDt);
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        const Vector3 p = agent.transform().position();
        eastmost = std::max(eastmost, p.x);
        highest = std::max(highest, p.y);
        return Flat(p, kNorth) <= 0.1f;
      },
      1000, kDt));
  EXPECT_GT(eastmost, 10.0f) << "the wall is passed through the gap";
  EXPECT_NEAR(highest, 0.0f, 0.05f) << "the agent snaps down to the mesh from 1.5 m up";
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
  EXPECT_LE(agent.remainingDistance(), 0.1f);
}

TEST_F(Navigation, AgentTurnsItsObjectTowardsItsVelocityNoFasterThanItsAngularSpeed) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  // At 90 degrees a second a frame may turn the object by 90 * 0.02 = 1.8 degrees; the check below
  // adds 0.01 for rounding.
  agent.angularSpeed = 90;
  agent.transform().SetEulerAngles({0, 180, 0});  // facing away, -z
  agent.SetDestination({10, 0, -8});              // +x: a quarter turn
  engine.RunFrame(kDt);
  eng::Quaternion before = agent.transform().rotation();
  // With the frame before it, the loop can cover at most 21 * 1.8 = 37.8 of the 90 degrees, so the
  // agent is still turning at every comparison.
  for (int i = 0; i < 20; ++i) {
    engine.RunFrame(kDt);
    eng::Quaternion now = agent.transform().rotation();
    EXPECT_LE(eng::Angle(before, now), 90 * kDt + 0.01f);
    before = now;
  }
  // The rest of the turn, about 52 degrees, takes under 0.6 s at this rate, so 2 s are ample.
  RunFor(2);
  const Vector3 facing = agent.transform().forward();
  EXPECT_NEAR(facing.x, 1.0f, 0.02f) << "it ends up facing the way it walks";
}

TEST_F(Navigation, AgentBrakesToRestAtItsStoppingDistance) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  // With the goal at x = 10 the agent should come to rest at about x = 7.
  agent.stoppingDistance = 3;
  const Vector3 goal{10, 0, -8};
  agent.SetDestination(goal);
  RunFor(10);
  EXPECT_LE(agent.remainingDistance(), 3.0f);
  // The lower bound catches braking too late: at most 0.3 m past the stopping distance is
  // accepted.
  EXPECT_GT(agent.remainingDistance(), 2.7f);
  EXPECT_LT(glm::length(agent.velocity()), 0.05f);
  const Vector3 stop = agent.transform().position();
  EXPECT_NEAR(stop.x, 7.0f, 0.3f);
  // Setting the same goal again for 50 frames must not let the agent creep forward, as it would if
  // each call started the walk afresh.
  for (int i = 0; i < 50; ++i) {
    agent.SetDestination(goal);  // a chaser refreshing its still target
    engine.RunFrame(kDt);
  }
  EXPECT_LT(glm::length(agent.transform().position() - stop), 0.01f) << "it stays where it stopped";
  EXPECT_TRUE(agent.hasPath());
}

TEST_F(Navigation, ChaserRefreshingItsDestinationKeepsItsStoppingDistance) {
  NavMeshAgent& agent = Agent({-12, 0, -8});
  agent.stoppingDistance = 2;
  Vector3 target{-6, 0, -8};
  float closest = 100;
  for (int frame = 0; frame < 400; ++frame) {
    // The target steps at frames 0, 20, up to 280: 15 steps of 0.5 m take it from x = -6 to 1.5.
    // The more than 100 frames that follow let the agent come to rest.
    if (frame % 20 == 0 && frame < 300) {
      target.x += 0.5f;  // the player steps away now and then
      agent.SetDestination(target);
    }
    engine.RunFrame(kDt);
    // Measured after each frame against the target's current place, so an overshoot is caught even
    // if the agent later backs off.
    closest = std::min(closest, Flat(agent.transform().position(), target));
  }
  EXPECT_GT(closest, 1.9f) << "it never runs into its target";
  EXPECT_LT(Flat(agent.transform().position(), target), 2.05f) << "and stands at its stopping distance";
  EXPECT_LT(glm::length(agent.velocity()), 0.05f);
}

TEST_F(Navigation, AgentNeverExceedsItsSpeedAndWalksAtIt) {
  for (float speed : {1.0f, 2.5f, 6.0f}) {
    SCOPED_TRACE(speed);
    NavMeshAgent& agent = Agent({-12, 0, -10});
    agent.speed = speed;
    agent.SetDestination({12, 0, -10});
    float fastest = 0;
    Vector3 atOne{};
    for (int frame = 1; frame <= 100; ++frame) {
      engine.RunFrame(kDt);
      fastest = std::max(fastest, glm::length(agent.velocity()));
      // Frames 51 to 100 make exactly one second, so the metres covered from here equal the speed
      // in metres per second. The first second is left for speeding up.
      if (frame == 50) atOne = agent.transform().position();
    }
    const float covered = Flat(agent.transform().position(), atOne);  // the second second
    EXPECT_LE(fastest, speed + 1e-3f);
    EXPECT_GT(covered, speed * 0.9f);
    EXPECT_LE(covered, speed + 1e-3f);
    eng::Destroy(agent.object());
    // Runs a frame after Destroy before the next round puts another agent on the same spot, so
    // that the two do not push each other in the crowd.
    engine.RunFrame(kDt);
  }
}

TEST_F(Navigation, AgentSpeedsUpAndBrakesAtItsAcceleration) {
  for (float acceleration : {2.0f, 8.0f}) {
    SCOPED_TRACE(acceleration);
    NavMeshAgent& agent = Agent({-13, 0, -10});
    agent.acceleration = acceleration;
    const Vector3 goal{13, 0, -10};
    agent.SetDestination(goal);
    float previous = 0;
    float largestChange = 0;
    int topSpeedFrame = -1;
    // Ends on arrival or after 600 frames (12 s). hasPath is asked first because the remaining
    // distance means arrival only once there is a path to measure.
    for (int frame = 1; frame <= 600 && !(agent.hasPath() && agent.remainingDistance() <= 0.05f); ++frame) {
      engine.RunFrame(kDt);
      const float speed = glm::length(agent.velocity());
      // An acceleration of 8 allows 8 * 0.02 = 0.16 m/s of change per frame, and 2 allows 0.04.
      // The frame in which the speed drops to 0 is skipped.
      if (speed > 0) largestChange = std::max(largestChange, std::fabs(speed - previous));  // the last halt aside
      // Keeps the first frame at full speed. If that is never reached the value stays -1, and the
      // time check below fails as it should.
      if (topSpeedFrame < 0 && speed >= agent.speed - 1e-3f) topSpeedFrame = frame;
      previous = speed;
    }
    EXPECT_LE(largestChange, acceleration * kDt + 1e-3f) << "neither speeding up nor braking is quicker";
    const float secondsToTop = agent.speed / acceleration;
    // Four frames, 0.08 s, of leeway cover the start of the walk and the rounding to whole frames.
    EXPECT_NEAR(topSpeedFrame * kDt, secondsToTop, 4 * kDt) << "nor slower when the way is clear";
    EXPECT_LT(Flat(agent.transform().position(), goal), 0.1f);
    eng::Destroy(agent.object());
    engine.RunFrame(kDt);
  }
}

TEST_F(Navigation, AgentsKeepTheirRadiiApart) {
  // Two agents standing 1 m apart: small ones leave each other be, large ones are pushed apart.
  struct Case {
    float radius;
    float least, most;  // their distance a second later
  };
  // Radii of 0.2 m add up to 0.4, less than the 1 m between the agents, so nothing moves. Radii of
  // 1 m add up to 2, so the agents must end about 2 m apart.
  for (const Case& c : {Case{0.2f, 0.99f, 1.01f}, Case{1.0f, 1.9f, 2.1f}}) {
    SCOPED_TRACE(c.radius);
    NavMeshAgent& a = Agent({-5, 0, -8}, "A");
    NavMeshAgent& b = Agent({-4, 0, -8}, "B");
    // Set after both agents have joined, so the test also needs a live agent to take up a changed
    // radius.
    a.radius = b.radius = c.radius;
    RunFor(1);
    const float apart = Flat(a.transform().position(), b.transform().position());
    EXPECT_GE(apart, c.least);
    EXPECT_LE(apart, c.most);
    eng::Destroy(a.object());
    eng::Destroy(b.object());
    engine.RunFrame(kDt);
  }
}

TEST_F(Navigation, SettingTheObjectsPositionWarpsTheAgentThere) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  const Vector3 goal{10, 0, -8};
  agent.SetDestination(goal);
  RunFor(1);
  // Lies 2 m above the floor and 4 m to the side of the walk, so neither walking on nor snapping
  // back could be mistaken for following.
  const Vector3 teleport{-10, 2, -12};
  agent.transform().SetPosition(teleport);
  engine.RunFrame(kDt);
  const Vector3 after = agent.transform().position();
  // The 0.2 m leave room for the step the agent may walk in the same frame.
  EXPECT_LT(Flat(after, teleport), 0.2f) << "the agent follows its object instead of pulling it back";
  EXPECT_NEAR(after.y, 0.0f, 0.05f);
  // No destination is set again: the one given before the teleport has to survive it.
  EXPECT_TRUE(RunUntilArrived(agent, goal, 0.1f)) << "and goes on to its destination from there";
}

TEST_F(Navigation, WarpMovesTheAgentOntoTheMeshAndRefusesPointsFarFromIt) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  // Takes effect within the call: the position is checked without running a frame, and the 1.5 m
  // of height are dropped to the mesh.
  EXPECT_TRUE(agent.Warp({5, 1.5f, -5}));
  EXPECT_NEAR(agent.transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(agent.transform().position().y, 0, 0.05f);
  LogCapture log;
  EXPECT_FALSE(agent.Warp({100, 0, 100}));
  EXPECT_TRUE(log.Contains("no navigation mesh near the warp point", LogLevel::Warning));
  EXPECT_NEAR(agent.transform().position().x, 5, 1e-3f) << "a refused warp moves nothing";
  // A point that is not a number is logged as an error, while one merely far from the mesh is a
  // warning.
  EXPECT_FALSE(agent.Warp({kNaN, 0, 0}));
  EXPECT_TRUE(log.Contains("not a number", LogLevel::Error));
}

// Each way of holding an agent still, and letting it go again.
struct Hold {
  const char* name;
  // Both functions get the agent and the engine, because the time scale belongs to the engine and
  // the other holds to the agent.
  std::function<void(NavMeshAgent&, eng::Engine&)> hold;
  std::function<void(NavMeshAgent&, eng::Engine&)> release;
  // What hasPath should report while the agent is held. Disabling drops the path; stopping and
  // time scale 0 keep it.
  bool keepsPath;
  bool zeroVelocity;  // at time scale 0 the velocity to go on with stays
};

TEST_F(Navigation, HeldAgentsStandStillAndWalkOnWhenReleased) {
  const Vector3 goal{10, 0, -8};
  const std::vector<Hold> holds = {
      {"isStopped", [](NavMeshAgent& a, eng::Engine&) { a.isStopped = true; },
       [](NavMeshAgent& a, eng::Engine&) { a.isStopped = false; }, true, true},
      {"time scale 0", [](NavMeshAgent&, eng::Engine& e) { e.SetTimeScale(0); },
       [](NavMeshAgent&, eng::Engine& e) { e.SetTimeScale(1); }, true, false},
      {"disabled", [](NavMeshAgent& a, eng::Engine&) { a.SetEnabled(false); },
       [goal](NavMeshAgent& a, eng::Engine&) {
         // Enabling comes first, since a disabled agent refuses destinations, and the destination
         // must be given again because disabling dropped it.
         a.SetEnabled(true);
         a.SetDestination(goal);
       },
       false, true},
  };
  for (const Hold& h : holds) {
    SCOPED_TRACE(h.name);
    NavMeshAgent& agent = Agent({-10, 0, -8});
    agent.SetDestination(goal);
    // Gets the agent walking, so that standing still afterwards is the work of the hold.
    RunFor(1);
    h.hold(agent, engine);
    // The hold gets one frame to take effect before the reference position is taken.
    engine.RunFrame(kDt);
    const Vector3 held = agent.transform().position();
    RunFor(1);
    EXPECT_LT(glm::length(agent.transform().position() - held), 1e-3f);
    if (h.zeroVelocity) {
      EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    }
    EXPECT_EQ(agent.hasPath(), h.keepsPath);
    h.release(agent, engine);
    EXPECT_TRUE(RunUntilArrived(agent, goal, 0.1f));
    eng::Destroy(agent.object());
    engine.RunFrame(kDt);
  }
}

TEST_F(Navigation, EnabledAgainTheAgentJoinsAtItsObjectsPosition) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  agent.SetDestination({10, 0, -8});
  RunFor(1);
  agent.SetEnabled(false);
  // Leaving the crowd happens within SetEnabled, as does joining again below: both are checked
  // before another frame runs.
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath()) << "a disabled agent drops its path";
  const Vector3 moved{5, 0, -12};
  agent.transform().SetPosition(moved);  // as a teleport does while the agent is off
  RunFor(0.5f);
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  RunFor(0.5f);
  // Half a second is long enough to show both faults it guards against: walking on to the old
  // destination, and returning to where the agent was disabled.
  EXPECT_LT(Flat(agent.transform().position(), moved), 0.05f) << "it does not walk on or snap back";
  EXPECT_TRUE(agent.SetDestination(kNorth));
  EXPECT_TRUE(RunUntilArrived(agent, kNorth, 0.1f));
}

TEST_F(Navigation, CrowdGrowsToTakeEveryAgent) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 150; ++i) {
    // Ten rows of 15, from x = -13 to 8 and z = -13 to -4, all south of the wall. 150 agents are
    // more than the crowd's first 128 places, so it has to grow while they are added.
    agents.push_back(&Agent({-13.0f + static_cast<float>(i % 15) * 1.5f, 0, -13.0f + static_cast<float>(i / 15)}));
  }
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
  std::vector<Vector3> start;
  // Taken after all agents have joined, because growing the crowd for a later one must not count
  // as movement.
  for (NavMeshAgent* a : agents) start.push_back(a->transform().position());
  // All go 2 m the same way, so the rows move along together and do not have to pass through each
  // other.
  for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(start[i] + Vector3{2, 0, 0});
  RunFor(2);
  int moved = 0;
  for (std::size_t i = 0; i < agents.size(); ++i) {
    // More than half the way is enough: in such a dense group not every agent can be expected on
    // its exact goal.
    if (Flat(agents[i]->transform().position(), start[i]) > 1.0f) ++moved;
  }
  EXPECT_EQ(moved, 150);
  EXPECT_EQ(nav.agentCount(), 150);
}

TEST_F(Navigation, GrowingTheCrowdKeepsAStoppedAgentStill) {
  NavMeshAgent& stopped = Agent({-10, 0, -8}, "Stopped");
  stopped.SetDestination({10, 0, -8});
  RunFor(0.5f);
  stopped.isStopped = true;
  // Fills the crowd's first 128 places, in the north half, away from the stopped one.
  for (int i = 0; i < 127; ++i) {
    // With the stopped agent this makes 1 + 127 = 128. Rows of 16 run from x = -13 to 12.5, and
    // eight rows from z = 2 to 12.5.
    Agent({-13.0f + static_cast<float>(i % 16) * 1.7f, 0, 2.0f + static_cast<float>(i / 16) * 1.5f});
  }
  // Off the mesh it waits outside the crowd; moved on, it joins during a frame,
  // after the stopped agent has been told to hold still, and the crowd grows.
  LogCapture log;
  NavMeshAgent& late = Agent({100, 0, 100}, "Late");
  RunFor(0.2f);
  const Vector3 held = stopped.transform().position();
  // On the mesh, in the south-west corner, about 5 m from the stopped agent, so the newcomer does
  // not push it.
  late.transform().SetPosition({-13, 0, -13.5f});
  RunFor(0.5f);
  // Without this the checks below could pass with no growth having taken place, and would prove
  // nothing.
  ASSERT_TRUE(log.Contains("the crowd grew", LogLevel::Info));
  EXPECT_TRUE(late.isOnNavMesh());
  EXPECT_LT(glm::length(stopped.transform().position() - held), 1e-4f) << "it does not walk on";
  EXPECT_LT(glm::length(stopped.velocity()), 1e-4f);
  // Either answer will do: the path may have to be found again after the growth, as long as the
  // destination is not lost.
  EXPECT_TRUE(stopped.hasPath() || stopped.pathPending()) << "and keeps its destination";
  stopped.isStopped = false;
  EXPECT_TRUE(RunUntilArrived(stopped, {10, 0, -8}, 0.1f));
}

// ---------------------------------------------------------------- obstacles

TEST_F(Navigation, CarvingObstacleAcrossTheGapLeavesThePathPartialUntilItGoes) {
  // With the gap closed no route to the north is left, so both the agent's path and a direct query
  // should end on the south side.
  NavMeshObstacle& blocker = GapBlocker();
  Settle();
  NavMeshAgent& agent = Agent(kSouth);
  agent.SetDestination(kNorth);
  // Enough to walk to the wall and come to rest there.
  RunFor(12);
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
  EXPECT_EQ(PathStatus(kSouth, kNorth), NavMeshPathStatus::Partial);
  const Vector3 p = agent.transform().position();
  EXPECT_LT(glm::length(agent.velocity()), 0.05f) << "it stops at the nearest reachable point";
  EXPECT_LT(p.z, -0.5f) << "south of the wall";
  EXPECT_GT(p.z, -1.5f) << "against it";
  // The mesh ends 0.75 m south of z = 0: 0.25 m of wall and 0.5 m of agent radius. From there to z
  // = 8 are 8.75 m, and one metre more is allowed.
  EXPECT_LT(Flat(p, kNorth), 9.75f) << "close to the nearest point (8.75 m from the goal)";

  // The destination is not set again, so the agent has to notice the changed mesh and find the new
  // route itself.
  blocker.SetEnabled(false);
  EXPECT_TRUE(RunUntilArrived(agent, kNorth, 0.1f)) << "once the gap opens it walks on";
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
}

TEST_F(Navigation, MovedObstacleIsCarvedAnewOnceItRests) {
  NavMeshObstacle& blocker = GapBlocker();
  Settle();
  ASSERT_EQ(PathStatus(kSouth, kNorth), NavMeshPathStatus::Partial);
  blocker.transform().SetPosition({0, 0.5f, -12});
  // The test takes 0.3 s after the move as still within the wait for the obstacle to rest, and the
  // 0.7 s reached below as past it.
  RunFor(0.3f);
  EXPECT_EQ(PathStatus(kSouth, kNorth), NavMeshPathStatus::Partial) << "the old cut stays while it may still move";
  RunFor(0.4f);
  Settle();
  EXPECT_EQ(PathStatus(kSouth, kNorth), NavMeshPathStatus::Complete);
  EXPECT_FALSE(OnMesh({0, 0, -12})) << "it cuts where it came to rest";

  blocker.transform().SetPosition({0.05f, 0.5f, -12});  // within the move threshold
  RunFor(1);
  // Still up to date after a whole second, so the 5 cm move has not asked for a new cut.
  EXPECT_TRUE(nav.obstaclesUpToDate());
}

// One obstacle shape with floor points on both sides of the edge of its expected cut.
struct Cut {
  const char* name;
  NavObstacleShape shape;
  Vector3 at;
  std::vector<Vector3> cut;   // off the mesh once carved
  std::vector<Vector3> kept;  // still on it
};

TEST_F(Navigation, ObstacleCutsItsShapeWidenedByTheAgentRadius) {
  const Vector3 c{5, 0, -8};
  // Both cuts should reach 1 + 0.5 = 1.5 m from c: half the box's width, or the cylinder's radius,
  // plus the agent's radius. Points 1.0 m away, or 0.8 m along both axes (1.13 m), are inside;
  // those at 2.2 m, or 1.6 m along both axes (2.26 m), are outside.
  const std::vector<Cut> cases = {
      {"box 2 x 1 x 2", NavObstacleShape::Box, c + Vector3{0, 0.5f, 0},
       {c, c + Vector3{1.0f, 0, 0}, c + Vector3{0, 0, -1.0f}},
       {c + Vector3{2.2f, 0, 0}, c + Vector3{0, 0, 2.2f}}},
      {"cylinder radius 1", NavObstacleShape::Cylinder, c + Vector3{0, 1, 0},
       {c, c + Vector3{0.8f, 0, 0.8f}},
       {c + Vector3{2.2f, 0, 0}, c + Vector3{1.6f, 0, 1.6f}}},
  };
  for (const Cut& k : cases) {
    SCOPED_TRACE(k.name);
    // The obstacle starts as a box and gets its shape, radius and height before Settle runs the
    // first frame, so nothing is carved with the wrong shape.
    NavMeshObstacle& o = Obstacle(k.at, {2, 1, 2});
    o.shape = k.shape;
    o.radius = 1;
    o.height = 2;
    Settle();
    for (const Vector3& p : k.cut) EXPECT_FALSE(OnMesh(p)) << p.x << " " << p.z;
    for (const Vector3& p : k.kept) EXPECT_TRUE(OnMesh(p)) << p.x << " " << p.z;
    eng::Destroy(o.object());
    engine.RunFrame(kDt);
    Settle();
    // The same points must return to the mesh, which shows that the removal was carried through
    // and not only asked for.
    for (const Vector3& p : k.cut) EXPECT_TRUE(OnMesh(p)) << "the cut goes with the obstacle";
  }
}

TEST_F(Navigation, TurnedBoxCutsAlongTheObjectsOwnAxes) {
  // Turning both ways catches a mirrored angle: at 30 degrees a point 3 m along the box lies 3 *
  // sin 60 = 2.6 m from the axis of one turned to -30, well outside its cut.
  for (float yaw : {30.0f, -30.0f, 90.0f}) {
    SCOPED_TRACE(yaw);
    NavMeshObstacle& o = Obstacle({0, 0.5f, -8}, {0.5f, 1, 8}, yaw);  // long along its own z
    Settle();
    const eng::Transform& t = o.transform();
    // Points are given in the box's own frame and carried to the world; -0.5 goes from the box's
    // centre down to the floor. 3 m along z is inside its half length of 4 m, while 2.5 m along x
    // is beyond 0.25 m of half width plus 0.5 m of agent radius.
    EXPECT_FALSE(OnMesh(t.TransformPoint({0, -0.5f, 3})));
    EXPECT_FALSE(OnMesh(t.TransformPoint({0, -0.5f, -3})));
    EXPECT_TRUE(OnMesh(t.TransformPoint({2.5f, -0.5f, 0})));
    EXPECT_TRUE(OnMesh(t.TransformPoint({-2.5f, -0.5f, 2})));
    eng::Destroy(o.object());
    engine.RunFrame(kDt);
  }
}

TEST_F(Navigation, AgentUnderANewObstacleIsPutBesideIt) {
  NavMeshAgent& agent = Agent({-8, 0, -8});
  engine.RunFrame(kDt);
  // The 4 by 4 m box is centred on the agent, so its ground goes from under its feet.
  Obstacle({-8, 0.5f, -8}, {4, 1, 4});
  Settle();
  engine.RunFrame(kDt);
  EXPECT_TRUE(agent.isOnNavMesh());
  const Vector3 p = agent.transform().position();
  // The larger of the two offsets is compared with half the box's width, 2 m: a point is outside
  // an upright square as soon as one offset exceeds it.
  EXPECT_GT(std::max(std::fabs(p.x + 8), std::fabs(p.z + 8)), 2.0f) << "outside the cut";
  EXPECT_TRUE(agent.SetDestination(kSouth));
  EXPECT_TRUE(RunUntilArrived(agent, kSouth, 0.1f));
}

TEST_F(Navigation, ObstacleWithoutCarvingLeavesTheMeshAlone) {
  NavMeshObstacle& blocker = GapBlocker();
  // GapBlocker turns carving on, and no frame has run since, so no cut has been made at this
  // point.
  blocker.carving = false;
  RunFor(0.2f);
  EXPECT_FALSE(blocker.isCarving());
  EXPECT_EQ(PathStatus(kSouth, kNorth), NavMeshPathStatus::Complete);
  // Switching it on for an obstacle that already exists must be enough to cut.
  blocker.carving = true;
  Settle();
  EXPECT_EQ(PathStatus(kSouth, kNorth), NavMeshPathStatus::Partial);
}

TEST_F(Navigation, ManyObstaclesAtOnceAreAllCarved) {
  // More than the tile cache takes in one go (64 requests, 64 tile rebuilds).
  std::vector<Vector3> spots;
  for (int i = 0; i < 100; ++i) {
    // Ten by ten spots, from x = -13.5 to 13.5 and z = -13.5 to -1.8, all on the floor south of
    // the wall.
    spots.push_back({-13.5f + static_cast<float>(i % 10) * 3.0f, 0, -13.5f + static_cast<float>(i / 10) * 1.3f});
  }
  for (const Vector3& s : spots) {
    NavMeshObstacle& o = Obstacle(s + Vector3{0, 0.5f, 0}, {0.2f, 1, 0.2f});
    o.shape = NavObstacleShape::Cylinder;
    // The cut reaches 0.1 + 0.5 = 0.6 m and the nearest neighbour is 1.3 m away, so each spot can
    // be cut only by its own obstacle, and a lost request shows in the count.
    o.radius = 0.1f;
  }
  Settle();
  int uncut = 0;
  for (const Vector3& s : spots) uncut += OnMesh(s) ? 1 : 0;
  EXPECT_EQ(uncut, 0);
}

TEST_F(Navigation, ObstaclesOffTheMeshDoNotUseUpTheTileCache) {
  eng::NavBuildSettings few = nav.buildSettings();
  // Ten obstacles follow one after another: if each used up a place, the four would be gone long
  // before the gap blocker comes.
  few.maxObstacles = 4;
  ASSERT_TRUE(nav.BuildFromGeometry(SmallArena(), few));
  LogCapture log;
  for (int i = 0; i < 10; ++i) {
    NavMeshObstacle& far = Obstacle({100, 0.5f, 100}, {1, 1, 1});  // a barrel spawned off the map
    Settle();
    eng::Destroy(far.object());
    engine.RunFrame(kDt);
    // Waits after the removal as well, so that the rounds do not overlap.
    Settle();
  }
  GapBlocker();
  Settle();
  // Closing the gap is the proof that there is still a place for an obstacle that does touch the
  // mesh.
  EXPECT_EQ(PathStatus(kSouth, kNorth), NavMeshPathStatus::Partial) << "an obstacle on the mesh still carves";
  EXPECT_FALSE(log.Contains("carving obstacles at once"));
}

TEST_F(Navigation, ObstaclesBeyondTheCapacityAreLoggedAndTheRestCarve) {
  eng::NavBuildSettings few = nav.buildSettings();
  few.maxObstacles = 2;
  ASSERT_TRUE(nav.BuildFromGeometry(SmallArena(), few));
  LogCapture log;
  // Placed at x = -10, -6 and -2. The two places go to the first two, and the third is the one
  // left uncut.
  for (int i = 0; i < 3; ++i) Obstacle({-10.0f + static_cast<float>(i) * 4, 0.5f, -10}, {1, 1, 1});
  // Has to succeed although the third obstacle is not carved: one that was turned away must not
  // count as work still to do.
  Settle();
  EXPECT_EQ(log.Count("carving obstacles at once"), 1u);
  EXPECT_FALSE(OnMesh({-10, 0, -10}));
  EXPECT_FALSE(OnMesh({-6, 0, -10}));
  EXPECT_TRUE(OnMesh({-2, 0, -10}));
}

TEST_F(Navigation, ObstacleThatCannotCarveIsLoggedAndHoldsNothingBack) {
  struct Bad {
    const char* name;
    NavObstacleShape shape;
    Vector3 size;
    float radius;
  };
  // One field is spoiled per case, and the shape decides whether the size or the radius counts.
  const std::vector<Bad> cases = {
      {"box of zero width", NavObstacleShape::Box, {0, 1, 1}, 0.5f},
      {"box size not a number", NavObstacleShape::Box, {kNaN, 1, 1}, 0.5f},
      {"cylinder of zero radius", NavObstacleShape::Cylinder, {1, 1, 1}, 0},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.name);
    LogCapture log;
    // Stands in the gap, so any cut made after all would turn the path across from Complete to
    // Partial.
    NavMeshObstacle& o = Obstacle(kGap + Vector3{0, 0.5f, 0}, b.size);
    o.shape = b.shape;
    o.radius = b.radius;
    RunFor(0.2f);
    EXPECT_TRUE(nav.obstaclesUpToDate()) << "no cut is on its way";
    EXPECT_FALSE(o.isCarving());
    // Ten frames have run, so a single entry shows that the message is not repeated every frame.
    EXPECT_EQ(log.Count("it does not carve"), 1u);
    EXPECT_EQ(PathStatus(kSouth, kNorth), NavMeshPathStatus::Complete);
    eng::Destroy(o.object());
    engine.RunFrame(kDt);
  }
}

// ---------------------------------------------------------------- queries

TEST_F(Navigation, PathQueriesFollowTheMesh) {
  NavMeshPath path;
  // The start is 1 m above the floor and is brought down to the mesh: the first corner lies at
  // kSouth, at floor height.
  ASSERT_TRUE(nav.CalculatePath(kSouth + Vector3{0, 1, 0}, kNorth, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // The straight line is blocked, so there must be at least one turn between the start and the
  // end.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Flat(path.corners.front(), kSouth), 1e-3f);
  EXPECT_LT(Flat(path.corners.back(), kNorth), 1e-3f);
  bool throughGap = false;
  for (const Vector3& c : path.corners) {
    EXPECT_NEAR(c.y, 0, 0.05f);
    throughGap = throughGap || c.x > 10;
  }
  EXPECT_TRUE(throughGap);

  NavMeshHit hit;
  // Returns true when something stops the ray. The mesh ends at 0.25 + 0.5 = 0.75 m before the
  // wall's middle, so the hit lies at z = -0.75, 8 - 0.75 = 7.25 m from the start, with its normal
  // pointing back south.
  EXPECT_TRUE(nav.Raycast(kSouth, kNorth, hit)) << "the wall stops a straight walk";
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.z, -0.75f, 0.15f);
  EXPECT_NEAR(hit.normal.z, -1, 0.01f);
  EXPECT_NEAR(hit.distance, 7.25f, 0.15f);
  EXPECT_FALSE(nav.Raycast({-10, 0, -8}, {10, 0, -8}, hit)) << "nothing stops it along the south half";
  // A ray that nothing stops reports its end point as the position.
  EXPECT_LT(Flat(hit.position, {10, 0, -8}), 1e-3f);

  // The point is 1.5 m above the floor, so a reach of 2 m finds the mesh and a reach of 1 m below
  // does not.
  EXPECT_TRUE(nav.SamplePosition({3, 1.5f, -5}, 2, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.01f);
  EXPECT_NEAR(hit.distance, 1.5f, 0.01f);
  EXPECT_FALSE(nav.SamplePosition({3, 1.5f, -5}, 1, hit)) << "farther than asked";
  // The floor ends at z = 15, 25 m short of this point and far outside the 5 m asked for.
  EXPECT_FALSE(nav.SamplePosition({0, 0, 40}, 5, hit));
  EXPECT_FALSE(OnMesh({-5, 0, 6})) << "the crate stands there";
  EXPECT_FALSE(OnMesh({0, 0, 0})) << "the wall stands there";
}

TEST_F(Navigation, SceneBuildGathersTheStaticCollidersOfTheArena) {
  // An engine of its own, because the fixture's has no colliders and its mesh comes from given
  // geometry.
  eng::Engine arenaEngine;
  testsupport::Arena arena = testsupport::BuildArena(arenaEngine);
  using testsupport::ArenaLayout;
  // Colliders that are not ground: a moving body, an obstacle, a trigger.
  struct Extra {
    const char* name;
    Vector3 at;
    std::function<void(Object&)> dress;
  };
  const std::vector<Extra> extras = {
      {"static", {0, 0.5f, -30}, [](Object&) {}},
      {"with a body", {4, 0.5f, -30}, [](Object& o) { o.AddComponent<eng::Rigidbody>().SetIsKinematic(true); }},
      {"with an obstacle", {8, 0.5f, -30}, [](Object& o) { o.AddComponent<NavMeshObstacle>(); }},
      {"trigger", {12, 0.5f, -30}, [](Object& o) { o.GetComponent<eng::BoxCollider>()->SetIsTrigger(true); }},
  };
  for (const Extra& e : extras) {
    Object& o = arenaEngine.CreateObject(e.name);
    // The extras share the arena's layer, so when one is left out of the ground it is because of
    // its kind and not the layer mask.
    o.SetLayer(arena.layer);
    o.transform().SetPosition(e.at);
    o.AddComponent<eng::BoxCollider>().SetSize({2, 1, 2});
    // Has to come after the BoxCollider is added, as the trigger case looks that component up.
    e.dress(o);
  }
  eng::NavigationWorld& world = arenaEngine.Module<eng::NavigationWorld>();
  eng::NavBuildSettings settings = world.buildSettings();
  settings.layerMask = arena.mask;
  ASSERT_TRUE(world.SetBuildSettings(settings));
  ASSERT_TRUE(world.BuildForScene());

  // A reach of 0.3 m is less than the distance from the middle of a 2 by 1 by 2 m box to its sides
  // or its top, so a blocked centre finds no mesh.
  auto onMesh = [&](const Vector3& p) {
    NavMeshHit hit;
    return world.SamplePosition(p, 0.3f, hit);
  };
  auto status = [&](const Vector3& to) {
    NavMeshPath path;
    world.CalculatePath(ArenaLayout::kOpenGround, to, path);
    return path.status;
  };
  EXPECT_TRUE(onMesh(ArenaLayout::kOpenGround));
  EXPECT_FALSE(onMesh({0, 0, -30})) << "a static box blocks";
  EXPECT_TRUE(onMesh({4, 0, -30})) << "a box with a body is not ground";
  EXPECT_TRUE(onMesh({8, 0, -30})) << "an obstacle's box carves instead";
  EXPECT_TRUE(onMesh({12, 0, -30})) << "a trigger blocks nothing";

  // Halfway along the slope: from the foot, sin of the angle times this gives the height, and cos
  // the way forward in z.
  const float half = ArenaLayout::kRampLength * 0.5f;
  const float a20 = glm::radians(20.0f), a60 = glm::radians(60.0f);
  EXPECT_TRUE(onMesh(ArenaLayout::kRamp20Foot + Vector3{0, std::sin(a20) * half, std::cos(a20) * half}))
      << "a 20 degree ramp is walkable";
  EXPECT_FALSE(onMesh(ArenaLayout::kRamp60Foot + Vector3{0, std::sin(a60) * half, std::cos(a60) * half}))
      << "a 60 degree ramp is not";
  // From the step's front edge to the middle of its tread; the step's height is added where it is
  // used.
  const Vector3 onStep{0, 0, ArenaLayout::kStepDepth * 0.5f};
  EXPECT_EQ(status(ArenaLayout::kStep03Front + onStep + Vector3{0, 0.3f, 0}), NavMeshPathStatus::Complete)
      << "a 0.3 m step is climbed";
  // The route reaches the top only if the step can be climbed; otherwise it ends on the way, and
  // the status is Partial.
  EXPECT_EQ(status(ArenaLayout::kStep1Front + onStep + Vector3{0, 1, 0}), NavMeshPathStatus::Partial)
      << "a 1 m step is not";
}

TEST_F(Navigation, SceneBuildLeavesOutAColliderWhosePoseIsNotANumber) {
  eng::Engine arenaEngine;
  testsupport::Arena arena = testsupport::BuildArena(arenaEngine);
  Object& lost = arenaEngine.CreateObject("LostCrate");
  // Only x is not a number, which is enough for the collider to be left out.
  lost.transform().SetPosition({kNaN, 0.5f, 0});
  lost.AddComponent<eng::BoxCollider>();
  eng::NavigationWorld& world = arenaEngine.Module<eng::NavigationWorld>();
  LogCapture log;
  ASSERT_TRUE(world.BuildForScene()) << "the rest of the scene is still its ground";
  // The warning names the object, so that it can be found in the scene.
  EXPECT_TRUE(log.Contains("LostCrate", LogLevel::Warning));
  NavMeshHit hit;
  EXPECT_TRUE(world.SamplePosition(testsupport::ArenaLayout::kOpenGround, 0.3f, hit));
}

TEST_F(Navigation, GeometrySourcesAddToTheSceneBuild) {
  eng::Engine other;
  eng::NavigationWorld& world = other.Module<eng::NavigationWorld>();
  LogCapture log;
  // A new engine has no colliders, which makes the geometry source below the only possible ground.
  EXPECT_FALSE(world.BuildForScene()) << "nothing to walk on";
  EXPECT_TRUE(log.Contains("no static walkable geometry", LogLevel::Info));
  const int id = world.AddGeometrySource([](eng::Engine&, NavGeometry& g) { g.Append(SmallArena()); });
  EXPECT_TRUE(world.BuildForScene());
  EXPECT_TRUE(world.hasMesh());
  world.RemoveGeometrySource(id);
  // Without the source there is nothing to walk on again, and the failed build also drops the mesh
  // of the one before.
  EXPECT_FALSE(world.BuildForScene());
  EXPECT_FALSE(world.hasMesh());
}

TEST_F(Navigation, TemplatesSetTheAgentsAndObstaclesFields) {
  // Declared before the engine that reads from it, so the folder is still there while the engine
  // is destroyed.
  testsupport::AssetFolder assets;
  eng::Engine withAssets{eng::EngineConfig{assets.root()}};
  // The component types must be known to the registry before a template that names them is loaded.
  eng::RegisterNavigationComponents(withAssets.Module<eng::ComponentRegistry>());
  assets.Write("Enemy/Zombie.prefab", R"({"name": "Zombie", "components": [
      {"type": "NavMeshAgent", "fields": {"speed": 2.5, "angularSpeed": 200, "acceleration": 4,
        "stoppingDistance": 1.5, "radius": 0.4, "height": 1.8, "isStopped": true}},
      {"type": "NavMeshObstacle", "fields": {"shape": 1, "center": [0, 1, 0], "size": [2, 2, 2], "radius": 0.7,
        "height": 1.5, "carving": true, "carvingMoveThreshold": 0.2, "carvingTimeToStationary": 1}}]})");
  auto tmpl = withAssets.Module<eng::Resources>().LoadTemplate("Enemy/Zombie");
  ASSERT_TRUE(tmpl);
  Object& zombie = eng::Instantiate(*tmpl);
  const NavMeshAgent* a = zombie.GetComponent<NavMeshAgent>();
  const NavMeshObstacle* o = zombie.GetComponent<NavMeshObstacle>();
  // Fatal, because both pointers are followed from here on.
  ASSERT_TRUE(a && o);
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_FLOAT_EQ(a->angularSpeed, 200);
  EXPECT_FLOAT_EQ(a->acceleration, 4);
  EXPECT_FLOAT_EQ(a->stoppingDistance, 1.5f);
  EXPECT_FLOAT_EQ(a->radius, 0.4f);
  EXPECT_FLOAT_EQ(a->height, 1.8f);
  EXPECT_TRUE(a->isStopped);
  // The template stores the shape as a number, and 1 has to keep meaning Cylinder.
  EXPECT_EQ(o->shape, NavObstacleShape::Cylinder);
  EXPECT_EQ(o->center, Vector3(0, 1, 0));
  EXPECT_EQ(o->size, Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(o->radius, 0.7f);
  EXPECT_FLOAT_EQ(o->height, 1.5f);
  EXPECT_TRUE(o->carving);
  EXPECT_FLOAT_EQ(o->carvingMoveThreshold, 0.2f);
  EXPECT_FLOAT_EQ(o->carvingTimeToStationary, 1);
}

// ---------------------------------------------------------------- bad input

TEST_F(Navigation, DestinationsOffTheMeshOrNotNumbersAreRefusedAndThePathStays) {
  struct Bad {
    const char* name;
    Vector3 target;
    const char* logged;
    LogLevel level;
  };
  // An ordinary point far from the mesh gives a warning, while numbers that are not finite give an
  // error; one infinite coordinate is enough.
  const std::vector<Bad> cases = {
      {"off the mesh", {100, 0, 100}, "no navigation mesh near the destination", LogLevel::Warning},
      {"NaN", {kNaN, 0, 0}, "not a number", LogLevel::Error},
      {"infinite", {0, std::numeric_limits<float>::infinity(), 0}, "not a number", LogLevel::Error},
  };
  NavMeshAgent& agent = Agent({-10, 0, -8});
  const Vector3 goal{10, 0, -8};
  agent.SetDestination(goal);
  RunFor(0.5f);
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.name);
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination(b.target));
    EXPECT_TRUE(log.Contains(b.logged, b.level));
    // The refused target must not replace the stored destination, not even when it is not a
    // number.
    EXPECT_EQ(agent.destination(), goal);
    RunFor(0.1f);
  }
  EXPECT_TRUE(RunUntilArrived(agent, goal, 0.1f)) << "it keeps walking to the destination it had";
}

TEST_F(Navigation, OffMeshDestinationIsLoggedOnceUntilOneIsTaken) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  LogCapture log;
  // Five refusals in a row give one message. An accepted destination arms it again, so the next
  // refusal brings the count to 2.
  for (int i = 0; i < 5; ++i) agent.SetDestination({100, 0, 100});
  EXPECT_EQ(log.Count("no navigation mesh near the destination"), 1u);
  agent.SetDestination(kSouth);
  agent.SetDestination({100, 0, 100});
  EXPECT_EQ(log.Count("no navigation mesh near the destination"), 2u);
}

TEST_F(Navigation, DisabledAgentRefusesADestination) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  agent.SetEnabled(false);
  LogCapture log;
  // Differs from an enabled agent that has no mesh: that one keeps the destination for later, this
  // one refuses it.
  EXPECT_FALSE(agent.SetDestination(kSouth));
  EXPECT_TRUE(log.Contains("not enabled", LogLevel::Error));
}

TEST_F(Navigation, UnusableSettingsAreLoggedOnceAndReplaced) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  agent.speed = -3;
  agent.radius = kNaN;
  agent.SetDestination({10, 0, -8});
  LogCapture log;
  RunFor(1);
  // Two fields are bad and 50 frames have run, yet one message covers them all.
  EXPECT_EQ(log.Count("negative or not a number"), 1u);
  EXPECT_LT(Flat(agent.transform().position(), {-10, 0, -8}), 1e-3f) << "a negative speed reads as 0";
  // Corrected values are taken up by the live agent, which still has the destination given before.
  agent.speed = 3.5f;
  agent.radius = 0.5f;
  EXPECT_TRUE(RunUntilArrived(agent, {10, 0, -8}, 0.1f));
}

TEST_F(Navigation, DamagedGeometryIsRefusedAndTheMeshStays) {
  struct Damage {
    const char* name;
    std::function<void(NavGeometry&)> spoil;
  };
  // Each case spoils one thing in otherwise good geometry. A single extra index, for instance,
  // leaves a count that does not divide into triangles.
  const std::vector<Damage> cases = {
      {"index out of range", [](NavGeometry& g) { g.indices.push_back(9999); g.indices.push_back(0); g.indices.push_back(1); }},
      {"negative index", [](NavGeometry& g) { g.indices = {0, -1, 2}; }},
      {"index count", [](NavGeometry& g) { g.indices.push_back(0); }},
      {"NaN vertex", [](NavGeometry& g) { g.vertices.push_back({kNaN, 0, 0}); }},
      {"NaN box", [](NavGeometry& g) { g.boxes.push_back({{0, kNaN, 0}, {1, 1, 1}}); }},
      {"negative box", [](NavGeometry& g) { g.boxes.push_back({{0, 0, 0}, {1, -1, 1}}); }},
  };
  // Stands in for the mesh itself: the spoiled quads would give another count than the arena if
  // one of them were built.
  const int polygons = nav.polygonCount();
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    NavGeometry g;
    g.AddQuad({0, 0, 0}, {10, 10});
    d.spoil(g);
    LogCapture log;
    EXPECT_FALSE(nav.BuildFromGeometry(g));
    EXPECT_TRUE(log.Contains("geometry refused", LogLevel::Error));
    EXPECT_EQ(nav.polygonCount(), polygons) << "the arena's mesh stays";
  }
  eng::NavBuildSettings bad;
  bad.cellSize = 0;
  LogCapture log;
  // The geometry is good here, so the cell size of 0 is the only reason to refuse. Building and
  // setting each log once, which makes the count 2.
  EXPECT_FALSE(nav.BuildFromGeometry(SmallArena(), bad));
  EXPECT_FALSE(nav.SetBuildSettings(bad));
  EXPECT_EQ(log.Count("build settings refused"), 2u);
  EXPECT_EQ(nav.polygonCount(), polygons);
}

TEST_F(Navigation, WithoutAMeshAgentsWaitInertAndWalkOnceOneIsBuilt) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  LogCapture log;
  // Empty geometry is not an error: it gives a warning and leaves no mesh, unlike damaged
  // geometry, which keeps the old one.
  EXPECT_FALSE(nav.BuildFromGeometry(NavGeometry{}));
  EXPECT_TRUE(log.Contains("no walkable geometry", LogLevel::Warning));
  EXPECT_FALSE(nav.hasMesh());
  EXPECT_FALSE(agent.isOnNavMesh());
  const Vector3 goal{10, 0, -8};
  EXPECT_TRUE(agent.SetDestination(goal)) << "kept for the mesh to come";
  NavMeshPath path;
  NavMeshHit hit;
  EXPECT_FALSE(nav.CalculatePath(kSouth, kNorth, path));
  EXPECT_FALSE(nav.SamplePosition(kSouth, 1, hit));
  // With no mesh a ray counts as blocked, while the two queries above report failure, so callers
  // do not take the way for clear.
  EXPECT_TRUE(nav.Raycast(kSouth, kNorth, hit));
  RunFor(1);
  EXPECT_LT(Flat(agent.transform().position(), {-10, 0, -8}), 1e-3f);
  EXPECT_EQ(log.CountAt(LogLevel::Exception), 0u);

  ASSERT_TRUE(nav.BuildFromGeometry(SmallArena()));
  // Agents join within the build call, before another frame runs.
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(RunUntilArrived(agent, goal, 0.1f));
}

TEST_F(Navigation, AgentOutOfTheCrowdReportsNoVelocityAndWaitsWithItsDestination) {
  // One way for an agent to lose its ground, and the step that gives it back.
  struct Leave {
    const char* name;
    std::function<void(NavMeshAgent&)> leave;
    std::function<void(NavMeshAgent&)> back;
  };
  const Vector3 start{-10, 0, -8};
  const Vector3 goal{10, 0, -8};
  // Outlives the lambdas' calls, so that the back step can destroy the obstacle the leave step
  // made.
  eng::Ref<Object> cut;
  const std::vector<Leave> cases = {
      {"a scene without ground", [this](NavMeshAgent&) { EXPECT_FALSE(nav.BuildForScene()); },
       [this](NavMeshAgent&) { ASSERT_TRUE(nav.BuildFromGeometry(SmallArena())); }},
      {"its object moved off the mesh", [](NavMeshAgent& a) { a.transform().SetPosition({100, 0, 100}); },
       [start](NavMeshAgent& a) { a.transform().SetPosition(start); }},
      {"its ground carved away beyond reach",
       [this, &cut](NavMeshAgent& a) {
         // Reaches 20 m to each side of the agent, so no ground is left near enough for it to be
         // put beside the cut.
         cut = &Obstacle(a.transform().position() + Vector3{0, 0.5f, 0}, {40, 1, 40}).object();
         Settle();
       },
       [this, &cut, start](NavMeshAgent& a) {
         eng::Destroy(cut);
         engine.RunFrame(kDt);
         // The ground must be carved back before the object is placed on it, or the agent would
         // find no mesh there.
         Settle();
         a.transform().SetPosition(start);
       }},
  };
  for (const Leave& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshAgent& agent = Agent(start);
    agent.SetDestination(goal);
    RunFor(1);
    // Makes sure the agent is really walking, or the zero velocity checked later would mean
    // nothing.
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);
    LogCapture log;
    c.leave(agent);
    RunFor(0.2f);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.velocity(), Vector3(0, 0, 0)) << "it is not walking";
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(agent.pathPending()) << "its destination waits for it";
    // The destination is not given again, so arrival shows that the waiting one was picked up.
    c.back(agent);
    EXPECT_TRUE(RunUntilArrived(agent, goal, 0.1f));
    eng::Destroy(agent.object());
    engine.RunFrame(kDt);
  }
}

TEST_F(Navigation, AgentWhoseObjectIsPutAtNoNumberLeavesTheCrowdUntilPutSomewhere) {
  NavMeshAgent& agent = Agent({-10, 0, -8});
  const Vector3 goal{10, 0, -8};
  agent.SetDestination(goal);
  RunFor(0.5f);
  LogCapture log;
  // Such a position matches no place on the mesh, so the agent leaves the crowd with the same
  // warning as one that is far away.
  agent.transform().SetPosition({kNaN, 0, 0});
  RunFor(0.2f);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(agent.velocity(), Vector3(0, 0, 0));
  EXPECT_TRUE(log.Contains("no navigation mesh near", LogLevel::Warning));
  const Vector3 put{5, 0, -12};
  agent.transform().SetPosition(put);
  engine.RunFrame(kDt);
  EXPECT_TRUE(agent.isOnNavMesh());
  // Joining and a first step may fall in the same frame, hence the 0.1 m.
  EXPECT_LT(Flat(agent.transform().position(), put), 0.1f) << "it joins where it was put";
  EXPECT_TRUE(RunUntilArrived(agent, goal, 0.1f));
}

TEST_F(Navigation, GeometryFarOutSpansTooManyTilesAndMakesNoMesh) {
  // From a distance that merely needs too many tiles up to one beyond what a 64-bit integer holds,
  // so the limit must also work where a tile count could not be stored.
  for (float far : {1e6f, 1e9f, 1e20f}) {
    SCOPED_TRACE(far);
    NavGeometry g = SmallArena();
    g.AddQuad({far, 0, far}, {1, 1});  // a stray floor a long way off
    LogCapture log;
    EXPECT_FALSE(nav.BuildFromGeometry(g));
    EXPECT_TRUE(log.Contains("spans too many tiles", LogLevel::Error));
    // The arena's own floor is in the geometry too, but no part is built and the earlier mesh is
    // gone.
    EXPECT_FALSE(nav.hasMesh());
  }
  // A refused build leaves nothing behind that stops the next one.
  EXPECT_TRUE(nav.BuildFromGeometry(SmallArena()));
}

TEST_F(Navigation, NothingWalkableMakesNoMesh) {
  NavGeometry wallOnly;
  // All three corners have x = 0, so the triangle stands upright and offers no surface to walk on.
  wallOnly.AddMesh({{0, 0, 0}, {0, 3, 0}, {0, 3, 3}}, {0, 1, 2});
  LogCapture log;
  EXPECT_FALSE(nav.BuildFromGeometry(wallOnly));
  EXPECT_TRUE(log.Contains("nothing in the geometry is walkable", LogLevel::Warning));
  EXPECT_FALSE(nav.hasMesh());
}

TEST_F(Navigation, AgentsKeepTheirDestinationsAcrossARebuild) {
  NavMeshAgent& agent = Agent(kSouth);
  agent.SetDestination(kNorth);
  RunFor(1);
  // Rebuilt in the middle of the walk: agents have to move over to the new mesh and ask for their
  // paths again.
  ASSERT_TRUE(nav.BuildFromGeometry(SmallArena()));
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.pathPending() || agent.hasPath());
  EXPECT_TRUE(RunUntilArrived(agent, kNorth, 0.1f));
}

TEST_F(Navigation, AgentsPlacedFarFromTheMeshWaitUntilMovedOntoIt) {
  // Created before the agent, because the warning is given while the agent is being added.
  LogCapture log;
  NavMeshAgent& agent = Agent({100, 0, 100});
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_TRUE(log.Contains("no navigation mesh near", LogLevel::Warning));
  RunFor(0.5f);
  // 25 frames have run, in which the agent kept waiting for ground.
  EXPECT_EQ(log.Count("no navigation mesh near"), 1u) << "said once, not every frame";
  agent.transform().SetPosition({-10, 0, -8});
  engine.RunFrame(kDt);
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(Navigation, DestroyingAgentsAndObstaclesMidWalkLeavesTheRestGoing) {
  NavMeshAgent& a = Agent({-10, 0, -8}, "A");
  NavMeshAgent& b = Agent({-10, 0, -10}, "B");
  // Its cut spans z = -13 to -11, beside b's line at z = -10, so it does not bar the way.
  NavMeshObstacle& o = Obstacle({0, 0.5f, -12}, {1, 1, 1});
  a.SetDestination({10, 0, -8});
  b.SetDestination({10, 0, -10});
  RunFor(0.5f);
  eng::Destroy(a.object());
  eng::Destroy(o.object());
  RunFor(0.1f);
  // Counts only b: the destroyed agent must have given up its place in the crowd.
  EXPECT_EQ(nav.agentCount(), 1);
  EXPECT_TRUE(RunUntilArrived(b, {10, 0, -10}, 0.1f));
}

}  // namespace
