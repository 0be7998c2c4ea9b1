// Characters walking on the navigation mesh of the test arena: the walk
// an action asks for, and its end.
#include <gtest/gtest.h>

#include <vector>

#include "actors/character_actions.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/test_arena.h"

namespace {

using actortest::ActorFixture;
using testsupport::ArenaLayout;

class ActorNavigation : public ActorFixture {
 protected:
  ActorNavigation() {
    testsupport::Arena arena = testsupport::BuildArena(engine);
    eng::NavigationWorld& world = engine.Module<eng::NavigationWorld>();
    eng::NavBuildSettings settings = world.buildSettings();
    settings.layerMask = arena.mask;
    EXPECT_TRUE(world.SetBuildSettings(settings));
    EXPECT_TRUE(world.BuildForScene());
  }

  // A character on open ground with an agent, walking at 3.5 units a second.
  KvCharacter& Walker() {
    eng::Object& o = engine.CreateObject("walker");
    o.transform().SetPosition(ArenaLayout::kOpenGround);
    o.AddComponent<eng::NavMeshAgent>();
    KvCharacter& c = o.AddComponent<KvCharacter>();
    c.Create(std::any());
    c.Camp = CampType::Evil;
    c.SetHp(10);
    c.SetMoveSpeed(3.5f);
    registry().allCharList.push_back(eng::Ref<KvCharacter>(&c));
    return c;
  }

  // Starts `action`, then ticks it once per frame of 0.02 s until it
  // reports, at most `frames`; what it reported.
  std::vector<bool> RunAction(BaseAction& action, const std::any& param, int frames) {
    std::vector<bool> heard;
    action.Start([&heard](bool ok) { heard.push_back(ok); }, param);
    for (int i = 0; i < frames && heard.empty(); ++i) {
      engine.RunFrame(0.02f);
      action.Update(0.02f);
    }
    return heard;
  }
};

TEST_F(ActorNavigation, AMoveToRangeWalksIntoTheMiddleOfTheRangeAndStops) {
  KvCharacter& walker = Walker();
  KvCharacter& target = Make("target", ArenaLayout::kOpenGround + eng::Vector3{0, 0, 12}, CampType::Justice, 10);
  walker.SetAtkTarget(&target);
  walker.SetMinAtkRange(2);
  walker.SetMaxAtkRange(4);
  auto action = walker.createAction(ActionType::MoveToAtkRange);
  walker.MyNavMeshAgent->stoppingDistance = 1;
  EXPECT_EQ(RunAction(*action, {}, 400), std::vector<bool>{true});
  EXPECT_TRUE(walker.TargetInAtkRange());
  EXPECT_EQ(walker.MyNavMeshAgent->stoppingDistance, 0) << "whatever it was, a walk stops on its point";
  EXPECT_FALSE(walker.MyNavMeshAgent->enabled()) << "stopped when it ended";
}

TEST_F(ActorNavigation, APatrolSucceedsAtTheCheckAfterItArrives) {
  KvCharacter& walker = Walker();
  walker.Vision = 0;  // sees no one on the way
  auto action = walker.createAction(ActionType::Patrol);
  const eng::Vector3 destination = ArenaLayout::kOpenGround + eng::Vector3{6, 0, 0};
  EXPECT_EQ(RunAction(*action, destination, 400), std::vector<bool>{true});
  EXPECT_LT(eng::Distance(walker.GetPosition(), destination), 1.0f);
}

}  // namespace
