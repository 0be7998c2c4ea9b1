// Damage to players, the self-revive flag, rain, airdrop crates and their
// props, placed props, oil barrels, traps, the way to the results, level-up
// offers, thrown props, the revive by a teammate and the game hour. The
// host's player object numbers what the host spawns for everybody; every
// command body sends the client call of its name, and those that mirror a
// host decision return on the host.
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "effects/time_light_system.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "hud/level_options.h"
#include "hud/ui_level.h"
#include "level/oil_base.h"
#include "level/oil_factory_manager.h"
#include "level/prop_base.h"
#include "level/prop_factory_manager.h"
#include "level/supply_factory.h"
#include "level/time_system_ui.h"
#include "level/trap_base.h"
#include "level/trap_factory_manager.h"
#include "net/lobby_manager.h"
#include "net/net_game_player.h"
#include "net/net_report.h"
#include "net/world_sync.h"

namespace {

using worldsync::Info;

// A spawner of the local player object, which the level's network set-up
// stores there.
template <class T>
T* LocalSpawner(eng::Ref<T> NetGamePlayer::*field, const netcat::MessageInfo& message) {
  // Reads the field through the member pointer, so one template serves every spawner kind. No
  // local player object and an unset field both end in the same refusal, and callers only need to
  // test for null.
  const auto& mine = LobbyManager::Instance().mainGamePlayer;
  T* spawner = mine ? (mine.get()->*field).get() : nullptr;
  if (!spawner) netcat::Refuse(message, "this peer's level has no spawner for it");
  return spawner;
}

// The local spawner of `field` when `index` names one of its `points`.
template <class T, class P>
T* SpawnerWithPoint(eng::Ref<T> NetGamePlayer::*field, std::vector<P> T::*points, int index,
                    const netcat::MessageInfo& message) {
  // LocalSpawner has already refused the message when it returns null, so nothing more is reported
  // here.
  T* spawner = LocalSpawner(field, message);
  if (!spawner) return nullptr;
  // The size becomes an int because the index from the message is signed; compared as unsigned, an
  // index of -1 would turn into a huge positive number.
  const int count = static_cast<int>((spawner->*points).size());
  return worldsync::IndexIn(index, count, "the born point", message) ? spawner : nullptr;
}

// Refuses the message itself when there is no level, so a caller simply returns on null. The
// pointer is borrowed from the running level and is fetched anew for each call rather than kept.
UILevel* LevelRoot(const netcat::MessageInfo& message) {
  UILevel* root = UILevel::instance().get();
  if (!root) netcat::Refuse(message, "no level is running here");
  return root;
}

// What a role carries of a kind it may hand over; 0 for the other kinds.
int HeldToThrow(const RoleBase& role, propType type) {
  // The 0 for every other kind is what makes CmdServerThrowProp turn such a throw down, because it
  // demands more than 0. A new kind that players can hand over needs its own case here.
  switch (type) {
    case propType::Food: return role.FoodNum();
    case propType::Drink: return role.DrinkNum();
    case propType::Drug: return role.DrugNum();
    default: return 0;
  }
}

}  // namespace

// ---- Send methods ----

void NetGamePlayer::SendDoDamage(eng::NetworkInstanceId _roleNetId, int _nowHp, const std::string& _enemyName,
                                 bool _lucky, int _hitEffectType, int _attackType, int type) {
  // The hurt role is named by its network id because the sender is the host's own player object,
  // whichever player was hit. RpcDoDamage looks the role up again by that id on each receiving
  // peer.
  Send<&NetGamePlayer::CmdDoDamage>(_roleNetId, _nowHp, _enemyName, _lucky, _hitEffectType, _attackType, type);
}

// Carries no id: RpcSetRevie applies the flag to the role of the player object that this send is
// made through.
void NetGamePlayer::SendSetRevie(bool _setRevie) { Send<&NetGamePlayer::CmdSetRevie>(_setRevie); }
void NetGamePlayer::SendNowRain(int _rainLength) { Send<&NetGamePlayer::CmdNowRain>(_rainLength); }
void NetGamePlayer::SendXiaBo_KillAllEnemy() { Send<&NetGamePlayer::CmdXiaBo_KillAllEnemy>(); }
void NetGamePlayer::SendXiaBo_ReturnTime() { Send<&NetGamePlayer::CmdXiaBo_ReturnTime>(); }

