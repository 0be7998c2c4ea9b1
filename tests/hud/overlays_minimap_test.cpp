// The mini-map block on each map's real resources: set-up makes the two
// cameras with the map layers, a marker per player, the level's name; the
// small map follows the player; a tap opens the big map and its close
// button shuts it; the GPS perk widens the layers; drags that start on the
// small map turn the view; missing resources leave the map inert.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/render/camera.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/min_map.h"
#include "hud/ui_level.h"
#include "net/lobby_manager.h"
#include "tests/hud/overlays_fixture.h"

namespace {

// Fixture that builds the scene and the block but leaves Init to the tests, because the level, the
// player's tag and the match have to be settled before it runs.
class MinMapBlock : public ::testing::Test, protected overlays::OverlaysScene {
 protected:
  MinMapBlock() {
    Texts({{"LevelNameText1001", "Abandoned town"}, {"LevelNameText2001", "Last stand"}});
    eng::Object& role = engine.CreateObject("C10001");
    role.SetTag("Player");
    role.transform().SetPosition({30, 0, -40});
    player = &role;
    eng::Object* block = Block("MinMap");
    map = block ? block->GetComponent<MinMap>() : nullptr;
    // Repeats are recorded as well as changes, so a test can compare the exact number and order of
    // the broadcasts.
    KvEventCenter::Instance().AddListener(ev::ShowCorssHairBody_0b, [this](bool show) { crosshair.push_back(show); });
  }
  // Layout runs first because opening and closing maps changes which widgets are active, and
  // screenRect is read straight after. The widget must carry a RectTransform. A rect at x 100 with
  // width 40 gives 120.
  eng::Vector2 Centre(const eng::Object& widget) {
    engine.Module<eng::UiSystem>().Layout();
    const eng::Rect r = widget.GetComponent<eng::RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Press and release are queued before the one frame, at the same point, so nothing moves between
  // them and the gesture cannot turn into a drag.
  void Tap(const eng::Vector2& at) {
    input().Press(1, at);
    input().Release(1, at);
    engine.RunFrame(overlays::kFrame);
  }
  eng::TestInputSource& input() { return engine.Module<eng::InputModule>().UseTestSource(); }

  eng::Object* player = nullptr;
  MinMap* map = nullptr;
  std::vector<bool> crosshair;
};

TEST_F(MinMapBlock, SetUpMakesBothCamerasWithTheMapLayersAndOneMarkerOnThePlayer) {
  ASSERT_NE(map, nullptr);
  struct Case {
    const char* level;
    float markerScale;
    const char* name;
  } cases[] = {{"1001", 1, "Abandoned town"}, {"2001", 0.5f, "Last stand"}};
  // Both levels run on the same block on purpose: the second Init has to drop the first marker and
  // rewrite the scale and the name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    eng::LogCapture log;
    map->Init(nullptr, c.level);
    engine.RunFrame(overlays::kFrame);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
    ASSERT_TRUE(map->minMapCamera);
    ASSERT_TRUE(map->bigMapCamera);
    // The two masks differ in one bit: 3407872 + (1 << 26) = 70516736. Neither holds bit 19 or 27,
    // so the perk test can see those being added.
    EXPECT_EQ(map->minMapCamera->cullingMask, 70516736);
    EXPECT_EQ(map->bigMapCamera->cullingMask, 3407872);
    EXPECT_TRUE(map->minMapCamera->enabled());
    EXPECT_FALSE(map->bigMapCamera->enabled());
    EXPECT_FALSE(map->bigMap->activeSelf());
    EXPECT_TRUE(map->smallMap->activeSelf());
    EXPECT_EQ(map->player.get(), player);
    ASSERT_EQ(map->markers().size(), 1u) << "a second set-up replaces the first's marker";
    const eng::Transform& marker = map->markers()[0]->transform();
    EXPECT_EQ(marker.parent(), &player->transform());
    EXPECT_FLOAT_EQ(marker.localScale().x, c.markerScale);
    EXPECT_EQ(marker.localPosition().x, 0);
    EXPECT_EQ(map->bigMapLevelName->text, c.name);
    // The map images show what the cameras draw.
    EXPECT_EQ(map->uiMinMap->textureName, map->minMapCamera->targetTextureName);
    EXPECT_EQ(map->uiBigMap->textureName, map->bigMapCamera->targetTextureName);
    EXPECT_EQ(map->uiMinMap->color, eng::Color::White()) << "dark only until the set-up";
  }
}

TEST_F(MinMapBlock, TheSmallMapFollowsThePlayerAtItsOwnHeight) {
  ASSERT_NE(map, nullptr);
  map->Init(nullptr, "1001");
  // Read before the move. The player's y goes from 0 to 3 in it, so a camera that followed all
  // three axes would fail the last check.
  const float height = map->minMapCamera->transform().position().y;
  player->transform().SetPosition({-75, 3, 120});
  engine.RunFrame(overlays::kFrame);
  const eng::Vector3 at = map->minMapCamera->transform().position();
  EXPECT_FLOAT_EQ(at.x, -75);
  EXPECT_FLOAT_EQ(at.z, 120);
  EXPECT_FLOAT_EQ(at.y, height);
}

TEST_F(MinMapBlock, InNetworkPlayEveryTeammateCarriesAMarker) {
  ASSERT_NE(map, nullptr);
  LobbyManager& lobby = LobbyManager::Instance();
  lobby.MakeOfflineMatch(eng::Ref<eng::Object>(player), 2, true);
  FightingNetworking::Instance().isUnet = true;
  // Entries that already have an object keep it; the others get one before Init, since the markers
  // are counted right after it with no frame in between.
  for (auto& [id, peer] : lobby.netGamePlayerDic)
    if (!peer->go) peer->go = eng::Ref<eng::Object>(&engine.CreateObject("Peer"));
  map->Init(nullptr, "Net1004");
  EXPECT_EQ(map->player.get(), player);
  EXPECT_EQ(map->markers().size(), 3u);
  // Both are shared singletons, so the match and the network flag are put back by hand. The checks
  // above are EXPECTs, so a failed one still reaches these lines.
  lobby.ClearMatch();
  FightingNetworking::Instance().isUnet = false;
}

TEST_F(MinMapBlock, ATapOpensTheBigMapAndItsCloseButtonShutsIt) {
  ASSERT_NE(map, nullptr);
  map->Init(nullptr, "1001");
  Tap(Centre(*map->smallMap));
  EXPECT_TRUE(map->bigMapOpen());
  EXPECT_TRUE(map->bigMap->activeSelf());
  EXPECT_FALSE(map->smallMap->activeSelf());
  EXPECT_TRUE(map->bigMapCamera->enabled());
  EXPECT_FALSE(map->minMapCamera->enabled());
  Tap(Centre(map->bigMap->transform().Find("CloseButton")->object()));
  EXPECT_FALSE(map->bigMapOpen());
  EXPECT_FALSE(map->bigMap->activeSelf());
  EXPECT_TRUE(map->smallMap->activeSelf());
  EXPECT_EQ(crosshair, (std::vector<bool>{false, true}));
}

TEST_F(MinMapBlock, EveryCloseShowsTheCrosshairAgainAndTheKeyTogglesTheBigMap) {
  ASSERT_NE(map, nullptr);
  map->Init(nullptr, "1001");
  map->OpenOrCloseBigMap();
  map->CloseBigMapNoSound();
  EXPECT_FALSE(map->bigMapOpen());
  map->OpenOrCloseBigMap();
  map->OpenOrCloseBigMap();
  EXPECT_FALSE(map->bigMapOpen());
  map->CloseBigMap();
  // Traced: the opening sends false, the silent close true, the toggle false, the next toggle
  // true, and CloseBigMap sends true again although the map is already shut. Listeners therefore
  // have to accept a repeated true.
  EXPECT_EQ(crosshair, (std::vector<bool>{false, true, false, true, true}));
}

TEST_F(MinMapBlock, TheGpsPerkAddsLayer19ToBothMapsAndLayer27ToTheBigOneOnly) {
  ASSERT_NE(map, nullptr);
  map->Init(nullptr, "1001");
  map->LV1();
  EXPECT_EQ(map->minMapCamera->cullingMask, 70516736 | (1 << 19));
  EXPECT_EQ(map->bigMapCamera->cullingMask, 3407872 | (1 << 19));
  map->LV2();
  EXPECT_EQ(map->minMapCamera->cullingMask, 70516736 | (1 << 19));
  map->LV3();
  EXPECT_EQ(map->minMapCamera->cullingMask, 70516736 | (1 << 19));
  // Bit 19 from the first step is still set, so the steps add up instead of replacing each other:
  // 3407872 + 524288 + 134217728 = 138149888.
  EXPECT_EQ(map->bigMapCamera->cullingMask, 3407872 | (1 << 19) | (1 << 27));
  map->Init(nullptr, "1001");
  EXPECT_EQ(map->bigMapCamera->cullingMask, 3407872) << "a new level starts from the set-up masks";
}

TEST_F(MinMapBlock, ADragFromTheSmallMapTurnsTheViewButNotOneOnTheBigMap) {
  ASSERT_NE(map, nullptr);
  map->Init(nullptr, "1001");
  std::map<std::string, int> heard;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::ScreenDrag_OnBeginDrag, [&](const eng::PointerEventData*) { ++heard["begin"]; });
  hub.AddListener(ev::ScreenDrag_OnDrag, [&](const eng::PointerEventData*) { ++heard["drag"]; });
  hub.AddListener(ev::ScreenDrag_OnEndDrag, [&](const eng::PointerEventData*) { ++heard["end"]; });
  // A frame follows each step so that press, two moves and release are seen apart. From x 500 the
  // pointer visits 460 and 420, and the release at 420 adds no movement. The first move both
  // begins the drag and counts as a drag step, hence one begin and two drags.
  auto drag = [&](eng::Vector2 from) {
    input().Press(2, from);
    engine.RunFrame(overlays::kFrame);
    input().Move(2, {from.x - 40, from.y});
    engine.RunFrame(overlays::kFrame);
    input().Move(2, {from.x - 80, from.y});
    engine.RunFrame(overlays::kFrame);
    input().Release(2, {from.x - 80, from.y});
    engine.RunFrame(overlays::kFrame);
  };
  drag(Centre(*map->smallMap));
  EXPECT_EQ(heard["begin"], 1);
  EXPECT_EQ(heard["drag"], 2);
  EXPECT_EQ(heard["end"], 1);
  EXPECT_FALSE(map->bigMapOpen()) << "the drag cancelled the tap";
  map->OpenOrCloseBigMap();
  // The counters run on from the first drag, so values still at 1 mean that this one was not
  // passed on.
  drag({667, 375});
  EXPECT_EQ(heard["begin"], 1);
  EXPECT_EQ(heard["end"], 1);
}

