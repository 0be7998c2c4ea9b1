// The shared brain of one enemy: set-up at every spawn, the target search
// and its network mirror, re-targeting on the host, the too-far rule,
// chasing and stopping on the navigation mesh, and the reactions the actor
// asks for (hurt, knock-back, death). The concrete controllers run the
// decision step (RunDecisionStep, then their own attack choice) once per
// physics step.
//
// Authority: in single play this device decides; in a network game only the
// host does. A client copy only ticks its buffs and keeps its agent off; the
// host's state changes, targets and removals drive it.
//
// Moving the enemy's object while its agent is enabled (knock-back, lunge,
// a teleport) warps the agent there; the chase goes on from the new place.
//
// Files: ai_enemy_abs.cpp (set-up, the decision step, contact hooks),
// ai_enemy_search.cpp (search, re-targeting, chase).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "actors/abs_controller.h"
#include "app/data/monster_records.h"
#include "enemies/enemy_skill_args.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"

namespace eng {
class Animator;
class Collider;
class Sequence;
class CharacterController;
class NavMeshAgent;
class Object;
class Transform;
}  // namespace eng
class EnemyBase;
class EnemyColliderAttack;
class RoleBase;

class AI_EnemyAbs : public AbsController {
 public:
  // Fetches the object's parts and registers the four enemy states, idle at
  // the bottom of the stack.
  void Awake() override;

  // At every spawn, with the enemy's configuration: live, alive, idle and
  // without target. The first spawn's configuration stays; the attack
  // cool-down, knock-back and re-targeting clocks are kept.
  virtual void InitController(const MonsterArgs& args);
  // A hurt animation, unless an attack or hurt plays.
  virtual void Hit();
  // Pushed away from `pos` with strength `k` for a moment.
  virtual void Repel(eng::Transform& pos, float k);
  // The death animation; navigation and collider off.
  virtual void Dead();
  // Starts the removal at the first decision step after the death: the
  // spawner hears of it at once, the body lies 2 s, sinks for 2 s, then
  // goes back to its pool (or, once its kind is past its last day outside
  // the film, is destroyed with the free copies of its pool).
  virtual void Deading();
  // Starts an attack of a random variant; the cool-down starts again.
  void StartAttack();
  // The cone attack of `enemyskills[index]`: the first player collider in
  // the cone, in the physics' order (oldest first), takes the hit. The cone
  // reaches `dic` around the skill point and opens `angle` about the
  // enemy's facing, seen from the enemy's own position.
  void SkillSpere(int index);
  // The role of the first collider tagged "Player" on `playerLayer` within
  // `radius` of `centre`, in the physics' order (oldest first), that
  // `accepts` (when given) lets through; none when there is none.
  RoleBase* FirstPlayerIn(const eng::Vector3& centre, float radius,
                          const std::function<bool(const eng::Collider&)>& accepts = {}) const;
  // `role` takes the hit of `skill`: multiple x Power, truncated.
  void Strike(RoleBase& role, const EnemySkillArgs& skill) const;

  // Animation-event handlers.
  virtual void Attack(int i);
  void AttackMoveStart(float i);
  void AttackMoveEnd();
  void HItDown();
  void PlayReadySound(int c);
  void ReadyAttackVidio(int i);
  void PlayerReadyAttackSound(int index);
  void PlayVoxSound();
  void ShakeBoss(float time);
  void ResetTarget();
  // Shows the wind-up effect of `enemyskills[a]` (detached when
  // EffectParentForNull); 0.5 s after CloseReayEffect / CloseAttackEffect
  // the wind-up / attack effect of `enemyskills[a]` hides and goes back to
  // the enemy, at its home pose when EffectS holds it.
  void ReayEffect(int a);
  void CloseReayEffect(int a);
  void CloseAttackEffect(int a);

  // The glowing eyes, when the template has them.
  void OpenEyeEffect();
  void CloseEyeEffect();
  // The animator's layer-0 state is "Show" (an ambusher's reveal) / "Dead"
  // or "Dead2".
  bool isShowAnimator() const;
  bool isDeadAniatmor() const;
  bool NetIsDead() const { return isDead; }

  // The first steps of every decision step, the same for every variant.
  // False when the step ends here; true when the variant goes on with a
  // target at distance `dic`, within tracking distance.
  bool RunDecisionStep();
  // The target is within attack range (exactly at the range counts).
  bool InAttackRange() const;
  // Facing the target within the attack angle (exactly at it counts): the
  // agent stops. Otherwise the enemy turns one facing step towards it,
  // unless an attack plays.
  bool AttackAngle();
  bool isAttackAniatmor() const;
  bool isHurtAniatmor() const;

