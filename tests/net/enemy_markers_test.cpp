// Teammate cards and markers: where each card goes, the edge arrow's turn,
// place and on-screen test, the slot label's visibility, and the card's fill.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "effects/follow_camera.h"
#include "actors/role_base.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/lobby_manager.h"
#include "net/net_figthting_big_ui.h"
#include "net/role_p_tip.h"
#include "net/role_tip.h"
#include "net/slot_colour.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/net_players.h"

namespace {

TEST(TeammateCards, EachPeerShowsItsOwnCardFirstAndTheOthersInSlotOrder) {
  struct Case {
    int ownSlot;
    bool host;
    int positions[4];  // of slots 1 to 4; 0 for the own one
  };
  for (const Case& c : {Case{1, true, {0, 2, 3, 4}}, Case{2, false, {2, 0, 3, 4}}, Case{3, false, {2, 3, 0, 4}},
                        Case{4, false, {2, 3, 4, 0}}}) {
    for (int slot = 1; slot <= 4; ++slot)
      EXPECT_EQ(NetFigthtingBigUI::CardPosition(slot, c.ownSlot, c.host), c.positions[slot - 1])
          << "own P" << c.ownSlot << ", slot P" << slot;
  }
  for (int bad : {0, 5, -1}) EXPECT_EQ(NetFigthtingBigUI::CardPosition(bad, 2, false), 0) << bad;
  EXPECT_EQ(NetFigthtingBigUI::CardPlace(3), "P3Pos");
  EXPECT_EQ(NetFigthtingBigUI::CardPlace(0), "");
}

TEST(EdgeArrow, PointsAlongTheGroundOffsetAndEndsClampedInsideTheHud) {
  struct Case {
    const char* what;
    eng::Vector3 other;  // seen from the origin (0, 0, 0)
    float angle;
    eng::Vector2 at;
  };
  for (const Case& c : {Case{"due world +x", {5, 0, 0}, -90, {617, 0}},
                        Case{"due world -x", {-5, 3, 0}, 90, {-617, 0}},
                        Case{"due world +z", {0, 0, 2}, 0, {0, 325}},
                        Case{"due world -z", {0, 0, -2}, 180, {0, -325}},
                        Case{"the same ground position", {0, 9, 0}, 0, {0, 0}},
                        Case{"direction (0.6, 0.8)", {0.6f, 0, 0.8f}, -36.8699f, {617, 325}}}) {
    SCOPED_TRACE(c.what);
    const RoleTip::Arrow arrow = RoleTip::ArrowToward({0, 0, 0}, c.other, 667, 375, 50);
    EXPECT_NEAR(arrow.angle, c.angle, 1e-3);
    EXPECT_NEAR(arrow.at.x, c.at.x, 1e-3);
    EXPECT_NEAR(arrow.at.y, c.at.y, 1e-3);
  }
}

TEST(EdgeArrow, TheOnScreenTestWidensTheScreenAndIgnoresDepth) {
  struct Case {
    eng::Vector3 p;
    bool on;
  };
  for (const Case& c : {Case{{-149, 0, 1}, true}, Case{{-150, 0, 1}, false}, Case{{1483, 0, 1}, true},
                        Case{{1484, 0, 1}, false}, Case{{0, -249, 1}, true}, Case{{0, -250, 1}, false},
                        Case{{0, 799, 1}, true}, Case{{0, 800, 1}, false}, Case{{600, 300, -40}, true}}) {
    EXPECT_EQ(RoleTip::OnScreen(c.p, 667, 375, -150), c.on) << c.p.x << ", " << c.p.y << ", " << c.p.z;
  }
}

TEST(SlotLabel, ShowsInFrontOfTheCameraPastTheLowerLeftCornerOnly) {
  struct Case {
    eng::Vector3 p;
    bool shows;
  };
  for (const Case& c : {Case{{10, 10, 5}, true}, Case{{0, 0, 0}, true}, Case{{10, 10, -1}, false},
                        Case{{-1, 10, 5}, false}, Case{{10, -1, 5}, false}, Case{{5000, 5000, 5}, true}}) {
    EXPECT_EQ(RolePTip::Shows(c.p), c.shows) << c.p.x << ", " << c.p.y << ", " << c.p.z;
  }
  EXPECT_EQ(RolePTip::LabelPoint({1, 2, 3}, 1.8f, 1.7f), eng::Vector3(1, 5.5f, 3));
}

class StatusCard : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // A card with every child its template has.
  NetFigthtingBigUI& Card(NetGamePlayer& player) {
    eng::Object& card = engine.CreateObject("Card");
    for (const char* path : {"HeadBg", "HeadBg/HeadImage", "HeadBg/PlayerP", "HPBg", "HPBg/HP", "HungerBg",
                             "HungerBg/Hunger", "VitBg", "VitBg/Vit"})
      Child(card, path).AddComponent<eng::Image>();
    Child(card, "HeadBg/PlayerP/Text").AddComponent<eng::Text>();
    Child(card, "HungerBg/Warring").SetActive(false);
    NetFigthtingBigUI& ui = card.AddComponent<NetFigthtingBigUI>();
    ui.gamePlayer = &player;
    ui.InitUI();
    return ui;
  }
  eng::Object& Child(eng::Object& card, const std::string& path) {
    const std::size_t cut = path.rfind('/');
    eng::Transform* parent = cut == std::string::npos ? &card.transform() : card.transform().Find(path.substr(0, cut));
    eng::Object& child = engine.CreateObject(path.substr(cut == std::string::npos ? 0 : cut + 1));
    child.transform().SetParent(parent, false);
    return child;
  }
  template <class T>
  static T* At(NetFigthtingBigUI& card, std::string_view path) {
    return card.transform().Find(path)->object().GetComponent<T>();
  }

