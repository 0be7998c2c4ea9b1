// What the host accepts of a peer's commands, as the catalogue says: a
// host-only command from a client, a command naming another player's
// network id and an argument out of its range are refused with one warning
// and run nothing.
#include "engine/base/log.h"
#include "net/net_catalogue.h"
#include "net/net_game_player.h"
#include "tests/net/net_room_fixture.h"

namespace nettest {
namespace {

using eng::LogCapture;
using eng::LogLevel;


TEST(NetAcceptance, TheHostRefusesWhatTheCatalogueDoesNotAllowAClient) {
  netcat::RegisterAll();
  netcat::ResetRefusals();
  Room room(Wire::Memory);
  for (Peer* p : room.all()) {
    p->net->RegisterSpawnable("GamePlayer", [](eng::Engine& engine) -> eng::Object& {
      eng::Object& o = engine.CreateObject("GamePlayer");
      o.AddComponent<eng::NetIdentity>();
      o.AddComponent<NetGamePlayer>();
      return o;
    });
  }
  room.StartHost();
  RawPeer peer(room);
  peer.Hello();
  ASSERT_TRUE(peer.Pump([&] { return room.host.net->connections().size() == 2; }));
  const int connection = room.host.net->connections().back();
  eng::Object* mine = room.host.net->SpawnFromTemplate("GamePlayer", {}, eng::Quaternion{1, 0, 0, 0}, connection);
  eng::Object* other = room.host.net->SpawnFromTemplate("GamePlayer", {}, eng::Quaternion{1, 0, 0, 0}, 0);
  ASSERT_TRUE(mine && other);
  const eng::NetworkInstanceId mineId = mine->GetComponent<NetGamePlayer>()->netId();
  const eng::NetworkInstanceId otherId = other->GetComponent<NetGamePlayer>()->netId();

  struct Case {
    const char* what;
    std::int32_t id;
    std::function<void(eng::NetWriter&)> args;
    const char* warning;  // nullptr: accepted
  };
  const Case cases[] = {
      {"a host-only command", eng::CommandId("NetGamePlayer", "CmdNextHour"), [](eng::NetWriter&) {},
       "Refused NetGamePlayer.CmdNextHour: a host-only command from a client"},
      {"another player's id", eng::CommandId("NetGamePlayer", "CmdBuyProp"),
       [&](eng::NetWriter& w) {
         w.WriteNetId(otherId);
         w.WriteEnum(1);
       },
       "Refused NetGamePlayer.CmdBuyProp: names another player's network id"},
      {"an enumeration of 99", eng::CommandId("NetGamePlayer", "CmdChangeState"),
       [](eng::NetWriter& w) {
         w.WriteEnum(99);
         w.WriteInt(0);
       },
       "Refused NetGamePlayer.CmdChangeState: malformed arguments"},
      {"bytes left over", eng::CommandId("NetGamePlayer", "CmdShot"), [](eng::NetWriter& w) { w.WriteInt(1); },
       "Refused NetGamePlayer.CmdShot: malformed arguments"},
      {"its own id", eng::CommandId("NetGamePlayer", "CmdBuyProp"),
       [&](eng::NetWriter& w) {
         w.WriteNetId(mineId);
         w.WriteEnum(1);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    netcat::ResetRefusals();  // each case's warning is the first of its kind
    LogCapture log;
    const long before = netcat::RefusalCount();
    eng::NetWriter args;
    c.args(args);
    peer.Send(CallFrame(eng::NetKind::Command, c.id, mineId, args));
    if (c.warning) {
      EXPECT_TRUE(peer.Pump([&] { return log.Contains(c.warning, LogLevel::Warning); })) << c.what;
      EXPECT_EQ(netcat::RefusalCount(), before + 1) << c.what;
    } else {
      // The body runs (and may refuse a purchase of its own accord); the
      // catalogue lets it through.
      peer.Pump([] { return false; }, 0.2);
      for (const char* reason : {"names another player's network id", "a host-only command", "malformed"})
        EXPECT_FALSE(log.Contains(reason)) << c.what;
    }
  }

  // A flood of one refusal is counted whole but warned about once a second.
  peer.Pump([] { return false; }, 0.2);  // the last case's messages are all handled
  netcat::ResetRefusals();
  auto nextHour = [&] { peer.Send(CallFrame(eng::NetKind::Command, eng::CommandId("NetGamePlayer", "CmdNextHour"), mineId, {})); };
  nextHour();
  ASSERT_TRUE(peer.Pump([&] { return netcat::RefusalCount() == 1; }));
  LogCapture log;
  for (int i = 0; i < 5; ++i) nextHour();
  EXPECT_TRUE(peer.Pump([&] { return netcat::RefusalCount() == 6; }));
  EXPECT_EQ(log.Count("Refused NetGamePlayer.CmdNextHour"), 0u) << "warned about within the last second";
}

}  // namespace
}  // namespace nettest
