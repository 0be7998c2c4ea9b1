// Roofs over building interiors, the level summary holder and the random
// point picker.
#include <gtest/gtest.h>

#include "level/follow_points.h"
#include "level/level_info_base.h"
#include "level/wu_ding_controller.h"
#include "tests/level/pickups_fixture.h"

namespace pickupstest {
namespace {

// Drives the roof controller by calling its trigger methods directly, with bodies placed far from
// the volume, so the calls and not the physics decide who is inside. An entry starts a close of
// 0.2 s that ends with the roof hidden, and the exit that empties the volume shows it at once;
// tests run 0.3 s to be past the close. The later tests cover the level summary, whose obstacle
// list is shared with the data centre, and the random choice among follow points.
class PickupsRoof : public PickupLevel {
 protected:
  PickupsRoof() {
    eng::Object& volume = engine.CreateObject("Inside");
    roof = &engine.CreateObject("Roof");
    eng::Object& partA = engine.CreateObject("RoofA");
    eng::Object& partB = engine.CreateObject("RoofB");
    // The parts exist in each test but are not handed to the controller here; the parts test adds
    // them to wudings itself.
    parts = {&partA, &partB};
    controller = &volume.AddComponent<WuDingController>();
    controller->wuding = roof;
  }

  eng::Collider& Body(std::uint32_t netId, const char* tag = "Player") {
    // The position is worked out before Player raises the counter: the first body stands at z =
    // 1000, the second at 1010. Player sets the tag "Player", so a different tag has to be applied
    // afterwards.
    RoleBase& role = Player({0, 0, 1000.0f + 10.0f * static_cast<float>(players)}, netId);
    role.object().SetTag(tag);
    return *role.object().GetComponent<eng::BoxCollider>();
  }

  bool Shown() const { return roof->activeSelf(); }

  eng::Object* roof = nullptr;
  std::vector<eng::Object*> parts;
  WuDingController* controller = nullptr;
};

TEST_F(PickupsRoof, SinglePlayHidesOnEveryEntryAndShowsOnEveryExit) {
  eng::Collider& me = Body(0);
  controller->OnTriggerEnter(me);
  EXPECT_TRUE(Shown());  // closing for 0.2 s
  RunSeconds(0.3f);
  EXPECT_FALSE(Shown());
  controller->OnTriggerExit(me);
  EXPECT_TRUE(Shown());
  // A second entry shows that the exit left the controller ready to close again.
  controller->OnTriggerEnter(me);
  RunSeconds(0.3f);
  EXPECT_FALSE(Shown());
}

TEST_F(PickupsRoof, NetworkReopensOnlyWhenTheLastPlayerLeaves) {
  Network(true);
  eng::Collider& a = Body(1);
  eng::Collider& b = Body(2);
  controller->OnTriggerEnter(a);
  controller->OnTriggerEnter(b);
  RunSeconds(0.3f);
  // One of two players leaves and the roof must stay hidden, or it would cover the one still
  // inside. It reopens at the second exit.
  controller->OnTriggerExit(a);
  EXPECT_FALSE(Shown());
  controller->OnTriggerExit(b);
  EXPECT_TRUE(Shown());
}

TEST_F(PickupsRoof, OtherCollidersNeverMoveIt) {
  // This body still has a RoleBase and the player layer; just its tag differs, so the tag is what
  // the controller goes by.
  eng::Collider& zombie = Body(0, "Untagged");
  controller->OnTriggerEnter(zombie);
  RunSeconds(0.3f);
  EXPECT_TRUE(Shown());
}

// Nobody is inside when the close would end: the roof stays.
TEST_F(PickupsRoof, LeavingDuringTheCloseKeepsTheRoof) {
  eng::Collider& me = Body(0);
  controller->OnTriggerEnter(me);
  // Half of the close has run when the player leaves. The next 0.3 s go well past its planned end,
  // so a close that was not cancelled would hide the roof and fail the test.
  RunSeconds(0.1f);
  controller->OnTriggerExit(me);
  RunSeconds(0.3f);
  EXPECT_TRUE(Shown());
}

TEST_F(PickupsRoof, PartsKindHidesAndShowsEveryPart) {
  // Kind 1 works on the wudings list. The single roof object stays shown throughout, although
  // wuding is still set.
  controller->wudingType = 1;
  for (eng::Object* part : parts) controller->wudings.emplace_back(part);
  eng::Collider& me = Body(0);
  controller->OnTriggerEnter(me);
  RunSeconds(0.3f);
  for (eng::Object* part : parts) EXPECT_FALSE(part->activeSelf());
  EXPECT_TRUE(Shown());
  controller->OnTriggerExit(me);
  for (eng::Object* part : parts) EXPECT_TRUE(part->activeSelf());
}

using PickupsLevelInfo = PickupLevel;

TEST_F(PickupsLevelInfo, CopiesTheSummaryAndResetsTheSharedObstacleCounts) {
  DataCenter& data = DataCenter::Instance();
  LevelInfoArgs& row = data.LevelInfoArgsDic["1002"];
  row.Name = "1002";
  row.SceneIndex = 4;
  row.SceneLv = 2;
  row.IsOpen = 1;
  row.OrdinaryEnemyMaxNumber = 30;
  auto& obstacles = data.ObstacleArgsDic["1002"];
  obstacles.resize(2);
  obstacles[0].m_number = 3;
  obstacles[1].m_number = 7;
  LevelInfoBase info("1002");
  EXPECT_EQ(info.info.Name, "1002");
  EXPECT_EQ(info.info.SceneIndex, 4);
  EXPECT_EQ(info.info.SceneLv, 2);
  EXPECT_EQ(info.info.IsOpen, 1);
  // The row holds 30, but the constructor copies the summary fields and leaves this one at its
  // default of 0.
  EXPECT_EQ(info.info.OrdinaryEnemyMaxNumber, 0);
  info.InitEnvironmentArgs("1002");
  // The pointer must be the data centre's own list, not a copy. Resetting the counts therefore
  // changes the shared rows, seen here as 3 and 7 turning to 0.
  ASSERT_EQ(info.obstacleInfolist, &obstacles);
  EXPECT_EQ(obstacles[0].m_number, 0);
  EXPECT_EQ(obstacles[1].m_number, 0);
  // A level without obstacle rows leaves the list null, so users of obstacleInfolist have to allow
  // for that.
  LevelInfoBase none("9999");
  none.InitEnvironmentArgs("9999");
  EXPECT_EQ(none.obstacleInfolist, nullptr);
}

TEST_F(PickupsLevelInfo, FollowPointsPicksOneOfItsPoints) {
  FollowPoints& follow = engine.CreateObject("Follow").AddComponent<FollowPoints>();
  // With no points to choose from the answer is null, not an error.
  EXPECT_EQ(follow.GetPoint(), nullptr);
  eng::Object& a = engine.CreateObject("A");
  eng::Object& b = engine.CreateObject("B");
  follow.Points = {&a.transform(), &b.transform()};
  bool sawA = false, sawB = false;
  // If both points are equally likely, the chance that 200 draws miss one of them is about 1 in 2
  // to the power 199, so the test does not fail by bad luck.
  for (int i = 0; i < 200; ++i) {
    eng::Transform* point = follow.GetPoint();
    sawA |= point == &a.transform();
    sawB |= point == &b.transform();
    ASSERT_TRUE(point == &a.transform() || point == &b.transform());
  }
  EXPECT_TRUE(sawA && sawB);
}

}  // namespace
}  // namespace pickupstest
