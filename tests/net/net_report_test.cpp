// The match report lines a testing peer writes.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "net/lobby_manager.h"
#include "net/net_report.h"

namespace {

TEST(NetReport, ALineIsOneJsonObjectWithItsTextsEscaped) {
  NetReportLine line;
  line.side = "host";
  line.event = "hour";
  line.scene = "Net\"1004\\\n";
  line.hour = 7;
  line.enemies = {3, 12};
  line.players = {{"P1", "C10002", 150}, {"P2", "C1\x01", 0}};
  line.gold = 5000;
  line.props = {1};
  EXPECT_EQ(FormatNetReport(line),
            "{\"side\":\"host\",\"event\":\"hour\",\"scene\":\"Net\\\"1004\\\\\\u000a\",\"hour\":7,"
            "\"enemies\":[3,12],\"players\":[{\"slot\":\"P1\",\"role\":\"C10002\",\"hp\":150},"
            "{\"slot\":\"P2\",\"role\":\"C1\\u0001\",\"hp\":0}],\"gold\":5000,\"props\":[1]}");
}

// The means are 600 / 3 = 200 down and 180 / 3 = 60 up. The 0.003 s spent in the layer over 150
// frames is 20 microseconds a frame.
TEST(NetReport, TrafficIsTheMeanAndWorstSecondAndTheLayersTimePerFrame) {
  const NetTraffic t = SumTraffic({100, 300, 200}, {50, 70, 60}, 0.003, 150);
  EXPECT_EQ(t.seconds, 3);
  EXPECT_DOUBLE_EQ(t.downMean, 200);
  EXPECT_DOUBLE_EQ(t.downWorst, 300);
  EXPECT_DOUBLE_EQ(t.upMean, 60);
  EXPECT_DOUBLE_EQ(t.upWorst, 70);
  EXPECT_DOUBLE_EQ(t.busyMicrosecondsPerFrame, 20);
  // No seconds and no frames must give zeros, not the result of a division by zero.
  const NetTraffic none = SumTraffic({}, {}, 0, 0);
  EXPECT_EQ(none.seconds, 0);
  EXPECT_EQ(none.busyMicrosecondsPerFrame, 0);

  // A peer whose connection closed mid-second counts its new transport's
  // bytes, not a wrapped difference.
  EXPECT_EQ(WireGrowth(1500, 1000), 500u);
  EXPECT_EQ(WireGrowth(1000, 1000), 0u);
  // A total below the previous one means the count restarted, so all 40 bytes are growth.
  EXPECT_EQ(WireGrowth(40, 1000), 40u);

  NetReportLine line;
  line.traffic = t;
  EXPECT_NE(FormatNetReport(line).find(",\"traffic\":{\"seconds\":3,\"downMean\":200,\"downWorst\":300,"
                                       "\"upMean\":60,\"upWorst\":70,\"busyUsPerFrame\":20.0}}"),
            std::string::npos);
}

// Slots are handed out as P3, P2, P1, so a report sorted by slot would come out reversed and fail.
TEST(NetReport, PlayersAreReportedInTheOrderTheyJoinedTheMatch) {
  eng::Engine engine;
  LobbyManager& lobby = LobbyManager::Instance();
  lobby.MakeOfflineMatch({}, 2, true);
  const char* roles[] = {"C10002", "C10001", "C10022"};
  int i = 0;
  for (auto& [id, player] : lobby.netGamePlayerDic) {
    player->playerP = "P" + std::to_string(3 - i);
    // The index advances here, after the slot above has used it. The match must hold no more
    // players than there are roles.
    player->roleName = roles[i++];
  }
  const NetReportLine line = CollectNetReport("leave");
  ASSERT_EQ(line.players.size(), 3u);
  EXPECT_EQ(line.players[0].slot, "P3");
  EXPECT_EQ(line.players[0].role, "C10002");
  EXPECT_EQ(line.players[2].role, "C10022");
  EXPECT_EQ(line.event, "leave");
  // The lobby is one shared instance, so the match is cleared before another test uses it.
  lobby.ClearMatch();
}

}  // namespace
