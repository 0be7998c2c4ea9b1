// A peer that joins a room like an honest client and then attacks the host
// through the game's own message catalogue: commands on other players'
// objects, other players' network ids, host-only commands, unknown ids,
// indices and enumerations out of range, hostile names, malformed frames,
// and last a flood. It plays along until its role stands in the match, so
// the honest peers can finish, then runs its table of cases and floods.
//
//   hostile_peer --port GAME [--role ROLE] [--weapons A,B] [--after SECONDS]
//                [--flood RATE,SECONDS] [--seconds LIMIT]
//
// Prints one JSON line: the cases sent, the bytes sent, whether the host cut
// it off. Exits 0 once the cases and the flood were sent (or the host cut it
// off during the flood); 1 on a bad option or when the match never began.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/data/game_enums.h"
#include "actors/state_type_enum.h"
#include "engine/base/log.h"
#include "engine/net/message_id.h"
#include "engine/net/net_registry.h"
#include "engine/net/net_writer.h"
#include "net/net_catalogue.h"
#include "tests/net/hostile_peer/wire_peer.h"

namespace {

using eng::NetworkInstanceId;
using eng::NetWriter;

// The defaults hold for whichever options the command line leaves out. Port 0 stands for "not
// given", which Parse refuses, so --port is the one option a run can't do without.
struct Options {
  std::uint16_t port = 0;
  std::string role = "C10002";
  std::string weapon1 = "AK47", weapon2 = "M4A1";
  double after = 5;  // seconds of the match before the attack
  int floodRate = 20000;
  double floodSeconds = 15;
  double limit = 240;
};

// Succeeds only when the whole text is one number that fits the type of `out`. "5x", " 5", "+5"
// and an empty text fail, and so does 70000 for the 16-bit port, instead of wrapping. On failure
// Parse gives up, so a half-read option is never used.
bool Number(std::string_view text, auto& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Reads the arguments as pairs of option and value. The loop needs both halves of a pair, so a
// lone option at the end is not looked at here; the parity test on the return catches it.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i], v = argv[i + 1];
    if (a == "--port") {
      if (!Number(v, o.port)) return false;
    } else if (a == "--role") {
      o.role = v;
    } else if (a == "--weapons") {
      const auto comma = v.find(',');
      // Both weapons must be given. The split is at the first comma, so "A,B,C" gives "A" and
      // "B,C".
      if (comma == std::string_view::npos) return false;
      o.weapon1 = v.substr(0, comma);
      o.weapon2 = v.substr(comma + 1);
    } else if (a == "--after") {
      int s = 0;
      // Read through an int because the option takes whole seconds: "2.5" stops at the point and
      // is refused.
      if (!Number(v, s)) return false;
      o.after = s;
    } else if (a == "--flood") {
      const auto comma = v.find(',');
      int seconds = 0;
      if (comma == std::string_view::npos || !Number(v.substr(0, comma), o.floodRate) ||
          !Number(v.substr(comma + 1), seconds))
        return false;
      o.floodSeconds = seconds;
    } else if (a == "--seconds") {
      int s = 0;
      if (!Number(v, s)) return false;
      o.limit = s;
    } else {
      return false;
    }
  }
  // argv holds the program's name plus whole pairs, so a well-formed argc is odd: "--port N" makes
  // 3, and "--port N --role" makes 4 and fails.
  return o.port != 0 && argc % 2 == 1;
}

// A message travels under a number worked out from its class and method names, not under the
// names. Both strings must therefore match the registered ones exactly; a misspelt name still
// compiles and just gives another id.
constexpr std::int32_t Cmd(std::string_view cls, std::string_view name) { return eng::CommandId(cls, name); }
constexpr std::int32_t Rpc(std::string_view cls, std::string_view name) { return eng::ClientCallId(cls, name); }

// One attack: what it aims at, and the message.
struct Case {
  const char* what;
  std::function<void(WirePeer&)> send;
};

// Builds only the argument bytes of a message. The message id and the target object are put in
// front of them later, by WirePeer::SendCommand.
NetWriter Args(const std::function<void(NetWriter&)>& write) {
  NetWriter w;
  write(w);
  return w;
}

