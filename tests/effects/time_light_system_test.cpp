#include "effects/time_light_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "effects/effects_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/render_components.h"
#include "engine/render/render_module.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "tests/support/fresh_singletons.h"

namespace lightcycletest {
namespace {

constexpr float kHour = 1;  // real seconds per game hour in these tests

// The day as designed: part of the day and light preset of each hour 0 to 23.
constexpr int kPartOfDay[24] = {5, 5, 6, 6, 6, 6, 0, 0, 1, 1, 2, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5};
constexpr int kPreset[24] = {7, 7, 8, 8, 8, 8, 0, 0, 1, 1, 2, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7};

// The weather events, in the order they were heard, with their payloads.
struct WeatherSpy {
  std::vector<std::string> events;
  std::vector<int> netRains;
  int flashes = 0;
  std::vector<eng::Vector3> strikes;

  void Listen() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::RainComing, [this] { events.push_back("RainComing"); });
    hub.AddListener(ev::RainQuickEnd, [this] { events.push_back("RainQuickEnd"); });
    hub.AddListener(ev::RainEnd, [this] { events.push_back("RainEnd"); });
    hub.AddListener(ev::Eax_StartRain_0f, [this](float v) { events.push_back("StartRain " + Number(v)); });
    hub.AddListener(ev::Eax_EndRain_0f, [this](float v) { events.push_back("EndRain " + Number(v)); });
    hub.AddListener(ev::net_NowRain, [this](int length) { netRains.push_back(length); });
    hub.AddListener(ev::Eax_SanDian, [this] { ++flashes; });
    hub.AddListener(ev::GodKillYou, [this] { events.push_back("GodKillYou"); });
    hub.AddListener(ev::Eax_GodKill_0V3, [this](eng::Vector3 at) { strikes.push_back(at); });
  }
  static std::string Number(float v) { return std::to_string(static_cast<int>(v)); }
};

class LightCycle : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  LightCycle() {
    engine.Module<eng::Resources>().SetRoot(std::string(DUSKFRONT_SOURCE_DIR) + "/content");
    eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
    eng::RegisterRenderComponents(registry);
    RegisterEffectsComponents(registry);
    spy.Listen();
    // The rolls repeat from run to run (the game seeds from the clock).
    KvRandomUtil::Instance().SetSeed(20261227);
  }

  // The level's shipped system, woken at the origin as the clock makes it.
  TimeLightSystem& Load(const std::string& level) {
    auto tmpl = eng::LoadTemplate("Environment/TimeLightSystem/" + level + "TimeLightSystem");
    EXPECT_TRUE(tmpl) << level;
    TimeLightSystem* light = eng::Instantiate(*tmpl).GetComponent<TimeLightSystem>();
    EXPECT_NE(light, nullptr);
    return *light;
  }

  void RunHours(int hours) { engine.RunFrames(static_cast<int>(hours * kHour / 0.02f + 0.5f), 0.02f); }
  static bool Near(const eng::Color& a, const eng::Color& b) {
    const auto close = [](float x, float y) { return x - y < 0.01f && y - x < 0.01f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
  }
  static int Record(const std::string& key) { return RecorderCenter::Instance().GetInt(key, 0); }
  static bool Active(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }

  eng::Engine engine;
  WeatherSpy spy;
};

TEST_F(LightCycle, EveryShippedLevelHasAWholeCycleAndStartsAtItsHour) {
  const struct {
    const char* level;
    int startHour;
  } cases[] = {{"1001", 8}, {"1002", 8}, {"1003", 8}, {"1004", 8}, {"1005", 8}, {"2001", 8},
               {"Net1004", 8}, {"Net2004", 8}, {"1", 6}, {"2", 12}, {"3", 18}, {"4", 22}};
  eng::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    TimeLightSystem& light = Load(c.level);
    EXPECT_EQ(light.Init(kHour), c.startHour);
    // The preset applied at the start is the one the clock's hour asks for.
    EXPECT_EQ(light.timeTypeIndex, kPreset[c.startHour]);
    EXPECT_GE(light.rainRate, 10);
    EXPECT_LE(light.rainRate, 20);
    EXPECT_FALSE(light.godEffect->activeSelf());
    engine.Destroy(light.object());
  }
  EXPECT_EQ(log.Count("TimeLightSystem"), 0u);
}