  // Target search: in the defence modes a given player is taken at once;
  // otherwise the nearest player collider within the search radius. The
  // physics answers oldest collider first, and only a strictly nearer one
  // replaces the best, so of equally near players the oldest is taken.
  // False only when no player collider lies within it.
  virtual bool FindPlayer(eng::Object* player);
  // Takes `obj` as the target when it is tagged "Player", and tells the
  // clients.
  void FindPlayerED(eng::Object& obj);
  // A client takes the target the host took.
  void NetFindPlayerED(eng::Object& role);
  // A client removes the copy of an enemy the host found expired.
  void NetRefreshSelf();
  // A client follows the host's re-targeting.
  void NetGetAgainFindRole(eng::Object& role);
  // The host looks for the nearest living role every 3 to 9 s, or at once
  // when the target is down.
  void NetAgainFindRole();
  // Drops the target for distance (never in the defence modes), with full
  // health again.
  void TargetTooFar();
  // An alarm at `pos`: an enemy without a target walks there.
  void ListenToPlayer(eng::Transform& pos);
  // Chase to `sd` (moving state, agent on); stop (idle state, agent off).
  virtual void MoveToTarget(const eng::Vector3& sd);
  virtual void MoveStop();

  // The melee contact's first player; the contact deals no damage itself.
  virtual void DoAttack(eng::Object& go);
  // A projectile of attack `index` burst at `pos`; the variants play the
  // attack's burst sound there.
  virtual void OpenBoomAudio(int index, eng::Transform& pos);
  // Animation events: open and close the melee contact `eca`. With none
  // bound they do nothing (one warning per enemy).
  void OpenAttackCollider();
  void CloseAttackCollider();

  // The enemy's network id, carried by the state mirrors.
  int enemyNetId() const override;

  bool isStart = false;                 // live: after InitController until death starts
  eng::Ref<eng::Object> roleTarget;     // the player hunted; none while idle
  eng::Ref<eng::NavMeshAgent> enemyNav;
  eng::Ref<eng::Animator> myAnim;
  eng::Ref<eng::CharacterController> myCharCtrl;
  MonsterArgs enemyInfo;                // the first spawn's configuration
  float angleSpeed = 0;                 // degrees per facing step
  std::string playerLayer = "L_Player";
  bool isDead = false;
  float Attacktime = 0;                 // attack cool-down clock, kept across spawns
  float dic = 0;
  float angle = 0;                      // degrees between facing and the target, last test
  float angleRed = 0;                   // the same in radians, negative to the left
  eng::Vector3 crossres{};                        // distance to the target, this step
  bool isRepel = false;
  eng::Vector3 repelDis{};
  float repelSpeed = 0;
  bool isAttackMove = false;            // a lunge runs
  float attackMoveSpeed = 0;
  int soundTime = 0;                    // growl period in frames, drawn per spawn
  int NetAgainFindTime = 0;             // seconds to the next re-targeting
  float NetAgainFindTimeTotal = 0;
  eng::NetworkInstanceId netRoleId{};   // the last target id sent to the clients

  std::vector<EnemySkillArgs> enemyskills;  // template: one per attack
  eng::Ref<EnemyBase> enemyBase;            // the actor on the same object
  eng::Ref<eng::Object> eyeEffect;          // template: glowing eyes, may be empty
  eng::Ref<eng::Object> minMap;             // template: mini-map marker, may be empty
  eng::Ref<eng::Object> deadEffect;         // template: shown as the body goes, may be empty
  eng::Ref<eng::Object> showEffect;         // template: an ambusher's reveal, may be empty
  eng::Ref<EnemyColliderAttack> eca;        // the melee contact, when something binds it
  bool EffectParentForNull = false;         // template: attack effects stay where shown
  std::vector<eng::Ref<eng::Object>> EffectS;            // template: detachable effects with a home pose
  std::vector<eng::Ref<eng::Transform>> EffectStartTrans;  // template: their home poses, parallel to EffectS
  eng::Vector3 testSpherePos{};             // centre of the last area attack
  float testSphereDic = 0;                  // its radius
  bool isIdle = false;

  static constexpr float kRepelSeconds = 0.15f;
  static constexpr float kBodyLies = 2.0f;
  static constexpr float kBodySinks = 2.0f;

 protected:
  // A variant's own check right after the re-targeting, before the
  // target test: it sees every live step, with or without a target.
  virtual void BeforeTargetTest() {}
  // A variant that waits while its entrance plays ends the step there.
  virtual bool WaitsForEntrance() const { return false; }
  const MonsterArgs& Info() const;
  bool IsHost() const;            // this device decides for enemies
  bool IsClientCopy() const;      // networked, not the host
  void SendTargetId(eng::NetworkInstanceId id, bool changed);
  // The end of a death sequence: back to the pool, or (once the kind is
  // past its last day) destroyed with the free copies of its pool.
  void RemoveBody(bool toPool);
  eng::Sequence DeadIe(bool asd);
  // The attack record `index`, or none (logged).
  const EnemySkillArgs* Skill(int index);

 private:
  eng::Sequence RepelEnd();
  eng::Sequence I_CloseReayEffect(int a);
  eng::Sequence I_CloseAttackEffect(int a);
  // Hides `effect` and hands it back to the enemy, at its home pose when
  // EffectS lists it.
  void ReturnEffectHome(const eng::Ref<eng::Object>& effect);
  // A random variant of `count`; 0 for a count of none.
  static int Variant(int count);
  bool ContactBound();
  bool warnedNoContact_ = false;
};
