// A player character of the actor layer: it carries one weapon, locks the
// nearest enemy once a second and shoots on its own at the weapon's rate.
#pragma once

#include <optional>

#include "actors/kv_character.h"
#include "app/data/legacy_records.h"
#include "app/data/role_records.h"
#include "engine/core/sequence.h"

class KvWeapon;

class KvPlayer : public KvCharacter {
 public:
  // Side Justice, vision 100, its weapon, skill view and health bar, and the
  // bones a weapon is carried on.
  void Create(const std::any& data) override;
  // Makes and holds the weapon of the creation record; none for weapon 0.
  void initWeapons();
  // The current action, then, while alive, the aim and the shots.
  void Process(float tick) override;
  // Keeps the overshoot of both timers, so shots keep their average rate
  // whatever the tick length.
  void updateShot(float tick);
  void Shot();
  // A request for the type already current is ignored, its callback never
  // called.
  void HandleAction(ActionType actionType, std::function<void(bool)> callback, const std::any& param) override;
  // Fades animator layer `layer` to `weight` in ten steps over 0.2 s.
  void SetLayerWeight(int layer, float weight);
  void WalkSound();
  void HiedWeapon();
  void ShowWeapon();
  void OnDead() override;
  void resetData() { IsInvincible = false; }
  void updateHunger(float) {}

  float MoveX = 0;
  float MoveY = 0;
  bool IsMovedByRun = false;  // nothing reads it
  bool IsMainPlayer = false;
  std::optional<PlayerCreateData> myCreateData;
  eng::Ref<KvWeapon> curWeapon;  // nothing assigns it
  std::optional<RoleArgs> roleArgs;  // nothing assigns it
  eng::Ref<KvWeapon> MyWeapon;
  float shotDelta = 0;
  float shotCd = 0;
  float checkEnemyDelta = 0;
  int grenadeNum = 0;  // nothing reads it
  eng::Ref<eng::Transform> hideWeaponPoint;
  eng::Ref<eng::Transform> showWeaponPoint;

 protected:
  std::shared_ptr<BaseAction> CreateMoveAction() override;

 private:
  eng::Sequence FadeLayer(int layer, float weight);
};