  eng::Engine engine;
};

TEST_F(StatusCard, FillsFromItsPlayerAndOnlyTheLocalCardHasAVitalityBar) {
  LobbyManager::Instance().MakeOfflineMatch({}, 1, true);
  NetGamePlayer& local = *LobbyManager::Instance().mainGamePlayer;
  NetGamePlayer& other = *LobbyManager::Instance().netGamePlayerDic.at(eng::NetworkInstanceId{2});
  local.roleName = "Role01";
  local.playerP = "P1";
  other.playerP = "P3";
  NetFigthtingBigUI& mine = Card(local);
  NetFigthtingBigUI& theirs = Card(other);
  EXPECT_EQ(At<eng::Image>(mine, "HeadBg/HeadImage")->sprite, "_PreNet/UI/head/Role01");
  EXPECT_EQ(At<eng::Text>(theirs, "HeadBg/PlayerP/Text")->text, "P3");
  EXPECT_EQ(At<eng::Image>(theirs, "HeadBg/PlayerP")->color, *netui::SlotColour("P3"));
  EXPECT_EQ(mine.HP.get(), At<eng::Image>(mine, "HPBg/HP"));
  EXPECT_EQ(mine.Vit.get(), At<eng::Image>(mine, "VitBg/Vit"));
  EXPECT_FALSE(theirs.Vit);

  theirs.UpdateHP(1.3f);
  theirs.UpdateHunger(-2);
  theirs.UpdateVit(0.5f);  // no bar: nothing
  theirs.OpenHungerWaring();
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(theirs.HP->fillAmount, 1) << "beyond full shows full";
  EXPECT_FLOAT_EQ(theirs.Hunger->fillAmount, 0);
  EXPECT_TRUE(theirs.hungerWarring->activeSelf());
  theirs.CloseHungerWaring();
  EXPECT_FALSE(theirs.hungerWarring->activeSelf());
}

TEST_F(StatusCard, ASlotOutsideTheFourKeepsTheTemplatesColourAndSaysSo) {
  NetGamePlayer& player = TestGamePlayer(eng::NetworkInstanceId{5});
  player.playerP = "P9";
  eng::LogCapture log;
  NetFigthtingBigUI& card = Card(player);
  EXPECT_EQ(At<eng::Image>(card, "HeadBg/PlayerP")->color, eng::Color::White());
  EXPECT_TRUE(log.Contains("颜色有错误"));
}

