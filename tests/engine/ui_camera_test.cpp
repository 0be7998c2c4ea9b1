/*
 * Projects points between world, screen and viewport space through one camera on a 1334 x 750
 * screen and compares them with values worked out by hand. Each test sets the pose or lens it
 * needs before it projects. The pose suite sends points to the screen and back, and holds the
 * projector, the picking ray and the drawing matrices to the same answer. The last tests give a
 * camera a named texture as its target, check which texture requests are refused, and place a
 * world-space canvas through the camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/textures.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Vector2;
using eng::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The tag makes this camera the one Camera::main() returns. The pointer borrows a component that
// lives in the engine, so it is good only as long as the engine member.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine.device().SetScreenSize(1334, 750);
    eng::Object& o = engine.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    camera = &o.AddComponent<eng::Camera>();
  }
  eng::Engine engine;
  eng::Camera* camera;
};

TEST_F(CameraTest, APointStraightAheadIsAtTheScreenCentreWithItsDistanceAsDepth) {
  camera->transform().SetPosition({1, 2, 3});
  // The depth is 13 - 3 = 10, and the centre is 1334 / 2 = 667 by 750 / 2 = 375.
  ExpectNear(camera->WorldToScreenPoint({1, 2, 13}), {667, 375, 10}, 1e-3f);
  ExpectNear(camera->WorldToViewportPoint({1, 2, 13}), {0.5f, 0.5f, 10}, 1e-5f);
  EXPECT_EQ(eng::Camera::main(), camera);
}

TEST_F(CameraTest, TheObjectsScaleDoesNotCount) {
  camera->transform().SetPosition({1, 2, 3});
  camera->transform().SetEulerAngles({10, 30, 0});
  const Vector3 world{4, -1, 25};
  const Vector3 unscaled = camera->WorldToScreenPoint(world);
  const eng::Ray unscaledRay = camera->ScreenPointToRay({100, 600});
  // The three factors differ, so a scale that leaked into the view transform would shift x and y
  // unequally and change the depth as well.
  camera->transform().SetLocalScale({3, 0.5f, 2});
  ExpectNear(camera->WorldToScreenPoint(world), unscaled, 1e-3f);
  ExpectNear(camera->ScreenToWorldPoint(unscaled), world, 1e-3f);
  const eng::Ray ray = camera->ScreenPointToRay({100, 600});
  ExpectNear(ray.origin, unscaledRay.origin, 1e-4f);
  ExpectNear(ray.direction, unscaledRay.direction, 1e-4f);
}

TEST_F(CameraTest, TheViewEdgesFollowTheFieldOfViewAndAspect) {
  camera->fieldOfView = 90;  // half height = depth
  const float aspect = 1334.0f / 750;
  // At depth 10 the half height is 10 * tan(45 degrees) = 10, so y = 10 lies on the top edge.
  ExpectNear(camera->WorldToViewportPoint({0, 10, 10}), {0.5f, 1, 10}, 1e-4f);
  ExpectNear(camera->WorldToViewportPoint({-10 * aspect, -10, 10}), {0, 0, 10}, 1e-4f);
}

TEST_F(CameraTest, APointBehindTheCameraHasANegativeDepth) {
  camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x
  const Vector3 behind = camera->WorldToScreenPoint({-5, 0, 0});
  EXPECT_NEAR(behind.z, -5, 1e-4f);
  EXPECT_GT(camera->WorldToScreenPoint({5, 0, 0}).z, 0);
}

TEST_F(CameraTest, APointOnTheCameraPlaneStaysFinite) {
  // The depth here is 0, so a plain division by it would give infinity.
  const Vector3 p = camera->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

struct PoseCase {
  Vector3 position;
  Vector3 euler;
  float fov;
  bool orthographic;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from CameraTest.
class CameraRoundTrips : public CameraTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(CameraRoundTrips, ScreenToWorldUndoesWorldToScreen) {
  const PoseCase& c = GetParam();
  camera->transform().SetPosition(c.position);
  camera->transform().SetEulerAngles(c.euler);
  camera->fieldOfView = c.fov;
  camera->orthographic = c.orthographic;
  // Pose and lens are complete before the projector is taken, since that one projector serves all
  // three offsets.
  camera->orthographicSize = 12;
  // What the layout of a world-space canvas takes once for all its widgets.
  const eng::ScreenProjector projector = camera->screenProjector();
  for (const Vector3& offset : {Vector3{0, 0, 5}, Vector3{3, -2, 20}, Vector3{-7, 4, 60}}) {
    // A point in front of the camera, whatever its pose.
    const Vector3 world = c.position + camera->transform().rotation() * offset;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, offset.z, 1e-3f);
    ExpectNear(projector(world), screen, 1e-3f);
    // The tolerance grows with depth, because the same error on the screen spans more of the world
    // further away: 0.01 at depth 5, 0.12 at depth 60.
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f * offset.z);
    // The ray through the screen point passes through the world point.
    const eng::Ray ray = camera->ScreenPointToRay(Vector2(screen));
    // The dot product is the distance along the ray only if the direction has unit length.
    const float along = glm::dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 2e-3f * offset.z);
    // The matrices the renderer draws with put it at the same place.
    const eng::Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * eng::Vector4(world, 1);
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 turns that into the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
  }
}

// Pitches of 89 and 90 degrees are included because yaw and roll turn about nearly the same axis
// there.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrips,
                         ::testing::Values(PoseCase{{0, 0, 0}, {0, 0, 0}, 60, false},
                                           PoseCase{{10, 5, -3}, {20, 45, 0}, 60, false},
                                           PoseCase{{-4, 30, 8}, {89, 10, 0}, 35, false},  // overhead, like the map
                                           PoseCase{{0, 1.6f, 0}, {-15, 270, 5}, 75, false},
                                           PoseCase{{2, 50, 2}, {90, 0, 0}, 60, true}));

TEST_F(CameraTest, ARenderTextureTargetSetsThePixelRect) {
  eng::Object& o = engine.CreateObject("MinMapCamera");
  o.SetActive(false);  // fields first, then the wake call, as a template does
  // Replaces the fixture's pointer, so the checks below are about this camera and not the main
  // one.
  camera = &o.AddComponent<eng::Camera>();
  camera->targetTextureName = "MinMapTexture";
  camera->targetTextureSize = {256, 128};
  o.SetActive(true);
  EXPECT_EQ(camera->targetSize(), Vector2(256, 128));
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {128, 64, 10}, 1e-3f);
  EXPECT_EQ(engine.Module<eng::Textures>().Find("MinMapTexture"), camera->targetTexture);
  camera->rect = {0.5f, 0, 0.5f, 1};  // the right half
  // The right half of a 256 pixel wide target runs from 128 to 256, so its centre is at 192.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 10}).x, 192, 1e-3f);
}

TEST_F(CameraTest, ARenderTextureIsMadeOnceForItsNameAndSizeAndBadOnesAreRefused) {
  eng::Textures& textures = engine.Module<eng::Textures>();
  const eng::TextureHandle map = textures.CreateRenderTexture("Map", 256, 128);
  ASSERT_TRUE(map.valid());
  EXPECT_EQ(textures.CreateRenderTexture("Map", 256, 128), map);
  EXPECT_NE(textures.CreateRenderTexture("", 256, 128), map) << "nameless textures are each their own";
  EXPECT_TRUE(textures.CreateRenderTexture("Edge", 8192, 1).valid());
  struct Case {
    const char* what;
    const char* name;
    int width, height;
    const char* logged;
  };
  for (const Case& c : {Case{"no width", "A", 0, 16, "is refused"}, Case{"negative height", "B", 16, -1, "is refused"},
                        Case{"too wide", "C", 8193, 16, "is refused"}, Case{"too tall", "D", 16, 8193, "is refused"},
                        Case{"a name taken at another size", "Map", 64, 64, "is taken"}}) {
    // A fresh capture for each case keeps an earlier case's message from satisfying this one.
    eng::LogCapture log;
    EXPECT_FALSE(textures.CreateRenderTexture(c.name, c.width, c.height).valid()) << c.what;
    EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error)) << c.what;
  }
  // The refused 64 x 64 request must leave the first texture of that name as it was.
  EXPECT_EQ(textures.Info(map)->width, 256);
}

TEST_F(CameraTest, AWorldSpaceCanvasIsPlacedAndHitThroughTheCamera) {
  eng::Object& canvasObject = engine.CreateObject("Marker");
  auto& canvas = canvasObject.AddComponent<eng::Canvas>();
  canvas.renderMode = eng::RenderMode::WorldSpace;
  auto& rt = *canvasObject.GetComponent<eng::RectTransform>();
  rt.sizeDelta = {200, 100};
  canvasObject.transform().SetPosition({0, 0, 10});
  canvasObject.transform().SetLocalScale(0.01f);  // 2 x 1 metres
  auto& image = canvasObject.AddComponent<eng::Image>();
  eng::UiSystem& ui = engine.Module<eng::UiSystem>();
  ui.Layout();
  const eng::Rect r = rt.screenRect();
  EXPECT_NEAR(r.center().x, 667, 1e-2f);
  EXPECT_NEAR(r.center().y, 375, 1e-2f);
  EXPECT_GT(r.width, r.height);
  EXPECT_EQ(ui.Raycast({667, 375}), &canvasObject);
  // The rectangle ends half its width right of 667, so this point is another half width beyond the
  // edge.
  EXPECT_EQ(ui.Raycast({667 + r.width, 375}), nullptr);
  const eng::UiDrawList& list = ui.BuildDrawLists().front();
  EXPECT_TRUE(list.worldSpace);
  EXPECT_EQ(list.camera.get(), camera);
  ExpectNear(list.quads[0].vertices[0].position, {-1, -0.5f, 10}, 1e-4f);  // world corners
  (void)image;
}

}  // namespace
