// The player object: one per connection in a networked match's play scene,
// a copy on every peer. The local copy is LobbyManager::mainGamePlayer, the
// host's LobbyManager::serverGamePlayer. It carries the player's role data,
// spawns the role on every peer and carries every player action and world
// event as a command and its client call.
//
// The bodies live by family:
//   net_game_player.cpp          registration, role data, role spawn, set-up flags
//   net_game_player_actions.cpp  a player's actions replayed on the other peers
//   net_game_player_defence.cpp  defence crates, purchases, perks and towers
//   net_game_player_world.cpp    damage, revives, weather, crates, props, oil,
//                                traps, level-up offers, thrown props, results,
//                                the game hour
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/core/sequence.h"
#include "net/net_catalogue.h"
#include "net/shot_pace.h"

namespace eng {
class Animator;
class Object;
}  // namespace eng
class NetFigthtingBigUI;
class OilFactoryManager;
class PropFactoryManager;
class SupplyFactory;
class LobbyPlayer;
class TrapFactoryManager;

// A request travels in up to three steps: a Send method, its Cmd method on the host, then an Rpc
// method on the peers, as with SendSetServerGamePlayer. Lasting state such as finishInfo goes
// another way: the host stores it with SetVar and the peers read it when they need it. Register
// and Unregister bracket the time the object spends in the lobby's player dictionary, and other
// code finds it there.
class NetGamePlayer : public netcat::Networked<eng::NetBehaviour> {
 public:
  std::string_view netClassName() const override { return "NetGamePlayer"; }

  // The player object's network id. Outside network play (an offline match
  // made for tests and the testing aids) the number that match gave it.
  eng::NetworkInstanceId netId() const;
  // netId() returns this number only while the object has no network identity. Register uses it as
  // the dictionary key, so set it before registering and give each offline player a different one,
  // or a later player replaces an earlier one's entry.
  void SetOfflineNetId(eng::NetworkInstanceId id) { offlineNetId_ = id; }

  // ---- Fields ----
  eng::Ref<eng::Object> go;  // the player's role object, once spawned
  eng::Ref<eng::Animator> goAni;
  eng::Ref<NetFigthtingBigUI> roleBigUI;
  // Unregister destroys both markers for another player's object, but skips one that is already
  // being destroyed, as can happen when the scene is left.
  eng::Ref<eng::Object> tip01;  // the arrow at the screen edge (other players only)
  eng::Ref<eng::Object> tip02;  // the slot label above the role
  eng::Ref<eng::Object> roleTreatmentPre;  // the revive zone under the role

  // Synchronised (bit order: NetGamePlayerVars below).
  int netCustomId = 0;
  std::string roleName;
  // CmdRoleData copies this from the host's room player, not from the sender's argument. It stays
  // empty until that command has been accepted.
  std::string playerP;
  // The number read from playerP. CmdRoleData refuses a slot of 0, so 0 here means that no role
  // data has arrived. When a player leaves, only cards whose player has a higher number than the
  // leaver's move up.
  int playerPNum = 0;
  // The first equipped weapon of the owner. The same string is the key under which the owner's
  // store holds the weapon's level.
  std::string currectWeaponName;
  std::string otherWeaponName;
  // Read from the owner's own store by SendRoleData, with 0 as the default, so the other peers
  // need no access to that store.
  int currectWeaponLv = 0;
  int otherWeaponLv = 0;
  // CmdRoleData sets this after the other role fields. WaitForRoleData does not go on until it is
  // true for every player object, so setting it earlier could have the level built from incomplete
  // role data. A repeated send only sets it to true again.
  bool finishInfo = false;
  // True from Register to Unregister, and the guard that makes a second call of either do nothing.
  // The start check in NetFightingManager waits until it is true for every player object on this
  // peer.
  bool isInstMyself = false;  // not synchronised
  // The second half of the defence set-up starts only when every player object has both this flag
  // and its role in `go`; the flag alone is not enough.
  bool okInitDefModel02 = false;
  bool okInitSurModel02 = false;

