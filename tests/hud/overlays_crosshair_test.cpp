// The crosshair block: its arms spread while the player moves, jump out and
// back on a shot, ignore a request they already follow, keep moving while
// the body is hidden, and hear nothing once the block is gone.
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/log.h"
#include "engine/ui/ui_system.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/corss_hair.h"
#include "tests/hud/overlays_fixture.h"

namespace {

// Checks the crosshair by sending it walk, shot, return and show events and measuring how far one
// arm has moved. A walk request holds the arms 10 pixels out until a return event or a shot brings
// them back; a shot goes out and back by itself, taking its time once for each way. Distances
// change only while the test runs frames.
class CorssHairBlock : public ::testing::Test, protected overlays::OverlaysScene {
 protected:
  CorssHairBlock() {
    block = Block("CorssHair");
    hair = block ? block->GetComponent<CorssHair>() : nullptr;
  }
  // How far the left arm stands out from its rest place, in pixels.
  float Spread() const {
    const DtaItem& left = hair->dtaItems.front();
    // The left arm moves towards smaller x, so the difference is positive outwards: resting at -30
    // and standing at -40 gives 10.
    return left.normalPos.x - left.transform->localPosition().x;
  }
  void Walk() { KvEventCenter::Instance().SendEvent(ev::EnlargeCorssHairBody_0i_1b, 10, false); }
  void Shot(int pixels, float time) {
    KvEventCenter::Instance().SendEvent(ev::EnlargeCorssHairBodyWhenShot_0i_1f, pixels, time);
  }

  eng::Object* block = nullptr;
  CorssHair* hair = nullptr;
};

TEST_F(CorssHairBlock, EachArmRestsWhereTheTemplatePutsItAndMovesOutwards) {
  ASSERT_NE(hair, nullptr);
  ASSERT_EQ(hair->dtaItems.size(), 4u);
  engine.Module<eng::UiSystem>().Layout();
  // In the order of dtaItems: left, up, right, down. Spread relies on the left arm being first.
  const eng::Vector3 outward[] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    const DtaItem& arm = hair->dtaItems[i];
    EXPECT_EQ(arm.transform->localPosition().x, arm.normalPos.x) << i;
    EXPECT_EQ(arm.transform->localPosition().y, arm.normalPos.y) << i;
    EXPECT_FLOAT_EQ(arm.dir.x, outward[i].x) << i;
    EXPECT_FLOAT_EQ(arm.dir.y, outward[i].y) << i;
  }
}

TEST_F(CorssHairBlock, WalkingEveryStepStartsOneTweenThatHoldsTheSpread) {
  ASSERT_NE(hair, nullptr);
  // Sent every step: a restart each time would never arrive in 0.3 s.
  for (int step = 0; step < 16; ++step) {
    Walk();
    engine.RunFrame(overlays::kFrame);
  }
  EXPECT_FLOAT_EQ(Spread(), 10);
  Seconds(1);
  EXPECT_FLOAT_EQ(Spread(), 10) << "held while walking, no return asked";
  KvEventCenter::Instance().SendEvent(ev::RebackCrossHairBody);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Spread(), 0);
}

TEST_F(CorssHairBlock, AShotWhileWalkingJumpsOutComesBackAndTheNextStepSpreadsAgain) {
  ASSERT_NE(hair, nullptr);
  Walk();
  Seconds(0.4f);
  Shot(25, 0.1f);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(Spread(), 25);
  Seconds(0.14f);
  EXPECT_FLOAT_EQ(Spread(), 0) << "back to rest over the shot's time";
  // The shot must have replaced the walk's 10 as the target followed; were that still remembered,
  // this request would be ignored and the spread would stay 0.
  Walk();
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Spread(), 10);
}

TEST_F(CorssHairBlock, AShotAskingForTheSpreadAlreadyHeldIsIgnoredReturnIncluded) {
  ASSERT_NE(hair, nullptr);
  Walk();
  Seconds(0.4f);
  // The arms already stand at 10, so the shot is dropped whole. Had it been taken, they would be
  // back at 0 after about 0.2 s, well before the check.
  Shot(10, 0.1f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Spread(), 10);
}

TEST_F(CorssHairBlock, HidingTheBodyLeavesTheArmsMoving) {
  ASSERT_NE(hair, nullptr);
  Shot(20, 0.2f);
  engine.RunFrame(overlays::kFrame);
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
  EXPECT_FALSE(hair->body->activeSelf());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Spread(), 0) << "went out and came back while hidden";
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
  EXPECT_TRUE(hair->body->activeSelf());
}

TEST_F(CorssHairBlock, AShotTimeThatIsNotANumberEndsAtOnce) {
  ASSERT_NE(hair, nullptr);
  // No elapsed time compares as having reached NaN, so a tween waiting for that would never end;
  // two frames must do for both ways.
  Shot(20, std::numeric_limits<float>::quiet_NaN());
  engine.RunFrame(overlays::kFrame);
  engine.RunFrame(overlays::kFrame);
  EXPECT_FLOAT_EQ(Spread(), 0);
}

TEST_F(CorssHairBlock, OnceTheBlockIsGoneNoneOfTheFourEventsReachesIt) {
  ASSERT_NE(block, nullptr);
  engine.Destroy(*block);
  engine.RunFrame(overlays::kFrame);
  // Capturing starts once the block has gone, so the log covers the events and the frames after
  // them, in which a tween wrongly started would run.
  eng::LogCapture log;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::ShowCorssHairBody_0b, false);
  Walk();
  hub.SendEvent(ev::RebackCrossHairBody);
  Shot(20, 0.1f);
  Seconds(0.3f);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Exception), 0u);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

}  // namespace
