// A monster of the actor layer: made from its MonsterArgs row, driven by a
// behaviour tree, and living in a pool keyed by its template name. Each
// spawn holds exactly one death handler of the registry.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "actors/kv_character.h"
#include "app/data/monster_records.h"
#include "engine/base/delegate.h"
#include "engine/core/sequence.h"
#include "foundation/ireusable.h"

class KvMonster : public KvCharacter, public IReusable {
 public:
  using DeadHandler = eng::Delegate<void(int, const MonsterArgs&)>;
  using DropHandler = eng::Delegate<void(eng::Transform*, const MonsterArgs&)>;

  // Side Evil; the registry's death handler.
  void OnSpawn(const std::any& args) override;
  // Takes back what OnSpawn added.
  void OnUnSpawn() override;

  // Refuses (logged, no tree) data that is not a MonsterArgs row, or a row
  // whose behaviour tree is not configured.
  void Create(const std::any& data) override;
  // Places it, then the row's stats; invincible until shown.
  void EnterScene(int guid, eng::Vector3 pos, eng::Vector3 rot) override;
  void setProperty();
  void StartDisplay() override;
  // The tree, then the current action: an action the tree starts now gets
  // its first tick at once.
  void Process(float tick) override;
  bool CheckPrecondition(ConditionType preconditionType) override;
  void HandleAction(ActionType actionType, std::function<void(bool)> callback, const std::any& param) override;
  // A monster cannot hit a monster: refused with an error.
  void DoDamage(int atkGuid, int damage, const std::string& enemyName, int hitEffectType, int AttackType,
                int type) override;
  void DoDamage(int atkGuid, int damage, int wallop, eng::Transform* pos, float shakeTime, float shakeValue,
                bool isCrit) override;
  // Raises Drop, then Dead, sinks and goes back to its pool.
  void OnDead() override;
  void Kill() override { CurState = ObjectLifeCycle::Dead; }
  void Revive(eng::Vector3, eng::Vector3) override { CurState = ObjectLifeCycle::Revive; }
  void StopDisplay() override;

  std::vector<DeadHandler> Dead;
  std::vector<DropHandler> Drop;
  std::optional<MonsterArgs> myArgs;
  std::unique_ptr<IBehaviorTreeProc> btProc;
  float lastAtkStartTime = 0;
  float lastPatrolStartTime = 0;

 private:
  eng::Sequence Sink();
};
