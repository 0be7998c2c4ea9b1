// An explosive oil barrel, pooled as "Oil" from "Prop\Prefabs\Oil" (tag
// "T_Oil", layer "L_Enemy"). A weapon effect, a grenade or a blast that
// reaches it calls DoDamageBoom: on the host or in single play the barrel
// blows up (stored "OilBoomTimes" + 1, the host relays "net_SurOilBoom"),
// shows its wreck B, shakes the camera, tells the timed task "Oil" and
// hurts everyone within 7 units: enemies that are not invincible 800 with
// knock-back 3; players 20 to 50 as "Oil" (death cause 2), except a player
// whose own role is "C10010". Its collider and navigation obstacle go off at
// once, so the blast happens once per spawn; 0.4 s later the intact model A
// goes, 3 s after that Recly hands the barrel to its spot to be recycled.
#pragma once

#include <any>

#include "enemies/callback_list.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "foundation/ireusable.h"

namespace eng {
class Collider;
class NavMeshObstacle;
}  // namespace eng

class OilBase : public eng::Component, public IReusable {
 public:
  static constexpr float kWreckDelay = 0.4f;
  static constexpr float kRecycleDelay = 3.0f;
  // The role that shrugs a blast off.
  static constexpr const char* kImmuneRole = "C10010";

  void Awake() override;
  // A barrel that wakes or comes back stands intact, hittable and blocking.
  void OnEnable() override { Arm(); }
  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override {}
  void InitPool(const std::any& args) { (void)args; }

  // A hit: the blast, on the host or in single play. Nothing on a client,
  // nor during a blast already under way.
  void DoDamageBoom() { Boom(); }
  // The same; true when this call set the barrel off.
  bool Boom();
  // A client's side of the host's blast: the record and the blast sequence,
  // without deciding anything. A barrel already blowing up, or not in play,
  // is logged and left alone.
  void NetDoDamageBoom();
  // Host only: raises "net_SurOilBoom"(id).
  void NetSendDoDamageBoom(int id);
  // The blast's shake, task progress and area damage.
  void DoDamage();
  // Blast, wreck and recycling.
  eng::Sequence Rect();

  // Blown up since it was last spawned (or woke).
  bool exploded() const { return exploded_; }

  int netOilID = 0;             // the barrel's network id; 0 in single play
  eng::Ref<eng::Object> A;      // template: the intact barrel
  eng::Ref<eng::Object> B;      // template: the blast and wreck
  eng::Ref<eng::Collider> cc;   // its character controller (or first collider), found on wake
  eng::Ref<eng::NavMeshObstacle> nmo;  // found on wake
  float radius = 7;             // template: reach of the blast
  CallbackList<eng::Ref<eng::Object>> Recly;        // the blast is over; cleared after
  CallbackList<eng::Ref<eng::Transform>> playSound;  // the blast's sound; cleared after

 private:
  void Arm();
  void StartBlast();
  bool exploded_ = false;
};