void NetGamePlayer::SendAirdropSuply(const std::string& _netBronPoitName, int _netPointNum) {
  Send<&NetGamePlayer::CmdAirdropSuply>(_netBronPoitName, _netPointNum);
}

void NetGamePlayer::SendSurOpenSupply(const std::string& _par1, const std::string& _par2) {
  Send<&NetGamePlayer::CmdSurOpenSupply>(_par1, _par2);
}

// An object pointer means nothing on another peer, so the prop travels as its type, a number and a
// position. Without a PropBase there is neither a type nor a place for the number, so the send
// stops before a number is taken.
void NetGamePlayer::SendSurInstProp(eng::Object& _prop, eng::Vector3 _pos, const std::string& _par1,
                                    const std::string& _par2) {
  PropBase* prop = _prop.GetComponent<PropBase>();
  if (!prop) {
    eng::Log::Error("NetGamePlayer: the crate prop \"" + _prop.name() + "\" has no PropBase; not sent");
    return;
  }
  // The number has to exist before the send, since it is the only thing in the message that tells
  // this prop from others of the same type.
  const int id = worldsync::NumberProp(*this, _prop, *prop);
  Send<&NetGamePlayer::CmdSurInstProp>(prop->type, id, _pos, _par1, _par2);
}

// Unlike a crate prop, a placed prop travels as a born point index and a name, with no position:
// the receiver places it at its own copy of that point.
void NetGamePlayer::SendSurUpdateProp(int _bornPointId, const std::string& _propName, eng::Object& _prop) {
  PropBase* prop = _prop.GetComponent<PropBase>();
  if (!prop) {
    eng::Log::Error("NetGamePlayer: the placed prop \"" + _prop.name() + "\" has no PropBase; not sent");
    return;
  }
  Send<&NetGamePlayer::CmdSurUpdateProp>(_bornPointId, _propName, worldsync::NumberProp(*this, _prop, *prop));
}

// Numbers the barrel from this player object's counter and records it in allOil under the same
// number. With the counter at 4, the barrel gets 5, is stored as allOil[5], and 5 goes out with
// the born point. A barrel without an OilBase uses up no number.
void NetGamePlayer::SendInstOil(int _bornPointId, eng::Object& _oil) {
  OilBase* oil = _oil.GetComponent<OilBase>();
  if (!oil) {
    eng::Log::Error("NetGamePlayer: the barrel \"" + _oil.name() + "\" has no OilBase; not sent");
    return;
  }
  oil->netOilID = ++netOilID;
  // Must follow the increment above: the counter now holds this barrel's number, and SendOilBoom
  // later erases the entry by it.
  allOil[netOilID] = &_oil;
  Send<&NetGamePlayer::CmdInstOil>(_bornPointId, netOilID);
}

// RpcOilBoom returns early on the host, so the host's entry has to go here. Entries sit in the map
// of the object that ran SendInstOil, so the erase finds one only if that is the registered host
// object; an unknown number erases nothing.
void NetGamePlayer::SendOilBoom(int _netOilID) {
  if (const auto& host = LobbyManager::Instance().serverGamePlayer) host->allOil.erase(_netOilID);
  Send<&NetGamePlayer::CmdOilBoom>(_netOilID);
}

void NetGamePlayer::SendIningJS() { Send<&NetGamePlayer::CmdIningJS>(); }
void NetGamePlayer::SendShowLevelUp() { Send<&NetGamePlayer::CmdShowLevelUp>(); }
void NetGamePlayer::SendNextHour() {
  // The host reports its hour as it stands, while clients report theirs plus one in RpcNextHour,
  // where the clock has yet to move. Without a level or a clock the report is skipped but the hour
  // is still sent.
  if (const UILevel* root = UILevel::instance().get(); root && root->timeSystemUI)
    NetReporter::HourPassed(root->timeSystemUI->hour);
  Send<&NetGamePlayer::CmdNextHour>();
}

