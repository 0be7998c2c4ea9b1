/*
 * Snaps a pooled floor trap once per spawn. A collider entering the trigger, or the host's relay
 * on a client, leads through Snap() into the Rect() sequence, which closes the trap, hurts
 * everyone in reach and, 3.4 s later, hands the trap back through Recly. The snapped_ flag guards
 * both ways in, and only Arm() clears it, when the trap is enabled or spawned again.
 */
#include "level/trap_base.h"

#include <string>

#include "app/data/fighting_networking.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/hazard_hits.h"

namespace {
constexpr HazardHit kTrap{"Trap", 5, 10, 4, 8, 10, 3, 8};

bool IsClient() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && !net.isServer;
}

void Show(const eng::Ref<eng::Object>& part, bool on) {
  if (part) part->SetActive(on);
}
}  // namespace

void TrapBase::Awake() {
  ScTrigger = object().GetComponent<eng::SphereCollider>();
  if (!ScTrigger) eng::Log::Error("TrapBase on \"" + object().name() + "\": no sphere trigger; it never snaps");
}

void TrapBase::Arm() {
  snapped_ = false;
  Show(A, true);
  Show(B, false);
  if (trapAni) trapAni->SetBool("Close", false);
  if (ScTrigger) ScTrigger->SetEnabled(true);
}

void TrapBase::OnSpawn(const std::any&) { Arm(); }

void TrapBase::OnTriggerEnter(eng::Collider& other) {
  // A client leaves the trigger to the host, whose snap reaches it through NetDoDamageBoom(); the
  // sequence and its damage then run on both sides.
  if (IsClient()) return;
  if (!other.CompareTag("Player") && !other.CompareTag("T_Enemy")) return;
  DoDamageBoom();
}

bool TrapBase::DoDamageBoom() {
  if (IsClient() || snapped_) return false;
  NetSendDoDamageBoom(netTrapID);
  Snap();
  return true;
}

void TrapBase::NetSendDoDamageBoom(int id) {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (!net.isUnet || !net.isServer) return;
  KvEventCenter::Instance().SendEvent(ev::net_SurTrapBoom, id);
}

void TrapBase::NetDoDamageBoom() {
  if (snapped_ || !object().activeInHierarchy()) {
    eng::Log::Warning("TrapBase: trap " + std::to_string(netTrapID) + " on \"" + object().name() +
                      "\" is not armed; its snap from the host is dropped");
    return;
  }
  Snap();
}

void TrapBase::Snap() {
  snapped_ = true;
  // Off before anyone is hurt: whoever else steps in during the sequence
  // finds nothing to set off.
  if (ScTrigger) ScTrigger->SetEnabled(false);
  eng::Log::Info("Trap " + std::to_string(netTrapID) + " snapped at " + PlaceText(transform().position()));
  StartSequence(Rect());
}

eng::Sequence TrapBase::Rect() {
  if (trapAni) trapAni->SetBool("Close", true);
  playSound.Raise(eng::Ref<eng::Transform>(&transform()));
  DoDamage();
  co_await eng::Seconds(kHideDelay);
  Show(A, false);
  co_await eng::Seconds(kResetDelay);
  // The list is copied and emptied before it is raised, because the handler puts the trap back in
  // its pool: a subscription made by a new spawn during the call would be lost if the clearing
  // came after.
  const CallbackList<eng::Ref<eng::Object>> recly = Recly;
  Recly.Clear();
  playSound.Clear();
  recly.Raise(eng::Ref<eng::Object>(&object()));
}

void TrapBase::DoDamage() { HurtInReach(transform().position(), kReach, kTrap, transform(), "TrapBase"); }
