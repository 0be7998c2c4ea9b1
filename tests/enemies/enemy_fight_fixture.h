// A small fight for the tests of what hurts players and enemies: an engine
// stepped at 0.02 s with the layers "L_SceneCollider" (8), "L_Player" (9)
// and "L_Enemy" (10) and the player and wall tags; player roles that write
// down every hit they are asked to take; walls; enemies with hit points.
// Every test starts from fresh singletons with the network flags off.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "enemies/enemy_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "tests/support/fresh_singletons.h"

namespace fighttest {

inline constexpr int kSceneLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr int kEnemyLayer = 10;
inline constexpr float kStep = 0.02f;

// One hit a role was asked to take.
struct RoleHit {
  int damage;
  std::string enemyName;
  int hitEffect;
  int attackType;
  int cause;
};

// A player role that notes every hit before the role itself decides on it.
class SpyRole : public RoleBase {
 public:
  bool DoDamage(int damage, std::string_view enemyName, int hitEffectType, int AttackType, int type) override {
    hits.push_back({damage, std::string(enemyName), hitEffectType, AttackType, type});
    return RoleBase::DoDamage(damage, enemyName, hitEffectType, AttackType, type);
  }
  std::vector<RoleHit> hits;
};

class EnemyFight : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  EnemyFight() {
    eng::TagLayerTable& table = engine.tagsAndLayers();
    table.SetLayerName(kSceneLayer, "L_SceneCollider");
    table.SetLayerName(kPlayerLayer, "L_Player");
    table.SetLayerName(kEnemyLayer, "L_Enemy");
    for (std::string_view tag : {"Player", "T_Collider", "T_ColliderMetal", "T_Enemy"}) table.AddTag(tag);
  }

  // A standing player of role `name` at `at`: an upright capsule 2 m high on
  // "L_Player", tagged "Player". `colliders` above 1 adds child colliders.
  SpyRole& Player(const eng::Vector3& at, const std::string& name = "C10001", int colliders = 1) {
    eng::Object& o = engine.CreateObject(name);
    o.SetTag("Player");
    o.SetLayer(kPlayerLayer);
    o.transform().SetPosition(at);
    o.AddComponent<eng::CapsuleCollider>();
    for (int i = 1; i < colliders; ++i) {
      eng::Object& part = engine.CreateObject(name + "_part" + std::to_string(i));
      part.SetTag("Player");
      part.SetLayer(kPlayerLayer);
      part.transform().SetParent(&o.transform(), false);
      part.transform().SetLocalPosition({0, 0, 0.6f * static_cast<float>(i)});
      part.AddComponent<eng::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    }
    SpyRole& role = o.AddComponent<SpyRole>();
    role.roleArgs.Name = name;
    role.roleArgs.Hp = 1000;
    role.currectHP = 1000;
    role.HP100 = 40;
    return role;
  }

  // A wall across the way at `at`, 6 m wide, 4 m high, 0.5 m thick.
  eng::Object& Wall(const eng::Vector3& at, std::string_view tag = "T_Collider") {
    eng::Object& o = engine.CreateObject("Wall");
    o.SetTag(tag);
    o.SetLayer(kSceneLayer);
    o.transform().SetPosition(at);
    o.AddComponent<eng::BoxCollider>().SetSize({6, 4, 0.5f});
    return o;
  }

  // An enemy of `hp` hit points with a 1 m box on "L_Enemy".
  EnemyBase& Enemy(const eng::Vector3& at, int hp, bool invincible = false) {
    eng::Object& o = engine.CreateObject("Enemy");
    o.SetTag("T_Enemy");
    o.SetLayer(kEnemyLayer);
    o.transform().SetPosition(at);
    o.AddComponent<eng::BoxCollider>();
    EnemyBase& enemy = o.AddComponent<EnemyBase>();
    enemy.currectHp = hp;
    enemy.isInvincible = invincible;
    return enemy;
  }

  static void Network(bool networked, bool host) {
    FightingNetworking::Instance().isUnet = networked;
    FightingNetworking::Instance().isServer = host;
  }

  void Steps(int n) { engine.RunFrames(n, kStep); }
  void RunSeconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

  eng::Engine engine{eng::EngineConfig{{}, kStep}};
};

}  // namespace fighttest
