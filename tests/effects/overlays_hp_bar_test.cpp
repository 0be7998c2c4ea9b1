// The actor layer's health bars: one pool per bar type lent from the built
// templates under the "HPBarCanvas" canvas, a plain bar (and one error)
// when template or canvas is missing, and each bar's following, fill and
// fade.
#include <gtest/gtest.h>

#include "actors/kv_character.h"
#include "app/shell/all_components.h"
#include "effects/hp_bar.h"
#include "effects/hp_manager.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace {

// The tests borrow bars from HpManager for a walking character and follow them through show, hide,
// reuse, fill, fade and the loss of their owner. The fixture starts the manager but makes neither
// canvas nor camera, because several tests are about what happens without one. A bar comes back
// hidden and counts as free until Show, so a test that wants two bars must show the first before
// asking again. Sending OnLeaveFightingScene drops the pools and starts the manager afresh.
class OverlaysHpBars : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  OverlaysHpBars() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(DUSKFRONT_TEST_ASSETS);
    engine.tagsAndLayers().AddTag(HpManager::kCanvasTag);
    engine.tagsAndLayers().AddTag("MainCamera");
    manager.Init();
  }
  eng::Object& Canvas() {
    eng::Object& canvas = engine.CreateObject("HPBarCanvas");
    canvas.SetTag(HpManager::kCanvasTag);
    canvas.AddComponent<eng::Canvas>();
    return canvas;
  }
  eng::Camera& MainCamera() {
    eng::Object& o = engine.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    return o.AddComponent<eng::Camera>();
  }
  // With a controller height of 2 and an offset of 0.5, a bar for this character belongs 2.5 above
  // its position; the tests use that sum.
  KvCharacter& Character(const eng::Vector3& at) {
    eng::Object& o = engine.CreateObject("Walker");
    o.transform().SetPosition(at);
    KvCharacter& c = o.AddComponent<KvCharacter>();
    // GetHpBar reads the height from this controller when it is given a character instead of a
    // transform.
    c.MyCharCtrl = &o.AddComponent<eng::CharacterController>();
    c.MyCharCtrl->SetHeight(2);
    c.SetHpOffset({0, 0.5f, 0});
    return c;
  }

  eng::Engine engine;
  HpManager& manager = HpManager::Instance();
};

TEST_F(OverlaysHpBars, ADeactivatedBarOfTheTypeIsReusedAndANewOneMadeWhenAllAreShown) {
  eng::Object& canvas = Canvas();
  KvCharacter& walker = Character({0, 0, 0});
  eng::LogCapture log;
  HpBar& first = manager.GetHpBar(walker, HpBarType::Enemy);
  EXPECT_FALSE(first.object().activeSelf()) << "the caller shows it";
  EXPECT_TRUE(first.transform().IsChildOf(canvas.transform()));
  EXPECT_TRUE(first.hp && first.bg1 && first.bg2 && first.hpText) << "made from its template";
  EXPECT_EQ(first.owner.get(), &walker);
  EXPECT_EQ(first.offset, (eng::Vector3{0, 2.5f, 0})) << "controller height plus HpOffset";
  first.Show();

  HpBar& second = manager.GetHpBar(walker, HpBarType::Enemy);
  EXPECT_NE(&second, &first) << "every Enemy bar is shown";
  second.Show();
  first.Hide();
  // The hidden bar is taken again although a second one was made after it, so three requests leave
  // two Enemy bars in the pool.
  EXPECT_EQ(&manager.GetHpBar(walker, HpBarType::Enemy), &first) << "the first inactive bar comes back";
  HpBar& boss = manager.GetHpBar(walker, HpBarType::Boss);
  EXPECT_NE(&boss, &first) << "types have pools of their own";
  EXPECT_EQ(boss.kind, HpBarType::Boss);
  EXPECT_EQ(manager.hpBarDic[HpBarType::Enemy].size(), 2u);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);

  KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
  // Leaving the scene forgets the pools of all types at once, so the next request has to make a
  // bar.
  EXPECT_TRUE(manager.hpBarDic.empty());
  EXPECT_NE(&manager.GetHpBar(walker, HpBarType::Enemy), &first) << "a new scene starts new pools";
}

