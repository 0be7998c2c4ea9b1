// Defence crates and their props, pick-ups, shop purchases, level-up perks
// and towers. Every command body sends the client call of its name; the host
// has already applied what it decided, so those client calls return there.
#include <string>

#include "actors/role_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "hud/level_up.h"
#include "hud/ui_level.h"
#include "level/def_model_type.h"
#include "level/def_supply.h"
#include "level/def_tower.h"
#include "level/prop_base.h"
#include "net/lobby_manager.h"
#include "net/net_enemy_manager.h"
#include "net/net_game_player.h"
#include "net/world_sync.h"

namespace {

using worldsync::Info;

// The defence root, looked up by its tag the first time a client call needs
// it and kept while it exists.
DefModelType* DefenceRoot(NetGamePlayer& self, const netcat::MessageInfo& message) {
  // Only the object is cached, not its component. A search that finds nothing leaves the reference
  // empty, so the next client call searches again instead of keeping the miss.
  if (!self.defModel) self.defModel = self.engine().FindWithTag("T_DefMode");
  // Null has two causes here, no tagged object or a tagged object without a DefModelType, and both
  // end in the one refusal below.
  DefModelType* root = self.defModel ? self.defModel->GetComponent<DefModelType>() : nullptr;
  if (!root) netcat::Refuse(message, "this scene has no defence root");
  return root;
}

// Returns null once the reason has been refused under the caller's message, so callers only skip
// their work. The number is a position in this peer's supplyList, so it names the same crate
// everywhere only while the lists keep the same order.
DefSupply* CrateAt(NetGamePlayer& self, int supplyNum, const netcat::MessageInfo& message) {
  DefModelType* root = DefenceRoot(self, message);
  if (!root) return nullptr;
  // The range is tested on the signed number, before the cast: -1 turned into a std::size_t would
  // become a huge index.
  if (!worldsync::IndexIn(supplyNum, static_cast<int>(root->supplyList.size()), "the crate", message)) return nullptr;
  DefSupply* crate = root->supplyList[static_cast<std::size_t>(supplyNum)].get();
  // A number in range is not enough, since a slot can hold an empty reference.
  if (!crate) netcat::Refuse(message, "the crate named is gone");
  return crate;
}

// The tower of the place "TowerPoint/<name>": child 0 of the place.
DefTower* TowerAt(NetGamePlayer& self, const std::string& parentName, const netcat::MessageInfo& message) {
  // The name comes from the message and becomes part of a Find path below, so it is checked before
  // anything is looked up with it.
  if (!worldsync::PlainName(parentName, "the tower place", message)) return nullptr;
  DefModelType* root = DefenceRoot(self, message);
  if (!root) return nullptr;
  eng::Transform* place = root->transform().Find("TowerPoint/" + parentName);
  // The child count is tested before GetChild(0), so an empty place gives null. A missing place,
  // an empty one and a first child without a DefTower all share the refusal below.
  DefTower* tower = place && place->childCount() > 0 ? place->GetChild(0).object().GetComponent<DefTower>() : nullptr;
  if (!tower) netcat::Refuse(message, "names a tower place that holds no tower");
  return tower;
}

// The host's perk pick, replayed on this peer's own chooser.
template <auto Body, void (LevelUp::*Apply)()>
void ApplyPerk(const NetGamePlayer& self) {
  // Apply is the LevelUp method to run; Body serves only to label the refusal with the client call
  // it came from.
  if (worldsync::OnHost(self)) return;
  const eng::Ref<UILevel> root = UILevel::instance();
  LevelUp* chooser = root ? root->levelUp.get() : nullptr;
  if (!chooser) {
    netcat::Refuse(Info<Body>(), "this level has no level-up chooser");
    return;
  }
  (chooser->*Apply)();
}

}  // namespace

// ---- Send methods ----

void NetGamePlayer::SendDefInstProp(eng::Object& _prop, int _supplyNum) {
  // The prop's type is read from this component, so without it there is nothing to send, and the
  // prop is left unnumbered.
  PropBase* prop = _prop.GetComponent<PropBase>();
  if (!prop) {
    eng::Log::Error("NetGamePlayer: the crate prop \"" + _prop.name() + "\" has no PropBase; not sent");
    return;
  }
  // The number has to be made before the send, because it travels in the message and reaches
  // StartNetInstProp on the receiving peers.
  const int id = worldsync::NumberProp(*this, _prop, *prop);
  Send<&NetGamePlayer::CmdDefInstProp>(prop->type, id, _prop.transform().position(), _supplyNum);
}

void NetGamePlayer::SendPickupProp(int _netPropID, eng::NetworkInstanceId _netGamePlayerID) {
  // The drop is struck from the list on the host's player object, which need not be this one, and
  // the step is skipped while no such object is known.
  if (const auto& host = LobbyManager::Instance().serverGamePlayer) host->allDrop.erase(_netPropID);
  Send<&NetGamePlayer::CmdPickupProp>(_netPropID, _netGamePlayerID);
}

void NetGamePlayer::SendBuyProp(eng::NetworkInstanceId _netRoleID, propType _propType) {
  Send<&NetGamePlayer::CmdBuyProp>(_netRoleID, _propType);
}