  // The host's numbering of the match's world objects (meaningful in the
  // host's player object; on every peer the copy of the host's holds that
  // peer's own objects under the host's numbers).
  int netPropID = 0;
  // LookUpProp leaves the entry in place after a pick-up has been passed on, unlike the oil and
  // trap look-ups, which erase theirs.
  std::map<int, eng::Ref<eng::Object>> allDrop;
  eng::Ref<eng::Object> defModel;
  eng::Ref<SupplyFactory> supplyFactory;
  eng::Ref<PropFactoryManager> propFactoryManager;
  int netOilID = 0;
  // Keyed by the host's number. LookUpOil erases an entry once its barrel has been set off. An
  // entry whose object is already gone is left in the map and only logs a warning.
  std::map<int, eng::Ref<eng::Object>> allOil;
  eng::Ref<OilFactoryManager> oilFactoryManager;
  int netTrapID = 0;
  std::map<int, eng::Ref<eng::Object>> allTrap;
  eng::Ref<TrapFactoryManager> trapFactoryManager;

  // Stores a synchronised variable, marking its bit when it changes.
  template <auto Field, class T>
  void SetVar(const T& value);

  // ---- Lifecycle ----
  void Awake() override;
  // Registration happens here and not in Awake, which is empty, because Register needs the network
  // id and must know whether this is the local player.
  void OnNetStart() override;
  // Makes this the main player object again only if it is still registered. Before registration it
  // does nothing, and Register sets the main player itself.
  void OnStartLocalPlayer() override;
  // Both this and OnDestroy call Unregister, so the clean-up runs whichever comes first, and
  // isInstMyself stops the second call.
  void OnNetDestroy() override;
  void OnDestroy() override;
  // Writing and reading both go through NetGamePlayerVars, which keeps the two sides in the same
  // order. The dirty bits tell the writer which variables have changed.
  bool OnSerialize(eng::NetWriter& writer, bool initial) override;
  void OnDeserialize(eng::NetReader& reader, bool initial) override;

  // ---- Role data, role spawn, set-up flags ----
  void SendRoleData();
  void SendInstRole();
  // WaitForRoleData calls this on the host's own player object once everyone's role data is in,
  // just before it raises the scene-loaded events.
  void SendSetServerGamePlayer();
  // Asks the host to raise okInitSurModel02. The flag is a synchronised variable, so the other
  // peers learn of it without a client call.
  void SendInitSurModel02();
  void SendInitDefModel02();
  // Timed sequences of a client waiting for a net object id to arrive.
  void IPickupProp(int _netPropID, eng::NetworkInstanceId _netGamePlayerID);
  // Starts a look-up and returns at once. If the number is not there yet it looks again every 0.2
  // s: ten looks at 0, 0.2 and so on to 1.8 s, then an error at about 2 s. A missing host player
  // object counts as a failed look, not as an error.
  void IOilBoom(int _netOilID);
  void ITrapBoom(int _netTrapID);

  // Refused, with no field changed, when the connection has no room player or that player has no
  // slot yet. The sender need not notice: WaitForRoleData sends again every 6 ticks of 0.1 s,
  // about every 0.6 s, so a slot given late is picked up by a later send.
  void CmdRoleData(int _netId, std::string _playerP, std::string _roleName, std::string _currectWeaponName,
                   std::string _otherWeaponName, int _currectWeaponLv, int _otherWeaponLv);
  // The place and rotation of birth go to the host only. The client call has neither and carries a
  // reference to the role object instead.
  void CmdInstRole(int _netId, std::string _playerP, std::string _roleName, std::string _currectWeaponName,
                   std::string _otherWeaponName, int _currectWeaponLv, int _otherWeaponLv, eng::Vector3 _bornPos,
                   eng::Quaternion _bornRot);
  void RpcInstRole(netcat::ObjectRef _syncRole, std::string _playerP, int _netId, std::string _roleName,
                   std::string _currectWeaponName, std::string _otherWeaponName, int _currectWeaponLv,
                   int _otherWeaponLv);
  // Only the host may send this, so a client cannot name its own player object as the host's.
  void CmdSetServerGamePlayer();
  // Each peer stores its own copy of this object, since `this` is the local copy. The prop, oil
  // and trap look-ups read their maps from it, so they find nothing until this has run.
  void RpcSetServerGamePlayer();
  void CmdInitSurModel02();
  void CmdInitDefModel02();

