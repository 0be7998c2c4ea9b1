/*
 * Checks the rotation and vector helpers, then the transform hierarchy that relies on them.
 * Rotations are mostly judged by where they send the forward vector, because different angles or
 * quaternions can describe the same turn. The hierarchy tests move parents and children in a fresh
 * engine and compare world poses, scales and child order, often before and after a change that
 * should preserve them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using eng::Vector3;

// The tolerance can be widened for results that pass through several conversions and gather more
// rounding error.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct RotationCase {
  Vector3 euler;
  Vector3 forward;
};

class EulerRotations : public ::testing::TestWithParam<RotationCase> {};

TEST_P(EulerRotations, TurnForwardTheLeftHandedWay) {
  ExpectNear(eng::Euler(GetParam().euler) * eng::vec3::forward, GetParam().forward);
}

INSTANTIATE_TEST_SUITE_P(Cases, EulerRotations,
                         ::testing::Values(RotationCase{{0, 90, 0}, {1, 0, 0}},     // yaw right
                                           RotationCase{{0, -90, 0}, {-1, 0, 0}},
                                           RotationCase{{90, 0, 0}, {0, -1, 0}},    // pitch down
                                           RotationCase{{0, 180, 0}, {0, 0, -1}},
                                           RotationCase{{0, 0, 90}, {0, 0, 1}}));   // roll keeps forward

// Angles are not unique, so the triple read back may differ from the one put in. Forward and up
// together fix a rotation, so they are compared instead. The range is half open: a full turn must
// read as 0, not 360.
TEST(EulerAngles, ReadBackInZeroTo360) {
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 270, 5}, Vector3{0, 359, 0}, Vector3{45, 0, 180}}) {
    Vector3 back = eng::EulerAngles(eng::Euler(e));
    ExpectNear(eng::Euler(back) * eng::vec3::forward, eng::Euler(e) * eng::vec3::forward);
    ExpectNear(eng::Euler(back) * eng::vec3::up, eng::Euler(e) * eng::vec3::up);
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
  }
  // Negative angles wrap by a full turn: -10 reads as 350 and -20 as 340.
  ExpectNear(eng::EulerAngles(eng::Euler(-10, -20, 0)), {350, 340, 0}, 1e-3f);
}

TEST(MathHelpers, AnglesLerpsAndSteps) {
  EXPECT_NEAR(eng::Angle(Vector3{1, 0, 0}, Vector3{0, 0, 1}), 90.0f, 1e-4);
  EXPECT_NEAR(eng::Angle(Vector3{1, 0, 0}, Vector3{-1, 0, 0}), 180.0f, 1e-3);
  // A zero vector has no direction; the result is defined as exactly 0 and not NaN.
  EXPECT_EQ(eng::Angle(Vector3{0, 0, 0}, Vector3{1, 0, 0}), 0.0f);
  // The sign follows yaw: turning from +z to +x about up is positive.
  EXPECT_NEAR(eng::SignedAngle({0, 0, 1}, {1, 0, 0}, eng::vec3::up), 90.0f, 1e-4);
  EXPECT_NEAR(eng::SignedAngle({0, 0, 1}, {-1, 0, 0}, eng::vec3::up), -90.0f, 1e-4);
  // Lerp clamps its factor to 0..1, so 2 stops at the end value and -1 at the start value.
  EXPECT_EQ(eng::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_EQ(eng::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(eng::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // The step never overshoots: 9 plus 3 would be 12, but the target 10 is the limit.
  EXPECT_EQ(eng::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  ExpectNear(eng::MoveTowards(Vector3{0, 0, 0}, Vector3{10, 0, 0}, 4), {4, 0, 0});
  // The shorter way from 350 to 10 crosses zero, which gives 20 and not -340.
  EXPECT_NEAR(eng::DeltaAngle(350, 10), 20.0f, 1e-4);
  ExpectNear(eng::LookRotation({1, 0, 0}) * eng::vec3::forward, {1, 0, 0});
  // Straight up is the awkward direction, as it is parallel to world up and leaves no sideways
  // axis to derive from the two.
  ExpectNear(eng::LookRotation({0, 1, 0}) * eng::vec3::forward, {0, 1, 0});
}

TEST(MathHelpers, SlerpAndAngleAxisTurnTheShortWayAndClampTheirStep) {
  const eng::Quaternion quarter = eng::Euler(0, 90, 0);
  // Sine and cosine of 45 degrees, about 0.7071: where forward lands halfway through a quarter
  // turn.
  const float h = std::sqrt(0.5f);
  ExpectNear(eng::AngleAxis(90, eng::vec3::up) * eng::vec3::forward, {1, 0, 0});
  ExpectNear(eng::AngleAxis(90, {0, 5, 0}) * eng::vec3::forward, {1, 0, 0});  // the axis need not be unit length
  ExpectNear(eng::Slerp(eng::kIdentity, quarter, 0.5f) * eng::vec3::forward, {h, 0, h});
  // The same turn written negated still goes the short way.
  ExpectNear(eng::Slerp(eng::kIdentity, -quarter, 0.5f) * eng::vec3::forward, {h, 0, h});
  ExpectNear(eng::Slerp(eng::kIdentity, quarter, 2.0f) * eng::vec3::forward, {1, 0, 0});
  ExpectNear(eng::Slerp(eng::kIdentity, quarter, -1.0f) * eng::vec3::forward, {0, 0, 1});
  EXPECT_NEAR(eng::Angle(eng::kIdentity, quarter), 90.0f, 1e-3);
  // A quaternion and its negation are the same rotation, so the angle must stay 90 and not come
  // out as 270.
  EXPECT_NEAR(eng::Angle(eng::kIdentity, -quarter), 90.0f, 1e-3);
}

class Transforms : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the engine has to stay first: the two
  // transforms below are created from it.
  eng::Engine engine;
  eng::Transform& parent = engine.CreateObject("parent").transform();
  eng::Transform& child = engine.CreateObject("child").transform();
};

TEST_F(Transforms, ChildWorldPoseFollowsItsParent) {
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, 2});
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(2);
  // The local offset 2 is doubled by the parent's scale, turned from +z to +x by its yaw and added
  // to 10, which gives 14. The parent moves after the child was placed, so a stale world pose
  // would show here.
  ExpectNear(child.position(), {14, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 2});
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseWhenAsked) {
  parent.SetPosition({5, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  child.SetPosition({1, 2, 3});
  child.SetParent(&parent, true);
  ExpectNear(child.position(), {1, 2, 3});
  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {1, 2, 3});
  // Without keeping the pose, the local position {1, 2, 3} stays and is now read in the parent's
  // space. With the parent at x 5 and yawed by 90, the child lands at {8, 2, -1}.
  child.SetParent(&parent, false);
  ExpectNear(child.position(), parent.TransformPoint({1, 2, 3}));
}

TEST_F(Transforms, LossyScaleFollowsTheChildsOwnAxesUnderANonUniformlyScaledParent) {
  parent.SetLocalScale({2, 1, 1});
  child.SetParent(&parent, false);
  child.SetLocalEulerAngles({0, 90, 0});
  // The child's x axis lies along the parent's z, which is not stretched; its z along the parent's x.
  ExpectNear(child.lossyScale(), {1, 1, 2});
  ExpectNear(child.TransformPoint({0, 0, 1}) - child.position(), {2, 0, 0});
  child.SetLocalEulerAngles({0, 0, 0});
  ExpectNear(child.lossyScale(), {2, 1, 1});
}

struct ReparentCase {
  const char* name;
  Vector3 parentEuler, parentScale;
  Vector3 childEuler, childScale;  // the child's world pose before it moves
};

class ReparentKeepingTheWorldPose : public ::testing::TestWithParam<ReparentCase> {};

// Where the child's own unit axes end up in the world: its whole shape.
std::vector<Vector3> Shape(const eng::Transform& t) {
  // The origin and the tips of three axes fix position, rotation, scale and any shear, which
  // position and angles alone would not reveal.
  return {t.TransformPoint({0, 0, 0}), t.TransformPoint({1, 0, 0}), t.TransformPoint({0, 1, 0}),
          t.TransformPoint({0, 0, 1})};
}

TEST_P(ReparentKeepingTheWorldPose, KeepsTheChildsShapeGoingInAndComingOut) {
  const ReparentCase& c = GetParam();
  eng::Engine engine;
  auto& parent = engine.CreateObject("parent").transform();
  auto& child = engine.CreateObject("child").transform();
  parent.SetPosition({3, -1, 2});
  parent.SetEulerAngles(c.parentEuler);
  parent.SetLocalScale(c.parentScale);
  child.SetPosition({1, 2, 3});
  child.SetEulerAngles(c.childEuler);
  child.SetLocalScale(c.childScale);
  const std::vector<Vector3> before = Shape(child);

  child.SetParent(&parent, true);
  std::vector<Vector3> inside = Shape(child);
  for (std::size_t i = 0; i < before.size(); ++i) ExpectNear(inside[i], before[i], 1e-3f);
  // In the case StretchedParentTurnedChild, the child's z lies along the parent's doubled x, so
  // its local z scale has to become 0.5 for the world scale to stay 1.
  ExpectNear(child.lossyScale(), c.childScale, 1e-3f);

  child.SetParent(nullptr, true);
  std::vector<Vector3> outside = Shape(child);
  for (std::size_t i = 0; i < before.size(); ++i) ExpectNear(outside[i], before[i], 1e-3f);
  // Without a parent, local and world scale are the same, so the round trip must give back the
  // original scale.
  ExpectNear(child.localScale(), c.childScale, 1e-3f);
}

// The lambda at the end names each test after its case; GoogleTest needs these names to be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReparentKeepingTheWorldPose,
    ::testing::Values(ReparentCase{"Plain", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
                      ReparentCase{"TurnedUniformlyScaledParent", {10, 70, 0}, {2, 2, 2}, {0, 30, 15}, {1, 3, 1}},
                      ReparentCase{"StretchedParentTurnedChild", {0, 0, 0}, {2, 1, 1}, {0, 90, 0}, {1, 1, 1}},
                      ReparentCase{"TurnedStretchedParentStretchedChild", {0, 90, 0}, {1, 1, 3}, {0, 0, 0}, {1, 2, 1}},
                      ReparentCase{"UpsideDown", {180, 0, 0}, {1, 4, 1}, {90, 0, 0}, {2, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A transform may go neither below its own child nor below itself. Each refusal leaves the present
// parent in place and logs one error, so two attempts give two.
TEST_F(Transforms, CyclesAreRefused) {
  child.SetParent(&parent);
  eng::LogCapture log;
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  child.SetParent(&child);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
}

TEST_F(Transforms, VersionGrowsWhenAParentMoves) {
  child.SetParent(&parent);
  auto before = child.version();
  parent.SetPosition({1, 0, 0});
  // The child itself was not touched, so its version has to reflect a move of its parent. Only
  // growth is checked, not the amount.
  EXPECT_GT(child.version(), before);
}

TEST_F(Transforms, RotateTurnsAboutTheObjectsOwnAxesOrTheWorlds) {
  auto& other = engine.CreateObject("other").transform();
  for (eng::Transform* t : {&parent, &other}) t->SetEulerAngles({0, 90, 0});  // both face +x
  parent.Rotate({90, 0, 0}, eng::Space::Self);  // pitch down about its own right (world -z)
  ExpectNear(parent.forward(), {0, -1, 0});
  ExpectNear(parent.up(), {1, 0, 0});
  other.Rotate({90, 0, 0}, eng::Space::World);  // about world x: the forward +x stays
  ExpectNear(other.forward(), {1, 0, 0});
  ExpectNear(other.up(), {0, 0, 1});
  // Turning back by 90 about world up takes forward from +x to +z and up from +z to -x, while
  // right lies on the axis and stays.
  other.Rotate(eng::vec3::up, -90, eng::Space::World);
  ExpectNear(other.forward(), {0, 0, 1});
  ExpectNear(other.right(), {0, 1, 0});
  ExpectNear(other.up(), {-1, 0, 0});
}

TEST_F(Transforms, FindWalksChildNamesInactiveOnesIncludedAndIsChildOfSeesEveryAncestor) {
  auto& grandchild = engine.CreateObject("grand").transform();
  child.SetParent(&parent);
  grandchild.SetParent(&child);
  child.object().SetActive(false);
  EXPECT_EQ(parent.Find("child/grand"), &grandchild);
  // Empty segments are skipped, so a doubled slash changes nothing.
  EXPECT_EQ(parent.Find("child//grand"), &grandchild);
  EXPECT_EQ(parent.Find("child"), &child);
  EXPECT_EQ(parent.Find("grand"), nullptr) << "only direct children match a segment";
  EXPECT_EQ(parent.Find("child/none"), nullptr);
  EXPECT_TRUE(grandchild.IsChildOf(parent));
  // A transform counts as a child of itself.
  EXPECT_TRUE(grandchild.IsChildOf(grandchild));
  EXPECT_FALSE(parent.IsChildOf(grandchild));
  EXPECT_EQ(&grandchild.root(), &parent);
}

TEST_F(Transforms, SiblingOrderAndLookAt) {
  auto& second = engine.CreateObject("second").transform();
  child.SetParent(&parent);
  second.SetParent(&parent);
  // A new child goes to the end: child has index 0 and second gets 1.
  EXPECT_EQ(second.GetSiblingIndex(), 1);
  second.SetAsFirstSibling();
  EXPECT_EQ(&parent.GetChild(0), &second);
  child.SetPosition({0, 0, 0});
  // LookAt takes a point, not a direction. Seen from the origin, {0, 0, -5} lies straight behind,
  // so the child has to make a half turn.
  child.LookAt(eng::Vector3{0, 0, -5});
  ExpectNear(child.forward(), {0, 0, -1});
}

}  // namespace
