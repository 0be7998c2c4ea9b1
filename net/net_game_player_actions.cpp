// A player's actions, replayed on the other peers: the owner's role has
// acted already and raised its net event; the relay calls SendX on the
// owner's player object, the host relays the client call to every peer, and
// every copy but the owner's replays the action on that player's role.
// A copy whose role has not been spawned on this peer yet does nothing.
#include <string>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/net_game_player.h"
#include "net/peer_values.h"

namespace {

// The role to replay on: none on the owner's copy, which acted already, or
// before the role is spawned.
RoleBase* ReplayRole(const NetGamePlayer& player) {
  if (player.isLocalPlayer() || !player.go) return nullptr;
  return player.go->GetComponent<RoleBase>();
}

eng::Animator* ReplayAnimator(const NetGamePlayer& player) {
  if (player.isLocalPlayer()) return nullptr;
  return player.goAni.get();
}

}  // namespace

void NetGamePlayer::SendChangeState(StateTypeEnum _stateType, int i) { Send<&NetGamePlayer::CmdChangeState>(_stateType, i); }
void NetGamePlayer::CmdChangeState(StateTypeEnum _stateType, int i) { Send<&NetGamePlayer::RpcChangeState>(_stateType, i); }
void NetGamePlayer::RpcChangeState(StateTypeEnum _stateType, int i) {
  if (RoleBase* role = ReplayRole(*this)) role->NetChangeState(_stateType, i);
}

void NetGamePlayer::SendSetRunWalk(bool isRun) { Send<&NetGamePlayer::CmdSetRunWalk>(isRun); }
void NetGamePlayer::CmdSetRunWalk(bool isRun) { Send<&NetGamePlayer::RpcSetRunWalk>(isRun); }
void NetGamePlayer::RpcSetRunWalk(bool isRun) {
  if (RoleBase* role = ReplayRole(*this)) role->NetSetRunWalk(isRun);
}

void NetGamePlayer::SendShot() { Send<&NetGamePlayer::CmdShot>(); }
void NetGamePlayer::CmdShot() {
  // The host's copy of the role holds the weapon the owner fires.
  const RoleBase* role = go ? go->GetComponent<RoleBase>() : nullptr;
  const WeaponBase* weapon = role ? role->currectWeapon.get() : nullptr;
  if (!shotPace_.Admit(weapon ? weapon->staticInfo.speed : 0.0f, eng::Time::unscaledTime())) {
    netcat::Refuse(netcat::Message<&NetGamePlayer::CmdShot>::info, "shots faster than the weapon fires");
    return;
  }
  Send<&NetGamePlayer::RpcShot>();
}
void NetGamePlayer::RpcShot() {
  if (RoleBase* role = ReplayRole(*this)) role->NetShot();
}

// The weapon name picks a weapon of the role on every peer: a name outside
// the weapon table goes no further than the host.
void NetGamePlayer::SendChangeWeapon(const std::string& _weaponName) { Send<&NetGamePlayer::CmdChangeWeapon>(_weaponName); }
void NetGamePlayer::CmdChangeWeapon(std::string _weaponName) {
  if (!peer::IsWeaponRow(_weaponName)) {
    netcat::Refuse(netcat::Message<&NetGamePlayer::CmdChangeWeapon>::info, "a weapon that is not a weapon row");
    return;
  }
  Send<&NetGamePlayer::RpcChangeWeapon>(_weaponName);
}
void NetGamePlayer::RpcChangeWeapon(std::string _weaponName) {
  RoleBase* role = ReplayRole(*this);
  if (!role) return;
  if (!peer::IsWeaponRow(_weaponName)) {
    eng::Log::Warning("NetGamePlayer: a weapon change to \"" + _weaponName + "\", not a weapon row; ignored");
    return;
  }
  role->NetChangeWeapon(_weaponName);
}

void NetGamePlayer::SendStartReload(float _timeReload) { Send<&NetGamePlayer::CmdStartReload>(_timeReload); }
void NetGamePlayer::CmdStartReload(float _timeReload) { Send<&NetGamePlayer::RpcStartReload>(_timeReload); }
void NetGamePlayer::RpcStartReload(float _timeReload) {
  if (RoleBase* role = ReplayRole(*this)) role->NetStartReload(_timeReload);
}

void NetGamePlayer::SendReadyGrenade() { Send<&NetGamePlayer::CmdReadyGrenade>(); }
void NetGamePlayer::CmdReadyGrenade() { Send<&NetGamePlayer::RpcReadyGrenade>(); }
void NetGamePlayer::RpcReadyGrenade() {
  if (RoleBase* role = ReplayRole(*this)) role->NetReadyGrenade();
}