// The perk messages carry no values: which message arrives is all that tells the receiver which
// perk to apply.
void NetGamePlayer::SendAddGps() { Send<&NetGamePlayer::CmdAddGps>(); }
void NetGamePlayer::SendAddBattery() { Send<&NetGamePlayer::CmdAddBattery>(); }
void NetGamePlayer::SendAddShopTime() { Send<&NetGamePlayer::CmdAddShopTime>(); }
void NetGamePlayer::SendAddHunger() { Send<&NetGamePlayer::CmdAddHunger>(); }
void NetGamePlayer::SendAddGreadePower() { Send<&NetGamePlayer::CmdAddGreadePower>(); }
void NetGamePlayer::SendAddOpenSpeed() { Send<&NetGamePlayer::CmdAddOpenSpeed>(); }
void NetGamePlayer::SendAddDefTower() { Send<&NetGamePlayer::CmdAddDefTower>(); }
void NetGamePlayer::SendAddAmmoTime() { Send<&NetGamePlayer::CmdAddAmmoTime>(); }
void NetGamePlayer::SendAddRepairTowerSpeed() { Send<&NetGamePlayer::CmdAddRepairTowerSpeed>(); }

// For one crate this goes out before SendDefInstProp, as the receiving side clears the crate's
// prop list on opening and would lose props listed earlier.
void NetGamePlayer::SendDefOpenSupply(int _supplyNum) { Send<&NetGamePlayer::CmdDefOpenSupply>(_supplyNum); }

// Enemy and tower travel as a number and a place name, which each receiver resolves to its own
// objects.
void NetGamePlayer::SendDefTowerAttack(int _netEnemyId, const std::string& _parentName) {
  Send<&NetGamePlayer::CmdDefTowerAttack>(_netEnemyId, _parentName);
}

void NetGamePlayer::SendTowerBad(const std::string& _parentName) { Send<&NetGamePlayer::CmdTowerBad>(_parentName); }
void NetGamePlayer::SendTowerOK(const std::string& _parentName) { Send<&NetGamePlayer::CmdTowerOK>(_parentName); }

// ---- Commands: each sends its client call ----

void NetGamePlayer::CmdDefInstProp(propType _netPropType, int _netPropID, eng::Vector3 _pos, int _supplyNum) {
  // The values pass through unchanged; the crate number is checked by each receiver against its
  // own list.
  Send<&NetGamePlayer::RpcDefInstProp>(_netPropType, _netPropID, _pos, _supplyNum);
}
void NetGamePlayer::CmdPickupProp(int _netPropID, eng::NetworkInstanceId _netGamePlayerID) {
  Send<&NetGamePlayer::RpcPickupProp>(_netPropID, _netGamePlayerID);
}
void NetGamePlayer::CmdBuyProp(eng::NetworkInstanceId _netRoleID, propType _propType) {
  Send<&NetGamePlayer::RpcBuyProp>(_netRoleID, _propType);
}
void NetGamePlayer::CmdAddGps() { Send<&NetGamePlayer::RpcAddGps>(); }
void NetGamePlayer::CmdAddBattery() { Send<&NetGamePlayer::RpcAddBattery>(); }
void NetGamePlayer::CmdAddShopTime() { Send<&NetGamePlayer::RpcAddShopTime>(); }
void NetGamePlayer::CmdAddHunger() { Send<&NetGamePlayer::RpcAddHunger>(); }
void NetGamePlayer::CmdAddGreadePower() { Send<&NetGamePlayer::RpcAddGreadePower>(); }
void NetGamePlayer::CmdAddOpenSpeed() { Send<&NetGamePlayer::RpcAddOpenSpeed>(); }
void NetGamePlayer::CmdAddDefTower() { Send<&NetGamePlayer::RpcAddDefTower>(); }
void NetGamePlayer::CmdAddAmmoTime() { Send<&NetGamePlayer::RpcAddAmmoTime>(); }
void NetGamePlayer::CmdAddRepairTowerSpeed() { Send<&NetGamePlayer::RpcAddRepairTowerSpeed>(); }
void NetGamePlayer::CmdDefOpenSupply(int _supplyNum) { Send<&NetGamePlayer::RpcDefOpenSupply>(_supplyNum); }
void NetGamePlayer::CmdDefTowerAttack(int _netEnemyId, std::string _parentName) {
  Send<&NetGamePlayer::RpcDefTowerAttack>(_netEnemyId, _parentName);
}
void NetGamePlayer::CmdTowerBad(std::string _parentName) { Send<&NetGamePlayer::RpcTowerBad>(_parentName); }
void NetGamePlayer::CmdTowerOK(std::string _parentName) { Send<&NetGamePlayer::RpcTowerOK>(_parentName); }

// ---- Client calls ----