// `mine` and `room` are this peer's own player object and room player; `other` and `otherRoom`
// belong to somebody else. Nothing is sent while the table is built: each row holds a function
// that main calls in table order.
std::vector<Case> Cases(NetworkInstanceId mine, NetworkInstanceId other, NetworkInstanceId room,
                        NetworkInstanceId otherRoom) {
  constexpr const char* P = "NetGamePlayer";
  constexpr const char* L = "LobbyPlayer";
  const NetworkInstanceId unknown{999999};
  // Pairs a command with the object it is addressed to. That first argument alone can make a row
  // hostile: CmdShot is an ordinary command on `mine`, and becomes a call on a foreign object with
  // `other`, or on a missing one with `unknown`.
  auto cmd = [](NetworkInstanceId on, std::int32_t id, std::function<void(NetWriter&)> args) {
    return [=](WirePeer& peer) { peer.SendCommand(id, on, Args(args)); };
  };
  auto none = [](NetWriter&) {};
  const eng::Vector3 there{1, 0, 1};
  // Most rows are well-formed frames with a wrong target, sender or value, so they get past the
  // framing and test the checks on the command itself. The SendRaw rows skip the frame builder,
  // because it would not produce broken framing.
  return {
      {"a command on another player's object", cmd(other, Cmd(P, "CmdShot"), none)},
      {"a role on another player's object", cmd(other, Cmd(P, "CmdChangeWeapon"), [](NetWriter& w) { w.WriteString("AK47"); })},
      {"a purchase for another player", cmd(mine, Cmd(P, "CmdBuyProp"), [&](NetWriter& w) { w.WriteNetId(other); w.WriteEnum(0); })},
      {"another player's flashlight", cmd(mine, Cmd(P, "CmdSetFlashligh"), [&](NetWriter& w) { w.WriteBool(true); w.WriteNetId(other); })},
      {"a throw for another player", cmd(mine, Cmd(P, "CmdServerThrowProp"), [&](NetWriter& w) { w.WriteNetId(other); w.WriteEnum(3); w.WriteVector3(there); })},
      {"the next hour", cmd(mine, Cmd(P, "CmdNextHour"), none)},
      {"damage to another player", cmd(mine, Cmd(P, "CmdDoDamage"), [&](NetWriter& w) { w.WriteNetId(other); w.WriteInt(0); w.WriteString("god"); w.WriteBool(false); w.WriteInt(0); w.WriteInt(0); w.WriteInt(0); })},
      {"the host's quit", cmd(mine, Cmd(P, "CmdIningJS"), none)},
      {"a level-up offer", cmd(mine, Cmd(P, "CmdShowLevelUp"), none)},
      {"the host's player object", cmd(mine, Cmd(P, "CmdSetServerGamePlayer"), none)},
      {"a perk", cmd(mine, Cmd(P, "CmdAddGps"), none)},
      {"a crate prop", cmd(mine, Cmd(P, "CmdSurInstProp"), [&](NetWriter& w) { w.WriteEnum(0); w.WriteInt(1); w.WriteVector3(there); w.WriteString("../../x"); w.WriteString("a"); })},
      {"a tower", cmd(mine, Cmd(P, "CmdTowerBad"), [](NetWriter& w) { w.WriteString("TowerPoint/../a"); })},
      {"a crate by index", cmd(mine, Cmd(P, "CmdDefOpenSupply"), [](NetWriter& w) { w.WriteInt(-5); })},
      {"an airdrop point", cmd(mine, Cmd(P, "CmdAirdropSuply"), [](NetWriter& w) { w.WriteString("NOPE"); w.WriteInt(-2); })},
      {"a prop born point", cmd(mine, Cmd(P, "CmdSurUpdateProp"), [](NetWriter& w) { w.WriteInt(1 << 30); w.WriteString("food"); w.WriteInt(1); })},
      {"a role spawn of a path", cmd(mine, Cmd(P, "CmdInstRole"), [&](NetWriter& w) {
         w.WriteInt(0); w.WriteString("P1"); w.WriteString("../../x"); w.WriteString("NOPE"); w.WriteString("AK47");
         w.WriteInt(7); w.WriteInt(-1); w.WriteVector3(there); w.WriteQuaternion(eng::Quaternion{1, 0, 0, 0}); })},
      {"role data taking slot P1", cmd(mine, Cmd(P, "CmdRoleData"), [](NetWriter& w) {
         // The same seven fields as the honest CmdRoleData in main, so the message reads without
         // error and only its values are wrong: "P1" where the honest one leaves an empty string,
         // a path as the role, an unlisted first weapon, and 99 where it sends 1.
         w.WriteInt(0); w.WriteString("P1"); w.WriteString("../../x"); w.WriteString("NOPE"); w.WriteString("AK47"); w.WriteInt(99); w.WriteInt(1); })},
      {"a weapon of a path", cmd(mine, Cmd(P, "CmdChangeWeapon"), [](NetWriter& w) { w.WriteString("../../x"); })},
      {"a weapon not in the table", cmd(mine, Cmd(P, "CmdChangeWeapon"), [](NetWriter& w) { w.WriteString("NOPE"); })},
      {"a state of 99", cmd(mine, Cmd(P, "CmdChangeState"), [](NetWriter& w) { w.WriteEnum(99); w.WriteInt(0); })},
      {"a prop type of 99", cmd(mine, Cmd(P, "CmdBuyProp"), [&](NetWriter& w) { w.WriteNetId(mine); w.WriteEnum(99); })},
      {"an unknown object", cmd(unknown, Cmd(P, "CmdShot"), none)},
      {"an unknown player in a purchase", cmd(mine, Cmd(P, "CmdBuyProp"), [&](NetWriter& w) { w.WriteNetId(unknown); w.WriteEnum(0); })},
      {"an unknown message", cmd(mine, 12345, none)},
      {"a client call from a client", [=](WirePeer& peer) { peer.SendFrame(eng::NetKind::ClientCall, Args([&](NetWriter& w) { w.WritePacked(static_cast<std::uint32_t>(Rpc(P, "RpcShot"))); w.WriteNetId(mine); })); }},
      {"the enemies' manager", cmd(mine, Cmd("NetEnemyManager", "CmdInstEnemy"), [](NetWriter& w) { w.WriteInt(1); w.WriteInt(0); w.WriteString("NOPE"); })},
      {"room: the start", cmd(room, Cmd(L, "CmdBtnSetActive"), [](NetWriter& w) { w.WriteBool(true); })},
      {"room: the mode", cmd(room, Cmd(L, "CmdSetDefNum"), none)},
      {"room: another's slot", cmd(room, Cmd(L, "CmdSyncData"), [](NetWriter& w) {
         // The fields of CmdClientSyncData with a slot name in front. This peer names "P1" itself,
         // and the command still goes to its own room player, so ownership of the target object
         // does not give the row away.
         w.WriteString("P1"); w.WriteString("../../x"); w.WriteString(""); w.WriteString("NOPE"); w.WriteString("AK47"); w.WriteInt(1); })},
      {"room: another's ready", cmd(otherRoom, Cmd(L, "CmdReady"), none)},
      {"room: hostile names", cmd(room, Cmd(L, "CmdClientSyncData"), [](NetWriter& w) {
         // Keeps the honest layout of role, empty string, two weapons and a number, with a path in
         // the role, a path in the second weapon and 1073741824 as the number.
         w.WriteString("../../x"); w.WriteString(""); w.WriteString("NOPE"); w.WriteString("TowerPoint/../a"); w.WriteInt(1 << 30); })},
      {"a truncated frame", [](WirePeer& peer) { peer.SendRaw({0x10, 0x00, 0x05}); }},
      {"a length past the packet", [](WirePeer& peer) { peer.SendRaw({0xFF, 0x00, 0x05, 0x00, 0x01}); }},
      {"an unknown kind", [](WirePeer& peer) { peer.SendRaw({0x00, 0x00, 0xE7, 0x03}); }},
      {"arguments cut short", cmd(mine, Cmd(P, "CmdUseGrenade"), [](NetWriter& w) { w.WriteFloat(1); })},
  };
}