// First of four steps. CmdServerThrowProp checks the throw on the host, RpcServerThrowProp numbers
// it there, CmdThrowProp passes the number on, and RpcThrowProp makes the throw on each peer. The
// thrower therefore sends no number of its own.
void NetGamePlayer::SendThrowProp(eng::NetworkInstanceId _netId, propType netPropType, eng::Vector3 pos) {
  Send<&NetGamePlayer::CmdServerThrowProp>(_netId, netPropType, pos);
}

void NetGamePlayer::SendTreatment(eng::NetworkInstanceId _otherNetId) {
  Send<&NetGamePlayer::CmdTreatment>(_otherNetId);
}

// Works as SendInstOil does, but with a counter and a map of its own, so trap 3 and barrel 3 can
// exist side by side. A number is only meaningful together with its kind.
void NetGamePlayer::SendInstTrap(int _bornPointId, eng::Object& _Trap) {
  TrapBase* trap = _Trap.GetComponent<TrapBase>();
  if (!trap) {
    eng::Log::Error("NetGamePlayer: the trap \"" + _Trap.name() + "\" has no TrapBase; not sent");
    return;
  }
  trap->netTrapID = ++netTrapID;
  allTrap[netTrapID] = &_Trap;
  Send<&NetGamePlayer::CmdInstTrap>(_bornPointId, netTrapID);
}

void NetGamePlayer::SendTrapBoom(int _netTrapID) {
  // The host leaves RpcTrapBoom before doing anything, so its entry is dropped here, ahead of the
  // send.
  if (const auto& host = LobbyManager::Instance().serverGamePlayer) host->allTrap.erase(_netTrapID);
  Send<&NetGamePlayer::CmdTrapBoom>(_netTrapID);
}

// ---- Commands ----

void NetGamePlayer::CmdDoDamage(eng::NetworkInstanceId _roleNetId, int _nowHp, std::string _enemyName, bool _lucky,
                                int _hitEffectType, int _attackType, int type) {
  // Passes the values on unchanged; the host's own copy of the role is left alone because
  // RpcDoDamage returns there.
  Send<&NetGamePlayer::RpcDoDamage>(_roleNetId, _nowHp, _enemyName, _lucky, _hitEffectType, _attackType, type);
}
void NetGamePlayer::CmdSetRevie(bool _setRevie) { Send<&NetGamePlayer::RpcSetRevie>(_setRevie); }
void NetGamePlayer::CmdNowRain(int _rainLength) { Send<&NetGamePlayer::RpcNowRain>(_rainLength); }
void NetGamePlayer::CmdXiaBo_KillAllEnemy() { Send<&NetGamePlayer::RpcXiaBo_KillAllEnemy>(); }
void NetGamePlayer::CmdXiaBo_ReturnTime() { Send<&NetGamePlayer::RpcXiaBo_ReturnTime>(); }
void NetGamePlayer::CmdAirdropSuply(std::string _netBronPoitName, int _netPointNum) {
  Send<&NetGamePlayer::RpcAirdropSuply>(_netBronPoitName, _netPointNum);
}
void NetGamePlayer::CmdSurOpenSupply(std::string _par1, std::string _par2) {
  Send<&NetGamePlayer::RpcSurOpenSupply>(_par1, _par2);
}
// The number comes from SendSurInstProp and is forwarded as it is. Taking a new one here would
// leave the clients with a different number from the one on the host's prop.
void NetGamePlayer::CmdSurInstProp(propType _netPropType, int _netPropID, eng::Vector3 _pos, std::string _par1,
                                   std::string _par2) {
  Send<&NetGamePlayer::RpcSurInstProp>(_netPropType, _netPropID, _pos, _par1, _par2);
}
void NetGamePlayer::CmdSurUpdateProp(int _bornPointId, std::string _propName, int _netId) {
  Send<&NetGamePlayer::RpcSurUpdateProp>(_bornPointId, _propName, _netId);
}
void NetGamePlayer::CmdInstOil(int _bornPointId, int _netOilId) {
  Send<&NetGamePlayer::RpcInstOil>(_bornPointId, _netOilId);
}
void NetGamePlayer::CmdOilBoom(int _netOilID) { Send<&NetGamePlayer::RpcOilBoom>(_netOilID); }
void NetGamePlayer::CmdIningJS() { Send<&NetGamePlayer::RpcIningJS>(); }
void NetGamePlayer::CmdShowLevelUp() { Send<&NetGamePlayer::RpcShowLevelUp>(); }

