#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "enemies/ai_enemy_e.h"
#include "enemies/enemy_effect.h"
#include "enemies/enemy_skill_a.h"
#include "engine/base/log.h"
#include "engine/physics/sphere_collider.h"
#include "tests/enemies/ranged_enemy_fixture.h"

namespace blasttest {
namespace {

// A blaster at the origin with its marker and blast under it, and a target.
class Blaster : public rangedtest::RangedHunt {
 protected:
  AI_Enemy_E& Bomber(float snakTime = 0) {
    AI_Enemy_E& e = Spawn<AI_Enemy_E>({0, 0, 0});
    e.effect1 = &Look(e, "Marker");
    e.effect1->SetActive(false);
    e.effect1Boom = &Look(e, "Blast");
    e.effect1Boom->SetActive(false);
    e.enemyskills = {Skill(1.5f), Skill(1.5f)};
    e.enemyskills[1].snakTime = snakTime;
    e.enemyskills[1].readyAttackAudio = "warn";
    e.enemyskills[1].boomAudio = "blast";
    // The blasts are called by hand: the decision step stays out of the way.
    e.isStart = false;
    return e;
  }
  static eng::Vector3 MarkerAt(const AI_Enemy_E& e) { return e.effect1->transform().position(); }
};

// The spot is where the target stood: a player who leaves it within the
// delay is not hurt, one who walks onto it in time is, and of several on it
// only the first.
TEST_F(Blaster, TheMarkedSpotBlastsAfterTheDelay) {
  struct Case {
    const char* what;
    eng::Vector3 targetAt1s, otherAt1s;
    int targetHits, otherHits;
  };
  const Case cases[] = {
      {"the target stays", {6, 1, 0}, {0, 1, 6}, 1, 0},
      {"the target leaves", {6, 1, 5}, {0, 1, 6}, 0, 0},
      {"another walks onto it", {6, 1, 5}, {6, 1, 0.5f}, 0, 1},
      {"both on it", {6, 1, 0}, {6, 1, 0.5f}, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    AI_Enemy_E& e = Bomber();
    fighttest::SpyRole& target = Player({6, 1, 0}, "target");
    fighttest::SpyRole& other = Player({0, 1, 6}, "other");
    e.roleTarget = &target.object();
    e.Attack1(1);
    EXPECT_TRUE(e.effect1->activeSelf());
    EXPECT_EQ(e.effect1->transform().parent(), nullptr);
    EXPECT_EQ(e.effect1Boom->transform().parent(), nullptr);
    EXPECT_NEAR(eng::Distance(MarkerAt(e), {6, 1, 0}), 0, 1e-4f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "warn");
    EXPECT_NEAR(eng::Distance(sounds[0].at, {0, 0, 0}), 0, 1e-4f) << "where the marker stood before it moved";
    RunSeconds(1);
    target.transform().SetPosition(k.targetAt1s);
    other.transform().SetPosition(k.otherAt1s);
    RunSeconds(0.7f);
    EXPECT_TRUE(target.hits.empty() && other.hits.empty()) << "not before 1.8 s";
    EXPECT_FALSE(e.effect1Boom->activeSelf());
    RunSeconds(0.2f);
    EXPECT_EQ(static_cast<int>(target.hits.size()), k.targetHits);
    EXPECT_EQ(static_cast<int>(other.hits.size()), k.otherHits);
    for (const fighttest::SpyRole* p : {&target, &other}) {
      if (!p->hits.empty()) {
        EXPECT_EQ(p->hits[0].damage, 17);
      }
    }
    EXPECT_FALSE(e.effect1->activeSelf());
    EXPECT_TRUE(e.effect1Boom->activeSelf());
    EXPECT_NEAR(eng::Distance(e.effect1Boom->transform().position(), {6, 1, 0}), 0, 1e-4f);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].name, "blast");
    sounds.clear();
    Remove({&e.object(), e.effect1.get(), e.effect1Boom.get(), &target.object(), &other.object()});
  }
}

TEST_F(Blaster, WithoutATargetTheGroundBlastDoesNothing) {
  AI_Enemy_E& e = Bomber();
  fighttest::SpyRole& near = Player({0, 1, 0.5f});
  e.Attack1(1);
  RunSeconds(2);
  EXPECT_FALSE(e.effect1->activeSelf());
  EXPECT_FALSE(e.effect1Boom->activeSelf());
  EXPECT_EQ(e.effect1->transform().parent(), &e.transform());
  EXPECT_TRUE(near.hits.empty());
  EXPECT_TRUE(sounds.empty());
}

// One marker per enemy: a second blast within the delay moves it, and both
// pending blasts strike where it then stands.
TEST_F(Blaster, ASecondGroundBlastMovesTheOneMarker) {
  AI_Enemy_E& e = Bomber();
  fighttest::SpyRole& first = Player({6, 1, 0}, "first");
  fighttest::SpyRole& second = Player({-6, 1, 0}, "second");
  e.roleTarget = &first.object();
  e.Attack1(1);
  RunSeconds(1);
  e.roleTarget = &second.object();
  e.Attack1(1);
  EXPECT_NEAR(eng::Distance(MarkerAt(e), {-6, 1, 0}), 0, 1e-4f);
  RunSeconds(0.9f);
  EXPECT_TRUE(first.hits.empty());
  EXPECT_EQ(second.hits.size(), 1u);
  RunSeconds(1);
  EXPECT_TRUE(first.hits.empty());
  EXPECT_EQ(second.hits.size(), 2u);
}

TEST_F(Blaster, TheBlastShakesTheCameraOnlyWhenItsAttackHasAShake) {
  for (const float snakTime : {0.0f, 0.4f}) {
    SCOPED_TRACE(snakTime);
    shakes = 0;
    AI_Enemy_E& e = Bomber(snakTime);
    e.BoomSpere(e.transform(), 1);
    EXPECT_EQ(shakes, snakTime > 0 ? 1 : 0);
  }
}

// The volley: the launcher leaves the enemy, stands at its pose and opens
// its projectiles with the row's power; the launch look shows and the
// wind-up sounds; a projectile's burst plays the attack's burst sound.
TEST_F(Blaster, TheVolleyFiresTheLauncherWithTheRowsPower) {
  AI_Enemy_E& e = Bomber();
  e.transform().SetPosition({2, 0, 3});
  e.transform().SetEulerAngles({0, 90, 0});
  eng::Object& launcherObject = Look(e, "Launcher", {0, 2, 0});
  launcherObject.SetActive(false);
  EnemySkillA& launcher = launcherObject.AddComponent<EnemySkillA>();
  launcher.index = 1;
  launcher.reclyTime = 2;
  launcher.speed = 5;
  eng::Object& shot = engine.CreateObject("Shot");
  shot.transform().SetParent(&launcherObject.transform(), false);
  shot.AddComponent<eng::SphereCollider>().SetIsTrigger(true);
  EnemyEffect& projectile = shot.AddComponent<EnemyEffect>();
  launcher.effects.emplace_back(&projectile);
  e.effect2 = &launcher;
  e.effect2R = &Look(e, "Flash");
  e.effect2R->SetActive(false);
  e.Attack2(1);
  EXPECT_EQ(launcherObject.transform().parent(), nullptr);
  EXPECT_TRUE(launcherObject.activeSelf());
  EXPECT_NEAR(eng::Distance(launcherObject.transform().position(), {2, 0, 3}), 0, 1e-4f);
  EXPECT_NEAR(launcherObject.transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(launcher.enemy.get(), &e);
  EXPECT_EQ(projectile.danage, row.Power);
  EXPECT_TRUE(e.effect2R->activeSelf());
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].name, "warn");
  eng::Object& burst = engine.CreateObject("Burst");
  burst.transform().SetPosition({5, 0, 5});
  launcher.OpenBoomAudio(burst.transform());
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1].name, "blast");
  EXPECT_NEAR(eng::Distance(sounds[1].at, {5, 0, 5}), 0, 1e-4f);
}