  // ---- A player's actions ----
  void SendChangeState(StateTypeEnum _stateType, int i);
  void SendSetRunWalk(bool isRun);
  void SendShot();
  void SendChangeWeapon(const std::string& _weaponName);
  void SendStartReload(float _timeReload);
  void SendReadyGrenade();
  void SendStopGrenade();
  void SendUseGrenade(eng::Vector3 _target, int _prower);
  void SendUseDrink();
  void SendUseFood();
  void SendUseDrug();
  // The id must be the sender's own: the message table has the host check this second argument.
  void SendSetFlashligh(bool _set, eng::NetworkInstanceId _netId);
  void SendAniFloat(const std::string& _name, float _value);
  void SendAniBool(const std::string& _name, bool _value);
  void SendAniTrigger(const std::string& _name);
  void SendFlameEffect(bool _set);

  // In this group the owner of the player object sends the commands and the host sends the client
  // calls. The flashlight command also has its network id checked.
  void CmdChangeState(StateTypeEnum _stateType, int i);
  void RpcChangeState(StateTypeEnum _stateType, int i);
  void CmdSetRunWalk(bool isRun);
  void RpcSetRunWalk(bool isRun);
  void CmdShot();
  void RpcShot();
  void CmdChangeWeapon(std::string _weaponName);
  void RpcChangeWeapon(std::string _weaponName);
  void CmdStartReload(float _timeReload);
  void RpcStartReload(float _timeReload);
  void CmdReadyGrenade();
  void RpcReadyGrenade();
  void CmdStopGrenade();
  void RpcStopGrenade();
  void CmdUseGrenade(eng::Vector3 _target, int _prower);
  void RpcUseGrenade(eng::Vector3 _target, int _prower);
  void CmdUseDrink();
  void RpcUseDrink();
  void CmdUseFood();
  void RpcUseFood();
  void CmdUseDrug();
  void RpcUseDrug();
  void CmdSetFlashligh(bool _set, eng::NetworkInstanceId _netId);
  void RpcSetFlashligh(bool _set, eng::NetworkInstanceId _netId);
  void CmdAniFloat(std::string _name, float _value);
  void RpcAniFloat(std::string _name, float _value);
  void CmdAniBool(std::string _name, bool _value);
  void RpcAniBool(std::string _name, bool _value);
  void CmdAniTrigger(std::string _name);
  void RpcAniTrigger(std::string _name);
  void CmdFlameEffect(bool _set);
  void RpcFlameEffect(bool _set);

  // ---- Defence mode ----
  void SendDefInstProp(eng::Object& _prop, int _supplyNum);
  // The first argument is the prop's key in allDrop, and the second names the player who gets it.
  // IPickupProp takes the same pair.
  void SendPickupProp(int _netPropID, eng::NetworkInstanceId _netGamePlayerID);
  void SendBuyProp(eng::NetworkInstanceId _netRoleID, propType _propType);
  void SendAddGps();
  void SendAddBattery();
  void SendAddShopTime();
  void SendAddHunger();
  void SendAddGreadePower();
  void SendAddOpenSpeed();
  void SendAddDefTower();
  void SendAddAmmoTime();
  void SendAddRepairTowerSpeed();
  void SendDefOpenSupply(int _supplyNum);
  void SendDefTowerAttack(int _netEnemyId, const std::string& _parentName);
  void SendTowerBad(const std::string& _parentName);
  void SendTowerOK(const std::string& _parentName);

