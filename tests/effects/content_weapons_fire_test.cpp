// Every weapon's built effect, fired in the enemy field at a standing enemy
// as the role fires it (from its pool, with the shot's arguments), leaves
// the weapon, flies, strikes the enemy it was aimed at and goes back to its
// pool; so do the test lightning ball, rocket and homing rocket. The test
// aiming beam ends on the enemy it points at.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/shell/all_components.h"
#include "effects/effect_args.h"
#include "effects/infrared.h"
#include "effects/lightning_chain.h"
#include "effects/many_remote_effect.h"
#include "effects/no_penetrate_remote_effect.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "tests/effects/content_tables.h"
#include "tests/support/fresh_singletons.h"

namespace contentfiretest {

constexpr float kFrame = 1.0f / 60;
constexpr int kEnemyHp = 100000;  // no shot of the test kills it

// A shot: the effect's folder and weapon name, how far the shooter stands
// from the enemy, and the weapon's recycle time and wallop.
struct Shot {
  std::string folder;  // "Effect\\Weapon\\" or "Tests/Effects/"
  std::string weapon;
  float standOff;
  float recycleTime;
  int wallop;
  std::string hitPool;  // the hit effects it shows, or empty
};

std::vector<Shot> Shots() {
  using contenttables::Column;
  const auto names = Column("Weapon", "name"), recycles = Column("Weapon", "recycleTime"),
             wallops = Column("Weapon", "wallop");
  std::vector<Shot> shots;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The flame reaches 8 m in front of the shooter.
    const float standOff = names[i] == "Flamethrower" ? 4.0f : 7.0f;
    shots.push_back({"Effect\\Weapon\\", names[i], standOff, std::stof(recycles[i]), std::stoi(wallops[i]),
                     names[i] + "HitEffect"});
  }
  // The ball seeks within 20 m; the homing rocket picks enemies beyond 8 m.
  shots.push_back({"Tests/Effects/", "FlashBall", 8, 2, 1, "FlashBallHitEffect"});
  shots.push_back({"Tests/Effects/", "RPG", 10, 2, 3, ""});
  shots.push_back({"Tests/Effects/", "AutoRPG", 12, 1.5f, 3, ""});
  return shots;
}

struct ContentFireField : testsupport::FreshSingletons, ::testing::Test {
  ContentFireField() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    DataCenter::Instance().m_GameArgs.isStart = true;  // laser bolts and rockets fly only in play
    KvRandomUtil::Instance().SetSeed(7);
    EXPECT_TRUE(eng::Scenes().LoadScene("EnemyField"));
    engine.RunFrame(kFrame);
    camera = engine.MainCamera();
    gun = camera ? camera->transform().Find("FpsGun") : nullptr;
    player = &engine.CreateObject("Shooter");
    player->SetTag("Player");
    // The follow camera's part: it hears the shakes.
    KvEventCenter::Instance().AddListener(ev::ShakeCamera_0f_1f, [this](float, float, eng::Vector3) { ++shakes; });
  }
  ~ContentFireField() override { PoolBase::Instance().RemoveAll(); }

  // An enemy of the field's kind, standing still with more health than any
  // shot takes.
  EnemyBase* Enemy(const eng::Vector3& at) {
    auto tmpl = eng::LoadTemplate("Enemy/Prefabs/30001");
    if (!tmpl) return nullptr;
    eng::Object& body = eng::Instantiate(*tmpl, at, eng::Euler(0, 180, 0));
    EnemyBase* enemy = body.GetComponent<EnemyBase>();
    if (!enemy) return nullptr;
    MonsterArgs args;
    args.Name = "30001";
    args.Hp = kEnemyHp;
    args.MoveSpeed = 0;
    args.AngleSpeed = 120;
    args.AttackRange = 1;
    args.AttackTypeNumber = 1;
    args.DeadTypeNumber = 1;
    args.RepelTypeNumber = 1;
    args.Gravity = 100;  // no knock-back: it stays where the next shot aims
    enemy->OnSpawn(std::any(args));
    return enemy;
  }

  // The shooter `distance` metres in front of the enemy, facing it, the
  // camera (and the gun under it) at eye height aiming at its hit point.
  void Face(const EnemyBase& enemy, float distance) {
    const eng::Vector3 target = enemy.hitPos ? enemy.hitPos->position() : enemy.transform().position();
    const eng::Vector3 feet = enemy.transform().position() + eng::Vector3{0, 0, -distance};
    player->transform().SetPosition(feet);
    player->transform().LookAt(eng::Vector3{target.x, feet.y, target.z});
    camera->transform().SetPosition(feet + eng::Vector3{0, 1.7f, 0});
    camera->transform().LookAt(target);
  }

  EffectArgs Args(const Shot& shot) const {
    EffectArgs args;
    args.weaponTransform = eng::Ref<eng::Transform>(gun);
    args.playerTransform = eng::Ref<eng::Transform>(&player->transform());
    args.power = 5;
    args.critRate = 0;
    args.recycleTime = shot.recycleTime;
    args.effectName = shot.weapon;
    args.wallop = shot.wallop;
    args.penetrateNum = 1;
    return args;
  }

  // The part of a spawned effect that flies: a volley's first pellet, the
  // lightning ball, or the effect itself.
  static const eng::Transform& Flying(const eng::Object& effect) {
    if (const auto* volley = effect.GetComponent<ManyRemoteEffect>(); volley && !volley->effects.empty()) {
      return volley->effects.front()->transform();
    }
    if (const auto* chain = effect.GetComponent<LightningChain>(); chain && chain->effect) return chain->effect->transform();
    return effect.transform();
  }

  // The homing rocket starts from the muzzle "A" of the launcher the
  // shooting role holds.
  void HoldLauncher() {
    auto tmpl = eng::LoadTemplate("Tests/Effects/AutoRPG");
    ASSERT_TRUE(tmpl);
    eng::Object& launcher = eng::Instantiate(*tmpl, gun);
    RoleBase& role = player->GetComponent<RoleBase>() ? *player->GetComponent<RoleBase>() : player->AddComponent<RoleBase>();
    role.currectWeapon = eng::Ref<WeaponBase>(launcher.GetComponent<WeaponBase>());
    ASSERT_TRUE(role.GetWeapon());
  }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS}};
  int shakes = 0;
  eng::Object* camera = nullptr;
  eng::Transform* gun = nullptr;
  eng::Object* player = nullptr;
};

