// The level's camera: which shakes it feels, where it follows the player to
// when scenery blocks the view, the sniper zoom, the intro, and what the
// first-person mode leaves untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "effects/follow_camera.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Drives the camera's follow component through the event hub and by running frames, then reads the
// camera's position, lens and animator. The fixture builds a role and a camera, registers the role
// as the main one and calls Init, which leaves the camera still until Camera_StartMove arrives.
// Shakes work without following, so their tests compare the camera with a fixed rest place. The
// final test covers a separate component that takes its offset from the scene and needs neither
// Init nor events.
constexpr int kMaskLayer = 11;
// Also used as the fixed time step in the expected follow movement: speed 5 times 0.02 covers a
// tenth of the remaining way per step.
constexpr float kStep = 0.02f;
// The camera's normal place relative to the player.
const eng::Vector3 kStand{0, 17, -12};
// The height of the place straight above the player: the length of kStand, the root of 17 * 17 +
// 12 * 12 = 433, less 0.5, which gives about 20.31.
const float kAbove = std::sqrt(433.0f) - 0.5f;

// The singletons are a base and the engine is a member, so they are set up before the engine and
// outlive it on the way down.
class FollowCameraTest : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  FollowCameraTest() {
    // The camera's animator controller is loaded from the real content folder.
    engine.Module<eng::Resources>().SetRoot(DUSKFRONT_SOURCE_DIR "/content");
    engine.tagsAndLayers().SetLayerName(kMaskLayer, "L_CamerMask");
    eng::Object& roleObject = engine.CreateObject("role");
    // Shake distances are measured from this role, whoever the camera is following.
    FightingObjectsManager::Instance().TheMainRole = &roleObject.AddComponent<RoleBase>();
    role = &roleObject;
    cam = &engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    lens = &cam->AddComponent<eng::Camera>();
    animator = &cam->AddComponent<eng::Animator>();
    animator->SetController("Animation/Camera/MainCamera");
    follow = &cam->AddComponent<FollowPlayer>();
    follow->Init(*role);
  }

  eng::Vector3 CameraAt() const { return cam->transform().position(); }

  eng::Object& Wall(eng::Vector3 at, eng::Vector3 size) {
    eng::Object& o = engine.CreateObject("wall");
    o.transform().SetPosition(at);
    // Only this layer is meant to block the camera's view, so a wall left on the default layer
    // would test nothing.
    o.SetLayer(kMaskLayer);
    o.AddComponent<eng::BoxCollider>().SetSize(size);
    return o;
  }

  // The largest distance from `rest` the camera reaches over `frames` frames.
  float Excursion(int frames, eng::Vector3 rest) {
    // The position is sampled after every frame, so a shake counts even if the camera is back at
    // rest by the last one.
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(kStep);
      most = std::max(most, eng::Distance(CameraAt(), rest));
    }
    return most;
  }

  static KvEventCenter& Hub() { return KvEventCenter::Instance(); }

  eng::Engine engine;
  eng::Object* role = nullptr;
  eng::Object* cam = nullptr;
  eng::Camera* lens = nullptr;
  eng::Animator* animator = nullptr;
  FollowPlayer* follow = nullptr;
};

