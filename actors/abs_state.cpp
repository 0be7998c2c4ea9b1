/*
 * Ties a state to its controller and animator, and raises hub events that carry a role's animator
 * parameters to the other peers. OnInit has to run first, since the mirror calls take the owner's
 * kind and network id from the controller it stores; without one they raise nothing.
 */
#include "actors/abs_state.h"

#include <string>

#include "actors/abs_controller.h"
#include "app/data/fighting_networking.h"
#include "engine/animation/animator.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

bool AbsState::OnInit(AbsController& ac, eng::Animator* ani) {
  absController = &ac;
  absAnimator = ani;
  return true;
}

// The role is the owner of the state and the animator is on its object, so
// the mirror carries the owner's id.
bool AbsState::MirrorsAnimator() const {
  return FightingNetworking::Instance().isUnet && absController &&
         absController->netObjectType == NetObjectType::GamePlayer;
}

void AbsState::Net_AniSetFloat(std::string_view _name, float _value) {
  if (!MirrorsAnimator()) return;
  KvEventCenter::Instance().SendEvent(ev::net_PlayerAniFloat, std::string(_name), _value,
                                      absController->roleNetworkId());
}

void AbsState::Net_AniSetBool(std::string_view _name, bool _value) {
  if (!FightingNetworking::Instance().isUnet) return;
  if (_name == repeatName && _value == repeatBool) return;
  // One pair is kept for all names, so a true, b true, a true raises three events. It is stored
  // before the owner's kind is tested, which means that a call raising nothing is remembered too.
  repeatName = std::string(_name);
  repeatBool = _value;
  if (!MirrorsAnimator()) return;
  KvEventCenter::Instance().SendEvent(ev::net_PlayerAniBool, std::string(_name), _value,
                                      absController->roleNetworkId());
}

void AbsState::Net_AniSetTrigger(std::string_view _name) {
  if (!MirrorsAnimator()) return;
  KvEventCenter::Instance().SendEvent(ev::net_PlayerAniTrigger, std::string(_name), absController->roleNetworkId());
}
