// The first-person camera: the eye under the local role that feels the
// shakes near it, sways and comes back to the eyes, while the role itself
// stays where it stands.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "effects/follow_camera.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace {

constexpr float kStep = 0.02f;
const eng::Vector3 kEyes{0, FollowCamera::kEyeHeight, 0};

class CameraFirstPersonTest : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  CameraFirstPersonTest() {
    engine.Module<eng::Resources>().SetRoot(DUSKFRONT_SOURCE_DIR "/content");
    role = &engine.CreateObject("role");
    role->transform().SetPosition({3, 0, -30});
    FightingObjectsManager::Instance().TheMainRole = &role->AddComponent<RoleBase>();
    cam = &engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    animator = &cam->AddComponent<eng::Animator>();
    animator->SetController("Animation/Camera/MainCamera");
  }

  void Switch() { role->AddComponent<FollowCamera>().SwitchToFirstPerson(); }

  // The largest distance of the eye from the eyes over `frames` frames.
  float Sway(int frames) {
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(kStep);
      most = std::max(most, eng::Distance(cam->transform().localPosition(), kEyes));
    }
    return most;
  }

  eng::Engine engine;
  eng::Object* role = nullptr;
  eng::Object* cam = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(CameraFirstPersonTest, TheEyeFollowsTheRoleInFirstPersonModeWithItsIntroOff) {
  Switch();
  ASSERT_EQ(cam->GetComponents<FollowPlayer>().size(), 1u);
  const FollowPlayer& follow = *cam->GetComponent<FollowPlayer>();
  EXPECT_TRUE(follow.IsFPS);
  EXPECT_EQ(follow.player.get(), &role->transform());
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(cam->transform().parent(), &role->transform());
}

TEST_F(CameraFirstPersonTest, ANearShakeSwaysTheEyeNotTheRoleAndSettlesAtTheEyes) {
  Switch();
  eng::LogCapture log;
  KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, 0.5f, 1.0f, eng::Vector3{10, 0, -30});
  EXPECT_GT(Sway(10), 0.01f);
  engine.RunFrames(30, kStep);
  EXPECT_LT(eng::Distance(cam->transform().localPosition(), kEyes), 1e-4f);
  EXPECT_LT(eng::Distance(role->transform().position(), {3, 0, -30}), 1e-6f);
  // The hub had a listener for the shake: no "not Registered" error.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(CameraFirstPersonTest, AShakeFortyMetresFromTheRoleIsNotFelt) {
  Switch();
  KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, 0.5f, 1.0f, eng::Vector3{3, 0, 10});
  EXPECT_LT(Sway(20), 1e-6f);
}

TEST_F(CameraFirstPersonTest, TheScenesOwnFollowPlayerIsTakenOverSoEachShakeIsFeltOnce) {
  cam->AddComponent<FollowPlayer>();
  Switch();
  Switch();  // a second switch of another FollowCamera on the same role changes nothing
  const std::vector<FollowPlayer*> follows = cam->GetComponents<FollowPlayer>();
  ASSERT_EQ(follows.size(), 1u);
  EXPECT_TRUE(follows[0]->IsFPS);
  EXPECT_EQ(follows[0]->player.get(), &role->transform());
}

}  // namespace