TEST_F(LightCycle, ADayStepsThroughThePresetsOfTheHourTable) {
  TimeLightSystem& light = Load("1001");
  light.rainRate = 0;
  ASSERT_EQ(light.Init(kHour), 8);
  const eng::RenderSettings& s = eng::Render().settings();
  EXPECT_EQ(s.ambientLight, light.lightArgs[1].ambientColor);
  EXPECT_FALSE(s.fog);
  for (int step = 1; step <= 24; ++step) {
    const int hour = (8 + step) % 24;
    SCOPED_TRACE(hour);
    light.ChangeEnvironmentLight(hour);
    const int preset = kPreset[hour];
    EXPECT_EQ(light.timeTypeIndex, preset);
    EXPECT_EQ(static_cast<int>(light.currectTimeType), kPartOfDay[hour]);
    RunHours(1);
    // In its last hour a preset has been reached: its tweens last its hours.
    if (kPreset[(hour + 1) % 24] != preset) {
      const LightArgs& p = light.lightArgs[preset];
      EXPECT_TRUE(Near(s.ambientLight, p.ambientColor));
      EXPECT_TRUE(Near(s.fogColor, p.fogColor));
      EXPECT_NEAR(s.fogEndDistance, p.fogEnd, 1);
      EXPECT_NEAR(light.m_Light->intensity, p.lightIntensity, 0.01f);
      EXPECT_TRUE(Near(light.m_Light->color, p.lightColor));
    }
  }
  EXPECT_EQ(light.timeTypeIndex, 1);
  EXPECT_TRUE(spy.events.empty());
}

TEST_F(LightCycle, HoursOutsideTheDayKeepThePreset) {
  TimeLightSystem& light = Load("1001");
  light.rainRate = 0;
  light.Init(kHour);
  for (int hour : {24, -1, 100}) {
    light.ChangeEnvironmentLight(hour);
    EXPECT_EQ(light.timeTypeIndex, 1) << hour;
  }
}

// A rain forced at the first preset change: its events in order, its rigs,
// and the record of rains seen.
TEST_F(LightCycle, AForcedRainRunsItsCourseAndIsCounted) {
  TimeLightSystem& light = Load("1001");
  light.rainRate = 100;
  light.Init(kHour);
  light.ChangeEnvironmentLight(9);  // same preset: no roll
  EXPECT_FALSE(light.isRain);
  light.ChangeEnvironmentLight(10);
  ASSERT_TRUE(light.isRain);
  const int length = light.rainLength;
  ASSERT_GE(length, 5);
  ASSERT_LE(length, 10);
  EXPECT_TRUE(Active(light.rainEffect));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Active(light.pars[i]), i == length - 5) << i;
  EXPECT_EQ(Record("S_BadWeather"), 1);
  EXPECT_EQ(Record("Ach_BadWeather"), 0);
  // The early end comes in the hour before the count is full; the rain
  // ends at the first preset change from then on.
  int hour = 10;
  int quickEndHour = -1;
  while (light.isRain && hour < 40) {
    ++hour;
    const std::size_t before = spy.events.size();
    light.ChangeEnvironmentLight(hour % 24);
    if (spy.events.size() > before && spy.events.back() == "RainQuickEnd") quickEndHour = hour;
  }
  EXPECT_EQ(quickEndHour, 10 + length - 1);
  EXPECT_TRUE(kPreset[hour % 24] != kPreset[(hour - 1) % 24]);
  EXPECT_GE(hour, 10 + length);
  const std::vector<std::string> expected{"StartRain " + std::to_string(2 * length), "RainComing", "EndRain 15",
                                          "RainQuickEnd", "RainEnd"};
  // rainRate 100 restarts a rain at the next preset change, not at the one
  // that ended it.
  EXPECT_EQ(std::vector<std::string>(spy.events.begin(), spy.events.begin() + 5), expected);
  EXPECT_FALSE(Active(light.rainEffect));
  for (const auto& par : light.pars) EXPECT_FALSE(Active(par));
  EXPECT_TRUE(spy.netRains.empty());  // single player: nothing to relay
}

TEST_F(LightCycle, TheHundredthRainEarnsTheBadWeatherMarkOnce) {
  TimeLightSystem& light = Load("1001");
  light.Init(kHour);
  RecorderCenter::Instance().SetInt("S_BadWeather", 98);
  light.NetNowRain(5);
  EXPECT_EQ(Record("Ach_BadWeather"), 0);
  light.NetNowRain(5);
  EXPECT_EQ(Record("S_BadWeather"), 100);
  EXPECT_EQ(Record("Ach_BadWeather"), 1);
  RecorderCenter::Instance().SetInt("Ach_BadWeather", 0);
  light.NetNowRain(5);
  EXPECT_EQ(Record("Ach_BadWeather"), 0);
}