// A role seen by the main camera at the origin, looking along world +z on
// the 1334 x 750 reference screen, with its arrow and its slot label.
class Markers : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  Markers() {
    engine.device().SetScreenSize(1334, 750);
    eng::Object& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<eng::Camera>();
    role = &engine.CreateObject("Role").AddComponent<RoleBase>();
    NetGamePlayer& player = TestGamePlayer(eng::NetworkInstanceId{2}, &role->object());
    player.playerP = "P2";
    arrow = &Marker<RoleTip>("Arrow");
    arrow->SetPtnPlayer(player, nullptr);
    label = &Marker<RolePTip>("Label");
    label->SetPtnPlayer(player);
  }
  template <class T>
  T& Marker(const char* name) {
    eng::Object& marker = engine.CreateObject(name);
    T& tip = marker.AddComponent<T>();
    eng::Object& shown = engine.CreateObject("Tips");
    shown.transform().SetParent(&marker.transform(), false);
    tip.tipsGo = &shown;
    return tip;
  }

  eng::Engine engine;
  RoleBase* role = nullptr;
  RoleTip* arrow = nullptr;
  RolePTip* label = nullptr;
};

TEST_F(Markers, TheArrowShowsForAnOffScreenTeammateAndTheLabelForOneInFront) {
  struct Case {
    const char* what;
    eng::Vector3 at;
    bool down;
    bool arrowShows;
    bool labelShows;
  };
  for (const Case& c : {Case{"ahead", {0, 0, 10}, false, false, true},
                        // Nothing checks the label past the right or top edge.
                        Case{"far to the right", {100, 0, 10}, false, true, true},
                        Case{"behind, mirrored inside the screen", {0, 0, -10}, false, false, false},
                        // The label does not look at death.
                        Case{"far to the right and down", {100, 0, 10}, true, false, true}}) {
    SCOPED_TRACE(c.what);
    role->transform().SetPosition(c.at);
    role->netDie = c.down;
    engine.RunFrame(0.02f);
    EXPECT_EQ(arrow->tipsGo->activeSelf(), c.arrowShows);
    EXPECT_EQ(label->tipsGo->activeSelf(), c.labelShows);
    if (!c.down) {
      EXPECT_EQ(arrow->isOkLook, !c.arrowShows);
    }
  }
}

TEST_F(Markers, TheArrowPointsFromWhomTheCameraFollowsOrFromTheCameraForTheLocalRole) {
  eng::Object& localRole = engine.CreateObject("LocalRole");
  LobbyManager::Instance().MakeOfflineMatch(&localRole, 1, true);
  eng::Object& teammate = engine.CreateObject("Teammate");
  teammate.transform().SetPosition({5, 0, 0});
  FollowPlayer& follow = eng::Camera::main()->object().AddComponent<FollowPlayer>();
  eng::RectTransform& place = arrow->object().AddComponent<eng::RectTransform>();
  eng::Object& pointer = engine.CreateObject("Direction");
  arrow->directionTips = &pointer.transform();
  role->transform().SetPosition({5, 0, 300});
  struct Case {
    const char* what;
    eng::Object* followed;
    float angle;
    eng::Vector2 at;
  };
  // From (5, 0, 0) the role is straight up; from the camera at the origin a
  // little to the right of up.
  for (const Case& c : {Case{"a spectator following a teammate", &teammate, 0, {0, 325}},
                        Case{"following the local role", &localRole, -0.9548f, {22.064f, 325}}}) {
    SCOPED_TRACE(c.what);
    follow.player = &c.followed->transform();
    engine.RunFrame(0.02f);
    EXPECT_NEAR(pointer.transform().localEulerAngles().z, c.angle < 0 ? 360 + c.angle : c.angle, 1e-2);
    EXPECT_NEAR(place.anchoredPosition.x, c.at.x, 1e-2);
    EXPECT_NEAR(place.anchoredPosition.y, c.at.y, 1e-2);
  }
}

}  // namespace