TEST_F(MinMapBlock, AMapWithoutResourcesIsLoggedAndStaysInert) {
  ASSERT_NE(map, nullptr);
  eng::LogCapture log;
  map->Init(nullptr, "9999");
  EXPECT_TRUE(log.Contains("Environment/MinMap/9999/9999MinMapCamera"));
  EXPECT_TRUE(log.Contains("Environment/MinMap/9999/9999BigMapCamera"));
  EXPECT_FALSE(map->minMapCamera);
  EXPECT_FALSE(map->bigMapCamera);
  // The marker hangs on the player and needs no camera, so it is made even here.
  EXPECT_EQ(map->markers().size(), 1u);
  // From here on the calls run with both cameras null. Each has to tolerate that, and the map must
  // still end up closed.
  map->OpenOrCloseBigMap();
  map->LV1();
  map->LV3();
  engine.RunFrame(overlays::kFrame);
  map->CloseBigMap();
  EXPECT_FALSE(map->bigMapOpen());
}

TEST_F(MinMapBlock, TheLevelRootIsKeptAndTheFightsRoleIsFollowedWhenNothingIsTagged) {
  ASSERT_NE(map, nullptr);
  // Without the tag the lookup finds nobody, so Init has to fall back on the main player held by
  // the level root. The second role is untagged too, so only that path can find it.
  player->SetTag("Untagged");
  eng::Object& root = engine.CreateObject("UILevel");
  UILevel& level = root.AddComponent<UILevel>();
  eng::Object& role = engine.CreateObject("C10002");
  level.TheMainPlayer = eng::Ref<RoleBase>(&role.AddComponent<RoleBase>());
  map->Init(&level, "1001");
  EXPECT_EQ(map->uilevel.get(), &level);
  EXPECT_EQ(map->player.get(), &role);
}

}  // namespace
