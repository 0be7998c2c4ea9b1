// Floating battle numbers from the built number template: the glyphs and
// drift of each kind, the critical pop, reuse of idle numbers, and what
// shows nothing.
#include <gtest/gtest.h>

#include <set>

#include "app/shell/all_components.h"
#include "effects/use_battle_font.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/fresh_singletons.h"

namespace {

// The point the camera sees at the middle of the screen.
const eng::Vector3 kAhead{0, 0, 10};

// Each test shows numbers through the UseBattleFont singleton inside a real engine, with an active
// main camera to turn world points into screen points and a canvas as their parent. A number in
// use is the newest child of that canvas, and once its time is up it sits under the font's pool,
// where the next request finds it. Time moves only through Run, so the checks fall at known
// moments of a drift. Fonts() gives the singleton its parent on first use; the test about a
// missing SetPos goes round it on purpose.
class OverlaysBattleNumbers : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  OverlaysBattleNumbers() {
    engine.device().SetScreenSize(1334, 750);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(DUSKFRONT_TEST_ASSETS);
    engine.tagsAndLayers().AddTag("MainCamera");
    eng::Object& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<eng::Camera>();
    canvas = &engine.CreateObject("UILevel");
    canvas->AddComponent<eng::Canvas>();
    KvEventCenter::Instance().AddListener(ev::DoUICamera, [this] { ++uiCameraEvents; });
  }
  UseBattleFont& Fonts() {
    UseBattleFont& fonts = UseBattleFont::Instance();
    // SetPos is called just while there is no pool, so calls inside a loop keep the pool and the
    // idle numbers gathered so far.
    if (!fonts.pool) fonts.SetPos(canvas->transform());
    return fonts;
  }
  // The number shown last: the newest child of the interface parent.
  eng::Transform& Shown() { return canvas->transform().GetChild(canvas->transform().childCount() - 1); }
  static std::string TextOf(eng::Transform& number) {
    return number.Find("FontNum")->object().GetComponent<eng::Text>()->text;
  }
  static bool Crit(eng::Transform& number) { return number.Find("IsCirt")->object().activeSelf(); }
  // Depth is dropped because ExpectNear compares x and y alone; the result is where a number over
  // the world point p should stand.
  eng::Vector3 Screen(const eng::Vector3& p) const {
    const eng::Vector3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y, 0};
  }
  // Rounds to the nearest whole frame, since a float quotient may fall just under the integer and
  // a plain cast would lose a frame. Run(0.52f) gives 26 frames of 0.02 s.
  void Run(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / 0.02f)), 0.02f); }

  eng::Engine engine;
  eng::Camera* camera = nullptr;
  eng::Object* canvas = nullptr;
  int uiCameraEvents = 0;
};

// Leaves z out and allows a hundredth of a pixel, enough for the rounding of a tween's last step.
void ExpectNear(const eng::Vector3& a, const eng::Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-2f);
  EXPECT_NEAR(a.y, b.y, 1e-2f);
}

