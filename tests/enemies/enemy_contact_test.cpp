// An enemy's melee contact: opened and closed by the enemy's animation
// events, handing its first player to the controller and hurting nobody;
// unbound, the events do nothing and say so once.
#include <gtest/gtest.h>

#include "enemies/enemy_collider_attack.h"
#include "engine/base/log.h"
#include "tests/enemies/enemy_shot_fixture.h"

namespace {

using fighttest::EnemyFight;
using fighttest::SpyEnemy;
using fighttest::SpyRole;

class EnemyContact : public EnemyFight {
 protected:
  // An enemy at the origin with a contact trigger on a child "Claw".
  SpyEnemy& MakeEnemy(EnemyColliderAttack** contact) {
    eng::Object& o = engine.CreateObject("Biter");
    SpyEnemy& enemy = o.AddComponent<SpyEnemy>();
    eng::Object& claw = engine.CreateObject("Claw");
    claw.transform().SetParent(&o.transform(), false);
    claw.AddComponent<eng::BoxCollider>().SetIsTrigger(true);
    *contact = &claw.AddComponent<EnemyColliderAttack>();
    return enemy;
  }
};

TEST_F(EnemyContact, UnboundEventsDoNothingAndWarnOncePerEnemy) {
  EnemyColliderAttack* contact = nullptr;
  SpyEnemy& first = MakeEnemy(&contact);
  SpyEnemy& second = MakeEnemy(&contact);
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    first.OpenAttackCollider();
    first.CloseAttackCollider();
    second.OpenAttackCollider();
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 2u);
  EXPECT_EQ(log.Count("no contact collider bound"), 2u);

  // A controller holding a contact whose own collider nobody bound.
  first.eca = contact;
  log.Clear();
  first.OpenAttackCollider();
  first.CloseAttackCollider();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("EnemyColliderAttack on \"Claw\": no collider bound", eng::LogLevel::Warning));
}

TEST_F(EnemyContact, AnOpenContactHandsItsFirstPlayerToTheControllerAndHurtsNobody) {
  EnemyColliderAttack* contact = nullptr;
  SpyEnemy& enemy = MakeEnemy(&contact);
  contact->Init(enemy);
  enemy.eca = contact;
  ASSERT_TRUE(contact->sc);
  EXPECT_FALSE(contact->sc->enabled());
  SpyRole& role = Player({0, 0, 0});
  SpyRole& other = Player({0.5f, 0, 0}, "C10002");
  Steps(2);
  EXPECT_TRUE(enemy.attacked.empty()) << "a closed contact touches nobody";

  enemy.OpenAttackCollider();
  Steps(2);
  EXPECT_EQ(enemy.attacked, std::vector<std::string>{"C10001"});
  EXPECT_FALSE(contact->sc->enabled());
  EXPECT_TRUE(role.hits.empty());
  EXPECT_TRUE(other.hits.empty());
  EXPECT_EQ(role.currectHP, 1000);

  enemy.OpenAttackCollider();
  enemy.CloseAttackCollider();
  Steps(2);
  EXPECT_EQ(enemy.attacked.size(), 1u);
}

TEST_F(EnemyContact, BindingAContactWithoutACollider) {
  eng::Object& o = engine.CreateObject("Bare");
  SpyEnemy& enemy = o.AddComponent<SpyEnemy>();
  EnemyColliderAttack& contact = o.AddComponent<EnemyColliderAttack>();
  eng::LogCapture log;
  contact.Init(enemy);
  EXPECT_TRUE(log.Contains("EnemyColliderAttack on \"Bare\": no collider to open", eng::LogLevel::Error));
  contact.OpenCollider();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u);
}

}  // namespace