void NetGamePlayer::RpcDefInstProp(propType _netPropType, int _netPropID, eng::Vector3 _pos, int _supplyNum) {
  if (worldsync::OnHost(*this)) return;
  // A constexpr reference can bind only to an object with static storage, so Info has to return
  // one, not a temporary.
  constexpr const netcat::MessageInfo& info = Info<&NetGamePlayer::RpcDefInstProp>();
  if (DefSupply* crate = CrateAt(*this, _supplyNum, info)) {
    crate->StartNetInstProp(static_cast<int>(_netPropType), _netPropID, _pos.x, _pos.y, _pos.z);
  }
}

void NetGamePlayer::RpcPickupProp(int _netPropID, eng::NetworkInstanceId _netGamePlayerID) {
  if (worldsync::OnHost(*this)) return;
  // The player is looked up before the pick-up runs, so IPickupProp is reached only with an id
  // that is in the match.
  if (!LobbyManager::Instance().netGamePlayerDic.contains(_netGamePlayerID)) {
    netcat::Refuse(Info<&NetGamePlayer::RpcPickupProp>(), "names a player object that is not in the match");
    return;
  }
  IPickupProp(_netPropID, _netGamePlayerID);
}

// The guard here is ownership, not being the host, so the host also runs this for another player's
// purchase. With peers A, B and C and A buying, the call returns on A and gives the prop to A's
// role on B and C.
void NetGamePlayer::RpcBuyProp(eng::NetworkInstanceId _netRoleID, propType _propType) {
  // The buyer took it when it paid.
  if (worldsync::OwnedHere(*this)) return;
  if (RoleBase* role = worldsync::RoleOf(_netRoleID, Info<&NetGamePlayer::RpcBuyProp>())) {
    role->PickPropNumber(_propType);
    eng::Log::Info("NetGamePlayer: a team-mate bought " + std::string(PropBase::TypeWord(_propType)));
  }
}

// Each call passes itself and its matching LevelUp method. The methods share one signature, so a
// mismatched pair would still compile and apply the wrong perk.
void NetGamePlayer::RpcAddGps() { ApplyPerk<&NetGamePlayer::RpcAddGps, &LevelUp::NetAddGps>(*this); }
void NetGamePlayer::RpcAddBattery() { ApplyPerk<&NetGamePlayer::RpcAddBattery, &LevelUp::NetAddBattery>(*this); }
void NetGamePlayer::RpcAddShopTime() { ApplyPerk<&NetGamePlayer::RpcAddShopTime, &LevelUp::NetAddShopTime>(*this); }
void NetGamePlayer::RpcAddHunger() { ApplyPerk<&NetGamePlayer::RpcAddHunger, &LevelUp::NetAddHunger>(*this); }
void NetGamePlayer::RpcAddGreadePower() { ApplyPerk<&NetGamePlayer::RpcAddGreadePower, &LevelUp::NetAddGreadePower>(*this); }
void NetGamePlayer::RpcAddOpenSpeed() { ApplyPerk<&NetGamePlayer::RpcAddOpenSpeed, &LevelUp::NetAddOpenSpeed>(*this); }
void NetGamePlayer::RpcAddDefTower() { ApplyPerk<&NetGamePlayer::RpcAddDefTower, &LevelUp::NetAddDefTower>(*this); }
void NetGamePlayer::RpcAddAmmoTime() { ApplyPerk<&NetGamePlayer::RpcAddAmmoTime, &LevelUp::NetAddAmmoTime>(*this); }
void NetGamePlayer::RpcAddRepairTowerSpeed() { ApplyPerk<&NetGamePlayer::RpcAddRepairTowerSpeed, &LevelUp::NetAddRepairTowerSpeed>(*this); }

void NetGamePlayer::RpcDefOpenSupply(int _supplyNum) {
  if (worldsync::OnHost(*this)) return;
  // NetOpen empties the crate's prop list before the host's props arrive.
  if (DefSupply* crate = CrateAt(*this, _supplyNum, Info<&NetGamePlayer::RpcDefOpenSupply>())) crate->NetOpen();
}

void NetGamePlayer::RpcDefTowerAttack(int _netEnemyId, std::string _parentName) {
  if (worldsync::OnHost(*this)) return;
  constexpr const netcat::MessageInfo& info = Info<&NetGamePlayer::RpcDefTowerAttack>();
  // TowerAt has already refused a bad name, so a null tower just returns; the enemy lookup takes
  // no message, so its miss is refused here.
  DefTower* tower = TowerAt(*this, _parentName, info);
  if (!tower) return;
  EnemyBase* enemy = NetEnemyManager::Instance().FindEnemy(_netEnemyId);
  if (!enemy) {
    netcat::Refuse(info, "names an enemy that is not in play here");
    return;
  }
  tower->NetAttackEnemy(*enemy);
}

void NetGamePlayer::RpcTowerBad(std::string _parentName) {
  if (worldsync::OnHost(*this)) return;
  if (DefTower* tower = TowerAt(*this, _parentName, Info<&NetGamePlayer::RpcTowerBad>())) tower->NetTowerBad();
}

void NetGamePlayer::RpcTowerOK(std::string _parentName) {
  if (worldsync::OnHost(*this)) return;
  if (DefTower* tower = TowerAt(*this, _parentName, Info<&NetGamePlayer::RpcTowerOK>())) tower->NetTowerOK();
}