  // The message carries the prop's type, number and position in place of the object that
  // SendDefInstProp is given. Apart from CmdBuyProp, which a player sends with its own id, the
  // commands of this group come from the host alone.
  void CmdDefInstProp(propType _netPropType, int _netPropID, eng::Vector3 _pos, int _supplyNum);
  void RpcDefInstProp(propType _netPropType, int _netPropID, eng::Vector3 _pos, int _supplyNum);
  void CmdPickupProp(int _netPropID, eng::NetworkInstanceId _netGamePlayerID);
  void RpcPickupProp(int _netPropID, eng::NetworkInstanceId _netGamePlayerID);
  void CmdBuyProp(eng::NetworkInstanceId _netRoleID, propType _propType);
  void RpcBuyProp(eng::NetworkInstanceId _netRoleID, propType _propType);
  void CmdAddGps();
  void RpcAddGps();
  void CmdAddBattery();
  void RpcAddBattery();
  void CmdAddShopTime();
  void RpcAddShopTime();
  void CmdAddHunger();
  void RpcAddHunger();
  void CmdAddGreadePower();
  void RpcAddGreadePower();
  void CmdAddOpenSpeed();
  void RpcAddOpenSpeed();
  void CmdAddDefTower();
  void RpcAddDefTower();
  void CmdAddAmmoTime();
  void RpcAddAmmoTime();
  void CmdAddRepairTowerSpeed();
  void RpcAddRepairTowerSpeed();
  void CmdDefOpenSupply(int _supplyNum);
  void RpcDefOpenSupply(int _supplyNum);
  void CmdDefTowerAttack(int _netEnemyId, std::string _parentName);
  void RpcDefTowerAttack(int _netEnemyId, std::string _parentName);
  void CmdTowerBad(std::string _parentName);
  void RpcTowerBad(std::string _parentName);
  void CmdTowerOK(std::string _parentName);
  void RpcTowerOK(std::string _parentName);

  // ---- Combat, world and survival ----
  void SendDoDamage(eng::NetworkInstanceId _roleNetId, int _nowHp, const std::string& _enemyName, bool _lucky,
                    int _hitEffectType, int _attackType, int type);
  void SendSetRevie(bool _setRevie);
  void SendNowRain(int _rainLength);
  void SendXiaBo_KillAllEnemy();
  void SendXiaBo_ReturnTime();
  void SendAirdropSuply(const std::string& _netBronPoitName, int _netPointNum);
  void SendSurOpenSupply(const std::string& _par1, const std::string& _par2);
  void SendSurInstProp(eng::Object& _prop, eng::Vector3 _pos, const std::string& _par1, const std::string& _par2);
  void SendSurUpdateProp(int _bornPointId, const std::string& _propName, eng::Object& _prop);
  // The barrel object has no place in the message: CmdInstOil carries two numbers, and the second
  // is what the peers share to mean the same barrel.
  void SendInstOil(int _bornPointId, eng::Object& _oil);
  void SendOilBoom(int _netOilID);
  void SendIningJS();
  void SendShowLevelUp();
  void SendNextHour();
  void SendThrowProp(eng::NetworkInstanceId _netId, propType netPropType, eng::Vector3 pos);
  void SendTreatment(eng::NetworkInstanceId _otherNetId);
  void SendInstTrap(int _bornPointId, eng::Object& _Trap);
  void SendTrapBoom(int _netTrapID);

