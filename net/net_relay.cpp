/*
 * Connects game events to the network: each listener checks a guard, then either sends through a
 * player object or the enemy manager, or acts on this peer alone. RegisterListeners ties every
 * event to its guard and action; when one is raised, Listen takes the network id from the
 * arguments if the listener names one, and Admit decides whether it passes and with which player
 * object. Sends that really went out are counted per event name in LobbyManager::relayedSends. The
 * player objects come from LobbyManager and the network state from NetState, both read at the
 * moment of the event, so listeners may be registered before either is ready.
 */
#include "net/net_relay.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_manager.h"
#include "net/net_enemy_manager.h"
#include "net/net_game_player.h"
#include "net/net_relay_local.h"
#include "net/net_state.h"

namespace netrelay {

// Decides by guard whether an event passes and which player object it gets. Host and Net yield the
// local player, Own and Card the player registered under the id, and a default Admission means the
// event is dropped. The id is ignored for None, Host and Net.
Admission Admit(Guard guard, eng::NetworkInstanceId id) {
  LobbyManager& lobby = LobbyManager::Instance();
  NetGamePlayer* local = lobby.mainGamePlayer.get();
  // Answered before the network state is looked at, so these events pass in offline play too. The
  // player may be null here, which no other guard allows.
  if (guard == Guard::None) return {true, local};
  const eng::Ref<NetState> state = NetState::instan;
  if (!state || !state->isNet) return {};
  switch (guard) {
    case Guard::Host:
      // The fallthrough is deliberate: a host must also meet the Net condition of having a local
      // player object to send through.
      if (!state->isServer) return {};
      [[fallthrough]];
    case Guard::Net:
      // Before the player objects started there is nobody to send through.
      return local ? Admission{true, local} : Admission{};
    case Guard::Own:
    case Guard::Card: {
      // Uses find because indexing the map would add an empty entry for an unknown id.
      const auto it = lobby.netGamePlayerDic.find(id);
      NetGamePlayer* player = it == lobby.netGamePlayerDic.end() ? nullptr : it->second.get();
      if (!player) return {};
      // Own passes only when the id belongs to this peer's own player. A team-mate's copy that
      // raises the same event here is dropped; otherwise its action would be sent again in this
      // player's name.
      if (guard == Guard::Own) return player == local ? Admission{true, player} : Admission{};
      // Card accepts any registered player, the local one included, as long as its status card
      // exists. This is what lets the card listeners use the player without a null test.
      return player->roleBigUI ? Admission{true, player} : Admission{};
    }
    // Already answered at the top; it is listed so that the switch names each guard.
    case Guard::None:
      break;
  }
  return {};
}

namespace {

using Id = eng::NetworkInstanceId;
using ObjectRef = eng::Ref<eng::Object>;
// Argument positions start at 0, so 0 cannot stand for an absent id.
constexpr int kNoId = -1;

// One listener: the guard (reading the network id at argument IdArg), then
// the action with the admitted player object and the payload. A listener
// that sends counts its sends in LobbyManager::relayedSends.
template <int IdArg, bool Counts, kv::FixedString N, class... Ts, class F>
void Listen(const eng::Tracked& owner, kv::EventId<N, Ts...> event, Guard guard, F action) {
  // The lambda holds copies of the guard and action because it runs long after registration has
  // returned. It is mutable so that an action may keep state between events, as the logged flag in
  // SendEnemy does.
  KvEventCenter::Instance().AddListener<Ts...>(
      kv::EventId<N, Ts...>::name, eng::Delegate<void(Ts...)>::Owned(owner, [guard, action](Ts... args) mutable {
        Id id{};
        // Decided at compile time, since there is no argument at position -1 to read. Without a
        // position the id keeps its default value, so Own and Card listeners must always give one.
        if constexpr (IdArg != kNoId) id = std::get<IdArg>(std::tie(args...));
        const Admission admitted = Admit(guard, id);
        if (!admitted.passes) return;
        if constexpr (Counts) {
          // Only the None guard can get here without a player object; such an event is dropped and
          // not counted.
          if (!admitted.player) return;
          // Counted only after the action says it sent, so an event with a missing object does not
          // raise the figure.
          if (action(*admitted.player, args...))
            ++LobbyManager::Instance().relayedSends[std::string(kv::EventId<N, Ts...>::name)];
        } else {
          // The action receives a pointer, not a reference, because a None listener may run before
          // any player object exists.
          action(admitted.player, args...);
        }
      }));
  (void)event;
}

// A send through the admitted player object. The action returns whether
// it sent (a missing object payload sends nothing).
template <int IdArg = kNoId, kv::FixedString N, class... Ts, class F>
void Send(const eng::Tracked& owner, kv::EventId<N, Ts...> event, Guard guard, F action) {
  // Lets an action return nothing or a bool. One without a result counts as sent each time it
  // runs; a bool result is passed on, so false leaves the counter alone.
  Listen<IdArg, true>(owner, event, guard, [action](NetGamePlayer& player, const Ts&... args) mutable {
    if constexpr (std::is_void_v<decltype(action(player, args...))>) {
      action(player, args...);
      return true;
    } else {
      return action(player, args...);
    }
  });
}

// A send of the enemy manager. It is called only when the manager has that
// send; until then the event is logged once and skipped.
template <kv::FixedString N, class... Ts, class F>
void SendEnemy(const eng::Tracked& owner, kv::EventId<N, Ts...> event, F action, Guard guard = Guard::Host) {
  // The player object is not used, but it must still exist for the event to get this far. The
  // logged flag lives in this listener, so each event type gives its own single warning and then
  // stays silent.
  Listen<kNoId, true>(owner, event, guard, [action, logged = false](NetGamePlayer&, const Ts&... args) mutable {
    // The action answers false when the manager's type has no such send, and true after calling
    // it.
    if (action(NetEnemyManager::Instance(), args...)) return true;
    if (!logged) {
      logged = true;
      eng::Log::Warning("LobbyManager: the enemy manager has no send for \"" +
                        std::string(kv::EventId<N, Ts...>::name) + "\"; it is not relayed");
    }
    return false;
  });
}

// A local action; the player object is the admitted one (Own, Card) or the
// local one, possibly none.
template <int IdArg = kNoId, kv::FixedString N, class... Ts, class F>
void Local(const eng::Tracked& owner, kv::EventId<N, Ts...> event, Guard guard, F action) {
  Listen<IdArg, false>(owner, event, guard, action);
}

// An object payload that is gone by the time the event arrives sends nothing.
bool Present(const ObjectRef& object, std::string_view event) {
  // Tested before the reference is followed: the actions below dereference the object straight
  // after this returns true.
  if (object) return true;
  eng::Log::Warning("LobbyManager: \"" + std::string(event) + "\" names no object; not relayed");
  return false;
}

}  // namespace

// Binds each event to its guard and action. The number in angle brackets is the position of the
// network id among the event's arguments, and it has to move whenever that argument list changes.
void RegisterListeners(const eng::Tracked& o) {
  using G = Guard;
  using P = NetGamePlayer;
  Local(o, ev::net_BtnSetActive, G::None, [](P*, bool show) { BtnSetActive(show); });
  // A player's own actions.
  Send<2>(o, ev::net_PlayerAniFloat, G::Own, [](P& p, const std::string& n, float v, Id) { p.SendAniFloat(n, v); });
  // The arguments are name, value and id, at positions 0, 1 and 2, hence the 2. Naming position 1
  // would read the value instead.
  Send<2>(o, ev::net_PlayerAniBool, G::Own, [](P& p, const std::string& n, bool v, Id) { p.SendAniBool(n, v); });
  Send<1>(o, ev::net_PlayerAniTrigger, G::Own, [](P& p, const std::string& n, Id) { p.SendAniTrigger(n); });
  Send<2>(o, ev::net_RoleChangeState, G::Own, [](P& p, StateTypeEnum s, int i, Id) { p.SendChangeState(s, i); });
  Send<1>(o, ev::net_RoleIsRunOrWalk, G::Own, [](P& p, bool run, Id) { p.SendSetRunWalk(run); });
  Send<0>(o, ev::net_RoleShot, G::Own, [](P& p, Id) { p.SendShot(); });
  Send<1>(o, ev::net_RoleSendFlameEffect, G::Own, [](P& p, bool on, Id) { p.SendFlameEffect(on); });
  Send<1>(o, ev::net_RoleChangeWeapon, G::Own, [](P& p, const std::string& w, Id) { p.SendChangeWeapon(w); });
  Send<1>(o, ev::net_RoleReload, G::Own, [](P& p, float t, Id) { p.SendStartReload(t); });
  Send<0>(o, ev::net_ReadyGrenade, G::Own, [](P& p, Id) { p.SendReadyGrenade(); });
  Send<0>(o, ev::net_StopGrenade, G::Own, [](P& p, Id) { p.SendStopGrenade(); });
  Send<2>(o, ev::net_UseGrenade, G::Own, [](P& p, eng::Vector3 t, int power, Id) { p.SendUseGrenade(t, power); });
  Send<0>(o, ev::net_RoleUseDrink, G::Own, [](P& p, Id) { p.SendUseDrink(); });
  Send<0>(o, ev::net_RoleUseFood, G::Own, [](P& p, Id) { p.SendUseFood(); });
  Send<0>(o, ev::net_RoleUseDrug, G::Own, [](P& p, Id) { p.SendUseDrug(); });
  // The id is used twice, once by the guard to match the local player and once as part of the
  // message.
  Send<1>(o, ev::net_SetFlashligh, G::Own, [](P& p, bool on, Id id) { p.SendSetFlashligh(on, id); });
  // The id comes first in this event, before the prop type, so the position is 0.
  Send<0>(o, ev::net_BuyProp, G::Own, [](P& p, Id id, propType type) { p.SendBuyProp(id, type); });
  // Damage, revives and thrown props.
  Send(o, ev::net_RoleDoDamage, G::Host,
       [](P& p, Id id, int hp, const std::string& enemy, bool lucky, int effect, int attack, int type) {
         p.SendDoDamage(id, hp, enemy, lucky, effect, attack, type);
       });
  // Open to any networked peer, since each one reports the flag of its own role through its own
  // player object.
  Send(o, ev::net_RoleSetRevie, G::Net, [](P& p, bool on) { p.SendSetRevie(on); });
  // The Net guard does not compare the id with the local player; CmdServerThrowProp on the host
  // does that and refuses a mismatch.
  Send(o, ev::RoleThrowProp_Send, G::Net,
       [](P& p, Id id, propType type, eng::Vector3 at) { p.SendThrowProp(id, type, at); });
  // The Net guard admits the local player whatever the id says, so the named player is looked up
  // again here. An unknown id, or an entry whose player is gone, opens nothing.
  Local<0>(o, ev::net_OpenRevivePre, G::Net, [](P*, Id id) {
    LobbyManager& lobby = LobbyManager::Instance();
    const auto it = lobby.netGamePlayerDic.find(id);
    if (it != lobby.netGamePlayerDic.end() && it->second) OpenRevivePre(*it->second);
  });
  Send(o, ev::net_Treatment, G::Net, [](P& p, Id id) { p.SendTreatment(id); });
  // Teammate status cards.
  Local<1>(o, ev::netUI_UpdateHp, G::Card, [](P* p, float v, Id) { CardUpdateHp(*p, v); });
  // Following the pointer is fine in these card actions, because the Card guard passes only a
  // registered player that has its card.
  Local<1>(o, ev::netUI_UpdateVit, G::Card, [](P* p, float v, Id) { CardUpdateVit(*p, v); });
  Local<1>(o, ev::netUI_UpdateHunger, G::Card, [](P* p, float v, Id) { CardUpdateHunger(*p, v); });
  Local<1>(o, ev::netUI_UpdateHungerColor, G::Card, [](P* p, eng::Color c, Id) { CardUpdateHungerColor(*p, c); });
  Local<0>(o, ev::netUI_OpenHungerWaring, G::Card, [](P* p, Id) { CardOpenHungerWaring(*p); });
  Local<0>(o, ev::netUI_CloseHungerWaring, G::Card, [](P* p, Id) { CardCloseHungerWaring(*p); });
  // Enemies: the host's enemy manager sends.
  SendEnemy(o, ev::net_enemy_ChangeState, [](auto& e, StateTypeEnum s, int slot, int id) {
    // The check is made at compile time against the manager's type, which is why the manager is an
    // auto parameter. The comma makes the call first and then returns true; a type without this
    // send leaves only the false below. The other enemy listeners follow the same pattern.
    if constexpr (requires { e.SendChangeState(s, slot, id); }) return e.SendChangeState(s, slot, id), true;
    return false;
  });
  SendEnemy(o, ev::net_enemy_DoDamage, [](auto& e, int before, int now, bool crit, int id, int attack) {
    if constexpr (requires { e.SendDoDamage(before, now, crit, id, attack); })
      return e.SendDoDamage(before, now, crit, id, attack), true;
    return false;
  });
  SendEnemy(o, ev::net_enemyA_Deading, [](auto& e, int id) {
    if constexpr (requires { e.SendDeading_A(id); }) return e.SendDeading_A(id), true;
    return false;
  });
  SendEnemy(o, ev::net_enemyC_Deading, [](auto& e, int id) {
    if constexpr (requires { e.SendDeading_C(id); }) return e.SendDeading_C(id), true;
    return false;
  });
  SendEnemy(o, ev::net_enemyE_Deading, [](auto& e, int id) {
    if constexpr (requires { e.SendDeading_E(id); }) return e.SendDeading_E(id), true;
    return false;
  });
  // Two kinds of id travel together: the role is given by its network id, the enemy by a plain
  // number.
  SendEnemy(o, ev::net_enemy_ChangeTarget, [](auto& e, Id role, int id) {
    if constexpr (requires { e.SendChangeTarget(role, id); }) return e.SendChangeTarget(role, id), true;
    return false;
  });
  SendEnemy(o, ev::net_enemy_FindPlayerED, [](auto& e, Id role, int id) {
    if constexpr (requires { e.SendFindPlayerED(role, id); }) return e.SendFindPlayerED(role, id), true;
    return false;
  });
  SendEnemy(o, ev::net_enemy_RefreshSelf, [](auto& e, int id) {
    if constexpr (requires { e.SendRefreshSelf(id); }) return e.SendRefreshSelf(id), true;
    return false;
  });
  // The network level's set-up.
  Local(o, ev::Unet_CreateMainPalyer, G::None, [](P*) { CreateMainPalyer(); });
  // Any networked peer relays it; gameplay raises it on the host alone,
  // whose spawner makes every peer's enemies.
  SendEnemy(
      o, ev::net_CreateZombie,
      [](auto& e, int point, const std::string& name) {
        // Unlike the other enemy events, this one passes its guard explicitly, replacing the
        // default of Host.
        if constexpr (requires { e.SendInstEnemy(point, name); }) return e.SendInstEnemy(point, name), true;
        return false;
      },
      G::Net);
  // Passes without a network check, but it is still a send, so it is dropped as long as there is
  // no local player object.
  Send(o, ev::Net_InitDefModel02, G::None, [](P& p) { p.SendInitDefModel02(); });
  Send(o, ev::Net_InitSurModel02, G::None, [](P& p) { p.SendInitSurModel02(); });
  // Defence mode: crates, perks and towers, decided by the host.
  Send(o, ev::net_DefInstProp, G::Host, [](P& p, const ObjectRef& prop, int n) {
    // Returning false keeps the event out of the count; the object is followed only on the line
    // after the test.
    if (!Present(prop, "net_DefInstProp")) return false;
    p.SendDefInstProp(*prop, n);
    return true;
  });
  // The player is the one picking up and is only data in the message. The send itself goes through
  // the host's local player object.
  Send(o, ev::net_DefPickupProp, G::Host, [](P& p, int prop, Id player) { p.SendPickupProp(prop, player); });
  Send(o, ev::net_DefAddGps, G::Host, [](P& p) { p.SendAddGps(); });
  Send(o, ev::net_DefAddBattery, G::Host, [](P& p) { p.SendAddBattery(); });
  Send(o, ev::net_DefAddShopTime, G::Host, [](P& p) { p.SendAddShopTime(); });
  Send(o, ev::net_DefAddHunger, G::Host, [](P& p) { p.SendAddHunger(); });
  Send(o, ev::net_DefAddGreadePower, G::Host, [](P& p) { p.SendAddGreadePower(); });
  Send(o, ev::net_DefAddOpenSpeed, G::Host, [](P& p) { p.SendAddOpenSpeed(); });
  Send(o, ev::net_DefAddDefTower, G::Host, [](P& p) { p.SendAddDefTower(); });
  Send(o, ev::net_DefAddAmmoTime, G::Host, [](P& p) { p.SendAddAmmoTime(); });
  Send(o, ev::net_DefAddRepairTowerSpeed, G::Host, [](P& p) { p.SendAddRepairTowerSpeed(); });
  Send(o, ev::net_DefOpenSupply, G::Host, [](P& p, int n) { p.SendDefOpenSupply(n); });
  Send(o, ev::net_DefTowerAttack, G::Host,
       [](P& p, int enemy, const std::string& t) { p.SendDefTowerAttack(enemy, t); });
  Send(o, ev::net_DefTowerBad, G::Host, [](P& p, const std::string& t) { p.SendTowerBad(t); });
  Send(o, ev::net_DefTowerOK, G::Host, [](P& p, const std::string& t) { p.SendTowerOK(t); });
  // The world and survival mode.
  Send(o, ev::net_NowRain, G::Net, [](P& p, int length) { p.SendNowRain(length); });
  // This event and the next are still sent and counted, although the client calls they end in have
  // empty bodies.
  Send(o, ev::net_xiaBo_KillAllEnemy, G::Host, [](P& p) { p.SendXiaBo_KillAllEnemy(); });
  Send(o, ev::net_xiaBo_ReturnTime, G::Host, [](P& p) { p.SendXiaBo_ReturnTime(); });
  Send(o, ev::net_AirdropSuply, G::Host, [](P& p, const std::string& at, int n) { p.SendAirdropSuply(at, n); });
  Send(o, ev::net_SurOpenSupply, G::Host,
       [](P& p, const std::string& a, const std::string& b) { p.SendSurOpenSupply(a, b); });
  Send(o, ev::net_SurInstProp, G::Host,
       [](P& p, const ObjectRef& prop, eng::Vector3 at, const std::string& a, const std::string& b) {
         // The send reads the prop's component and numbers it, so it needs a living object and not
         // just a reference.
         if (!Present(prop, "net_SurInstProp")) return false;
         p.SendSurInstProp(*prop, at, a, b);
         return true;
       });
  Send(o, ev::net_SurPropFactoryInst, G::Host, [](P& p, int point, const std::string& name, const ObjectRef& prop) {
    if (!Present(prop, "net_SurPropFactoryInst")) return false;
    p.SendSurUpdateProp(point, name, *prop);
    return true;
  });
  Send(o, ev::net_SurInstOil, G::Host, [](P& p, int point, const ObjectRef& oil) {
    if (!Present(oil, "net_SurInstOil")) return false;
    p.SendInstOil(point, *oil);
    return true;
  });
  // The id is the number that SendInstOil gave the barrel; the object itself may be gone by now,
  // so it is not part of the event.
  Send(o, ev::net_SurOilBoom, G::Host, [](P& p, int id) { p.SendOilBoom(id); });
  Send(o, ev::net_IningJS, G::Host, [](P& p) { p.SendIningJS(); });
  Send(o, ev::net_ShowLevelUp, G::Host, [](P& p) { p.SendShowLevelUp(); });
  Send(o, ev::net_SurInstTrap, G::Host, [](P& p, int point, const ObjectRef& trap) {
    if (!Present(trap, "net_SurInstTrap")) return false;
    p.SendInstTrap(point, *trap);
    return true;
  });
  Send(o, ev::net_SurTrapBoom, G::Host, [](P& p, int id) { p.SendTrapBoom(id); });
  Send(o, ev::net_NextHour, G::Host, [](P& p) { p.SendNextHour(); });
  // Changes this peer's own record only and sends nothing, so it is not counted.
  Local(o, ev::net_RemovePropDic, G::Net, [](P*, int id) { RemovePropDic(id); });
}

}  // namespace netrelay