void ExpectNear(eng::Vector3 a, eng::Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(FollowCameraTest, InitSetsTheOffsetTheSpeedAndTheParts) {
  // Neither the camera nor the role has been moved, so this offset comes from Init and not from
  // where they stand.
  ExpectNear(follow->cameraPos, kStand);
  EXPECT_NEAR(follow->cameraDic, kAbove, 1e-4);
  EXPECT_EQ(follow->speed, 5);
  EXPECT_FALSE(follow->isStart);
  EXPECT_EQ(follow->M_Camera.get(), lens);
  EXPECT_EQ(follow->ani.get(), animator);
  EXPECT_EQ(follow->player.get(), &role->transform());
}

TEST_F(FollowCameraTest, OnlyAShakeCloserThanFortyMetresToTheLocalPlayerMovesTheCamera) {
  struct Case {
    const char* what;
    float time;
    eng::Vector3 at;
    bool moves;
  };
  // The limit itself is outside: 39 m shakes and exactly 40 m does not. The case 300 m up shows
  // that height counts towards the distance.
  for (const Case& c : {Case{"at the player", 0.5f, {0, 0, 0}, true}, Case{"39 m", 0.5f, {39, 0, 0}, true},
                        Case{"40 m", 0.5f, {0, 0, 40}, false}, Case{"far", 0.5f, {0, 300, 0}, false},
                        Case{"no duration", 0, {1, 0, 0}, false}}) {
    SCOPED_TRACE(c.what);
    const eng::Vector3 rest = CameraAt();
    Hub().SendEvent(ev::ShakeCamera_0f_1f, c.time, 1.0f, c.at);
    EXPECT_EQ(Excursion(10, rest) > 0.01f, c.moves);
    // With the 10 frames before, this makes 0.8 s, past the 0.5 s shake, so the camera has to be
    // back at rest.
    engine.RunFrames(30, kStep);
    ExpectNear(CameraAt(), rest);
  }
}

TEST_F(FollowCameraTest, AShakeMeasuresFromTheLocalRoleNotFromTheFollowedPlayer) {
  eng::Object& other = engine.CreateObject("teammate");
  other.transform().SetPosition({100, 0, 0});
  Hub().SendEvent(ev::net_CameraChangeFollow, eng::Ref<eng::Object>(&other));
  EXPECT_EQ(follow->player.get(), &other.transform());
  // The shake is right at the followed teammate but 100 m from the main role, so it must not be
  // felt.
  Hub().SendEvent(ev::ShakeCamera_0f_1f, 0.5f, 1.0f, eng::Vector3{100, 0, 0});
  EXPECT_LT(Excursion(10, CameraAt()), 0.01f);
}

TEST_F(FollowCameraTest, AShakeWithABadValueIsOneErrorAndNoShake) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float time;
    float strength;
    eng::Vector3 at;
  };
  for (const Case& c : {Case{"position not a number", 0.5f, 1, {nan, 0, 0}}, Case{"negative time", -1, 1, {}},
                        Case{"time not a number", nan, 1, {}},
                        Case{"endless strength", 0.5f, std::numeric_limits<float>::infinity(), {}}}) {
    SCOPED_TRACE(c.what);
    eng::LogCapture log;
    const eng::Vector3 rest = CameraAt();
    Hub().SendEvent(ev::ShakeCamera_0f_1f, c.time, c.strength, c.at);
    // Compared with exactly 0, as a refused shake may not move the camera even slightly.
    EXPECT_EQ(Excursion(5, rest), 0);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("camera shake", eng::LogLevel::Error));
  }
}

TEST_F(FollowCameraTest, AShakeLeavesTheEnginesRandomSequenceAsItWas) {
  engine.random().Seed(7);
  Hub().SendEvent(ev::ShakeCamera_0f_1f, 0.5f, 1.0f, eng::Vector3{});
  // Makes sure a shake really ran; without one the comparison below would hold for no reason.
  EXPECT_GT(Excursion(10, CameraAt()), 0.01f);
  eng::Random same(7);
  // The engine's first draw after the shake must equal the first draw of a new generator with the
  // same seed, so the shake may not use up any numbers.
  EXPECT_EQ(engine.random().value(), same.value());
}

TEST_F(FollowCameraTest, RemovingTheCameraMidShakeLeavesItAtRest) {
  cam->transform().SetPosition({1, 2, 3});
  Hub().SendEvent(ev::ShakeCamera_0f_1f, 0.5f, 1.0f, eng::Vector3{});
  engine.RunFrames(5, kStep);
  // Only the component goes; the camera object stays, so its position can still be read after the
  // removal in mid-shake.
  engine.Destroy(*follow);
  engine.FlushDestroyed();
  engine.RunFrames(5, kStep);
  ExpectNear(CameraAt(), {1, 2, 3});
}

TEST_F(FollowCameraTest, AShakeStartedDuringAnotherStillEndsAtTheRestPlace) {
  cam->transform().SetPosition({1, 2, 3});
  Hub().SendEvent(ev::ShakeCamera_0f_1f, 0.4f, 1.0f, eng::Vector3{});
  engine.RunFrames(7, kStep);
  // Sent 0.14 s into the first shake, while the camera may be off its place. If the second shake
  // took that spot as its rest place, the camera would end up beside {1, 2, 3}.
  Hub().SendEvent(ev::ShakeCamera_0f_1f, 0.4f, 1.0f, eng::Vector3{});
  engine.RunFrames(40, kStep);
  ExpectNear(CameraAt(), {1, 2, 3});
}