  // Only the host may send the commands of this group, with two exceptions: CmdSetRevie comes from
  // the owner, and CmdServerThrowProp from a player with its own id.
  void CmdDoDamage(eng::NetworkInstanceId _roleNetId, int _nowHp, std::string _enemyName, bool _lucky,
                   int _hitEffectType, int _attackType, int type);
  void RpcDoDamage(eng::NetworkInstanceId _roleNetId, int _nowHp, std::string _enemyName, bool _lucky,
                   int _hitEffectType, int _attackType, int type);
  void CmdSetRevie(bool _setRevie);
  void RpcSetRevie(bool _setRevie);
  void CmdNowRain(int _rainLength);
  void RpcNowRain(int _rainLength);
  void CmdXiaBo_KillAllEnemy();
  void RpcXiaBo_KillAllEnemy();
  void CmdXiaBo_ReturnTime();
  void RpcXiaBo_ReturnTime();
  void CmdAirdropSuply(std::string _netBronPoitName, int _netPointNum);
  void RpcAirdropSuply(std::string _netBronPoitName, int _netPointNum);
  void CmdSurOpenSupply(std::string _par1, std::string _par2);
  void RpcSurOpenSupply(std::string _par1, std::string _par2);
  void CmdSurInstProp(propType _netPropType, int _netPropID, eng::Vector3 _pos, std::string _par1,
                      std::string _par2);
  void RpcSurInstProp(propType _netPropType, int _netPropID, eng::Vector3 _pos, std::string _par1,
                      std::string _par2);
  void CmdSurUpdateProp(int _bornPointId, std::string _propName, int _netId);
  void RpcSurUpdateProp(int _bornPointId, std::string _propName, int _netId);
  void CmdInstOil(int _bornPointId, int _netOilId);
  void RpcInstOil(int _bornPointId, int _netOilId);
  void CmdOilBoom(int _netOilID);
  void RpcOilBoom(int _netOilID);
  void CmdIningJS();
  void RpcIningJS();
  void CmdShowLevelUp();
  void RpcShowLevelUp();
  // A player's request to throw, which has no prop number because the host does the numbering.
  // CmdThrowProp is the form with a number, and only the host may send it.
  void CmdServerThrowProp(eng::NetworkInstanceId _netId, propType netPropType, eng::Vector3 pos);
  void RpcServerThrowProp(eng::NetworkInstanceId _netId, propType netPropType, eng::Vector3 pos);
  void CmdThrowProp(eng::NetworkInstanceId _netId, propType netPropType, int _netPropID, eng::Vector3 pos);
  void RpcThrowProp(eng::NetworkInstanceId _netId, propType netPropType, int _netPropID, eng::Vector3 pos);
  void CmdTreatment(eng::NetworkInstanceId _otherNetId);
  void RpcTreatment(eng::NetworkInstanceId _otherNetId);
  void CmdInstTrap(int _bornPointId, int _netTrapId);
  void RpcInstTrap(int _bornPointId, int _netTrapId);
  void CmdTrapBoom(int _netTrapID);
  void RpcTrapBoom(int _netTrapID);
  void CmdNextHour();
  void RpcNextHour();

 private:
  eng::NetworkInstanceId offlineNetId_;

  // ---- player additions ----
 public:
  // The object of this player's status card on this peer's HUD (the card of
  // roleBigUI), moved up when a player before it leaves.
  eng::Ref<eng::Object> roleCard;