// Runs on the host and lets a throw through only if it names this very player object and the
// host's copy of the role holds at least one of that kind. No number is spent on a refused throw,
// because numbering happens later, in RpcServerThrowProp.
void NetGamePlayer::CmdServerThrowProp(eng::NetworkInstanceId _netId, propType netPropType, eng::Vector3 pos) {
  constexpr const netcat::MessageInfo& info = Info<&NetGamePlayer::CmdServerThrowProp>();
  // The arrival check covers a client's command; the host's own sends run here directly.
  if (_netId != netId()) {
    netcat::Refuse(info, "names another player's network id");
    return;
  }
  // The message info goes along so that the lookup can report under this command's name; a missing
  // role just ends the command.
  RoleBase* role = worldsync::RoleOf(*this, info);
  if (!role) return;
  // Numbered only for a throw the host's copy of the thrower can make: a
  // client that claims a food, drink or drug it does not hold gets nothing.
  if (HeldToThrow(*role, netPropType) <= 0) {
    netcat::Refuse(info, "the thrower holds none of that kind");
    return;
  }
  Send<&NetGamePlayer::RpcServerThrowProp>(_netId, netPropType, pos);
}

// Called by RpcServerThrowProp on the host once the throw has its number, and not by the Send
// methods above.
void NetGamePlayer::CmdThrowProp(eng::NetworkInstanceId _netId, propType netPropType, int _netPropID,
                                 eng::Vector3 pos) {
  Send<&NetGamePlayer::RpcThrowProp>(_netId, netPropType, _netPropID, pos);
}
void NetGamePlayer::CmdTreatment(eng::NetworkInstanceId _otherNetId) {
  Send<&NetGamePlayer::RpcTreatment>(_otherNetId);
}
void NetGamePlayer::CmdInstTrap(int _bornPointId, int _netTrapId) {
  Send<&NetGamePlayer::RpcInstTrap>(_bornPointId, _netTrapId);
}
void NetGamePlayer::CmdTrapBoom(int _netTrapID) { Send<&NetGamePlayer::RpcTrapBoom>(_netTrapID); }
void NetGamePlayer::CmdNextHour() { Send<&NetGamePlayer::RpcNextHour>(); }

// ---- Client calls ----

void NetGamePlayer::RpcDoDamage(eng::NetworkInstanceId _roleNetId, int _nowHp, std::string _enemyName, bool _lucky,
                                int _hitEffectType, int _attackType, int type) {
  // The host decided this damage before sending it, so replaying it there would hit the role
  // twice.
  if (worldsync::OnHost(*this)) return;
  if (RoleBase* role = worldsync::RoleOf(_roleNetId, Info<&NetGamePlayer::RpcDoDamage>())) {
    role->NetDoDamage(_nowHp, _enemyName, _lucky, _hitEffectType, _attackType, type);
  }
}

// The test here is ownership and not the host: any networked peer may send its flag, so the host
// too must take over a client's value. Only the peer that owns the role skips it.
void NetGamePlayer::RpcSetRevie(bool _setRevie) {
  // The flag belongs to the role of the player object the command arrived
  // on, whoever else a peer might name.
  if (worldsync::OwnedHere(*this)) return;
  if (RoleBase* role = worldsync::RoleOf(*this, Info<&NetGamePlayer::RpcSetRevie>())) role->isRevive = _setRevie;
}

void NetGamePlayer::RpcNowRain(int _rainLength) {
  if (worldsync::OnHost(*this)) return;
  // The light system is looked up on each call, so nothing stale is held after a scene change; a
  // scene without one refuses the message.
  TimeLightSystem* light = TimeLightSystem::Find();
  if (!light) {
    netcat::Refuse(Info<&NetGamePlayer::RpcNowRain>(), "this scene has no light system");
    return;
  }
  light->NetNowRain(_rainLength);
}

