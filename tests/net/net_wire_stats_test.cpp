// The wire totals and busy time that the traffic figures are read from.
#include "tests/net/net_room_fixture.h"

namespace nettest {
namespace {

TEST(NetWireStats, ENetCountsItsDatagramsWithTheirHeadersAndMemoryCountsNothing) {
  for (Wire wire : {Wire::Enet, Wire::Memory}) {
    Room room(wire);
    room.ConnectAll();
    room.Run(0.3);
    const eng::WireStats client = room.clients[0].net->wireStats();
    const eng::WireStats host = room.host.net->wireStats();
    if (wire == Wire::Memory) {
      EXPECT_EQ(client.bytesIn, 0u);
      EXPECT_EQ(host.bytesOut, 0u);
      continue;
    }
    EXPECT_GT(client.datagramsIn, 0u);
    EXPECT_GE(client.bytesIn, room.clients[0].net->bytesReceived()) << "the payload and ENet's own headers";
    EXPECT_GE(host.bytesOut, room.host.net->bytesSent());
    EXPECT_GT(room.host.net->busySeconds(), 0.0);
  }
}

}  // namespace
}  // namespace nettest