TEST_F(OverlaysHpBars, WithoutTemplateOrCanvasABarIsPlainAndTheLackSaidOnce) {
  struct Case {
    const char* what;
    bool canvas;
    const char* assets;
    const char* error;
  };
  const Case cases[] = {
      {"no canvas", false, DUSKFRONT_TEST_ASSETS, "no object tagged \"HPBarCanvas\""},
      {"no template", true, "/nonexistent", "\"Textures\\UI\\Prefabs\\HpBar_Enemy\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the pools, so that each case has to make its bar anew and the lack is reported
    // again.
    KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
    engine.Module<eng::Resources>().SetRoot(c.assets);
    // The case without a canvas comes first; the one that makes a canvas also destroys it, so
    // neither case sees the other's.
    eng::Object* canvas = c.canvas ? &Canvas() : nullptr;
    eng::LogCapture log;
    KvCharacter& walker = Character({0, 0, 0});
    // This form takes a transform and the offset itself, with no controller height added.
    HpBar& bar = manager.GetHpBar(walker.transform(), {0, 1, 0}, HpBarType::Enemy);
    bar.Show();
    bar.Reast(1);
    bar.SetHp(0.25f);
    // A plain bar has to take Reast and SetHp too, and its fill value is kept whether or not there
    // is an image to show it.
    EXPECT_FLOAT_EQ(bar.fill, 0.25f);
    EXPECT_NE(&manager.GetHpBar(walker, HpBarType::Enemy), &bar) << "plain bars are pooled too";
    // The first bar is shown, so the request above made a second one, yet the lack was reported a
    // single time.
    ASSERT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error));
    if (canvas) {
      EXPECT_TRUE(bar.transform().IsChildOf(canvas->transform()));
      eng::Destroy(*canvas);
    }
    // Lets the destroyed canvas go before the next pass.
    engine.RunFrame(0.02f);
  }
}

TEST_F(OverlaysHpBars, ABarFollowsItsOwnerFillsAndFades) {
  Canvas();
  eng::Camera& camera = MainCamera();
  KvCharacter& walker = Character({0, 0, 10});
  HpBar& bar = manager.GetHpBar(walker, HpBarType::MainPlayer);
  bar.Show();
  // A bar takes its place during the frame, not when it is shown, so one frame is needed before
  // its position means anything.
  engine.RunFrame(0.02f);
  // The bar lives on the canvas, so its position is compared in screen pixels with the point 2.5
  // above the walker.
  const eng::Vector3 above = camera.WorldToScreenPoint({0, 2.5f, 10});
  EXPECT_NEAR(bar.transform().position().x, above.x, 1e-3f);
  EXPECT_NEAR(bar.transform().position().y, above.y, 1e-3f);

  bar.Reast(0.8f);
  EXPECT_FLOAT_EQ(bar.hp->fillAmount, 0.8f) << "at once";
  EXPECT_EQ(bar.bg1->color, bar.restColor);
  // SetHp glides where Reast jumps: after 0.15 s the fill is between 0.8 and 0.2, and after 0.31 s
  // it has arrived.
  bar.SetHp(0.2f);
  engine.RunFrame(0.15f);
  EXPECT_GT(bar.hp->fillAmount, 0.2f);
  EXPECT_LT(bar.hp->fillAmount, 0.8f);
  engine.RunFrame(0.16f);
  EXPECT_FLOAT_EQ(bar.hp->fillAmount, 0.2f);

  bar.SetHpValue(42);
  EXPECT_EQ(bar.hpText->text, "42");

  bar.showEndColor();
  // 32 frames are 0.64 s, about half of the fade. An in-expo ease is then at 2 to the power of -5,
  // about 0.03 of the way, which fits the tolerance of 0.05.
  engine.RunFrames(32, 0.02f);
  // Ease in-expo: half the time in, hardly a change.
  EXPECT_NEAR(bar.hp->color.a, bar.restColor.a, 0.05f);
  // Brings the fade to 1.32 s, past its end, where the three images must have the end colour
  // exactly.
  engine.RunFrames(34, 0.02f);
  for (eng::Image* image : {bar.hp.get(), bar.bg1.get(), bar.bg2.get()}) EXPECT_EQ(image->color, bar.endColor);
  // A bar is lent again after it has faded, so a reset must also bring back the resting colour.
  bar.Reast(1);
  EXPECT_EQ(bar.hp->color, bar.restColor) << "a reset stops the fade";

  eng::Destroy(walker.object());
  // Gives the owner's destruction and the bar's own update time to happen; the bar notices the
  // loss by itself, with no call from outside.
  engine.RunFrames(2, 0.02f);
  EXPECT_FALSE(bar.object().activeSelf()) << "a bar whose owner is gone goes back to its pool";
}

TEST_F(OverlaysHpBars, WithoutAMainCameraTheFillIsNotTweened) {
  Canvas();
  KvCharacter& walker = Character({0, 0, 0});
  HpBar& bar = manager.GetHpBar(walker, HpBarType::Enemy);
  bar.Show();
  bar.Reast(1);
  bar.SetHp(0.5f);
  // 0.6 s is about twice what the fill needs when there is a camera, so an image still at 1 means
  // that no tween was started. The value itself is stored all the same.
  engine.RunFrames(30, 0.02f);
  EXPECT_FLOAT_EQ(bar.hp->fillAmount, 1);
  EXPECT_FLOAT_EQ(bar.fill, 0.5f);
}

}  // namespace