// The defence controller's own replays of these two stay unused: the host
// sends them, and no peer acts on them.
void NetGamePlayer::RpcXiaBo_KillAllEnemy() {}
void NetGamePlayer::RpcXiaBo_ReturnTime() {}

// Sorts the drop point before using it: -1 is a normal answer meaning no crate was placed, -2 and
// lower are refused, and 0 and up go on to the factory.
void NetGamePlayer::RpcAirdropSuply(std::string _netBronPoitName, int _netPointNum) {
  if (worldsync::OnHost(*this)) return;
  constexpr const netcat::MessageInfo& info = Info<&NetGamePlayer::RpcAirdropSuply>();
  // Tested ahead of the name, so an airdrop without a crate ends quietly whatever born point name
  // came with it.
  if (_netPointNum == -1) {
    // The host had no crate free; neither has anybody else anything to place.
    eng::Log::Info("NetGamePlayer: the host's airdrop placed no crate");
    return;
  }
  if (_netPointNum < -1) {
    netcat::Refuse(info, "the drop point is below -1");
    return;
  }
  if (!worldsync::PlainName(_netBronPoitName, "the born point", info)) return;
  if (SupplyFactory* factory = LocalSpawner(&NetGamePlayer::supplyFactory, info)) {
    factory->NetAirdropSuply(_netBronPoitName, _netPointNum);
  }
}

void NetGamePlayer::RpcSurOpenSupply(std::string _par1, std::string _par2) {
  if (worldsync::OnHost(*this)) return;
  constexpr const netcat::MessageInfo& info = Info<&NetGamePlayer::RpcSurOpenSupply>();
  // Both names must pass before the spawner is looked up. The test stops at the first bad one, so
  // a message with two bad names is refused for the born point.
  if (!worldsync::PlainName(_par1, "the born point", info) || !worldsync::PlainName(_par2, "the drop point", info)) return;
  if (SupplyFactory* factory = LocalSpawner(&NetGamePlayer::supplyFactory, info)) factory->NetSurOpenSupply(_par1, _par2);
}

void NetGamePlayer::RpcSurInstProp(propType _netPropType, int _netPropID, eng::Vector3 _pos, std::string _par1,
                                   std::string _par2) {
  if (worldsync::OnHost(*this)) return;
  constexpr const netcat::MessageInfo& info = Info<&NetGamePlayer::RpcSurInstProp>();
  if (!worldsync::PlainName(_par1, "the born point", info) || !worldsync::PlainName(_par2, "the drop point", info)) return;
  if (SupplyFactory* factory = LocalSpawner(&NetGamePlayer::supplyFactory, info)) {
    // The factory takes the two names first, whereas the message carries the type and number
    // first; keep the order in mind when changing either list.
    factory->NetSurInstProp(_par1, _par2, _netPropType, _netPropID, _pos);
  }
}

// Here _netId is the prop's number from SendSurUpdateProp and not a network identity. The point
// index is checked against this peer's own bornPoints before the factory sees it.
void NetGamePlayer::RpcSurUpdateProp(int _bornPointId, std::string _propName, int _netId) {
  if (worldsync::OnHost(*this)) return;
  if (PropFactoryManager* factory = SpawnerWithPoint(&NetGamePlayer::propFactoryManager, &PropFactoryManager::bornPoints,
                                                     _bornPointId, Info<&NetGamePlayer::RpcSurUpdateProp>())) {
    factory->NetUpdateProp(_bornPointId, _propName, _netId);
  }
}

void NetGamePlayer::RpcInstOil(int _bornPointId, int _netOilId) {
  if (worldsync::OnHost(*this)) return;
  if (OilFactoryManager* factory = SpawnerWithPoint(&NetGamePlayer::oilFactoryManager, &OilFactoryManager::points,
                                                    _bornPointId, Info<&NetGamePlayer::RpcInstOil>())) {
    // The host's number is handed over with the point, so that a later RpcOilBoom can name the
    // same barrel on this peer.
    factory->NetCreatOil(_bornPointId, _netOilId);
  }
}

void NetGamePlayer::RpcOilBoom(int _netOilID) {
  // SendOilBoom has already removed the host's entry, and the barrel's end began there.
  if (worldsync::OnHost(*this)) return;
  IOilBoom(_netOilID);
}

