// One pellet of a pellet volley (ManyRemoteEffect): a child of the volley,
// launched with it and put away with it. Its only possible hit is decided
// at launch by one ray as long as its flight; it is dealt when the pellet
// has flown that far.
#pragma once

#include <string>

#include "effects/effect_args.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider;
class Collider;
class Transform;
}  // namespace eng
class EffectBase;
class ManyRemoteEffect;
class TraManager;

class NoPenetrateRemoteEffect : public eng::Component {
 public:
  // Places the pellet at `startPos`, takes the volley's values, faces the
  // shot target, turns by `startAngles` (local Euler degrees: the volley's
  // spread) and casts the launch ray along the direction it then faces.
  void Init(const eng::Vector3& startPos, const eng::Vector3& startAngles, const EffectArgs& effect,
            ManyRemoteEffect& eba, const std::string& name);
  // Starts the flight: trail, body and collider on.
  void OpenEffect();
  // Puts the pellet away: body and trail off.
  void CloseEffect();
  // Stops the flight where the pellet is: body and collider off.
  void StopEffect();
  // Deals the launch-time hit on `other`: enemies are hurt, barrels set off,
  // walls and barrels show a hit effect at the pellet's front; a pellet that
  // does not penetrate stops, and only a flamethrower's passes walls.
  void onHitSuc(eng::Collider& other);
  // The critical roll: critical when `num` >= a whole number from 1 to 100.
  bool Rate(int num) const;

  void FixedUpdate() override;

  // Template settings.
  eng::Ref<eng::Object> weaponEffect;        // the visible body
  eng::Ref<eng::Transform> colliderPos;      // the front point, where wall and barrel hits show
  eng::Ref<eng::BoxCollider> boxCollider;    // enabled while it flies
  eng::Ref<TraManager> tra;                  // optional trail set

  // Launch state.
  float speed = 0;
  bool isFly = false;
  EffectArgs effectInfo;
  eng::Ref<EffectBase> effectShake;  // the volley, for its hit shake
  std::string weaponName;
  float flyTime = 0;
  float time = 0;
  bool isP = false;
  int power = 0;
  float hitDelta = 0;
  eng::Ref<eng::Collider> hitCollider;

 private:
  // Takes a hit effect from "<weaponName>HitEffect" and shows it at `at`.
  void ShowHit(const eng::Vector3& at, int soundKind, int variant) const;

  bool hitPending_ = false;
};