 private:
  eng::Sequence InstRole();
  // Ends at the first look that finds the entry, even if the object has no PropBase; then nothing
  // is picked up and nothing is logged.
  eng::Sequence LookUpProp(int id, eng::NetworkInstanceId player);
  // The entry is erased by its number after the blast, not through the iterator found before it,
  // so a blast that itself changes the map does no harm.
  eng::Sequence LookUpOil(int id);
  eng::Sequence LookUpTrap(int id);
  // The room player of the connection that owns this player object, on the
  // host; nothing when there is none.
  LobbyPlayer* OwnerRoomPlayer() const;
  // Notes the id and the local flag, enters this copy in the lobby's dictionary, then takes the
  // player count from its size, so the third player to register makes it 3. An entry already under
  // the same id is replaced, which is why Unregister checks whose entry it removes.
  void Register();
  // For another player's object it first hides the role, unless that player is dead, and removes
  // the markers and the card. Later cards then move up one place: if slot 2 leaves the host's
  // view, slot 3 goes from "P3Pos" to "P2Pos" and slot 4 from "P4Pos" to "P3Pos". The dictionary
  // entries go next, and only after that does the local role check whether everyone is dead, so
  // the leaver is no longer listed. When the local player itself leaves, mainGamePlayer is already
  // cleared and that check is skipped.
  void Unregister();
  void SetUpRole(eng::Object& role, const std::string& _playerP, const std::string& _roleName,
                 const std::string& _currectWeaponName, const std::string& _otherWeaponName, int _currectWeaponLv,
                 int _otherWeaponLv);
  void MakeCardAndMarkers(eng::Object& role, const std::string& _playerP);
  bool instRoleRunning_ = false;
  // What registration saw, for the removal: the identity may go first.
  bool registeredLocal_ = false;
  // Removal must use this and not netId(): without an identity netId() falls back to the offline
  // number, and the dictionary entry under the real id would stay behind.
  eng::NetworkInstanceId registeredId_;
  // On the host: this player's shots relayed no faster than its weapon fires.
  netrelay::ShotPace shotPace_;
};

