// The registries keep the order in which players arrived on this peer,
// whatever their network ids, and a late removal of an old copy never
// takes its successor out.
#include <gtest/gtest.h>

#include <vector>

#include "tests/net/mgr_fixture.h"
#include "tests/support/net_players.h"

namespace mgrtest {
namespace {

// The tests feed the lobby manager's two registries directly through its add and remove calls,
// with no connection involved. Player objects are looked up by network id but listed by arrival,
// which Ids reads off by iterating; room players are a plain list of references.
class Registries : public LobbyDevice {
 protected:
  std::vector<std::uint32_t> Ids() {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, player] : lobby().netGamePlayerDic) ids.push_back(id.value);
    return ids;
  }
};

TEST_F(Registries, PlayerObjectsStayInArrivalOrderAndAReplacementKeepsItsPlace) {
  NetGamePlayer& third = TestGamePlayer(eng::NetworkInstanceId{30});
  NetGamePlayer& first = TestGamePlayer(eng::NetworkInstanceId{10});
  NetGamePlayer& second = TestGamePlayer(eng::NetworkInstanceId{20});
  // The ids arrive as 30, 10, 20, so a container sorted by id would show 10, 20, 30 and fail.
  for (NetGamePlayer* p : {&third, &first, &second}) lobby().AddGamePlayer(p->netId(), *p);
  EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{30, 10, 20}));

  NetGamePlayer& again = TestGamePlayer(eng::NetworkInstanceId{10});
  lobby().AddGamePlayer(again.netId(), again);
  // The id matches the entry but the object does not, so removal has to compare both; going by id
  // alone would drop the replacement.
  lobby().RemoveGamePlayer(first.netId(), first);  // the old copy's late destroy
  EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{30, 10, 20}));
  EXPECT_EQ(lobby().netGamePlayerDic[eng::NetworkInstanceId{10}].get(), &again);

  lobby().mainGamePlayer = &third;
  lobby().serverGamePlayer = &third;
  lobby().RemoveGamePlayer(third.netId(), third);
  EXPECT_EQ(Ids(), (std::vector<std::uint32_t>{10, 20}));
  EXPECT_FALSE(lobby().mainGamePlayer);
  EXPECT_FALSE(lobby().serverGamePlayer);
}

TEST_F(Registries, RoomPlayersJoinOnceAndALeaverKeepsTheOthersOrder) {
  LobbyPlayer& a = TestLobbyPlayer();
  LobbyPlayer& b = TestLobbyPlayer();
  LobbyPlayer& c = TestLobbyPlayer();
  // The second arrival of a is ignored, giving a, b, c; taking b out then leaves a, c.
  for (LobbyPlayer* p : {&a, &b, &a, &c}) lobby().AddRoomPlayer(*p);
  lobby().serverRoomPlayer = &b;
  lobby().RemoveRoomPlayer(b);
  ASSERT_EQ(lobby().roomPlayerList.size(), 2u);
  EXPECT_EQ(lobby().roomPlayerList[0].get(), &a);
  EXPECT_EQ(lobby().roomPlayerList[1].get(), &c);
  EXPECT_FALSE(lobby().serverRoomPlayer);
}

}  // namespace
}  // namespace mgrtest
