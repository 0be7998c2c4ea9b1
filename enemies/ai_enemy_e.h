// The blast enemy: two ranged attacks, each started by an attack clip.
// Attack1 marks the ground under the target and blasts that spot 1.8 s
// later; Attack2 fires the straight projectiles of `effect2`. The base's
// cone attack (Attack) stays available to its clips.
//
// Decision step: the base's; the chase destination is refreshed every step,
// the growl every 150th frame within 16 m; the facing angle is tested before
// the cool-down.
#pragma once

#include "enemies/ai_enemy_abs.h"

class EnemySkillA;

class AI_Enemy_E : public AI_EnemyAbs {
 public:
  void InitController(const MonsterArgs& info) override;
  // The base's removal, except that a kind past its last day is destroyed
  // in the film too.
  void Deading() override;
  void OpenBoomAudio(int index, eng::Transform& pos) override;
  void FixedUpdate() override;
  // The marker and the blast, out in the world after a ground blast, go
  // with the enemy.
  void OnDestroy() override;

  // Animation events; the argument indexes enemyskills. There is one
  // marker: a second Attack1 within the delay moves it, and every pending
  // blast strikes where it stands when its time comes.
  void Attack1(int a);
  void Attack2(int index);
  // The blast of attack `index` at `pos`: a camera shake when the attack
  // has one, its burst sound, and the first player within reach is hurt.
  void BoomSpere(eng::Transform& pos, int index);

  // A client starts the death sequence the host started.
  void NetDeading();
  // The host tells the clients ("net_enemyE_Deading").
  void NetSendDeading();

  // Template.
  eng::Ref<eng::Object> effect1;      // the ground marker under the target
  eng::Ref<eng::Object> effect1Boom;  // the blast at the marked spot
  eng::Ref<EnemySkillA> effect2;      // launcher of Attack2's projectiles
  eng::Ref<eng::Object> effect2R;     // launch effect, may be empty

  static constexpr float kBlastDelay = 1.8f;

 private:
  eng::Sequence Boom1(eng::Ref<eng::Transform> pos, int a);
  // Whether `field` is bound; an unbound one is logged once per enemy.
  bool Bound(bool bound, const char* field, bool& reported);
  bool reportedMarker_ = false;
  bool reportedLauncher_ = false;
};
