// The thrown hand grenade: one object of the level that the grenade control
// reuses for every throw, the local player's and the replays of teammates'.
// Started with the thrower, the aim point and the power, it waits 0.15 s,
// flies from the thrower to the aim point in 0.04 s per metre while its body
// rises to height 3 and falls back, and on the frame after landing it
// explodes on the ground: a camera shake, and the enemies and oil barrels
// around it hit with a power split by their number.
//
// A throw that starts while another is still in flight runs on a second
// copy of the grenade, made once from the same template and kept, so that
// neither flight is cut short. The body's rigid body is kinematic: the
// tweens move it, and its gravity flag does not make it fall.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/tween.h"

namespace eng {
class Object;
class ObjectTemplate;
}  // namespace eng

class Grenade : public eng::Component {
 public:
  // A grenade made from the template at `path` that can make its second
  // copy from that template; null, logged, when the template is missing or
  // carries no Grenade.
  static Grenade* Make(std::string_view path);

  // Finds the body's rigid body and collider and makes the blast sound. A
  // template without its body, collider or explosion is logged once; such a
  // grenade throws nothing.
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A throw by `role` at `target` with `m_power` per hit at full power.
  void StartBoom(eng::Ref<eng::Object> role, eng::Vector3 target, int m_power);
  // The timed throw: the wait, the start at the thrower and the flight.
  eng::Sequence Wait(eng::Vector3 target, eng::Ref<eng::Object> role);
  // The body's fall from its peak.
  void Move2Y();
  // Landed: the explosion follows on the next frame.
  void Boom();
  // The blast: the shake, then the hits around the explosion.
  void DoDamage();

  // A throw is waiting, flying or about to explode.
  bool inFlight() const { return inFlight_; }
  // The kept second copy, once a throw overlapped another; may be null.
  Grenade* second() const { return second_.get(); }

  eng::Ref<eng::Object> effectA;  // template: the body, with a rigid body and a sphere collider
  eng::Ref<eng::Object> effectB;  // template: the explosion
  float dic = 0;                  // template: blast radius in metres
  int power = 0;                  // damage of one hit at full power, given with each throw
  float time = 0;                 // flight time of the current throw
  eng::Ref<eng::Rigidbody> rig;
  eng::Ref<eng::SphereCollider> spc;
  eng::Tween move1;  // the grenade's flight to the aim point
  eng::Tween move2;  // the body's rise, then its fall
  eng::Ref<eng::AudioSource> boomSound;

 private:
  eng::Sequence WaitBoom();
  void Explode();
  // The copy that takes a throw while this one flies; null when none can be
  // had (no template kept, or the most copies made).
  Grenade* Second();
  void Restart(eng::Ref<eng::Object> role, eng::Vector3 target, int m_power);

  std::shared_ptr<const eng::ObjectTemplate> template_;
  eng::Ref<Grenade> second_;
  int copyIndex_ = 0;  // 0 for the first grenade, 1 for its second copy, ...
  bool usable_ = false;
  bool inFlight_ = false;
};
