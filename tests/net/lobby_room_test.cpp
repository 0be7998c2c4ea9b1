// Room players between a host and three clients: slots, cards, the ready
// toggle and what the host accepts of the room players' messages.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/ui/rect_transform.h"
#include "net/slot_colour.h"
#include "tests/net/lobby_room_fixture.h"

namespace lobbytest {
namespace {

// Checks the plain functions behind a card, with no room or engine involved. Slot names are
// matched exactly: "p1", "P5" and the empty name have no colour.
TEST(LobbyCard, SlotColoursPlacesAndStatBarsFollowTheirTables) {
  struct Slot {
    const char* slot;
    std::optional<std::array<int, 3>> rgb;
  };
  const Slot slots[] = {{"P1", {{135, 205, 106}}}, {"P2", {{107, 190, 205}}}, {"P3", {{205, 118, 107}}},
                        {"P4", {{177, 107, 205}}}, {"P5", std::nullopt},       {"", std::nullopt},
                        {"p1", std::nullopt}};
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.slot);
    const auto colour = netui::SlotColour(s.slot);
    // Both sides have to agree on whether there is a colour before either is dereferenced. Rows
    // that rightly have none then skip the channel checks.
    ASSERT_EQ(colour.has_value(), s.rgb.has_value());
    if (!colour) continue;
    // Channels are stored as fractions, so P1's red is 135 / 255, about 0.529. Scaling back and
    // allowing 1e-3 absorbs the float rounding.
    EXPECT_NEAR(colour->r * 255, (*s.rgb)[0], 1e-3);
    EXPECT_NEAR(colour->g * 255, (*s.rgb)[1], 1e-3);
    EXPECT_NEAR(colour->b * 255, (*s.rgb)[2], 1e-3);
    EXPECT_EQ(colour->a, 1.0f);
  }

  // Four cards of 290 wide side by side in the 1240-wide list, P1 leftmost;
  // a slot that is none stands in the middle.
  const std::pair<const char*, float> places[] = {
      {"P1", -465}, {"P2", -155}, {"P3", 155}, {"P4", 465}, {"P5", 0}, {"", 0}};
  // Neighbours stand 310 apart, which leaves 20 between cards 290 wide. P1 reaches from -610 to
  // -320, inside the list's left edge at -620. The positions are whole numbers, so an exact float
  // comparison holds.
  for (const auto& [slot, x] : places) EXPECT_EQ(lobbyroom::CardX(slot), x) << slot;

  struct Stats {
    int hp, speed, vit, luk;
    std::array<float, 4> bars;  // as the filled images show them
  };
  // Each bar is (value - low) / (high - low), with the lows in the first row and the highs in the
  // second. Luck 37 gives (37 - 5) / (70 - 5) = 32 / 65.
  const Stats stats[] = {
      {110, 40, 90, 5, {0, 0, 0, 0}},
      {220, 70, 170, 70, {1, 1, 1, 1}},
      {165, 55, 130, 37, {0.5f, 0.5f, 0.5f, 32.0f / 65}},
      {400, 10, 0, 200, {1, 0, 0, 1}},  // outside the range: full or empty
  };
  for (const Stats& s : stats) {
    SCOPED_TRACE(s.hp);
    RoleArgs role;
    role.Hp = s.hp;
    role.Speed = s.speed;
    role.Vit = s.vit;
    role.Luk = s.luk;
    const std::array<float, 4> fills = lobbyroom::StatFills(role);
    for (std::size_t n = 0; n < 4; ++n) {
      eng::Image bar;
      // The fill is read back from a real Image, so the result counts as the player would see it.
      // Health 400 works out as 290 / 110, about 2.64, and must show as 1; speed 10 works out as
      // -1 and must show as 0.
      bar.SetFillAmount(fills[n]);
      EXPECT_NEAR(bar.fillAmount, s.bars[n], 1e-5) << "bar " << n;
    }
  }
}