// Looks the template forgot, or an attack it lacks: one error naming the
// enemy and what is missing, however often the clip calls, and no attack.
TEST_F(Blaster, MissingLooksOrAttacksAreOneErrorAndNoAttack) {
  struct Case {
    const char* field;
    void (*breakIt)(AI_Enemy_E&);
    void (*attack)(AI_Enemy_E&);
  };
  const Case cases[] = {
      {"effect1", [](AI_Enemy_E& e) { e.effect1 = nullptr; }, [](AI_Enemy_E& e) { e.Attack1(1); }},
      {"effect1Boom", [](AI_Enemy_E& e) { e.effect1Boom = nullptr; }, [](AI_Enemy_E& e) { e.Attack1(1); }},
      {"effect2", [](AI_Enemy_E& e) { e.effect2 = nullptr; }, [](AI_Enemy_E& e) { e.Attack2(1); }},
      {"enemyskills", [](AI_Enemy_E& e) { e.enemyskills.resize(1); }, [](AI_Enemy_E& e) { e.Attack1(1); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.field);
    AI_Enemy_E& e = Bomber();
    fighttest::SpyRole& target = Player({6, 1, 0});
    e.roleTarget = &target.object();
    k.breakIt(e);
    eng::LogCapture log;
    k.attack(e);
    if (std::string_view(k.field) != "enemyskills") k.attack(e);
    RunSeconds(2);
    ExpectOneError(log, e, k.field);
    EXPECT_TRUE(target.hits.empty());
    Remove({&e.object(), &target.object()});
  }
}

// The blaster's removal has no film exception: a kind that has reached its
// last day is destroyed in the film too. The host tells the clients; a
// client removes its copy when told.
TEST_F(Blaster, TheBodyGoesBackToItsPoolUntilTheLastDayEvenInTheFilm) {
  std::vector<int> told;
  KvEventCenter::Instance().AddListener(ev::net_enemyE_Deading, [&told](int id) { told.push_back(id); });
  struct Case {
    GameMode mode;
    int day, endDay;
    bool host;
    bool destroyed;
  };
  for (const Case c : {Case{GameMode::Survival, 3, 4, true, false}, Case{GameMode::Survival, 4, 4, true, true},
                       Case{GameMode::Film, 9, 4, true, true}, Case{GameMode::Film, 3, 4, false, false}}) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " day " << c.day << " host " << c.host);
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    DataCenter::Instance().m_GameArgs.GameDay = c.day;
    Network(true, c.host);
    told.clear();
    AI_Enemy_E& e = Bomber();
    e.enemyInfo.EndDay = c.endDay;
    e.enemyBase->_netId = 7;
    e.deadEffect = &Look(e, "Ghost");
    e.deadEffect->SetActive(false);
    eng::Ref<eng::Object> body(&e.object());
    e.Dead();
    if (c.host) {
      e.isStart = true;
      Steps(1);  // the decision step starts the removal
    } else {
      e.NetDeading();
    }
    EXPECT_TRUE(e.deadEffect->activeSelf());
    EXPECT_EQ(told, c.host ? std::vector<int>{7} : std::vector<int>{});
    RunSeconds(4.1f);
    EXPECT_EQ(!body, c.destroyed);
    Remove({body.get()});
  }
}

}  // namespace
}  // namespace blasttest