TEST_F(LightCycle, ALevelWithoutRainRollsButNeverRains) {
  TimeLightSystem& light = Load("1001");
  light.rainRate = 100;
  light.CanRain = false;
  light.Init(kHour);
  for (int hour = 9; hour < 9 + 48; ++hour) light.ChangeEnvironmentLight(hour % 24);
  light.NetNowRain(6);
  EXPECT_FALSE(light.isRain);
  EXPECT_TRUE(spy.events.empty());
  EXPECT_EQ(Record("S_BadWeather"), 0);
}

// Who starts a rain in network play: the host rolls and relays it, another
// peer only takes the host's; a length outside 5 to 10 is refused.
TEST_F(LightCycle, TheHostRelaysItsRainAndPeersTakeIt) {
  const struct {
    bool host;
    bool rollsRain;
    bool relays;
  } roles[] = {{true, true, true}, {false, false, false}};
  for (const auto& role : roles) {
    SCOPED_TRACE(role.host ? "host" : "peer");
    spy.events.clear();
    spy.netRains.clear();
    FightingNetworking& net = FightingNetworking::Instance();
    net.isUnet = true;
    net.isServer = role.host;
    TimeLightSystem& light = Load("Net1004");
    light.rainRate = 100;
    light.Init(kHour);
    light.ChangeEnvironmentLight(10);
    EXPECT_EQ(light.isRain, role.rollsRain);
    EXPECT_EQ(spy.netRains.size(), role.relays ? 1u : 0u);
    if (role.relays) {
      EXPECT_EQ(spy.netRains[0], light.rainLength);
    }
    if (!role.host) {
      light.NetNowRain(7);
      EXPECT_TRUE(light.isRain);
      EXPECT_EQ(light.rainLength, 7);
      EXPECT_EQ(light.rainTemp, 0);
      EXPECT_TRUE(Active(light.pars[2]));
      EXPECT_EQ(spy.events, (std::vector<std::string>{"StartRain 14", "RainComing"}));
      EXPECT_TRUE(spy.netRains.empty());
    }
    engine.Destroy(light.object());
  }
}

TEST_F(LightCycle, AMalformedNetworkRainIsLoggedAndIgnored) {
  TimeLightSystem& light = Load("Net2004");
  light.Init(kHour);
  for (int length : {4, 11, -3, 0}) {
    eng::LogCapture log;
    light.NetNowRain(length);
    EXPECT_EQ(log.Count("net_NowRain"), 1u) << length;
  }
  EXPECT_FALSE(light.isRain);
  EXPECT_TRUE(spy.events.empty());
}