TEST_F(LobbyRoomTest, SlotsFollowTheOrderOfJoiningOnEveryPeer) {
  OpenRoom();
  const char* slots[] = {"P1", "P2", "P3", "P4"};
  // Sixteen pairs of viewer and owner: a slot must read the same on each peer, whether the viewer
  // joined before or after the owner.
  for (const LobbyPeer& viewer : peers) {
    for (std::size_t owner = 0; owner < peers.size(); ++owner) {
      SCOPED_TRACE("peer " + std::to_string(&viewer - &peers[0]) + " sees owner " + std::to_string(owner));
      const LobbyPlayer* p = viewer.copyOf(peers[owner]);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->PlayerP, slots[owner]);
      EXPECT_EQ(p->roleID, kRole);
      EXPECT_EQ(p->HotWeaponId1, "AK47");
      EXPECT_EQ(p->HotWeaponId2, "M4");
      // The flag marks the host's room player on each peer's copy, and not merely on the host
      // itself.
      EXPECT_EQ(p->checkServer, owner == 0);
      // The card, drawn on the last joiner too from the state it found.
      EXPECT_EQ(ChildText(*p, "Fg/Head/playerNum/num"), slots[owner]);
      const eng::Image* colour = Child(*p, "Fg/Head/playerNum")->GetComponent<eng::Image>();
      EXPECT_EQ(colour->color, *netui::SlotColour(slots[owner]));
      EXPECT_EQ(p->lobbyPlayerUI->GetComponent<eng::RectTransform>()->anchoredPosition.x,
                lobbyroom::CardX(slots[owner]))
          << "the cards overlap";
      // Only the peer's own card has a ready button.
      const bool own = &viewer == &peers[owner];
      EXPECT_EQ(Shown(*p, "Fg/BtnReady"), own);
      EXPECT_EQ(Shown(*p, "Fg/TxNoReady"), !own);
      EXPECT_FALSE(Shown(*p, "Fg/TxReady"));
    }
  }
  EXPECT_EQ(peers[0].room().front(), peers[0].mine()) << "the host's own room player comes first on the host";
  // The stat bars reach the role's fills: HP (165 - 110) / 110; the host's
  // room player is found a second after each creation.
  room.Run(1.2);
  // The fill is checked only after the 1.2 s run, because the bars move to their value over time
  // instead of starting there.
  const eng::Object* hp = Child(*peers[3].mine(), "Fg/Info/hp/scaleHp/Image");
  EXPECT_NEAR(hp->GetComponent<eng::Image>()->fillAmount, 0.5f, 1e-4);
  // Each peer must refer to its own copy of the host's player, since an object of another engine
  // would be of no use to it.
  for (const LobbyPeer& p : peers) EXPECT_EQ(lobbyroom::FlagsOf(p.engine()).serverRoomPlayer.get(), p.copyOf(peers[0]));
}

TEST_F(LobbyRoomTest, WithoutACardTemplateTheRoomStillWorks) {
  // The fixture's constructor has already written the template, so it is removed here, before the
  // first room player asks for it.
  std::filesystem::remove(room.assets.root() / "_PreNet/LobbyPlayerUI.prefab");
  eng::LogCapture log;
  // OpenRoom can't be used because it waits for visible cards, so the host and one client are
  // started by hand.
  ASSERT_NE(peers[0].lobby->StartHost(), nullptr);
  ASSERT_TRUE(room.Pump([&] { return peers[0].mine() != nullptr; }));
  peers[1].lobby->networkPort = room.host.net->serverPort();
  ASSERT_TRUE(peers[1].lobby->StartClient());
  // mine() is tested first because copyOf returns null while the owner has no room player.
  ASSERT_TRUE(room.Pump([&] { return peers[1].mine() && !peers[0].copyOf(peers[1])->PlayerP.empty(); }));
  EXPECT_TRUE(log.Contains("no room card template"));
  EXPECT_EQ(peers[0].copyOf(peers[1])->PlayerP, "P2");
  EXPECT_FALSE(peers[1].mine()->lobbyPlayerUI);
  peers[1].mine()->Ready();
  ASSERT_TRUE(room.Pump([&] { return peers[0].copyOf(peers[1])->readyToBegin(); }));
}

TEST_F(LobbyRoomTest, ASlotIsKeptWhenAnEarlierPlayerLeaves) {
  OpenRoom(2);
  peers[1].lobby->StopClient();
  // The departure must have reached the host before the next client joins. With the old player
  // still listed, the newcomer would stand fourth and not third.
  ASSERT_TRUE(room.Pump([&] { return peers[0].room().size() == 2; }));
  peers[3].lobby->networkPort = room.host.net->serverPort();
  ASSERT_TRUE(peers[3].lobby->StartClient());
  ASSERT_TRUE(room.Pump([&] { return peers[3].mine() && !peers[0].copyOf(peers[3])->PlayerP.empty(); }));
  EXPECT_EQ(peers[0].copyOf(peers[2])->PlayerP, "P3");
  EXPECT_EQ(peers[0].copyOf(peers[3])->PlayerP, "P3") << "the third place of the host's list, given once";
}

