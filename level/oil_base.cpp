/*
 * Runs one explosive barrel from standing intact to blown up and handed back. Two ways in, Boom
 * for the side that decides and NetDoDamageBoom for a client told by the host, meet in StartBlast,
 * which sets exploded_ and starts the Rect sequence. Rect shows the wreck, does the damage, waits
 * out two delays and gives the barrel back through Recly. Arm, run on enable and on spawn, undoes
 * all of this for the next blast.
 */
#include "level/oil_base.h"

#include <string>

#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/hazard_hits.h"

namespace {
constexpr HazardHit kOil{"Oil", 20, 50, 4, 3, 800, 3, 0};
constexpr float kShakeTime = 0.1f;
constexpr float kShakeValue = 2;

void Show(const eng::Ref<eng::Object>& part, bool on) {
  if (part) part->SetActive(on);
}
}  // namespace

void OilBase::Awake() {
  // The plain collider is looked up only when there is no character controller; cc may still end
  // up empty, so its users test it first.
  if (eng::CharacterController* controller = object().GetComponent<eng::CharacterController>()) {
    cc = controller;
  } else {
    cc = object().GetComponent<eng::Collider>();
  }
  nmo = object().GetComponent<eng::NavMeshObstacle>();
}

void OilBase::Arm() {
  exploded_ = false;
  Show(A, true);
  Show(B, false);
  if (cc) cc->SetEnabled(true);
  if (nmo) nmo->SetEnabled(true);
}

void OilBase::OnSpawn(const std::any&) { Arm(); }

bool OilBase::Boom() {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (net.isUnet && !net.isServer) return false;
  if (exploded_) return false;
  // exploded_ was tested above and StartBlast sets it below, so Boom relays a barrel once per
  // arming.
  if (net.isUnet) NetSendDoDamageBoom(netOilID);
  StartBlast();
  return true;
}

void OilBase::NetDoDamageBoom() {
  if (exploded_ || !object().activeInHierarchy()) {
    eng::Log::Warning("OilBase: barrel " + std::to_string(netOilID) + " on \"" + object().name() +
                      "\" is not standing; its blast from the host is dropped");
    return;
  }
  StartBlast();
}

void OilBase::NetSendDoDamageBoom(int id) {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (!net.isUnet || !net.isServer) return;
  KvEventCenter::Instance().SendEvent(ev::net_SurOilBoom, id);
}

void OilBase::StartBlast() {
  // Set before the sequence starts, so a hit that comes back from inside this blast is turned away
  // by Boom; two barrels in reach of each other cannot keep setting each other off.
  exploded_ = true;
  RecorderCenter::Instance().IncreaseInt("OilBoomTimes");
  eng::Log::Info("Oil barrel " + std::to_string(netOilID) + " blew up at " + PlaceText(transform().position()));
  StartSequence(Rect());
}

eng::Sequence OilBase::Rect() {
  Show(B, true);
  playSound.Raise(eng::Ref<eng::Transform>(&transform()));
  DoDamage();
  // Off at once: a pellet volley or a chain of blasts reaching it again
  // finds nothing to hit, and enemies may walk through the wreck.
  if (cc) cc->SetEnabled(false);
  if (nmo) nmo->SetEnabled(false);
  // The intact model goes 0.4 s after the blast and the hand-back follows 3 s later, 3.4 s in all.
  co_await eng::Seconds(kWreckDelay);
  Show(A, false);
  co_await eng::Seconds(kRecycleDelay);
  // Copied and emptied before the call, so a subscription made while the callbacks run, for a new
  // spawn of this barrel, is not wiped afterwards.
  const CallbackList<eng::Ref<eng::Object>> recly = Recly;
  Recly.Clear();
  playSound.Clear();
  recly.Raise(eng::Ref<eng::Object>(&object()));
}

void OilBase::DoDamage() {
  const eng::Vector3 at = transform().position();
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::ShakeCamera_0f_1f, kShakeTime, kShakeValue, at);
  hub.SendEvent(ev::OnTaskComplete_0s, std::string("Oil"));
  HurtInReach(at, radius, kOil, transform(), "OilBase", kImmuneRole);
}
