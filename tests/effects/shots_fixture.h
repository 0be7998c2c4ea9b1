// A small fight scene for the bullet-like weapon effects: a main camera at
// the origin looking along +z, a weapon beside it, the hit layers and tags,
// and builders for enemies that note every hit, oil barrels and walls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/effect_args.h"
#include "effects/effects_components.h"
#include "enemies/enemy_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_components.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "level/oil_base.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace shotstest {

constexpr int kSceneLayer = 8;
constexpr int kEnemyLayer = 9;

// One hit as an enemy received it.
struct Hit {
  int damage;
  int wallop;
  eng::Transform* pos;
  float shakeTime;
  float shakeValue;
  bool isCrit;
  int attackType;
};

// An enemy that keeps its hits instead of acting on them.
class NotingEnemy : public EnemyBase {
 public:
  void DoDamage(int damage, int wallop, eng::Transform* pos, float shakeTime, float shakeValue, bool isCrit,
                int AttackType) override {
    hits.push_back({damage, wallop, pos, shakeTime, shakeValue, isCrit, AttackType});
  }
  std::vector<Hit> hits;
};

class ShotsScene : public testsupport::FreshSingletons {
 public:
  ShotsScene() {
    eng::RegisterPhysicsComponents(engine.Module<eng::ComponentRegistry>());
    RegisterEffectsComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(assets.root());
    engine.tagsAndLayers().SetLayerName(kSceneLayer, "L_SceneCollider");
    engine.tagsAndLayers().SetLayerName(kEnemyLayer, "L_Enemy");
    for (const char* tag : {"T_Enemy", "T_Oil", "T_Collider", "T_ColliderMetal", "T_Metal", "T_Other"}) {
      engine.tagsAndLayers().AddTag(tag);
    }
    eng::Object& cam = engine.CreateObject("camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>();
    weapon = &engine.CreateObject("weapon").transform();
    weapon->SetPosition({1, -1, 0});
    player = &engine.CreateObject("player").transform();
    KvRandomUtil::Instance().SetSeed(3);
  }
  ~ShotsScene() { PoolBase::Instance().RemoveAll(); }

  eng::Object& Box(const std::string& name, eng::Vector3 at, int layer, const char* tag, float size = 2) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    o.SetTag(tag);
    o.AddComponent<eng::BoxCollider>().SetSize({size, size, size});
    return o;
  }
  NotingEnemy& Enemy(eng::Vector3 at, float size = 2, int hp = 100) {
    eng::Object& o = Box("enemy" + std::to_string(++made_), at, kEnemyLayer, "T_Enemy", size);
    NotingEnemy& e = o.AddComponent<NotingEnemy>();
    e.currectHp = hp;
    e.hitPos = &o.transform();
    return e;
  }
  OilBase& Barrel(eng::Vector3 at, float size = 2) {
    OilBase& oil = Box("barrel" + std::to_string(++made_), at, kEnemyLayer, "T_Oil", size).AddComponent<OilBase>();
    oil.radius = 0.01f;  // its own blast reaches nobody
    return oil;
  }
  eng::Object& Wall(eng::Vector3 at, const char* tag = "T_Collider") { return Box("wall", at, kSceneLayer, tag); }

  EffectArgs Args(const std::string& weaponName = "AK", int power = 10, int critRate = 0) const {
    EffectArgs args;
    args.weaponTransform = eng::Ref<eng::Transform>(weapon);
    args.playerTransform = eng::Ref<eng::Transform>(player);
    args.power = power;
    args.critRate = critRate;
    args.recycleTime = 2;
    args.effectName = weaponName;
    args.wallop = 4;
    args.penetrateNum = 1;
    return args;
  }

  std::shared_ptr<PoolSub> Pool(const std::string& name) const { return PoolBase::Instance().GetPool(name); }
  // Writes a template and registers its pool of `copies`.
  void Template(const std::string& name, const std::string& json, int copies = 1) {
    assets.Write("Effect/Weapon/" + name + ".prefab", json);
    PoolBase::Instance().RegisterNewPool("Effect/Weapon/" + name, copies);
  }

  // The hit effect pool of a weapon: three hidden variants A, B, C, each hit
  // shown for 0.8 s.
  void HitEffectPool(const std::string& weaponName, int copies = 4) {
    const std::string name = weaponName + "HitEffect";
    Template(name, R"({"active": false, "components": [{"type": "HitEffect", "fields": {"Name": ")" + name +
                       R"(", "hitEffectA": {"ref": "A"}, "hitEffectB": {"ref": "B"}, "hitEffectC": {"ref": "C"}, "recycleTime": 0.8}}],
      "children": [{"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C", "active": false}]})",
             copies);
  }
  // How many copies of a pool are out (taken and not given back).
  std::size_t Taken(const std::string& pool, std::size_t copies) const { return copies - Pool(pool)->m_Objects.size(); }

  testsupport::AssetFolder assets;
  eng::Engine engine;
  eng::Transform* weapon = nullptr;
  eng::Transform* player = nullptr;

 private:
  int made_ = 0;
};

}  // namespace shotstest