// The message table: message, who may send it, the checked network-id argument.
#define NET_GAME_PLAYER_MESSAGES(X)                     \
  X(NetGamePlayer, CmdRoleData, Owner, -1)              \
  X(NetGamePlayer, CmdInstRole, Owner, -1)              \
  X(NetGamePlayer, RpcInstRole, Host, -1)               \
  X(NetGamePlayer, CmdSetServerGamePlayer, Host, -1)    \
  X(NetGamePlayer, RpcSetServerGamePlayer, Host, -1)    \
  X(NetGamePlayer, CmdInitSurModel02, Owner, -1)        \
  X(NetGamePlayer, CmdInitDefModel02, Owner, -1)        \
  X(NetGamePlayer, CmdChangeState, Owner, -1)           \
  X(NetGamePlayer, RpcChangeState, Host, -1)            \
  X(NetGamePlayer, CmdSetRunWalk, Owner, -1)            \
  X(NetGamePlayer, RpcSetRunWalk, Host, -1)             \
  X(NetGamePlayer, CmdShot, Owner, -1)                  \
  X(NetGamePlayer, RpcShot, Host, -1)                   \
  X(NetGamePlayer, CmdChangeWeapon, Owner, -1)          \
  X(NetGamePlayer, RpcChangeWeapon, Host, -1)           \
  X(NetGamePlayer, CmdStartReload, Owner, -1)           \
  X(NetGamePlayer, RpcStartReload, Host, -1)            \
  X(NetGamePlayer, CmdReadyGrenade, Owner, -1)          \
  X(NetGamePlayer, RpcReadyGrenade, Host, -1)           \
  X(NetGamePlayer, CmdStopGrenade, Owner, -1)           \
  X(NetGamePlayer, RpcStopGrenade, Host, -1)            \
  X(NetGamePlayer, CmdUseGrenade, Owner, -1)            \
  X(NetGamePlayer, RpcUseGrenade, Host, -1)             \
  X(NetGamePlayer, CmdUseDrink, Owner, -1)              \
  X(NetGamePlayer, RpcUseDrink, Host, -1)               \
  X(NetGamePlayer, CmdUseFood, Owner, -1)               \
  X(NetGamePlayer, RpcUseFood, Host, -1)                \
  X(NetGamePlayer, CmdUseDrug, Owner, -1)               \
  X(NetGamePlayer, RpcUseDrug, Host, -1)                \
  X(NetGamePlayer, CmdSetFlashligh, OwnId, 1)           \
  X(NetGamePlayer, RpcSetFlashligh, Host, -1)           \
  X(NetGamePlayer, CmdAniFloat, Owner, -1)              \
  X(NetGamePlayer, RpcAniFloat, Host, -1)               \
  X(NetGamePlayer, CmdAniBool, Owner, -1)               \
  X(NetGamePlayer, RpcAniBool, Host, -1)                \
  X(NetGamePlayer, CmdAniTrigger, Owner, -1)            \
  X(NetGamePlayer, RpcAniTrigger, Host, -1)             \
  X(NetGamePlayer, CmdFlameEffect, Owner, -1)           \
  X(NetGamePlayer, RpcFlameEffect, Host, -1)            \
  X(NetGamePlayer, CmdDefInstProp, Host, -1)            \
  X(NetGamePlayer, RpcDefInstProp, Host, -1)            \
  X(NetGamePlayer, CmdPickupProp, Host, -1)             \
  X(NetGamePlayer, RpcPickupProp, Host, -1)             \
  X(NetGamePlayer, CmdBuyProp, OwnId, 0)                \
  X(NetGamePlayer, RpcBuyProp, Host, -1)                \
  X(NetGamePlayer, CmdAddGps, Host, -1)                 \
  X(NetGamePlayer, RpcAddGps, Host, -1)                 \
  X(NetGamePlayer, CmdAddBattery, Host, -1)             \
  X(NetGamePlayer, RpcAddBattery, Host, -1)             \
  X(NetGamePlayer, CmdAddShopTime, Host, -1)            \
  X(NetGamePlayer, RpcAddShopTime, Host, -1)            \
  X(NetGamePlayer, CmdAddHunger, Host, -1)              \
  X(NetGamePlayer, RpcAddHunger, Host, -1)              \
  X(NetGamePlayer, CmdAddGreadePower, Host, -1)         \
  X(NetGamePlayer, RpcAddGreadePower, Host, -1)         \
  X(NetGamePlayer, CmdAddOpenSpeed, Host, -1)           \
  X(NetGamePlayer, RpcAddOpenSpeed, Host, -1)           \
  X(NetGamePlayer, CmdAddDefTower, Host, -1)            \
  X(NetGamePlayer, RpcAddDefTower, Host, -1)            \
  X(NetGamePlayer, CmdAddAmmoTime, Host, -1)            \
  X(NetGamePlayer, RpcAddAmmoTime, Host, -1)            \
  X(NetGamePlayer, CmdAddRepairTowerSpeed, Host, -1)    \
  X(NetGamePlayer, RpcAddRepairTowerSpeed, Host, -1)    \
  X(NetGamePlayer, CmdDefOpenSupply, Host, -1)          \
  X(NetGamePlayer, RpcDefOpenSupply, Host, -1)          \
  X(NetGamePlayer, CmdDefTowerAttack, Host, -1)         \
  X(NetGamePlayer, RpcDefTowerAttack, Host, -1)         \
  X(NetGamePlayer, CmdTowerBad, Host, -1)               \
  X(NetGamePlayer, RpcTowerBad, Host, -1)               \
  X(NetGamePlayer, CmdTowerOK, Host, -1)                \
  X(NetGamePlayer, RpcTowerOK, Host, -1)                \
  X(NetGamePlayer, CmdDoDamage, Host, -1)               \
  X(NetGamePlayer, RpcDoDamage, Host, -1)               \
  X(NetGamePlayer, CmdSetRevie, Owner, -1)              \
  X(NetGamePlayer, RpcSetRevie, Host, -1)               \
  X(NetGamePlayer, CmdNowRain, Host, -1)                \
  X(NetGamePlayer, RpcNowRain, Host, -1)                \
  X(NetGamePlayer, CmdXiaBo_KillAllEnemy, Host, -1)     \
  X(NetGamePlayer, RpcXiaBo_KillAllEnemy, Host, -1)     \
  X(NetGamePlayer, CmdXiaBo_ReturnTime, Host, -1)       \
  X(NetGamePlayer, RpcXiaBo_ReturnTime, Host, -1)       \
  X(NetGamePlayer, CmdAirdropSuply, Host, -1)           \
  X(NetGamePlayer, RpcAirdropSuply, Host, -1)           \
  X(NetGamePlayer, CmdSurOpenSupply, Host, -1)          \
  X(NetGamePlayer, RpcSurOpenSupply, Host, -1)          \
  X(NetGamePlayer, CmdSurInstProp, Host, -1)            \
  X(NetGamePlayer, RpcSurInstProp, Host, -1)            \
  X(NetGamePlayer, CmdSurUpdateProp, Host, -1)          \
  X(NetGamePlayer, RpcSurUpdateProp, Host, -1)          \
  X(NetGamePlayer, CmdInstOil, Host, -1)                \
  X(NetGamePlayer, RpcInstOil, Host, -1)                \
  X(NetGamePlayer, CmdOilBoom, Host, -1)                \
  X(NetGamePlayer, RpcOilBoom, Host, -1)                \
  X(NetGamePlayer, CmdIningJS, Host, -1)                \
  X(NetGamePlayer, RpcIningJS, Host, -1)                \
  X(NetGamePlayer, CmdShowLevelUp, Host, -1)            \
  X(NetGamePlayer, RpcShowLevelUp, Host, -1)            \
  X(NetGamePlayer, CmdServerThrowProp, OwnId, 0)        \
  X(NetGamePlayer, RpcServerThrowProp, Host, -1)        \
  X(NetGamePlayer, CmdThrowProp, Host, -1)              \
  X(NetGamePlayer, RpcThrowProp, Host, -1)              \
  X(NetGamePlayer, CmdTreatment, Host, -1)              \
  X(NetGamePlayer, RpcTreatment, Host, -1)              \
  X(NetGamePlayer, CmdInstTrap, Host, -1)               \
  X(NetGamePlayer, RpcInstTrap, Host, -1)               \
  X(NetGamePlayer, CmdTrapBoom, Host, -1)               \
  X(NetGamePlayer, RpcTrapBoom, Host, -1)               \
  X(NetGamePlayer, CmdNextHour, Host, -1)               \
  X(NetGamePlayer, RpcNextHour, Host, -1)

