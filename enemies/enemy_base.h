// The component that makes a scene object an enemy: its configuration row,
// its hit points, its buffs, its floating health bar and its network id. It
// is the single entry for damage (DoDamage on the host, NetDoDamage on a
// client copy) and for death (EnemyDead). Its controller (AI_EnemyAbs, on the
// same object) does the thinking and moving. Enemy objects are pooled by
// template name; the spawner configures each template through InitInfo and
// subscribes to the three callback lists at every spawn.
//
// Files: enemy_base.cpp (configuration, spawn, callbacks, marker),
// enemy_damage.cpp (damage, death, kill records), enemy_buffs.cpp (buffs).
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/monster_records.h"
#include "effects/base_buff.h"
#include "enemies/callback_list.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "foundation/ireusable.h"

namespace eng {
class Animator;
class Object;
class Transform;
}  // namespace eng
class AI_EnemyAbs;
class MonsterHp;
struct EftItem;

class EnemyBase : public eng::Component, public IReusable, public IBuffOwner {
 public:
  // Seconds a BrokenTendon from a hit of attack type 8 lasts on an enemy.
  static constexpr float kBrokenTendonSeconds = 3;
  static constexpr int kBrokenTendonAttack = 8;

  void Awake() override;
  void Update() override;

  // --- The pool (enemy_base.cpp).
  // Alive with full hit points and the configuration of its first spawn. A
  // spawn with no usable configuration or on an object without its
  // controller is refused: logged, the object deactivated, hit points 0.
  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override;

  // --- Buffs (enemy_buffs.cpp).
  void OnAddBuff(BaseBuff& buff) override;
  void OnRemoveBuff(BaseBuff& buff) override;
  void OnBuffMakeEffect(BaseBuff& buff) override;
  void addBuff(BuffType type);
  void updateBuff(float tick);
  bool HasBuff(BuffType type) const;

  // --- Configuration (enemy_base.cpp). Empty, logged, for a monster name
  // without a row.
  // Survival-type levels: the name is the first five characters of the
  // object's name; EndDay and MaxNumber come from the level's monster list.
  virtual MonsterArgs InitInfo(std::string_view levelName);
  // Without level data: the name is the object's name up to its first "(".
  virtual MonsterArgs InitInfo();
  // Display use (bestiary, money task): the row of `name`, a low step.
  void InitEnemy(std::string_view name);
  const MonsterArgs& GetMonsterArgs() const { return monsterArgs; }

  // --- Damage and death (enemy_damage.cpp).
  // Host-side damage: a critical hit takes twice `damage`; `wallop` minus
  // the row's Gravity pushes the enemy away from `pos`.
  virtual void DoDamage(int damage, int wallop, eng::Transform* pos, float shakeTime, float shakeValue, bool isCrit,
                        int AttackType);
  // A client copy replays the host's hit: health before and after.
  void NetDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int AttackType);
  void NetSendDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int _netId, int AttackType);
  virtual void EnemyDead();
  void RecordKillNumber(std::string_view name);
  // The body is removed or the enemy expired: raises Dead once, then
  // forgets its subscribers.
  void SubNumber();

  bool IsLife() const { return currectHp > 0; }
  void EnemyHpMax() { currectHp = monsterArgs.Hp; }
  virtual bool GetisInvincible() const { return isInvincible; }
  void SetInvincible(bool a) { isInvincible = a; }
  void HpRest() { enemyHp = nullptr; }

  // --- Sounds and looks (enemy_base.cpp).
  void PlayVoxSound();
  void PlayReadyOrAttackSound(const std::string& name, const eng::Transform& pos);
  void CloseEye();

  int _netId = 0;
  eng::Ref<eng::Transform> hitPos;     // template: the aiming point on the body
  eng::Ref<eng::Object> EnemyPoint;    // template: the mini-map marker, may be empty
  eng::Ref<AI_EnemyAbs> enemyController;
  MonsterArgs monsterArgs;
  int currectHp = 0;
  CallbackList<MonsterArgs, eng::Ref<eng::Object>> Dead;
  CallbackList<eng::Ref<eng::Transform>, MonsterArgs> Drop;
  CallbackList<std::string, eng::Vector3> playSound;
  bool isInvincible = false;
  eng::Ref<MonsterHp> enemyHp;
  bool isHunther = false;
  std::vector<std::shared_ptr<BaseBuff>> buffList;
  std::map<BuffType, std::shared_ptr<BaseBuff>> buffDic;
  std::vector<std::shared_ptr<BaseBuff>> rmBuffList;
  std::map<BuffType, std::shared_ptr<EftItem>> buffPreDic;

 private:
  // The controller's animator, or none.
  eng::Animator* Animator() const;
  // Steps 3 and 4 of a hit: a bound bar reset to the health before it.
  void BindBar(int beforeHp);
  // Step 10 of a hit: the bar's fill tweens to the health after it.
  void ShowBarAfterHit();
  void PlayHurtSound();
  float HpFraction(long long hp) const;
  // The death road and the bar once hit points reach 0 or less.
  void SettleHit();
  // Whether the object carries what a spawn needs; logs what is missing.
  bool CheckTemplate();

  bool barsMissingLogged_ = false;
};