TEST_F(LobbyRoomTest, ReadyTwiceReturnsEveryCardToNotReady) {
  OpenRoom();
  LobbyPlayer& client = *peers[1].mine();
  // Waits until each of the four peers, the owner included, sees peers[1] with the given ready
  // state.
  auto everywhere = [&](bool ready) {
    return room.Pump([&] {
      for (const LobbyPeer& p : peers)
        if (p.copyOf(peers[1])->isReady != ready) return false;
      return true;
    });
  };
  struct Step {
    bool ready;
    const char* label;
  };
  // One button does both steps: the first press readies and changes the label to the cancel text,
  // the second takes it back. The label names what the next press will do, not the present state.
  for (const Step step : {Step{true, "NetUI_ReadyBtnCancel"}, Step{false, "NetUI_ReadyBtnReady"}}) {
    SCOPED_TRACE(step.label);
    Child(client, "Fg/BtnReady")->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(everywhere(step.ready));
    EXPECT_EQ(peers[0].copyOf(peers[1])->readyToBegin(), step.ready);
    EXPECT_EQ(ChildText(client, "Fg/BtnReady/Text"), step.label);
    // The owner, peer 1, is left out because its card has the button, while the ready and
    // not-ready texts belong to the cards seen by others.
    for (std::size_t viewer : {0u, 2u, 3u}) {
      const LobbyPlayer& card = *peers[viewer].copyOf(peers[1]);
      EXPECT_EQ(Shown(card, "Fg/TxReady"), step.ready);
      EXPECT_EQ(Shown(card, "Fg/TxNoReady"), !step.ready);
      EXPECT_FALSE(Shown(card, "Fg/BtnReady"));
    }
  }
}

TEST_F(LobbyRoomTest, TheHostRelaysOnlyRolesAndWeaponsOfTheTables) {
  OpenRoom(1);
  eng::LogCapture log;
  // The speed level 2 serves as the sign of arrival. The refused fields come out empty, so waiting
  // on one of them couldn't tell a blanked value from a message still under way.
  peers[1].mine()->SendClientSyncData("../../x", "", "M4", "NoSuchGun", 2);
  // The host's own client hears its client calls a frame after the others.
  ASSERT_TRUE(room.Pump([&] { return peers[0].copyOf(peers[1])->recSpeedLv == 2 && peers[1].mine()->recSpeedLv == 2; }));
  for (const LobbyPeer* p : {&peers[0], &peers[1]}) {
    const LobbyPlayer& copy = *p->copyOf(peers[1]);
    // A value without a row is blanked and the rest of the message still goes through: "M4" is
    // kept, and the slot the host gave is untouched.
    EXPECT_EQ(copy.roleID, "");
    EXPECT_EQ(copy.HotWeaponId1, "M4");
    EXPECT_EQ(copy.HotWeaponId2, "");
    EXPECT_EQ(copy.PlayerP, "P2");
  }
  EXPECT_TRUE(log.Contains("role is no configured row"));
  EXPECT_TRUE(log.Contains("second weapon is no configured row"));
}

TEST_F(LobbyRoomTest, ASlotMessageFromAClientIsRefused) {
  OpenRoom(1);
  // The counter runs on, so the test waits for a rise above the value it had before the message
  // and not for a fixed number.
  const long before = netcat::RefusalCount();
  peers[1].mine()->SendSyncData("P1", kRole, "", "AK47", "AK47", 1);
  ASSERT_TRUE(room.Pump([&] { return netcat::RefusalCount() > before; }));
  // The refusal is already counted here. The extra time would let a wrongly relayed change reach
  // both peers before the old values are checked.
  room.Run(0.2);
  for (const LobbyPeer* p : {&peers[0], &peers[1]}) {
    EXPECT_EQ(p->copyOf(peers[1])->PlayerP, "P2");
    EXPECT_EQ(p->copyOf(peers[1])->HotWeaponId2, "M4");
  }
}

}  // namespace
}  // namespace lobbytest
