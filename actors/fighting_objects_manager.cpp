/*
 * Opens and closes a fight for the registry. Init leaves one listener waiting for the loaded
 * scene; entering hooks up the fight's handlers and resets the lists, and leaving unhooks them and
 * lets go of the aim point and the local role. Both sides go by inFight_, which keeps adding and
 * removing the handlers in step. The aim point is made in between, when it is first asked for.
 */
#include "actors/fighting_objects_manager.h"

#include "app/data/data_center.h"
#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void FightingObjectsManager::Init() {
  if (listening_) return;
  listening_ = true;
  KvEventCenter::Instance().AddListener(ev::OnFightingSceneLoadOver, this,
                                        &FightingObjectsManager::eh_enterFightingScene);
}

void FightingObjectsManager::eh_enterFightingScene() {
  KvEventCenter& hub = KvEventCenter::Instance();
  // Has a flag of its own because inFight_ falls back to false on leaving: tested by that, every
  // new fight would add this listener once more.
  if (!leaveListening_) {
    // Kept for the process: taking it off while the leave is being sent
    // would make the hub skip the leave's next listener.
    leaveListening_ = true;
    hub.AddListener(ev::OnLeaveFightingScene, this, &FightingObjectsManager::eh_leaveFightingScene);
  }
  if (!inFight_) {
    hub.AddListener(ev::OnMainPlayerCreated, this, &FightingObjectsManager::eh_mainPlayerCreated);
    hub.AddListener(ev::StartFighting, this, &FightingObjectsManager::eh_startFight);
    hub.AddListener(ev::EndFighting, this, &FightingObjectsManager::eh_endFight);
    hub.AddListener(ev::PrepareNewLevelObjects, this, &FightingObjectsManager::eh_Prepare4NewLevel);
  }
  inFight_ = true;
  // Leaving empties only the monster list, so the characters of the fight before are dropped here.
  allCharList.clear();
  monsterList.clear();
  // Read once on entry: the game arguments must hold the mode before the scene reports itself
  // loaded, and a later change to them does not reach this copy.
  gameMode = DataCenter::Instance().m_GameArgs.Mode;
  SkillViewRoot = &eng::Engine::Current().CreateObject("SkillViewRoot").transform();
  hub.SendEvent(ev::OnQualityLvlChanged);
}

void FightingObjectsManager::eh_leaveFightingScene() {
  monsterList.clear();
  // The leave listener stays on between fights, so a leave can arrive with no fight open; there
  // are then no handlers to take off.
  if (inFight_) {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.RemoveListener(ev::OnMainPlayerCreated, this, &FightingObjectsManager::eh_mainPlayerCreated);
    hub.RemoveListener(ev::StartFighting, this, &FightingObjectsManager::eh_startFight);
    hub.RemoveListener(ev::EndFighting, this, &FightingObjectsManager::eh_endFight);
    hub.RemoveListener(ev::PrepareNewLevelObjects, this, &FightingObjectsManager::eh_Prepare4NewLevel);
  }
  inFight_ = false;
  if (eng::Transform* target = shotTarget.get()) eng::Engine::Current().Destroy(target->object());
  // Emptied along with the destruction, so that GetShotTarget makes a new point in the next fight
  // instead of returning the old one.
  shotTarget.reset();
  TheMainRole.reset();
  TheMainRoleGO.reset();
  TheMainRoleTr.reset();
}

eng::Transform* FightingObjectsManager::GetShotTarget() {
  if (eng::Transform* target = shotTarget.get()) return target;
  eng::Engine& engine = eng::Engine::Current();
  eng::Transform& made = engine.CreateObject("ShotTarget").transform();
  if (eng::Object* camera = engine.MainCamera()) {
    made.SetParent(&camera->transform(), false);
  } else {
    // Weapon effects still get a point to turn to; it just does not follow a camera.
    eng::Log::Warning("ShotTarget: no main camera; the aim point stays 30 units ahead of the origin");
  }
  // Set after the parent because these values are local: under the camera they put the point 30
  // units along its forward axis, and without a parent at (0, 0, 30) in the world.
  made.SetLocalPosition({0, 0, 30});
  made.SetLocalScale({1, 1, 1});
  made.SetLocalRotation(eng::kIdentity);
  shotTarget = &made;
  return &made;
}