TEST_F(FollowCameraTest, FollowingHeadsForTheFirstCheckpointWithAClearView) {
  // Checkpoints lie on the line from the normal place to the one above the player: a quarter of
  // the way is about (0, 17.83, -9), halfway about (0, 18.65, -6).
  const eng::Vector3 quarter = eng::Lerp(kStand, {0, kAbove, 0}, 0.25f);
  const eng::Vector3 half = eng::Lerp(kStand, {0, kAbove, 0}, 0.5f);
  struct Case {
    const char* what;
    bool blockStand;
    bool blockAll;
    bool sniper;
    eng::Vector3 goal;
  };
  // The sniper view heads for the halfway place whether or not walls are in the way. With every
  // view blocked, the normal mode falls back on the last place that was clear.
  for (const Case& c : {Case{"clear", false, false, false, kStand},
                        Case{"the normal place blocked", true, false, false, quarter},
                        Case{"all blocked: the last clear place", true, true, false, kStand},
                        Case{"sniper view", false, false, true, half},
                        Case{"sniper view, blocked", true, true, true, half}}) {
    SCOPED_TRACE(c.what);
    cam->transform().SetPosition({0, 0, -30});
    Hub().SendEvent(ev::Camera_StartMove);
    Hub().SendEvent(ev::Camera_Sniper_0b, c.sniper);
    follow->FixedUpdate();  // a clear view first: the last clear place is the normal one
    std::vector<eng::Object*> walls;
    // The small box sits on the line from the normal place to the player, near the camera, and
    // leaves the quarter place's view open. The large box surrounds the player and cuts every
    // view.
    if (c.blockStand) walls.push_back(&Wall(kStand * 0.9f, {1, 1, 1}));
    if (c.blockAll) walls.push_back(&Wall({0, 0, 0}, {6, 6, 6}));
    // Taken after the first FixedUpdate, which has already moved the camera.
    const eng::Vector3 before = CameraAt();
    follow->FixedUpdate();
    // One step covers 5 * 0.02 = 0.1 of the way. In the clear case the camera goes from (0, 1.7,
    // -28.2) to (0, 3.23, -26.58).
    ExpectNear(CameraAt(), eng::Lerp(before, c.goal, 5 * kStep));
    for (eng::Object* w : walls) engine.DestroyImmediate(*w);
  }
}

TEST_F(FollowCameraTest, FollowingKeepsLookingAtThePlayer) {
  cam->transform().SetPosition({0, 0, -30});
  role->transform().SetPosition({5, 0, 5});
  Hub().SendEvent(ev::Camera_StartMove);
  // Six seconds give the camera time to settle behind the role before its direction is compared.
  engine.RunFrames(300, kStep);
  const eng::Vector3 toPlayer = eng::Normalized(role->transform().position() - CameraAt());
  ExpectNear(cam->transform().forward(), toPlayer);
}

TEST_F(FollowCameraTest, TheSniperViewZoomsTheFieldOfViewOutAndBack) {
  Hub().SendEvent(ev::Camera_Sniper_0b, true);
  engine.RunFrames(10, kStep);
  // After 0.2 s the zoom must be under way but not finished, which rules out a jump straight to
  // 90.
  EXPECT_GT(lens->fieldOfView, 60);
  EXPECT_LT(lens->fieldOfView, 90);
  engine.RunFrames(20, kStep);
  // An exact comparison: the zoom has to land on its end value, not just come close to it.
  EXPECT_EQ(lens->fieldOfView, 90);
  EXPECT_TRUE(follow->isSp);
  Hub().SendEvent(ev::Camera_Sniper_0b, false);
  engine.RunFrames(30, kStep);
  EXPECT_EQ(lens->fieldOfView, 60);
  EXPECT_FALSE(follow->isSp);
}

TEST_F(FollowCameraTest, TheIntroPlaysOnStartThenPlacesTheCameraAndFollowingBegins) {
  role->transform().SetPosition({1, 0, 2});
  engine.RunFrame(kStep);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Wait");
  Hub().SendEvent(ev::Camera_Ani_0b, true);
  engine.RunFrame(kStep);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Intro");
  Hub().SendEvent(ev::Camera_Ani_0b, false);
  EXPECT_FALSE(animator->enabled());
  // The end of the intro puts the camera at the role plus the normal offset, here (1, 17, -10),
  // but does not start the following.
  ExpectNear(CameraAt(), eng::Vector3{1, 0, 2} + kStand);
  EXPECT_FALSE(follow->isStart);
  // Switched on again so that the last check shows Camera_StartMove turning the animator off by
  // itself.
  animator->SetEnabled(true);
  Hub().SendEvent(ev::Camera_StartMove);
  EXPECT_TRUE(follow->isStart);
  EXPECT_FALSE(animator->enabled());
}

