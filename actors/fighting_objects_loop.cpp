// The registry's fight loop of the actor layer: started when the main player
// is made, it shows the actors, ticks them every physics step and stops
// them when the fight ends.
#include <algorithm>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_monster.h"
#include "actors/kv_player.h"
#include "app/data/data_center.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_global_script.h"
#include "foundation/kv_processor.h"
#include "foundation/pool_base.h"

void FightingObjectsManager::eh_mainPlayerCreated() {
  // TheMainPlayer has to be assigned before the event that leads here, because the list takes the
  // reference as it is now.
  allCharList.push_back(eng::Ref<KvCharacter>(TheMainPlayer));
  KvGlobalScript::s_Singleton().StartSequence(startDP());
}

eng::Sequence FightingObjectsManager::startDP() {
  co_await eng::Seconds(1);
  startDisplay();
}

void FightingObjectsManager::startDisplay() {
  if (KvPlayer* player = TheMainPlayer.get()) player->StartDisplay();
  for (const auto& monster : MonsterRefs(monsterList)) {
    if (monster) monster->StartDisplay();
  }
  // Raised after everyone has been shown: eh_startFight answers it by registering the tick, so a
  // fight opened this way does not tick its actors before they are displayed.
  KvEventCenter::Instance().SendEvent(ev::StartFighting);
}

void FightingObjectsManager::eh_startFight() {
  // StartFighting can come again while the fight runs, since showNewLevelScene also goes through
  // startDisplay; the flag keeps process from being registered twice.
  if (isRunning_) return;
  isRunning_ = true;
  KvProcessor::Instance().RegisterFixedUpdate(KvProcessor::Callback::Bind(this, &FightingObjectsManager::process));
}

void FightingObjectsManager::eh_endFight() {
  if (!isRunning_) return;
  isRunning_ = false;
  // The callback is built anew, so it must name the same object and method as the one registered
  // in eh_startFight.
  KvProcessor::Instance().RemoveFixedUpdate(KvProcessor::Callback::Bind(this, &FightingObjectsManager::process));
  for (const auto& monster : MonsterRefs(monsterList)) {
    if (monster) monster->StopDisplay();
  }
}

void FightingObjectsManager::process(float tick) {
  // The player goes first, so the monsters react to where this step has put him. A monster added
  // to the list during the step gets its first tick in the next one.
  if (KvPlayer* player = TheMainPlayer.get()) player->Process(tick);
  // A copy: a monster that dies in its tick leaves the list meanwhile.
  for (const auto& monster : MonsterRefs(monsterList)) {
    if (monster) monster->Process(tick);
  }
}

void FightingObjectsManager::createMainPlayer(const std::any&) {
  KvEventCenter::Instance().SendEvent(ev::CreateMainPalyer);
}

eng::Sequence FightingObjectsManager::showNewLevelScene() {
  co_await eng::Seconds(1);
  startDisplay();
  KvEventCenter::Instance().SendEvent(ev::OnNewLevelChangeOver);
}

void FightingObjectsManager::initMonsterInfo() {
  // Made before the level is looked up, so the root exists even when there is no level; a later
  // call keeps the one already there.
  if (!MonstersRoot) MonstersRoot = &eng::Engine::Current().CreateObject("MonstersRoot").transform();
  const MapLevel* level = DataCenter::Instance().GetMapLevel();
  if (!level) return;
  for (const MonsterPoint& point : level->MonsterPoints) {
    // Integer division picks the prefab: ids 12003 and 12007 both give "Enemy\Prefabs\12". Points
    // that share a prefab register its pool once each.
    PoolBase::Instance().RegisterNewPool("Enemy\\Prefabs\\" + std::to_string(point.MonsterId / 1000), 1);
  }
}

void FightingObjectsManager::OnMonsterDeadEx(int guid, const MonsterArgs&) {
  // Erasing shifts the entries behind the dead monster and invalidates iterators to them, so loops
  // that can reach this must walk a copy, as process does. The two lists are searched separately;
  // a guid missing from one leaves that list as it is.
  auto monster = std::find_if(monsterList.begin(), monsterList.end(),
                              [guid](const eng::Ref<KvMonster>& m) { return m && m->Guid == guid; });
  if (monster != monsterList.end()) monsterList.erase(monster);
  auto character = std::find_if(allCharList.begin(), allCharList.end(),
                                [guid](const eng::Ref<KvCharacter>& c) { return c && c->Guid == guid; });
  if (character != allCharList.end()) allCharList.erase(character);
}