TEST_F(ContentFireField, EveryShotFliesStrikesTheEnemyAimedAtAndGoesBackToItsPool) {
  ASSERT_TRUE(camera && gun) << "the field's camera and its gun";
  EnemyBase* enemy = Enemy({0, 0, 10});
  ASSERT_TRUE(enemy && enemy->IsLife());
  // A second enemy behind the shooter: only the aimed one is to be struck.
  EnemyBase* aside = Enemy({6, 0, -8});
  ASSERT_TRUE(aside && aside->IsLife());
  eng::LogCapture log;
  for (const Shot& shot : Shots()) {
    SCOPED_TRACE(shot.weapon);
    const std::string pool = shot.weapon + "Effect";
    PoolBase::Instance().RegisterNewPool(shot.folder + pool, 1);
    if (!shot.hitPool.empty()) PoolBase::Instance().RegisterNewPool(shot.folder + shot.hitPool, 4);
    ASSERT_TRUE(PoolBase::Instance().GetPool(pool));
    Face(*enemy, shot.standOff);
    if (shot.weapon == "AutoRPG") HoldLauncher();
    engine.RunFrame(kFrame);
    const int before = enemy->currectHp, asideBefore = aside->currectHp, shakesBefore = shakes;

    const eng::Ref<eng::Object> effect = PoolBase::Instance().GetPool(pool)->Spawn(std::any(Args(shot)));
    ASSERT_TRUE(effect);
    ASSERT_TRUE(effect->activeSelf());
    const eng::Vector3 start = Flying(*effect).position();
    if (shot.weapon == "Flamethrower") {
      EXPECT_EQ(effect->transform().parent(), &player->transform()) << "the flame rides on the shooter";
    } else {
      EXPECT_LT(eng::Distance(start, gun->position()), 1.0f) << "it leaves from the weapon";
    }
    float flown = 0;
    bool struck = false;
    const int frames = static_cast<int>((shot.recycleTime + 0.3f) / kFrame);
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(kFrame);
      if (effect->activeSelf()) flown = std::max(flown, eng::Distance(start, Flying(*effect).position()));
      struck = struck || enemy->currectHp < before;
    }
    if (shot.weapon == "Flamethrower") {
      EXPECT_TRUE(struck) << "the enemy stood in the flame";
    } else {
      EXPECT_GT(flown, 2.0f) << "it did not fly";
      EXPECT_TRUE(struck) << "it missed the enemy it was aimed at";
    }
    EXPECT_EQ(aside->currectHp, asideBefore) << "it struck an enemy it was not aimed at";
    if (shot.weapon == "BoomCrossbow" || shot.weapon == "RPG" || shot.weapon == "AutoRPG") {
      EXPECT_GT(shakes, shakesBefore) << "a blast shakes the camera";
    }
    EXPECT_FALSE(effect->activeSelf()) << "still out after the weapon's recycle time";
    EXPECT_TRUE(PoolBase::Instance().GetPool(pool)->m_Objects.Contains(effect)) << "not back in its pool";
    ASSERT_TRUE(enemy->IsLife());
  }
  for (const eng::LogEntry& entry : log.Entries()) {
    EXPECT_NE(entry.level, eng::LogLevel::Error) << entry.message;
  }
}

TEST_F(ContentFireField, TheAimingBeamEndsOnTheEnemyItPointsAtAndFarAheadInTheOpen) {
  ASSERT_TRUE(camera && gun);
  EnemyBase* enemy = Enemy({0, 0, 10});
  ASSERT_TRUE(enemy);
  eng::LogCapture log;
  PoolBase::Instance().RegisterNewPool("Tests/Effects/InfraredPrewarmEffect", 1);
  const eng::Ref<eng::Object> beam = PoolBase::Instance().GetPool("InfraredPrewarmEffect")->Spawn();
  ASSERT_TRUE(beam);
  Infrared* infrared = beam->GetComponent<Infrared>();
  ASSERT_TRUE(infrared && infrared->line);
  // The warm-up sits on the weapon, along its aim.
  beam->transform().SetParent(gun, false);
  beam->transform().SetLocalPosition({0, 0, 0});
  beam->transform().SetLocalEulerAngles({0, 0, 0});
  Face(*enemy, 7);
  infrared->OnShow();
  engine.RunFrame(kFrame);
  EXPECT_NEAR(eng::Distance(infrared->line->GetPosition(0), gun->position()), 0, 0.01f);
  EXPECT_LT(eng::Distance(infrared->line->GetPosition(1), enemy->transform().position()), 1.5f);
  // Turned away into the open, it reaches its far end, 30 m ahead.
  camera->transform().LookAt(camera->transform().position() + eng::Vector3{0, 0.2f, -1});
  engine.RunFrame(kFrame);
  EXPECT_NEAR(eng::Distance(infrared->line->GetPosition(1), gun->position()), 30, 0.1f);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

}  // namespace contentfiretest
