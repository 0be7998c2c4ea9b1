// A floor trap of the network maps, pooled as "Trap" from
// "Prop\Prefabs\Trap". The first collider tagged "Player" or "T_Enemy" that
// enters its sphere trigger snaps it (on the host or in single play; the
// host relays "net_SurTrapBoom"): the animator's "Close" is set, the anchor
// plays the snap sound, and everyone within 1.5 m is hurt: enemies that are
// not invincible 10 with knock-back 3 and attack type 8 (a broken tendon),
// players 5 to 10 as "Trap" (attack type 8, death cause 2). The trigger is
// off from the snap until the trap is spawned again, so it snaps once per
// spawn; 0.4 s later the armed part A goes, 3 s after that Recly hands the
// trap to its anchor to be reset.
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
class Animator;
class Collider;
class SphereCollider;
}  // namespace eng

class TrapBase : public eng::Component, public IReusable {
 public:
  static constexpr float kReach = 1.5f;
  static constexpr float kHideDelay = 0.4f;
  static constexpr float kResetDelay = 3.0f;

  void Awake() override;
  // A trap that wakes or comes back stands armed.
  void OnEnable() override { Arm(); }
  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override {}
  void InitPool(const std::any& args) { (void)args; }
  void OnTriggerEnter(eng::Collider& other) override;

  // The snap, on the host or in single play: trigger off, relay, sequence.
  // False when it was not armed or this is a client.
  bool DoDamageBoom();
  // Host only: raises "net_SurTrapBoom"(id).
  void NetSendDoDamageBoom(int id);
  // A client's side of the host's snap. A trap already snapped, or not in
  // play, is logged and left alone.
  void NetDoDamageBoom();
  // The snap sequence: close, sound, damage, hide A, reset.
  eng::Sequence Rect();
  // Hurts everyone within 1.5 m.
  void DoDamage();

  bool snapped() const { return snapped_; }

  int netTrapID = 0;                    // the trap's network id; 0 in single play
  eng::Ref<eng::Object> A;              // template: shown while armed
  eng::Ref<eng::Object> B;              // template: hidden on every spawn
  eng::Ref<eng::SphereCollider> ScTrigger;  // found on wake
  eng::Ref<eng::Animator> trapAni;      // template: bool "Close"
  CallbackList<eng::Ref<eng::Object>> Recly;        // the trap has reset; cleared after
  CallbackList<eng::Ref<eng::Transform>> playSound;  // the snap; cleared after

 private:
  void Arm();
  void Snap();
  bool snapped_ = false;
};
