// One straight projectile of an enemy's launcher. Opened by its launcher, it
// flies along its own forward direction once per physics step until it hits
// a player or a wall, or its lifetime ends; its kind decides whom it hurts
// and where it stops. Players take the hit through RoleBase::DoDamage with
// the launcher's name, hit-effect kind and attack type and the enemy-attack
// death cause; in a network game only the host hurts them, while every peer
// shows the flight and the hit. A projectile that hit or burst shows its
// hit look and goes home 1.5 s later (HuiShou); one whose lifetime ends
// without bursting vanishes at once.
#pragma once

#include <string>
#include <vector>

#include "enemies/enemy_bullet_type.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace eng {
class Collider;
class Object;
class Transform;
}  // namespace eng
class EnemySkillA;
class RoleBase;

class EnemyEffect : public eng::Component {
 public:
  // Takes its trigger and makes effectB the first penetrating hit look.
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;

  // Starts one flight. The parameters are copied at the first opening only
  // and kept for the projectile's life. A projectile still showing an
  // earlier hit is brought home first, so its last flight cannot end the
  // new one.
  void Open(int hit, int type, const std::string& name, float recTime, float flySpeed, int effectIndex,
            EnemySkillA* ena);
  // The burst at the end of the lifetime: the first player collider within
  // `dic` of effectB takes the hit, unless its role is "C10010".
  void BoomSkll();
  // Waits 1.5 s, then brings the looks home and deactivates the projectile.
  eng::Sequence HuiShou();

  float speed = 0;
  eng::Ref<eng::Object> effectA;  // template: the flying look
  eng::Ref<eng::Object> effectB;  // template: the hit or burst look
  int danage = 0;
  bool isStart = false;
  float time = 0;
  float reclyTime = 0;
  int attackType = 0;
  std::string enemyName;
  int hitEffectIndex = 0;
  eng::Ref<EnemySkillA> enemey;  // the launcher, set at the first opening
  eng::Ref<eng::Collider> sphere;
  bool isAuto = false;       // template: bursts by itself when the lifetime ends
  float dic = 0;             // template: burst radius
  bool isNotShpher = false;  // template: the trigger is a box collider, not a sphere
  bool effectHid = false;    // template: no hit look, and a hit does not stop the flight
  EnemyBulletType enemyBulletType = EnemyBulletType::common;  // template
  std::vector<eng::Ref<eng::Object>> effectBList;   // penetrating hit looks, effectB first
  std::vector<eng::Ref<eng::Object>> roleBaseList;  // players hit in this flight
  eng::Ref<eng::Object> effectB2;                   // template: a penetrating shot's wall look
  std::vector<eng::Ref<eng::Object>> EffectS;             // template: looks with a home position
  std::vector<eng::Ref<eng::Transform>> EffectStartTrans;  // template: their homes, by index

 private:
  void HitCommon(eng::Collider& other);
  void HitPenetrate(eng::Collider& other);
  void HitDaoDan(eng::Collider& other);
  void EndOfLife();
  // Clears isStart and hides effectA, unless effectHid keeps the flight on.
  void StopFlight();
  // Disables the trigger and starts the return.
  void Return();
  // The look's home comes back: effectB or a penetrating look a child again,
  // and, for one of EffectS, at its home position.
  void BringHome(eng::Object& look);
  void GoHome();
  void Burst(eng::Object* at);
  void Hurt(RoleBase& role);
  // The role of a collider tagged "Player", or nullptr with a logged error.
  RoleBase* RoleOf(eng::Collider& other) const;
  eng::Vector3 BurstCentre() const;
  // Checked at the first opening, reported once: looks without a home, an
  // unknown kind, a lifetime or speed that is not a number keep it down.
  bool Usable(float recTime, float flySpeed);

  eng::SequenceHandle returning_;
  bool checked_ = false;
  bool usable_ = true;
};
