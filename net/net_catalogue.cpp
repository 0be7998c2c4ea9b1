/*
 * Checks the message tables of the networked classes at compile time, keeps a tally of refused
 * messages, and fills a registry with the readers. The checks cost nothing at run time: a table
 * that no longer matches the numbers here stops the build. While the program runs, ReadAndRun
 * reports each message it turns down to Refuse, which shares one mutex-guarded record with
 * RefusalCount and ResetRefusals.
 */
#include "net/net_catalogue.h"

#include <chrono>
#include <map>
#include <mutex>

#include "engine/base/log.h"
#include "net/lobby_player.h"
#include "net/net_enemy_manager.h"
#include "net/net_game_player.h"
#include "net/sync_pos_rot.h"

namespace netcat {
namespace {

template <class C>
constexpr int Count(bool commands) {
  int n = 0;
  for (const MessageInfo& m : Catalogue<C>::messages) n += m.command == commands ? 1 : 0;
  return n;
}

// Ids are compared within one class and one kind, so a command and a client call may share an id.
template <class C>
constexpr bool IdsUnique() {
  const auto& m = Catalogue<C>::messages;
  for (std::size_t i = 0; i < m.size(); ++i)
    for (std::size_t j = i + 1; j < m.size(); ++j)
      if (m[i].command == m[j].command && m[i].id == m[j].id) return false;
  return true;
}

// An unknown name gives 0, so a renamed message fails its assertion below.
template <class C>
constexpr std::int32_t IdOf(std::string_view name) {
  for (const MessageInfo& m : Catalogue<C>::messages)
    if (m.name == name) return m.id;
  return 0;
}

// Adding or removing a message means changing its class's count here and the total below: 14 + 56
// + 9 + 2 + 2 makes 83 commands.
static_assert(Count<LobbyPlayer>(true) == 14 && Count<LobbyPlayer>(false) == 12);
static_assert(Count<NetGamePlayer>(true) == 56 && Count<NetGamePlayer>(false) == 53);
static_assert(Count<SyncPosRot>(true) == 2 && Count<SyncPosRot>(false) == 1);
static_assert(Count<SyncPosRot_Enemy>(true) == 2 && Count<SyncPosRot_Enemy>(false) == 1);
static_assert(Count<NetEnemyManager>(true) == 9 && Count<NetEnemyManager>(false) == 9);
static_assert(IdsUnique<LobbyPlayer>() && IdsUnique<NetGamePlayer>() && IdsUnique<SyncPosRot>() &&
              IdsUnique<SyncPosRot_Enemy>() && IdsUnique<NetEnemyManager>());
template <bool Commands>
constexpr int kAllMessages = Count<LobbyPlayer>(Commands) + Count<NetGamePlayer>(Commands) +
                             Count<NetEnemyManager>(Commands) + Count<SyncPosRot>(Commands) +
                             Count<SyncPosRot_Enemy>(Commands);
static_assert(kAllMessages<true> == 83 && kAllMessages<false> == 76);
// Ids are derived from the class and method names, so renaming either one changes the id that
// peers exchange.
static_assert(IdOf<LobbyPlayer>("CmdReady") == 246412140);
static_assert(IdOf<NetGamePlayer>("RpcShot") == -911972352);
static_assert(LobbyPlayerVars::count == 11 && NetGamePlayerVars::count == 11 && SyncPosRotVars::count == 2 &&
              SyncPosRotEnemyVars::count == 2);
// 0x400 is 1 << 10, the last of eleven variables; inserting one before it would shift the bit.
static_assert(NetGamePlayerVars::BitOf<&NetGamePlayer::okInitSurModel02>() == 0x400);
static_assert(LobbyPlayerVars::BitOf<&LobbyPlayer::checkServer>() == 0x400);

struct Refusals {
  std::mutex mutex;
  std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> lastWarning;
  long count = 0;
};

Refusals& TheRefusals() {
  static Refusals refusals;
  return refusals;
}

}  // namespace

void Refuse(const MessageInfo& message, std::string_view reason) {
  Refusals& r = TheRefusals();
  const std::string key = std::string(message.className) + ":" + std::string(message.name) + ":" + std::string(reason);
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(r.mutex);
  ++r.count;
  // A new key is stored with the present time, so fresh must be tested too or the first warning
  // would be held back.
  auto [it, fresh] = r.lastWarning.try_emplace(key, now);
  if (!fresh && now - it->second < std::chrono::seconds(1)) return;
  // Only a logged warning moves the time. Refusals at 0, 0.4 and 1.1 s log the first and third,
  // and all three are counted.
  it->second = now;
  eng::Log::Warning("Refused " + std::string(message.className) + "." + std::string(message.name) + ": " +
                    std::string(reason));
}

long RefusalCount() {
  std::lock_guard lock(TheRefusals().mutex);
  return TheRefusals().count;
}

void ResetRefusals() {
  Refusals& r = TheRefusals();
  std::lock_guard lock(r.mutex);
  r.count = 0;
  r.lastWarning.clear();
}

void RegisterAll(eng::NetRegistry& registry) {
  // NetGamePlayer stands for the whole set: a registry that has it gets none of the five again.
  if (registry.HasClass("NetGamePlayer")) return;
  Catalogue<LobbyPlayer>::Register(registry);
  Catalogue<NetGamePlayer>::Register(registry);
  Catalogue<NetEnemyManager>::Register(registry);
  Catalogue<SyncPosRot>::Register(registry);
  Catalogue<SyncPosRot_Enemy>::Register(registry);
}

}  // namespace netcat
