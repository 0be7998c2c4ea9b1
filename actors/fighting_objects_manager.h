// The registry of the running fight: the local player role for the
// subsystems that have no reference of their own, the aim point of the
// weapon effects, and the grenade-aim vectors that the grenade stick records
// for the player's movement states. The launcher initialises it fourth of
// its singletons.
//
// It also carries the lists, range queries and fight tick of the actor
// layer (KvPlayer, KvCharacter, KvMonster). Nothing in the game fills them
// or raises "OnMainPlayerCreated", so that half stays dormant until a
// creator of actors assigns TheMainPlayer, fills the lists and raises it.
#pragma once

#include <any>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/legacy_records.h"
#include "app/data/monster_records.h"
#include "engine/core/math.h"
#include "engine/base/ref.h"
#include "engine/core/sequence.h"
#include "foundation/kv_singleton.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class RoleBase;
class KvCharacter;
class KvMonster;
class KvPlayer;

class FightingObjectsManager : public KvSingleton<FightingObjectsManager> {
 public:
  using CharList = std::vector<eng::Ref<KvCharacter>>;
  using MonsterRefs = std::vector<eng::Ref<KvMonster>>;

  FightingObjectsManager() = default;

  // Listens to "OnFightingSceneLoadOver", once however often it runs.
  void Init() override;

  // A fight scene has loaded: fresh lists, the fight's listeners, the mode
  // and a new "SkillViewRoot". Entering again without leaving keeps one set
  // of listeners: a doubled set would run every fight handler twice.
  void eh_enterFightingScene();
  // The fight is left: the monster list and the fight's listeners go, the
  // aim point is destroyed, and the local role is forgotten, so that nothing
  // between fights (nor a network fight, which sets only TheMainRole) reads
  // the role of the fight before.
  void eh_leaveFightingScene();

  // The aim point: 30 units straight ahead of the main camera, made on first
  // use in a fight and moving with the camera.
  eng::Transform* GetShotTarget();

  const MonsterRefs& MonsterList() const { return monsterList; }

  // --- The actor layer's loop, started by "OnMainPlayerCreated".
  void eh_mainPlayerCreated();
  // One second later, startDisplay.
  eng::Sequence startDP();
  // Shows the main player and every monster, then raises "StartFighting".
  void startDisplay();
  void eh_startFight();
  void eh_endFight();
  // The fight tick: the main player, then every monster in list order.
  void process(float tick);
  void createMainPlayer(const std::any& param);
  eng::Sequence showNewLevelScene();
  // A pool of one for each monster point of the current map level.
  void initMonsterInfo();
  // A monster's death: it leaves both lists.
  void OnMonsterDeadEx(int guid, const MonsterArgs& args);
  void eh_Prepare4NewLevel() {}
  void initRunningXXX() {}
  void resetMainPlayer() {}

  // --- Queries over the registered characters. Distances are squared, and a
  // character standing exactly on the query point (the finder) is left out.
  KvCharacter* GetCharacterByGuid(int guid) const;
  // The nearest living character of another side within `distance`; one
  // behind a "Block" wall counts 80 farther; ties keep the earlier one.
  KvCharacter* GetNearestEnemy(const KvCharacter* finder, float distance) const;
  // Within `range` and `eftAngle` degrees of the forward direction.
  CharList FindCharacterToForward(const eng::Transform& charcterTr, float range, float eftAngle) const;
  CharList GetCharactersInRange(const eng::Vector3& pos, float range) const;
  // Every character but the finder, then the main player (even when none).
  CharList GetOtherCharactersList(const KvCharacter* finder) const;
  CharList GetEnemysInRange(const KvCharacter* finder, float range) const;
  // Strictly within `distance`, of a side other than the attacker's.
  CharList GetEnemysInRange(int atkGuid, const eng::Vector3& pos, float distance) const;
  CharList GetAllCharactersInRange(const eng::Vector3& pos, float distance) const;
  bool IsRunning() const { return isRunning_; }
  void SetIsRunning(bool running) { isRunning_ = running; }
  bool InFight() const { return inFight_; }

  eng::Ref<eng::Transform> SkillViewRoot;
  eng::Ref<KvPlayer> TheMainPlayer;
  eng::Ref<RoleBase> TheMainRole;
  eng::Ref<eng::Object> TheMainRoleGO;
  eng::Ref<eng::Transform> TheMainRoleTr;
  eng::Ref<eng::Transform> shotTarget;
  MonsterRefs monsterList;
  CharList allCharList;
  GameMode gameMode = GameMode::Film;
  eng::Quaternion GrenadeStartRotate = eng::kIdentity;
  eng::Vector3 GrenadeMoveLastForward{0, 0, 0};
  eng::Vector3 GrenadeMoveLastRight{0, 0, 0};
  eng::Ref<eng::Object> runningGo;  // nothing reads it
  std::vector<MapObjectCreateInfo> mapObjectCreateInfoList;  // nothing reads or writes it
  eng::Ref<eng::Transform> MonstersRoot;

 private:
  bool listening_ = false;
  bool leaveListening_ = false;
  bool inFight_ = false;
  bool isRunning_ = false;
};
