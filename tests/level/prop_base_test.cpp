// A pick-up on the map: taken by a player's role that touches it while one
// more fits, left lying with the role's refusal otherwise.
#include "level/prop_base.h"

#include <gtest/gtest.h>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/fresh_singletons.h"

namespace {

class PickUp : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  PickUp()
      : roleObject(engine.CreateObject("Role")),
        role(roleObject.AddComponent<RoleBase>()),
        propObject(engine.CreateObject("Food")),
        prop(propObject.AddComponent<PropBase>()) {
    roleObject.SetTag("Player");
    roleObject.AddComponent<eng::BoxCollider>();
    roleObject.transform().SetPosition({0, 0, 10});
    propObject.AddComponent<eng::SphereCollider>().SetIsTrigger(true);
    prop.type = propType::Food;
    prop.Pickup.Add([this](propType kind, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at) {
      ++pickedUp;
      EXPECT_EQ(kind, propType::Food);
      EXPECT_EQ(go.get(), &propObject);
      EXPECT_EQ(at.get(), &propObject.transform());
    });
  }

  // The role walks onto the pick-up and stays a few steps.
  void Walk() {
    roleObject.transform().SetPosition({0, 0, 0});
    engine.RunFrames(5, 0.02f);
  }

  eng::Engine engine;
  eng::Object& roleObject;
  RoleBase& role;
  eng::Object& propObject;
  PropBase& prop;
  int pickedUp = 0;
};

// One placed by hand, with no pool to go back to, leaves the map all the same.
TEST_F(PickUp, IsTakenOnceAndLeavesTheMap) {
  Walk();
  EXPECT_EQ(role.foodNum, 1);
  EXPECT_EQ(pickedUp, 1);
  EXPECT_FALSE(propObject.activeSelf());
  EXPECT_TRUE(prop.Pickup.empty());
}

TEST_F(PickUp, ThatDoesNotFitStaysWhereItIs) {
  role.foodNum = 5;
  const eng::Ref<eng::Object> lying(&propObject);
  Walk();
  EXPECT_EQ(role.foodNum, 5);
  EXPECT_EQ(pickedUp, 0);
  EXPECT_TRUE(lying);
  EXPECT_TRUE(propObject.activeSelf());
}

TEST_F(PickUp, IsLeftAloneByWhatIsNoPlayerAndOnANetworkClient) {
  roleObject.SetTag("Untagged");
  Walk();
  EXPECT_EQ(pickedUp, 0);
  roleObject.transform().SetPosition({0, 0, 10});
  engine.RunFrame(0.02f);
  roleObject.SetTag("Player");
  FightingNetworking::Instance().isUnet = true;
  Walk();
  EXPECT_EQ(pickedUp, 0);
  EXPECT_EQ(role.foodNum, 0);
}

TEST_F(PickUp, TouchedByTwoRolesInOneStepGoesToTheFirst) {
  eng::Object& other = engine.CreateObject("Other");
  RoleBase& second = other.AddComponent<RoleBase>();
  EXPECT_TRUE(prop.Touch(role));
  EXPECT_FALSE(prop.Touch(second));
  EXPECT_EQ(role.foodNum, 1);
  EXPECT_EQ(second.foodNum, 0);
  EXPECT_EQ(pickedUp, 1);
}

}  // namespace
