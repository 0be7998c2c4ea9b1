// The shared utility functions: the percentage roll, the geometry helpers,
// the wall between two points, the date parts of the local clock and the
// handler adapters of the settings buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "app/data/consts.h"
#include "app/shell/tools.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "foundation/kv_random_util.h"
#include "tests/support/fixed_wall_clock.h"

namespace {

TEST(ToolsRate, IsAPercentageChanceOverTheDrawsOneToAHundred) {
  constexpr int kSeed = 1234;
  KvRandomUtil& random = KvRandomUtil::Instance();
  random.SetSeed(kSeed);
  // The expected draws come from the same generator. Setting the seed again replays them, so Rate
  // must use exactly one draw per call, or the comparisons after it would fall out of step.
  std::vector<int> draws;
  for (int i = 0; i < 400; ++i) draws.push_back(random.Range(1, 101));

  // The ends matter: the lowest draw is 1, so Rate(0) never succeeds, and the highest is 100, so
  // Rate(100) always does.
  for (int num : {0, 50, 100}) {
    random.SetSeed(kSeed);
    for (int draw : draws) EXPECT_EQ(Tools::Rate(num), draw <= num) << "Rate(" << num << ") with the draw " << draw;
  }
}

TEST(ToolsGeometry, AnglesAndRotationsAboutAPivot) {
  const eng::Vector3 up{0, 1, 0};
  const eng::Vector3 a{1, 0, 0};
  const eng::Vector3 b{0, 0, 1};
  EXPECT_FLOAT_EQ(Tools::AngleSigned(a, a, up), 0.0f);
  const float turn = Tools::AngleSigned(a, b, up);
  // Only the size of the angle is fixed here, and the next check requires the opposite normal to
  // negate it. Which direction counts as positive is left open.
  EXPECT_NEAR(std::abs(turn), 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Tools::AngleSigned(a, b, -up), -turn) << "the other normal flips the sign";

  // The point lies 1 beyond the pivot at x 1, so half a turn about the vertical axis puts it 1 on
  // the other side, at the origin. Float rounding calls for a tolerance.
  const eng::Vector3 turned = Tools::V3RotateAround({2, 0, 0}, {1, 0, 0}, up, 180.0f);
  EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
  EXPECT_NEAR(turned.y, 0.0f, 1e-5f);
  EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Tools::Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
}

TEST(ToolsHasBlock, OnlyAColliderOnTheNamedLayerBlocksAndAnUnknownNameTestsLayerThirtyOne) {
  eng::Engine engine;
  engine.tagsAndLayers().SetLayerName(8, "Block");
  auto wall = [&](int layer, float z) {
    eng::Object& o = engine.CreateObject("Wall");
    o.SetLayer(layer);
    o.transform().SetPosition({0, 0, z});
    o.AddComponent<eng::BoxCollider>().SetSize({10, 10, 1});
  };
  wall(8, 5);    // between the first pair
  wall(31, 25);  // between the second pair
  engine.RunFrame(0.02f);

  // Each wall is tried with both names: the one on layer 8 blocks for "Block" alone, the one on
  // layer 31 for the unknown name alone.
  EXPECT_TRUE(Tools::HasBlock({0, 0, 0}, {0, 0, 10}, "Block"));
  EXPECT_FALSE(Tools::HasBlock({0, 0, 20}, {0, 0, 30}, "Block"));
  EXPECT_FALSE(Tools::HasBlock({0, 0, 0}, {0, 0, 10}, "NoSuchLayer"));
  EXPECT_TRUE(Tools::HasBlock({0, 0, 20}, {0, 0, 30}, "NoSuchLayer"));
}

TEST(ConstsClock, DatePartsReadTheLocalClockAndTheDayNumberRunsMonthIntoDay) {
  struct Case {
    int month, day, hour, minute, nowDay;
  };
  // The day number is the month followed by the day without padding, so December 5 gives 125.
  // January 15 and November 5 both give 115, so equal numbers do not mean equal dates.
  const Case cases[] = {{12, 5, 23, 59, 125}, {1, 15, 0, 0, 115}, {11, 5, 7, 30, 115}, {10, 31, 12, 1, 1031}};
  for (const Case& c : cases) {
    // The fixed clock lives for one pass of the loop, which gives each row its own time.
    testsupport::FixedWallClock clock(eng::LocalDateTime{2024, c.month, c.day, c.hour, c.minute, 10, 0});
    EXPECT_EQ(Consts::GetMonTh(), c.month);
    EXPECT_EQ(Consts::GetDayth(), c.day);
    EXPECT_EQ(Consts::GetHour(), c.hour);
    EXPECT_EQ(Consts::GetMinute(), c.minute);
    EXPECT_EQ(Consts::GetNowDay(), c.nowDay) << c.month << "/" << c.day;
  }
}

// Records the ids its handlers receive. As a component it lives and dies with its object, which
// the test uses to take the handlers' owner away.
class QualityButtons : public eng::Component {
 public:
  std::vector<int> clicked;
  std::vector<std::pair<int, bool>> toggled;
  void Click(int id) { clicked.push_back(id); }
  void Toggle(int id, bool on) { toggled.emplace_back(id, on); }
};

TEST(ConstsHandlers, BindAnIdToTheHandlerAndSkipItOnceItsOwnerIsGone) {
  eng::Engine engine;
  eng::Ref<QualityButtons> screen = engine.CreateObject("Options").AddComponent<QualityButtons>();
  // The id is stored when the handler is wrapped, so the event needs no argument of its own. The
  // toggle adapter likewise puts its id in front of the bool that the event passes.
  eng::UiEvent<> low = Consts::HandlerClickEx(
      eng::Delegate<void(int)>::Bind(screen.get(), &QualityButtons::Click), 0);
  eng::UiEvent<> high = Consts::HandlerClickEx(
      eng::Delegate<void(int)>::Bind(screen.get(), &QualityButtons::Click), 2);
  eng::UiEvent<bool> sound = Consts::ToggleEventDelegateEx(
      eng::Delegate<void(int, bool)>::Bind(screen.get(), &QualityButtons::Toggle), 7);
  // Invoked in the opposite order to their creation, so the recorded 2 and 0 show that each event
  // carries its own id.
  high.Invoke();
  low.Invoke();
  sound.Invoke(false);
  EXPECT_EQ(screen->clicked, (std::vector<int>{2, 0}));
  EXPECT_EQ(screen->toggled, (std::vector<std::pair<int, bool>>{{7, false}}));

  eng::Destroy(screen->object());
  // The frame lets the destruction take effect before the reference is required to be empty.
  engine.RunFrame(0.02f);
  ASSERT_FALSE(screen);
  high.Invoke();  // reaches nothing, and does not crash
  sound.Invoke(true);
}

}  // namespace
