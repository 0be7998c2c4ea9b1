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

#include <vector>

#include "app/data/game_enums.h"
#include "app/data/legacy_records.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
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
