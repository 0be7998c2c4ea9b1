// The most common enemy brain. One class serves four kinds, chosen by the
// monster row and by what the template carries:
// - melee enemies, whose attack clips call the base's cone attack (Attack);
// - self-destructing enemies (IsSelfBoom 1): at death the body glows towards
//   `red` for SelfBoomTime seconds, then bursts and hurts the first player
//   in range;
// - shooters, whose attack clip calls LongAttack to fire the straight
//   projectiles of `effect2`;
// - the bosses "50010" and "51010", which teleport after a target that runs
//   far away, choose melee or ranged attacks by distance, lob venom and raise
//   spikes under the target.
//
// Decision step: the base's, then the bosses' teleport check; no decision
// while the entrance ("Show") plays; the chase destination is refreshed on
// every 20th frame, the growl every `soundTime` frames; the cool-down is
// tested before the facing angle.
//
// Files: ai_enemy_a.cpp (set-up, decision, shots), ai_enemy_a_boom.cpp (the
// self-destruct), ai_enemy_a_boss.cpp (teleport, venom, spikes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemies/ai_enemy_abs.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class Material;
class Renderer;
}  // namespace eng
class EnemySkillA;

class AI_Enemy_A : public AI_EnemyAbs {
 public:
  void InitController(const MonsterArgs& info) override;
  void Dead() override;
  void Deading() override;
  void OpenBoomAudio(int index, eng::Transform& pos) override;
  void FixedUpdate() override;
  // The fuse ends with the body: a body back in its pool or destroyed never
  // bursts.
  void OnDisable() override;
  void OnDestroy() override;

  // A client starts the death sequence the host started.
  void NetDeading();
  // The host tells the clients ("net_enemyA_Deading").
  void NetSendDeading();

  // Animation events.
  void LongAttack(int index);
  void Attack2_50010(int index);
  void Attack3_50010();

  // Self-destruct (template).
  eng::Ref<eng::Object> readyEffect;
  eng::Ref<eng::Object> readyUIEffect;
  eng::Ref<eng::Object> bommEffect;
  eng::Ref<eng::Renderer> smr;            // the body's renderer, hidden at the burst
  std::shared_ptr<eng::Material> mat;     // the body's material, cached at the first self-destructing spawn
  eng::Color red = eng::Color::Red();     // the rim colour the fuse glows towards

  // Shooter (template).
  eng::Ref<EnemySkillA> effect2;
  eng::Ref<eng::Object> effect2R;

  // Boss venom (template; the five lists are parallel).
  std::vector<eng::Ref<eng::Object>> EffectDuYe01Pos_50001;  // carriers
  std::vector<eng::Ref<eng::Object>> EffectDuYe01_50001;     // balls, children of the carriers
  std::vector<eng::Ref<eng::Object>> EffectDuYe02_50001;     // splashes
  std::vector<eng::Ref<eng::Transform>> EffectDuYeEndPos;     // landing points
  int effectIndex = 0;
  std::vector<float> timeOrSpeed;                            // flight seconds per ball
  eng::Ref<eng::Transform> startPos;                         // the carriers' home

  // Boss spikes (template; parallel).
  std::vector<eng::Ref<eng::Object>> EffectJinCiUI_50001;  // warning markers
  std::vector<eng::Ref<eng::Object>> EffectJinCi_50001;    // spikes
  float jinCiAgainTime = 0.6f;
  float jinCi_UiToAttackTime = 0.8f;

  // Boss teleport (kept across spawns).
  eng::Ref<eng::Object> chuansongTarget;
  eng::Vector3 chuansongPos{};
  bool isRect = false;
  float chuansongTime = 1;
  float u_chuansongTime = 0;
  bool isChuansongIng = false;
  std::vector<eng::Ref<eng::Object>> chuansongEffectA;  // template: at least two
  std::vector<eng::Ref<eng::Object>> chuansongEffectB;  // template: at least two

 protected:
  void BeforeTargetTest() override;
  bool WaitsForEntrance() const override;

 private:
  // Kinds by the row's name.
  bool IsTeleportBoss() const;
  bool IsSecondBurstKind() const;
  // Attack `index` of enemyskills, or none (logged, naming what needed it).
  const EnemySkillArgs* SkillFor(int index, const char* use);
  // The first player collider (oldest first) within `skill.dic` of `centre`
  // takes the hit of `skill`; when `spare` holds and that player is the role
  // "C10010", nobody is hurt.
  void HurtFirstPlayer(const eng::Vector3& centre, const EnemySkillArgs& skill, bool spare);
  // Starts an attack: the bosses choose by distance.
  void AttackNow();
  // The attack state of `variant`, when enemyskills has that attack.
  void EnterAttack(int variant);

  // Self-destruct (ai_enemy_a_boom.cpp).
  void PrepareSelfBoom();
  void SelfBoom();
  void Boom();
  void BoomSkll(int index);
  void KillFuse();
  void StartDeath();
  eng::Sequence DeadIe(bool asd);

  // Bosses (ai_enemy_a_boss.cpp).
  void ChuansongUpdate_50010();
  eng::Sequence Chuansong_50010();
  void RecordChuansong();
  void ChangeAttackState50010(int d);
  void Move2Y_50010(int theNum);
  void Boom_50010(int theNum);
  void SkillSpere_50010(eng::Transform& pos, int enemyskillsNum);
  void AddDie_50010();
  eng::Sequence I_DuYeCloseEffect(int theNum, float Ontime);
  eng::Sequence I_Attack3_50010();
  eng::Sequence I_onceAtk(int theNum);
  bool VenomUsable();
  bool SpikesUsable();

  eng::Tween fuse_;  // the self-destruct glow; it ends in the burst
  bool warnedVariant_ = false;
};