// Needs both a running level and its options panel, and each has its own refusal, so the log tells
// which one was absent.
void NetGamePlayer::RpcIningJS() {
  if (worldsync::OnHost(*this)) return;
  constexpr const netcat::MessageInfo& info = Info<&NetGamePlayer::RpcIningJS>();
  UILevel* root = LevelRoot(info);
  if (!root) return;
  if (!root->levelOptions) {
    netcat::Refuse(info, "this level has no options panel");
    return;
  }
  root->levelOptions->NetGoMainCity();
}

void NetGamePlayer::RpcShowLevelUp() {
  if (worldsync::OnHost(*this)) return;
  if (UILevel* root = LevelRoot(Info<&NetGamePlayer::RpcShowLevelUp>())) root->NetShowLevelUp();
}

void NetGamePlayer::RpcServerThrowProp(eng::NetworkInstanceId _netId, propType netPropType, eng::Vector3 pos) {
  // The host numbers the throw and tells everybody, itself included.
  if (!worldsync::OnHost(*this)) return;
  // The counter of the one registered host object is used, not that of this object, since throws
  // arrive on the player object of each thrower. With the counter at 7, one player's throw gets 8
  // and the next player's gets 9; separate counters could hand out 8 twice.
  const auto& host = LobbyManager::Instance().serverGamePlayer;
  if (!host) {
    netcat::Refuse(Info<&NetGamePlayer::RpcServerThrowProp>(), "the host's player object is not registered");
    return;
  }
  const int id = ++host->netPropID;
  Send<&NetGamePlayer::CmdThrowProp>(_netId, netPropType, id, pos);
}

// Has no early return for the host or the thrower: nobody has made the throw yet at this point, so
// each peer makes it here with the same number.
void NetGamePlayer::RpcThrowProp(eng::NetworkInstanceId _netId, propType netPropType, int _netPropID,
                                 eng::Vector3 pos) {
  if (RoleBase* role = worldsync::RoleOf(_netId, Info<&NetGamePlayer::RpcThrowProp>())) {
    role->NetThrowProp(netPropType, _netPropID, pos);
  }
}

// Also runs on the host. The sequence is started on the player object that the call arrived on,
// while the role it works on is the one named by the id.
void NetGamePlayer::RpcTreatment(eng::NetworkInstanceId _otherNetId) {
  if (RoleBase* role = worldsync::RoleOf(_otherNetId, Info<&NetGamePlayer::RpcTreatment>())) {
    StartSequence(role->NetTreatment());
  }
}

// The index is checked against this peer's own trap points, and the host's number goes to the new
// trap so that RpcTrapBoom can refer to it.
void NetGamePlayer::RpcInstTrap(int _bornPointId, int _netTrapId) {
  if (worldsync::OnHost(*this)) return;
  if (TrapFactoryManager* factory = SpawnerWithPoint(&NetGamePlayer::trapFactoryManager, &TrapFactoryManager::points,
                                                     _bornPointId, Info<&NetGamePlayer::RpcInstTrap>())) {
    factory->NetCreatTrap(_bornPointId, _netTrapId);
  }
}

void NetGamePlayer::RpcTrapBoom(int _netTrapID) {
  if (worldsync::OnHost(*this)) return;
  ITrapBoom(_netTrapID);
}

// Only asks this peer's clock to advance by setting a flag; the clock itself moves later, in its
// own step.
void NetGamePlayer::RpcNextHour() {
  if (worldsync::OnHost(*this)) return;
  constexpr const netcat::MessageInfo& info = Info<&NetGamePlayer::RpcNextHour>();
  UILevel* root = LevelRoot(info);
  if (!root) return;
  if (!root->timeSystemUI) {
    netcat::Refuse(info, "this level has no game clock");
    return;
  }
  // A flag, not a count: two hours arriving between two physics steps of
  // this peer's clock advance it once.
  root->timeSystemUI->netNextHour = true;
  // The flag has not been acted on yet, so the clock still shows the old hour: at 5, the hour
  // reported is 6. A second call before the clock moves reports 6 again.
  NetReporter::HourPassed(root->timeSystemUI->hour + 1);
}
