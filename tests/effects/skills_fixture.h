// A small fight for the skill layer's tests: the fight registry with
// characters placed by hand (each with a solid box, tagged as the engine's
// triggers expect), effect configurations and their templates written into a
// throw-away assets folder, and one physics step of 0.02 s at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "app/data/data_center.h"
#include "effects/effects_components.h"
#include "effects/skill_effect_mgr.h"
#include "effects/skill_params.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_components.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace skillstest {

class SkillsFixture : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  SkillsFixture() {
    eng::ComponentRegistry& components = engine.Module<eng::ComponentRegistry>();
    eng::RegisterPhysicsComponents(components);
    RegisterEffectsComponents(components);
    engine.Module<eng::Resources>().SetRoot(assets.root());
    for (const char* tag : {"T_Enemy", "T_Collider", "SceneWall", "Floor"}) engine.tagsAndLayers().AddTag(tag);
    FightingObjectsManager::Instance().Init();
    KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
    SkillEffectMgr::Instance().Init();
    DataCenter::Instance().effectCfgDic.emplace();
    DataCenter::Instance().SkillCfgDic.emplace();
    KvRandomUtil::Instance().SetSeed(11);
  }
  ~SkillsFixture() override {
    KvEventCenter::Instance().SendEvent(ev::EndFighting);
    KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
  }

  static FightingObjectsManager& registry() { return FightingObjectsManager::Instance(); }
  static SkillEffectMgr& pool() { return SkillEffectMgr::Instance(); }

  // An effect configuration and its template "Effect/Skill/<id>": the
  // component `type` with a trigger sphere of `radius` and the four looks.
  EffectCfg& Effect(const std::string& id, const std::string& type, float radius = 0.5f) {
    EffectCfg cfg;
    cfg.Id = id;
    cfg.Path = "Effect\\Skill\\";
    cfg.RecycleTime = 0.1f;
    cfg.RecycleTime2 = 0.2f;
    cfg.RecycleTime3 = 0.3f;
    cfg.RecycleTime4 = 0.4f;
    assets.Write("Effect/Skill/" + id + ".prefab",
                 R"({"components": [{"type": ")" + type + R"("}, {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": )" +
                     std::to_string(radius) + R"(}}], "children": [{"name": "Fly"}, {"name": "HitTarget"}, {"name": "HitWall"}, {"name": "HitFloor"}]})");
    return DataCenter::Instance().effectCfgDic->insert_or_assign(id, cfg).first->second;
  }

  SkillCfg& Skill(const std::string& id, const std::string& eftId) {
    SkillCfg cfg;
    cfg.Id = id;
    cfg.EftId = eftId;
    return DataCenter::Instance().SkillCfgDic->insert_or_assign(id, cfg).first->second;
  }

  // A registered character with a 1 x 2 x 1 solid box, tagged "T_Enemy" for
  // the evil camp and "Player" for the others.
  KvCharacter& Character(const std::string& name, eng::Vector3 pos, CampType camp, int hp = 10) {
    eng::Object& o = engine.CreateObject(name);
    o.SetTag(camp == CampType::Evil ? "T_Enemy" : "Player");
    o.AddComponent<eng::BoxCollider>().SetSize({1, 2, 1});
    KvCharacter& c = o.AddComponent<KvCharacter>();
    c.Create(std::any());
    c.EnterScene(nextGuid++, pos, {0, 0, 0});
    c.Camp = camp;
    c.SetMaxHp(hp);
    c.SetHp(hp);
    registry().allCharList.push_back(eng::Ref<KvCharacter>(&c));
    return c;
  }

  // A 1-unit-thick static box tagged `tag`.
  eng::Object& Block(const std::string& name, eng::Vector3 pos, eng::Vector3 size, const char* tag) {
    eng::Object& o = engine.CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition(pos);
    o.AddComponent<eng::BoxCollider>().SetSize(size);
    return o;
  }

  // A launch record from `attacker` at its position.
  static std::shared_ptr<EftParams> Params(const std::string& eftId, const KvCharacter& attacker) {
    auto p = std::make_shared<EftParams>();
    p->eftId = eftId;
    p->skillId = "S_" + eftId;
    p->atkGuid = attacker.Guid;
    p->startPos = attacker.GetPosition();
    return p;
  }

  // Takes an instance of `eftId` and opens its effect (of type T) with `p`.
  template <class T>
  T& Launch(const std::shared_ptr<EftParams>& p) {
    eng::Object* go = pool().GetObject(p->eftId);
    EXPECT_NE(go, nullptr);
    T* effect = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(effect, nullptr);
    effect->Open(p);
    return *effect;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02f);
  }
  // Steps until the effect's object is back in the pool (inactive), at most `max`.
  int StepsUntilPooled(const eng::Component& effect, int max) {
    for (int i = 1; i <= max; ++i) {
      engine.RunFrame(0.02f);
      if (!effect.object().activeSelf()) return i;
    }
    return -1;
  }

  testsupport::AssetFolder assets;
  eng::Engine engine;
  int nextGuid = 1;
};

}  // namespace skillstest
