// An enemy with a launcher of one straight projectile, built the way the
// enemy's template holds them: enemy, launcher child, projectile child with
// its trigger and its looks (flying, hit, wall hit). The enemy stands at
// (0, 1, 0) looking along +z; the controller writes down the bursts it is
// asked to sound and the players its contact hands it.
#pragma once

#include <string>
#include <vector>

#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_effect.h"
#include "enemies/enemy_skill_a.h"
#include "engine/physics/sphere_collider.h"
#include "tests/enemies/enemy_fight_fixture.h"

namespace fighttest {

class SpyEnemy : public AI_EnemyAbs {
 public:
  void OpenBoomAudio(int index, eng::Transform& pos) override {
    boomIndexes.push_back(index);
    booms.push_back(pos.position());
  }
  void DoAttack(eng::Object& go) override { attacked.push_back(go.name()); }
  std::vector<int> boomIndexes;
  std::vector<eng::Vector3> booms;
  std::vector<std::string> attacked;
};

struct ShotSetup {
  EnemyBulletType kind = EnemyBulletType::common;
  bool isAuto = false;
  bool effectHid = false;
  float dic = 0;
  float lifetime = 3;  // long enough to reach the wall at z = 10
  int homes = 0;       // EffectStartTrans entries; -1 gives EffectS' count
  bool withLookHome = false;  // effectB listed in EffectS
  bool isNotShpher = false;
  bool solid = false;  // a template that forgot to make the projectile a trigger
};

struct Shot {
  SpyEnemy* enemy;
  EnemySkillA* launcher;
  EnemyEffect* effect;
  eng::Object* fly;
  eng::Object* hit;
  eng::Object* wallHit;
  eng::Transform* home;  // effectB's home, when listed
  eng::Object& object() const { return effect->object(); }
  float z() const { return effect->transform().position().z; }
};

class EnemyShots : public EnemyFight {
 protected:
  static constexpr int kPower = 25;
  static constexpr float kSpeed = 10;  // 0.2 m a step

  eng::Object& Child(eng::Object& parent, const std::string& name, bool active) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    o.SetActive(active);
    return o;
  }

  Shot MakeShot(const ShotSetup& s = {}) {
    engine.BeginConstruction();
    eng::Object& enemyObject = engine.CreateObject("Spitter");
    enemyObject.transform().SetPosition({0, 1, 0});
    SpyEnemy& enemy = enemyObject.AddComponent<SpyEnemy>();
    eng::Object& launcherObject = Child(enemyObject, "Launcher", false);
    launcherObject.transform().SetLocalPosition({3, 3, 3});  // where the template left it
    EnemySkillA& launcher = launcherObject.AddComponent<EnemySkillA>();
    launcher.attackType = 6;
    launcher.enemyName = "Spitter01";
    launcher.reclyTime = s.lifetime;
    launcher.speed = kSpeed;
    launcher.hitEffectIndex = 2;
    launcher.index = 1;
    eng::Object& shotObject = Child(launcherObject, "Spit", false);
    eng::SphereCollider& trigger = shotObject.AddComponent<eng::SphereCollider>();
    trigger.SetRadius(0.25f);
    trigger.SetIsTrigger(!s.solid);
    EnemyEffect& effect = shotObject.AddComponent<EnemyEffect>();
    eng::Object& fly = Child(shotObject, "Fly", false);
    eng::Object& hit = Child(shotObject, "Hit", false);
    eng::Object& wallHit = Child(shotObject, "WallHit", false);
    eng::Object& homeObject = Child(shotObject, "HitHome", true);
    homeObject.transform().SetLocalPosition({0, 0, 0.3f});
    effect.effectA = &fly;
    effect.effectB = &hit;
    effect.effectB2 = &wallHit;
    effect.enemyBulletType = s.kind;
    effect.isAuto = s.isAuto;
    effect.effectHid = s.effectHid;
    effect.dic = s.dic;
    effect.isNotShpher = s.isNotShpher;
    if (s.withLookHome) effect.EffectS.emplace_back(&hit);
    const int homes = s.homes < 0 ? static_cast<int>(effect.EffectS.size()) : s.homes;
    for (int i = 0; i < homes; ++i) effect.EffectStartTrans.emplace_back(&homeObject.transform());
    launcher.effects.emplace_back(&effect);
    engine.EndConstruction();
    return {&enemy, &launcher, &effect, &fly, &hit, &wallHit, &homeObject.transform()};
  }

  void Fire(const Shot& shot) { shot.launcher->Fire(*shot.enemy, kPower); }
  // Takes the enemy and its detached launcher out before the next case.
  void Remove(const Shot& shot) {
    engine.Destroy(shot.enemy->object());
    engine.Destroy(shot.launcher->object());
    Steps(1);
  }

  // Steps until the projectile stops flying (or `limit` steps pass).
  void FlyOut(const Shot& shot, int limit = 100) {
    for (int i = 0; i < limit && shot.effect->isStart && shot.object().activeSelf(); ++i) Steps(1);
  }
};

}  // namespace fighttest