// In the table the last column counts arguments from 0, and -1 means none is checked:
// CmdSetFlashligh has 1 for its second argument, CmdBuyProp 0 for its first. Every client call is
// limited to the host. If a command's parameters are reordered, its number must follow, or the
// check falls on another argument.
NET_CATALOGUE(NetGamePlayer, NET_GAME_PLAYER_MESSAGES)

// The synchronised variables, in bit order (bit 2^n for the n-th).
using NetGamePlayerVars =
    netcat::VarList<NetGamePlayer, netcat::Var<&NetGamePlayer::netCustomId>, netcat::Var<&NetGamePlayer::roleName>,
                    netcat::Var<&NetGamePlayer::playerP>, netcat::Var<&NetGamePlayer::playerPNum>,
                    netcat::Var<&NetGamePlayer::currectWeaponName>, netcat::Var<&NetGamePlayer::otherWeaponName>,
                    netcat::Var<&NetGamePlayer::currectWeaponLv>, netcat::Var<&NetGamePlayer::otherWeaponLv>,
                    netcat::Var<&NetGamePlayer::finishInfo>, netcat::Var<&NetGamePlayer::okInitDefModel02>,
                    netcat::Var<&NetGamePlayer::okInitSurModel02>>;

// Defined down here because it needs NetGamePlayerVars, which can only be written after the class.
// It is for the fields in that list; others, such as netPropID or isInstMyself, have no bit there
// and are assigned directly.
template <auto Field, class T>
void NetGamePlayer::SetVar(const T& value) {
  // The value is cast to the field's own type, so a caller may pass a different but convertible
  // one. The reference has to be stripped first, since decltype of `this->*Field` is a reference
  // type.
  SetSyncVar(this->*Field, static_cast<std::remove_cvref_t<decltype(this->*Field)>>(value),
             NetGamePlayerVars::BitOf<Field>());
}
