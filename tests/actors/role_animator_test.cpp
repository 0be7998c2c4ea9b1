// The built role animator plays what the role's code asks of it: the walk
// and run clips call the footstep handlers, each aniType's trigger takes
// out its weapon, shots and reloads go back to the idle pose, a switch
// lowers the weapon before the new one comes up, and death and revive.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/animation/animation_events.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Counts the handler calls the clips make.
class ClipEvents : public eng::Component {
 public:
  void Awake() override {
    for (const char* handler : {"WalkSound", "RunSound", "ReloadError"}) {
      eng::RegisterAnimationEvent(*this, handler, [this, handler](const eng::AnimationEventArg&) { ++calls[handler]; });
    }
  }
  std::map<std::string, int> calls;
};

class ShippedRoleAnimator : public ::testing::Test {
 protected:
  ShippedRoleAnimator() : engine(Config()) {
    eng::Object& o = engine.CreateObject("Role");
    events = &o.AddComponent<ClipEvents>();
    animator = &o.AddComponent<eng::Animator>();
    animator->SetController("Role/Animator/Role");
    // Layer 1 fades in at the end of every intro.
    for (int layer = 1; layer < 4; ++layer) animator->SetLayerWeight(layer, 1);
  }
  static eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.assetsRoot = DUSKFRONT_TEST_ASSETS;
    return config;
  }
  std::string State(int layer) const { return std::string(animator->GetCurrentStateName(layer)); }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5f), kFrame); }

  eng::Engine engine;
  ClipEvents* events = nullptr;
  eng::Animator* animator = nullptr;
};

TEST_F(ShippedRoleAnimator, WalkingAndRunningCallTheFootstepsTwiceALoop) {
  animator->SetBool("Move", true);
  Seconds(1.6f);  // two walk loops of 0.8 s
  EXPECT_EQ(State(0), "Move");
  EXPECT_EQ(events->calls["WalkSound"], 4);
  animator->SetBool("Run", true);
  Seconds(1.0f);  // two run loops of 0.5 s
  EXPECT_EQ(State(0), "Run");
  EXPECT_EQ(events->calls["RunSound"], 4);
  animator->SetBool("Move", false);
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(0), "Idle");
}

TEST_F(ShippedRoleAnimator, TheWeaponPosesFollowTheTriggersOfTheRole) {
  EXPECT_EQ(State(1), "Empty");
  animator->SetTrigger("Pistol");  // the first weapon taken out at set-up
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(1), "Pistol_Idle");
  animator->SetTrigger("Shot");
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(1), "Pistol_Shot");
  Seconds(0.2f);
  EXPECT_EQ(State(1), "Pistol_Idle");

  // A replayed reload: the pose, then ReloadError once at its end, then idle.
  animator->SetTrigger("Reload");
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(1), "Pistol_Reload");
  Seconds(1.05f);
  EXPECT_EQ(State(1), "Pistol_Idle");
  EXPECT_EQ(events->calls["ReloadError"], 1);

  // A switch: the weapon goes down, the new one comes up a quarter second later.
  animator->SetTrigger("ChangeWeapon");
  animator->SetTrigger("Shotgun");
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(1), "ChangeWeapon");
  Seconds(0.3f);
  EXPECT_EQ(State(1), "Shotgun_Idle");
  EXPECT_FALSE(animator->GetBool("Shotgun")) << "no trigger is left over for a later pose";
  EXPECT_FALSE(animator->GetBool("ChangeWeapon"));
}

TEST_F(ShippedRoleAnimator, TheGrenadeAndTheDeathLayersPlayTheirPoses) {
  animator->SetTrigger("Boom");
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(2), "Boom");
  Seconds(0.6f);
  EXPECT_EQ(State(2), "Hold");
  animator->SetTrigger("Dead");
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(3), "Dead");
  Seconds(2.0f);
  EXPECT_EQ(State(3), "Dead") << "the body stays down";
  animator->SetTrigger("Reveiv");
  engine.RunFrame(kFrame);
  EXPECT_EQ(State(3), "Reveiv");
  Seconds(1.1f);
  EXPECT_EQ(State(3), "Alive");
}

}  // namespace
