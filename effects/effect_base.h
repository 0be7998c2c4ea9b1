// The base of every pooled weapon effect (pellet volleys, laser bolts,
// rockets, crossbow bolts, lightning balls, damage volumes, muzzle flashes):
// it starts the effect at the weapon, aims it along the player's line of
// sight, names the pool it goes back to and starts its recycle timer, and it
// offers what the effects share: the critical roll, the enemy searches and
// the area damage whose power is split by the number of colliders hit.
#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "effects/effect_args.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "foundation/ireusable.h"

namespace eng {
class Collider;
class Object;
class Transform;
}  // namespace eng
class EnemyBase;
class OilBase;

class EffectBase : public eng::Component, public IReusable {
 public:
  // The pool's spawn entry: the base spawn (see SpawnBase). Every effect
  // class overrides it and, but for the muzzle effect, runs SpawnBase first.
  void OnSpawn(const std::any& args) override;
  // The pool's return entry; the base stops the effect's timed sequences.
  void OnUnSpawn() override;
  // A reserved hook for a cone-shaped blast: the "T_Enemy" colliders within
  // `radii` of the effect and within `angele` / 2 degrees of its forward
  // direction. The base applies nothing (and so looks for nothing); no
  // effect overrides it yet.
  virtual void DamageSphere(const std::vector<eng::Ref<eng::Object>>& hitEffectPool, float angele, float radii);

  // After `time` seconds the effect goes back to the pool named m_Name; a
  // copy given back earlier is not given back again.
  void RecyclEffect(float time);
  // The critical roll: critical when `num` >= a whole number drawn from 1 to 100.
  bool Rate(int num) const;
  // Living enemies within `dic` of `player` and less than `m_Angle` degrees
  // from its forward direction (`m_Angle` is the cone's half-angle), in the
  // query's order (barrels skipped). An enemy with several colliders in
  // reach is listed once, at its first collider.
  std::vector<EnemyBase*> FindEnemyToForward(const eng::Transform& player, float m_Angle, float dic) const;
  // Living enemies within `dic` of `pos`, in the query's order, each once.
  std::vector<EnemyBase*> FindEnemys(const eng::Transform& pos, float dic) const;
  static float Distance(const eng::Vector3& a, const eng::Vector3& b);
  // Area damage around `point`: every "L_Enemy" collider within `radii`
  // counts toward the split (1-3: full power, 4-5: 70 %, 6-10: 50 %, 11 and
  // more: 20 %, truncated); "T_Enemy" colliders' enemies take it, each with
  // its own critical roll, "T_Oil" barrels are set off.
  void DoDamage(const eng::Transform& point, float radii);
  // The power of each hit of an area damage that met `colliders` colliders.
  static int SplitPower(int power, std::size_t colliders);

  // The layers of every shot ray: "L_Enemy" and "L_SceneCollider".
  static int ShotLayerMask();
  // Under the follow camera of network play the view looks down on the local
  // player, so its centre ray (and the shot target ahead of it) meet that
  // player's feet whoever shoots, and the local player's weapons hang under
  // that camera. There a shot goes along its shooter's facing: from the
  // weapon, or from the shooter's chest when the weapon hangs under the
  // camera, towards the first enemy or scenery on that line (or 30 m along
  // it). Nothing under a first-person view or without a shooter.
  struct ShotLine {
    eng::Vector3 from;
    eng::Vector3 towards;
  };
  static std::optional<ShotLine> ShooterLine(const EffectArgs& args);
  // The enemy a collider belongs to (its own object or a parent), or none.
  static EnemyBase* EnemyOf(const eng::Collider& collider);
  // The oil barrel a collider belongs to (its own object or a parent), or none.
  static OilBase* OilOf(const eng::Collider& collider);

  const EffectArgs& args() const { return effectArgs; }

  EffectArgs effectArgs;     // the current spawn's arguments
  std::string m_Name;        // the pool it goes back to: effectName + "Effect"
  std::string weaponName;    // effectName of the current spawn
  // Template settings.
  bool isAngle = false;       // orient by effectAngle instead of by the aim
  float selfShakeTime = 0;    // the shooter's camera shake; 0 means none
  float selfShakeValue = 0;
  float hitShakeTime = 0;     // the shake passed with each enemy hit, where used
  float hitShakeValue = 0;

 protected:
  // Keeps `args` when it is an EffectArgs with a weapon, moves to the
  // weapon, aims (at what the screen centre's ray meets within 1000 m, else
  // at the shot target 30 m ahead of the camera), names the pool and starts
  // the recycle timer. Returns false
  // (the copy logged and given back at once) for arguments it cannot use;
  // the caller then stops.
  bool SpawnBase(const std::any& args);
  // What is wrong with a flying effect's template `speed` (above 0) and
  // `flyTime` (0 s or more, finite), naming the field; empty when both do.
  static std::string FlightFault(float speed, float flyTime);

 private:
  void Aim();
  // Living enemies of the "L_Enemy" colliders within `dic` of `centre`
  // (barrels skipped) that `keep` accepts, each once, in the query's order.
  template <class Keep>
  std::vector<EnemyBase*> LivingEnemiesNear(const eng::Vector3& centre, float dic, Keep keep) const;
};