TEST_F(OverlaysBattleNumbers, EachKindShowsItsGlyphsAndDriftsItsWay) {
  struct Case {
    FlowFontType type;
    int value;
    const char* text;
    eng::Vector3 drift;
  };
  // Each kind has a prefix and its own run of ten glyphs for 0 to 9. Monster hurt counts from K,
  // so 35 becomes N and P; healing counts from A, so 207 becomes C, A, H; player hurt keeps plain
  // digits. The last row shows that zero is still drawn, as one glyph.
  const Case cases[] = {
      {FlowFontType::MonsterOnHurt, 35, "*NP", {100, 60, 0}},
      {FlowFontType::PlayerOnHurt, 35, "-35", {-100, 60, 0}},
      {FlowFontType::AddHp, 207, "+CAH", {0, 30, 0}},
      {FlowFontType::MonsterOnHurt, 0, "*K", {100, 60, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Fonts().UseFont(c.value, kAhead, c.type, 1);
    eng::Transform& number = Shown();
    EXPECT_EQ(TextOf(number), c.text);
    EXPECT_FALSE(Crit(number));
    const eng::Vector3 start = Screen(kAhead);
    ExpectNear(number.position(), start);
    // The drift lasts 1 s: 25 frames reach its middle, and the next 26 bring it to 1.02 s, just
    // past the end.
    Run(0.5f);
    EXPECT_TRUE(number.object().activeInHierarchy()) << "still drifting";
    Run(0.52f);
    EXPECT_FALSE(number.object().activeInHierarchy()) << "back under the hidden holder";
    EXPECT_TRUE(number.IsChildOf(*Fonts().pool));
    // The end point can still be read here because the number keeps its screen position when it
    // moves under the pool.
    ExpectNear(number.position(), start + c.drift);
  }
  // None of these kinds is a critical hit, which is the one that raises DoUICamera in the next
  // test.
  EXPECT_EQ(uiCameraEvents, 0);
}

TEST_F(OverlaysBattleNumbers, ACriticalHitPopsThreeTimesItsSizeAndRises) {
  // Critical digits count from a, so 1250 becomes b, c, f, a.
  Fonts().UseFont(1250, kAhead, FlowFontType::OnCrit, 0.8f);
  eng::Transform& number = Shown();
  EXPECT_EQ(TextOf(number), "bcfa");
  EXPECT_TRUE(Crit(number));
  EXPECT_EQ(uiCameraEvents, 1);
  const eng::Vector3 start = Screen(kAhead);
  // The pop is sampled at its peak after 5 frames and at its end after 10. The 31 frames that
  // follow bring the total to 0.82 s, past the 0.8 s asked for.
  Run(0.1f);
  EXPECT_NEAR(number.localScale().x, 3, 1e-3f);
  Run(0.1f);
  EXPECT_NEAR(number.localScale().x, 1, 1e-3f);
  Run(0.62f);
  EXPECT_TRUE(number.IsChildOf(*Fonts().pool));
  ExpectNear(number.position(), start + eng::Vector3{0, 90, 0});

  // Shown again as a plain number, it has neither mark nor pop.
  Fonts().UseFont(7, kAhead, FlowFontType::MonsterOnHurt, 0.1f);
  // The single idle number is lent again, so its critical mark and scale must have been reset by
  // the new request.
  EXPECT_EQ(&Shown(), &number);
  EXPECT_FALSE(Crit(number));
  EXPECT_EQ(number.localScale().x, 1);
}

TEST_F(OverlaysBattleNumbers, NumbersShownTogetherAreTwoObjectsReusedOnceIdle) {
  UseBattleFont& fonts = Fonts();
  fonts.UseFont(1, kAhead, FlowFontType::MonsterOnHurt, 0.4f);
  eng::Transform* a = &Shown();
  fonts.UseFont(2, kAhead, FlowFontType::AddHp, 0.4f);
  eng::Transform* b = &Shown();
  EXPECT_NE(a, b);
  // 22 frames make 0.44 s, so both numbers of 0.4 s have gone back to the pool.
  Run(0.44f);
  EXPECT_EQ(fonts.pool->childCount(), 2);
  fonts.UseFont(3, kAhead, FlowFontType::PlayerOnHurt, 0.4f);
  eng::Transform* c = &Shown();
  fonts.UseFont(4, kAhead, FlowFontType::PlayerOnHurt, 0.4f);
  eng::Transform* d = &Shown();
  // Compared as sets because the order in which idle numbers are lent does not matter here, just
  // that no third object is made.
  EXPECT_EQ((std::set<eng::Transform*>{c, d}), (std::set<eng::Transform*>{a, b}));
  EXPECT_EQ(fonts.pool->childCount(), 0);
}

TEST_F(OverlaysBattleNumbers, WhatShowsNothing) {
  struct Case {
    const char* what;
    int value;
    float times;
    bool camera;
    const char* error;  // nullptr: silently nothing
  };
  const Case cases[] = {
      {"no main camera", 5, 1, false, nullptr},
      {"a negative number", -5, 1, true, "cannot show the negative number -5"},
      {"a time that is not a number", 5, std::nanf(""), true, "cannot drift"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Switching off the camera's object leaves the scene without a main camera, and the next case
    // switches it on again.
    camera->object().SetActive(c.camera);
    // Counted before Fonts() first runs in this test, so the comparison also shows that SetPos
    // puts no child under the canvas.
    const int before = canvas->transform().childCount();
    eng::LogCapture log;
    Fonts().UseFont(c.value, kAhead, FlowFontType::MonsterOnHurt, c.times);
    EXPECT_EQ(canvas->transform().childCount(), before);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error));
    }
  }
}

TEST_F(OverlaysBattleNumbers, WithoutSetPosOrTemplateNothingShowsAndItIsSaidOnce) {
  eng::LogCapture log;
  // Takes the singleton directly, because Fonts() would call SetPos and hide the state under test.
  UseBattleFont& fonts = UseBattleFont::Instance();
  fonts.UseFont(5, kAhead, FlowFontType::AddHp, 1);
  fonts.UseFont(5, kAhead, FlowFontType::AddHp, 1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("only after SetPos", eng::LogLevel::Error));

  // Lets go of the number template, so it has to be looked up again, now under a root that does
  // not exist.
  fonts.dpsTextPrefabs.reset();
  engine.Module<eng::Resources>().SetRoot("/nonexistent");
  fonts.SetPos(canvas->transform());
  fonts.UseFont(5, kAhead, FlowFontType::AddHp, 1);
  fonts.UseFont(5, kAhead, FlowFontType::AddHp, 1);
  EXPECT_EQ(canvas->transform().childCount(), 0);
  // The count goes on from the first half: one error for the missing SetPos and one for the
  // missing template, though each was met twice.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("\"UI/Prefabs/BattleFont\" is missing", eng::LogLevel::Error));
}

TEST_F(OverlaysBattleNumbers, NameLabelsAreKeptOnePerKey) {
  UseBattleFont& fonts = Fonts();
  ASSERT_TRUE(fonts.UIName) << "the label template is loaded with the numbers";
  eng::Object& first = engine.CreateObject("first");
  eng::Object& second = engine.CreateObject("second");
  eng::LogCapture log;
  fonts.SetUIName(1, first);
  // A key that is taken keeps its first label; the second is refused with an error instead of
  // replacing it.
  fonts.SetUIName(1, second);
  EXPECT_EQ(fonts.GetUIName(1), &first);
  EXPECT_TRUE(log.Contains("key 1 is taken", eng::LogLevel::Error));
  EXPECT_EQ(fonts.GetUIName(2), nullptr);
  EXPECT_TRUE(log.Contains("no name label has the key 2", eng::LogLevel::Error));

  eng::Destroy(first);
  // Runs a frame after Destroy so that the key's label is gone before the key is used again.
  engine.RunFrame(0.02f);
  fonts.SetUIName(1, second);
  EXPECT_EQ(fonts.GetUIName(1), &second) << "a key whose label is gone takes a new one";
}

}  // namespace