TEST_F(FollowCameraTest, FirstPersonModeIgnoresTheFollowEventsButStillShakes) {
  // Set after Init, so the mode has to be looked at when an event arrives.
  follow->IsFPS = true;
  cam->transform().SetPosition({0, 1.6f, 0});
  Hub().SendEvent(ev::Camera_Ani_0b, true);
  Hub().SendEvent(ev::Camera_Ani_0b, false);
  Hub().SendEvent(ev::Camera_StartMove);
  Hub().SendEvent(ev::Camera_Sniper_0b, true);
  engine.RunFrames(40, kStep);
  EXPECT_FALSE(follow->isStart);
  EXPECT_FALSE(follow->isSp);
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->GetCurrentStateName(0), "Wait");
  EXPECT_EQ(lens->fieldOfView, 60);
  ExpectNear(CameraAt(), {0, 1.6f, 0});
  Hub().SendEvent(ev::ShakeCamera_0f_1f, 0.5f, 1.0f, eng::Vector3{});
  EXPECT_GT(Excursion(10, {0, 1.6f, 0}), 0.01f);
}

TEST_F(FollowCameraTest, AFollowRequestForAGoneRoleIsAnErrorAndKeepsThePlayer) {
  eng::LogCapture log;
  // An empty reference stands for a role that no longer exists.
  Hub().SendEvent(ev::net_CameraChangeFollow, eng::Ref<eng::Object>());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_EQ(follow->player.get(), &role->transform());
}

TEST_F(FollowCameraTest, EventsAfterTheCameraIsGoneReachNothing) {
  // The component dies with its camera, so the events below must no longer reach it; a handler
  // still registered would act on a destroyed object.
  engine.DestroyImmediate(*cam);
  eng::LogCapture log;
  Hub().SendEvent(ev::ShakeCamera_0f_1f, 0.5f, 1.0f, eng::Vector3{});
  Hub().SendEvent(ev::Camera_Ani_0b, false);
  Hub().SendEvent(ev::Camera_StartMove);
  Hub().SendEvent(ev::Camera_Sniper_0b, true);
  Hub().SendEvent(ev::net_CameraChangeFollow, eng::Ref<eng::Object>(role));
  engine.RunFrames(5, kStep);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST(FollowPlayerTestComponent, FollowsFromItsSceneOffsetAndRisesPastBuildings) {
  // Declared before the engine so that it is destroyed after it.
  testsupport::FreshSingletons fresh;
  eng::Engine engine;
  engine.tagsAndLayers().SetLayerName(16, "L_Bulid");
  eng::Object& player = engine.CreateObject("player");
  eng::Object& cam = engine.CreateObject("camera");
  cam.transform().SetPosition({0, 10, -10});
  FollowPlayerTest& f = cam.AddComponent<FollowPlayerTest>();
  f.player = &player.transform();
  // The first frame records the camera's offset from the player, so both must be in place before
  // it runs.
  engine.RunFrame(kStep);
  EXPECT_EQ(f.speed, 1);
  ExpectNear(f.cameraPos, {0, 10, -10});
  eng::Object& wall = engine.CreateObject("building");
  wall.SetLayer(16);
  wall.transform().SetPosition({0, 9, -5});
  wall.AddComponent<eng::BoxCollider>().SetSize({1, 1, 1});
  player.transform().SetPosition({0, 0, 4});
  // With the player at z = 4 the normal place is (0, 10, -6) and the one above is (0, 13.64, 4),
  // so a quarter of the way is about (0, 10.91, -3.5).
  const eng::Vector3 quarter = eng::Lerp(eng::Vector3{0, 10, -6}, {0, std::sqrt(200.0f) - 0.5f, 4}, 0.25f);
  const float away = eng::Distance(cam.transform().position(), quarter);
  engine.RunFrames(40, kStep);
  // The normal place (0, 10, -6) looks through the building; a quarter of the way up does not.
  ExpectNear(f.newPos, quarter);
  // The speed is 1 here, so 40 frames, 0.8 s, bring the camera only part of the way; the check
  // asks for more than half.
  EXPECT_LT(eng::Distance(cam.transform().position(), quarter), away / 2);
}

}  // namespace