void NetGamePlayer::SendStopGrenade() { Send<&NetGamePlayer::CmdStopGrenade>(); }
void NetGamePlayer::CmdStopGrenade() { Send<&NetGamePlayer::RpcStopGrenade>(); }
void NetGamePlayer::RpcStopGrenade() {
  if (RoleBase* role = ReplayRole(*this)) role->NetStopGrenade();
}

void NetGamePlayer::SendUseGrenade(eng::Vector3 _target, int _prower) { Send<&NetGamePlayer::CmdUseGrenade>(_target, _prower); }
void NetGamePlayer::CmdUseGrenade(eng::Vector3 _target, int _prower) { Send<&NetGamePlayer::RpcUseGrenade>(_target, _prower); }
void NetGamePlayer::RpcUseGrenade(eng::Vector3 _target, int _prower) {
  if (RoleBase* role = ReplayRole(*this)) role->NetUseGrenade(_target, _prower);
}

void NetGamePlayer::SendUseDrink() { Send<&NetGamePlayer::CmdUseDrink>(); }
void NetGamePlayer::CmdUseDrink() { Send<&NetGamePlayer::RpcUseDrink>(); }
void NetGamePlayer::RpcUseDrink() {
  if (RoleBase* role = ReplayRole(*this)) role->NetUseDrink();
}

void NetGamePlayer::SendUseFood() { Send<&NetGamePlayer::CmdUseFood>(); }
void NetGamePlayer::CmdUseFood() { Send<&NetGamePlayer::RpcUseFood>(); }
void NetGamePlayer::RpcUseFood() {
  if (RoleBase* role = ReplayRole(*this)) role->NetUseFood();
}

void NetGamePlayer::SendUseDrug() { Send<&NetGamePlayer::CmdUseDrug>(); }
void NetGamePlayer::CmdUseDrug() { Send<&NetGamePlayer::RpcUseDrug>(); }
void NetGamePlayer::RpcUseDrug() {
  if (RoleBase* role = ReplayRole(*this)) role->NetUseDrug();
}

// The lamp is a child of the role object; the flashlight's own listener
// finds it through the player's id.
void NetGamePlayer::SendSetFlashligh(bool _set, eng::NetworkInstanceId _netId) {
  Send<&NetGamePlayer::CmdSetFlashligh>(_set, _netId);
}
void NetGamePlayer::CmdSetFlashligh(bool _set, eng::NetworkInstanceId _netId) {
  Send<&NetGamePlayer::RpcSetFlashligh>(_set, _netId);
}
void NetGamePlayer::RpcSetFlashligh(bool _set, eng::NetworkInstanceId _netId) {
  if (isLocalPlayer()) return;
  KvEventCenter::Instance().SendEvent(ev::net_UISetFlashligh, _set, _netId);
}

// The animator families and the flame effect have no sender in play; they
// carry their values complete all the same.
void NetGamePlayer::SendAniFloat(const std::string& _name, float _value) { Send<&NetGamePlayer::CmdAniFloat>(_name, _value); }
void NetGamePlayer::CmdAniFloat(std::string _name, float _value) { Send<&NetGamePlayer::RpcAniFloat>(_name, _value); }
void NetGamePlayer::RpcAniFloat(std::string _name, float _value) {
  if (eng::Animator* animator = ReplayAnimator(*this)) animator->SetFloat(_name, _value);
}

void NetGamePlayer::SendAniBool(const std::string& _name, bool _value) { Send<&NetGamePlayer::CmdAniBool>(_name, _value); }
void NetGamePlayer::CmdAniBool(std::string _name, bool _value) { Send<&NetGamePlayer::RpcAniBool>(_name, _value); }
void NetGamePlayer::RpcAniBool(std::string _name, bool _value) {
  if (eng::Animator* animator = ReplayAnimator(*this)) animator->SetBool(_name, _value);
}

void NetGamePlayer::SendAniTrigger(const std::string& _name) { Send<&NetGamePlayer::CmdAniTrigger>(_name); }
void NetGamePlayer::CmdAniTrigger(std::string _name) { Send<&NetGamePlayer::RpcAniTrigger>(_name); }
void NetGamePlayer::RpcAniTrigger(std::string _name) {
  if (eng::Animator* animator = ReplayAnimator(*this)) animator->SetTrigger(_name);
}

void NetGamePlayer::SendFlameEffect(bool _set) { Send<&NetGamePlayer::CmdFlameEffect>(_set); }
void NetGamePlayer::CmdFlameEffect(bool _set) { Send<&NetGamePlayer::RpcFlameEffect>(_set); }
void NetGamePlayer::RpcFlameEffect(bool _set) {
  if (RoleBase* role = ReplayRole(*this)) role->NetRoleSetFlamethrower(_set);
}