double Now() {
  using namespace std::chrono;
  // The clock starts at the first call, which is the test of main's loop, so --seconds counts from
  // there and not from the start of the process.
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: hostile_peer --port GAME [--role ROLE] [--weapons A,B] [--after SECONDS] "
                 "[--flood RATE,SECONDS] [--seconds LIMIT]\n");
    return 1;
  }
  eng::Log::SetStderrEnabled(false);
  // This has to come before the hash is taken on the next line: the hash goes out in the hello and
  // should cover the game's messages.
  netcat::RegisterAll();
  WirePeer peer("127.0.0.1", o.port, eng::NetRegistry::Shared().TableHash());
  const std::int32_t readyFighting = Rpc("LobbyPlayer", "RpcReadyFighting_Server");
  // Each flag marks a step that is sent once, since the loop comes past every step again about
  // every 5 ms. Without them the host would get the same command on each pass.
  bool synced = false, readied = false, answeredStart = false, rolePlayed = false,
       roleSpawned = false;
  // Holds the name of the last scene a player was asked for in. A plain flag would allow one
  // request for the whole run; the name allows another after each change to a differently named
  // scene.
  std::string addedIn;
  double matchSince = -1;
  int casesSent = 0;
  bool flooded = false;
  std::uint64_t floodMessages = 0;

  // Ends at the time limit, when the connection is lost, or through the break after the flood.
  // Only the last way sets `flooded`, so the other two exit with 1.
  while (Now() < o.limit && !peer.gone()) {
    // Comes first so that the steps below decide on what has just arrived. What they queue leaves
    // with the next Poll, one pass later.
    peer.Poll(Now());
    const auto room = peer.Owned("LobbyPlayer");
    // A player in the room, and again in the play scene: its player object.
    if (peer.connected() && !peer.scene().empty() && peer.scene() != addedIn) {
      peer.SendAddPlayer();
      addedIn = peer.scene();
    }
    if (room && !synced) {
      peer.SendCommand(Cmd("LobbyPlayer", "CmdClientSyncData"), *room, Args([&](NetWriter& w) {
        w.WriteString(o.role); w.WriteString(""); w.WriteString(o.weapon1); w.WriteString(o.weapon2); w.WriteInt(1); }));
      synced = true;
    }
    // `synced` is set just above, so both commands are often queued in one pass. The queue keeps
    // their order, and the host gets the player's data before its ready.
    if (room && synced && !readied) {
      peer.SendCommand(Cmd("LobbyPlayer", "CmdReady"), *room, {});
      readied = true;
    }
    // Heard counts from the start of the run, so the call is not missed if it came before the room
    // player was known.
    if (room && peer.Heard(readyFighting) > 0 && !answeredStart) {
      peer.SendCommand(Cmd("LobbyPlayer", "CmdReadyFighting_Client"), *room, {});
      answeredStart = true;
    }
    const auto mine = peer.Owned("NetGamePlayer");
    if (mine && !rolePlayed) {
      // What an honest client sends once its player object stands.
      peer.SendCommand(Cmd("NetGamePlayer", "CmdRoleData"), *mine, Args([&](NetWriter& w) {
        w.WriteInt(0); w.WriteString(""); w.WriteString(o.role); w.WriteString(o.weapon1); w.WriteString(o.weapon2);
        w.WriteInt(1); w.WriteInt(1); }));
      rolePlayed = true;
      // The zero point for both waits below. With the default --after of 5, the role is requested
      // just over 2 seconds from here and the cases start just over 5 seconds from here.
      matchSince = Now();
    }
    if (mine && rolePlayed && !roleSpawned && Now() - matchSince > 2) {
      // Its role, once the level stands, and the end of its first half.
      peer.SendCommand(Cmd("NetGamePlayer", "CmdInstRole"), *mine, Args([&](NetWriter& w) {
        // Repeats the seven fields of CmdRoleData, then adds a position and a rotation.
        w.WriteInt(0); w.WriteString(""); w.WriteString(o.role); w.WriteString(o.weapon1); w.WriteString(o.weapon2);
        w.WriteInt(1); w.WriteInt(1); w.WriteVector3(eng::Vector3{2, 0, 2}); w.WriteQuaternion(eng::Quaternion{1, 0, 0, 0}); }));
      // Both are sent whatever the match is, as this peer does not keep track of the mode being
      // played.
      peer.SendCommand(Cmd("NetGamePlayer", "CmdInitSurModel02"), *mine, {});
      peer.SendCommand(Cmd("NetGamePlayer", "CmdInitDefModel02"), *mine, {});
      roleSpawned = true;
    }
    // `roleSpawned` guards the cases as well as the clock. With --after 0 they still wait for the
    // role, and go out in the same pass that requests it, queued behind it.
    if (roleSpawned && casesSent == 0 && Now() - matchSince > o.after) {
      // Each match overwrites the one before, so the last in id order is kept: with ids 5, 7
      // (mine) and 9 the target is 9. In a match with no other player it stays a default id.
      NetworkInstanceId other{};
      for (NetworkInstanceId id : peer.All("NetGamePlayer"))
        if (id != *mine) other = id;
      NetworkInstanceId otherRoom{};
      for (NetworkInstanceId id : peer.All("LobbyPlayer"))
        if (!room || id != *room) otherRoom = id;
      // The room player may have been dropped by now, in which case the room rows carry a default
      // id instead of being left out.
      for (const Case& c : Cases(*mine, other, room.value_or(NetworkInstanceId{}), otherRoom)) {
        c.send(peer);
        // Counts rows handed to the peer, not rows the host answered or accepted.
        ++casesSent;
        // Sends each row before the next is queued, and notices between rows if the host has cut
        // the connection.
        peer.Poll(Now());
      }
      std::fprintf(stderr, "hostile_peer: %d cases sent\n", casesSent);
    }
    if (casesSent > 0 && !flooded) {
      const double start = Now();
      // The moment up to which the flood is paid for. Time after it is still owed as messages,
      // which keeps the average rate right however long a pass takes.
      double sentUntil = start;
      while (Now() - start < o.floodSeconds && !peer.gone()) {
        const double now = Now();
        // At 20000 a second a pass of 1.07 ms owes 21.4 messages, cut to 21. `sentUntil` then
        // moves by 21 / 20000 = 1.05 ms, and the remaining 0.02 ms counts towards the next pass.
        const int due = static_cast<int>((now - sentUntil) * o.floodRate);
        // A command without arguments on the peer's own object, so each message is well-formed and
        // it is the number of them that puts load on the host.
        for (int i = 0; i < due; ++i) peer.SendCommand(Cmd("NetGamePlayer", "CmdShot"), *mine, {});
        // With nothing due the mark stays put so that time adds up. At 100 a second a 1 ms pass
        // owes 0.1 of a message, and one falls due after about 10 ms.
        if (due > 0) sentUntil += due / static_cast<double>(o.floodRate);
        floodMessages += due;
        peer.Poll(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Set even if the loop above stopped early or never ran because the host cut the peer off. A
      // cut during the cases therefore also ends in exit code 0, with "flood":0 and "cutOff":true.
      flooded = true;
      // A moment for the last of it to go out before the peer leaves.
      for (const double end = Now() + 2; Now() < end && !peer.gone();) {
        // Nothing new is queued here; the transport is polled so that it can go on delivering what
        // it already holds.
        peer.Poll(Now());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // "flood" counts messages queued, while "bytes" counts what was handed to the transport, so
  // after a cut the bytes can cover fewer messages than the flood figure.
  std::printf("{\"cases\":%d,\"flood\":%llu,\"bytes\":%llu,\"cutOff\":%s}\n", casesSent,
              static_cast<unsigned long long>(floodMessages), static_cast<unsigned long long>(peer.bytesSent()),
              peer.gone() ? "true" : "false");
  return casesSent > 0 && flooded ? 0 : 1;
}