// A template lacking presets or particle objects: one error naming it and
// the field, and the scene's light is left alone.
TEST_F(LightCycle, AnIncompleteTemplateLeavesTheLightAsItIs) {
  const struct {
    const char* field;
    int presets, rainPresets, particles;
  } cases[] = {{"lightArgs", 8, 9, 6}, {"rainlightArgs", 9, 3, 6}, {"pars", 9, 9, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    eng::Render().settings().ambientLight = {0.3f, 0.3f, 0.3f, 1};
    TimeLightSystem& light = engine.CreateObject("BrokenTimeLightSystem").AddComponent<TimeLightSystem>();
    light.lightArgs.resize(c.presets);
    light.rainlightArgs.resize(c.rainPresets);
    light.pars.resize(c.particles);
    light.rainRate = 100;
    eng::LogCapture log;
    EXPECT_EQ(light.Init(kHour), light.StartTimeHours);
    for (int hour = 0; hour < 24; ++hour) light.ChangeEnvironmentLight(hour);
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(log.Count("\"BrokenTimeLightSystem\""), 1u);
    EXPECT_EQ(log.Count(c.field), 1u);
    EXPECT_EQ(eng::Render().settings().ambientLight, (eng::Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_FALSE(light.isRain);
    engine.Destroy(light.object());
  }
}

// Lightning is tried while it rains, every 1 to 29 s; it flashes only with
// the main light fully down, and not in the last stage of a rain.
TEST_F(LightCycle, LightningFlashesOnlyInADarkRain) {
  const struct {
    const char* name;
    float mainLight;
    bool lastStage;
    bool flashes;
  } cases[] = {{"dark", 0, false, true}, {"lit", 2, false, false}, {"ending", 0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    spy.flashes = 0;
    RecorderCenter::Instance().SetInt("SanDianTimes", 0);
    TimeLightSystem& light = Load("1001");
    light.Init(kHour);
    light.NetNowRain(10);
    if (c.lastStage) light.rainTemp = light.rainLength;
    light.m_Light->intensity = c.mainLight;
    bool sawFlashOn = false;
    for (int frame = 0; frame < 300 * 50; ++frame) {
      engine.RunFrame(0.02f);
      sawFlashOn = sawFlashOn || light.sanDian->object().activeSelf();
    }
    EXPECT_EQ(spy.flashes > 0, c.flashes);
    EXPECT_EQ(Record("SanDianTimes"), spy.flashes);
    EXPECT_EQ(sawFlashOn, c.flashes);
    // Every flash has died down by now: 0.7 s after the last one at most.
    EXPECT_FALSE(light.sanDian->object().activeSelf());
    EXPECT_EQ(light.sanDian->intensity, 0);
    EXPECT_LT(light.shanDianTime, c.lastStage ? 301.0f : 30.0f);  // the timer restarts after each due attempt
    engine.Destroy(light.object());
  }
}

// The rolls after this seed: a flash (4 of 100), then the strike number.
constexpr int kStrikeSeed = 915513;

// A strike lands on the main role; surviving 25 game hours is recorded.
TEST_F(LightCycle, AStrikeHitsTheMainRoleAndSurvivingItIsRecorded) {
  const struct {
    const char* name;
    int hp;
    int survived;
  } cases[] = {{"alive", 40, 1}, {"dead", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    spy.events.clear();
    spy.strikes.clear();
    RecorderCenter::Instance().SetInt("Ach_GodNotKillYou", 0);
    eng::Object& player = engine.CreateObject("Player");
    player.transform().SetPosition({3, 0, -7});
    RoleBase& role = player.AddComponent<RoleBase>();
    FightingObjectsManager::Instance().TheMainRole = &role;
    TimeLightSystem& light = Load("1001");
    light.rainRate = 0;
    light.Init(kHour);
    light.NetNowRain(10);
    light.m_Light->intensity = 0;
    light.shanDianTime = light.shandianRate;  // due at the next step
    KvRandomUtil::Instance().SetSeed(kStrikeSeed);
    engine.RunFrame(0.02f);
    EXPECT_TRUE(light.isgod);
    EXPECT_EQ(Record("Ach_GodKillYou"), 1);
    ASSERT_EQ(spy.strikes.size(), 1u);
    EXPECT_EQ(spy.strikes[0], (eng::Vector3{3, 0, -7}));
    EXPECT_TRUE(light.godEffect->activeSelf());
    EXPECT_EQ(std::count(spy.events.begin(), spy.events.end(), "GodKillYou"), 1);
    role.roleArgs.Hp = 100;
    role.currectHP = c.hp;
    for (int hour = 1; hour <= 24; ++hour) light.ChangeEnvironmentLight((10 + hour) % 24);
    EXPECT_EQ(Record("Ach_GodNotKillYou"), 0);
    light.ChangeEnvironmentLight(11);
    EXPECT_EQ(Record("Ach_GodNotKillYou"), c.survived);
    engine.Destroy(light.object());
    engine.Destroy(player);
  }
}

// The death tint shows over the cycle; after the revive the live colour the
// cycle moved on to shows, not the one remembered at death.
TEST_F(LightCycle, TheDeathTintCoversTheCycleUntilTheRevive) {
  TimeLightSystem& light = Load("1001");
  light.rainRate = 0;
  light.Init(kHour);
  const eng::RenderSettings& s = eng::Render().settings();
  light.DeadRed();
  light.ChangeEnvironmentLight(10);
  RunHours(1);
  EXPECT_TRUE(light.IsDeadRed());
  EXPECT_EQ(s.ambientLight, light.deadRedColor);
  light.DeadRed();  // a second death keeps the living colour to come back to
  light.Revive();
  RunHours(1);
  EXPECT_FALSE(light.IsDeadRed());
  EXPECT_TRUE(Near(s.ambientLight, light.ambientSkyColor));  // pushed at the step before the tweens moved on
  EXPECT_NE(s.ambientLight, light.deadRedColor);
}

}  // namespace
}  // namespace lightcycletest
