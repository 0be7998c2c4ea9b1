// A small fight for the actor layer's tests: an engine with the registry
// in a fight, and characters placed by hand. The registry is process-wide;
// the fixture leaves it empty.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"

namespace actortest {

class ActorFixture : public ::testing::Test {
 protected:
  ActorFixture() {
    FightingObjectsManager::Instance().Init();
    KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
    KvRandomUtil::Instance().SetSeed(7);
  }
  ~ActorFixture() override {
    FightingObjectsManager& registry = FightingObjectsManager::Instance();
    KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
    registry.allCharList.clear();
    registry.TheMainPlayer.reset();
  }

  static FightingObjectsManager& registry() { return FightingObjectsManager::Instance(); }

  // A created character of `camp` with `hp` at `pos`, facing +z, optionally
  // registered with the registry.
  template <class T = KvCharacter>
  T& Make(const std::string& name, eng::Vector3 pos, CampType camp, int hp, bool registered = true) {
    eng::Object& o = engine.CreateObject(name);
    T& c = o.AddComponent<T>();
    c.Create(std::any());
    c.EnterScene(nextGuid++, pos, {0, 0, 0});
    c.Camp = camp;
    c.SetMaxHp(hp);
    c.SetHp(hp);
    if (registered) registry().allCharList.push_back(eng::Ref<KvCharacter>(&c));
    return c;
  }

  eng::Engine engine;
  int nextGuid = 1;
};

}  // namespace actortest
