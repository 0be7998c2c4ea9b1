#include <gtest/gtest.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "tests/enemies/ai_enemy_a_fixture.h"

namespace enemyatest {
namespace {

// A self-destructing kind with its looks: a body renderer, the warning
// effects, the burst effect and the bursts 1 (3 m, 2.5 x power) and 2
// (5 m, 1 x power) centred on the enemy.
class SelfDestruct : public KindA {
 protected:
  SelfDestruct() {
    row.IsSelfBoom = 1;
    row.SelfBoomTime = 1;
    row.BoomShakeTime = 0.4f;
    row.Power = 7;
    row.EndDay = 10;
    DataCenter::Instance().m_GameArgs.GameDay = 3;
    KvEventCenter::Instance().AddListener(ev::ShakeCamera_0f_1f, [this](float, float, eng::Vector3) { ++shakes; });
    KvEventCenter::Instance().AddListener(ev::net_enemyA_Deading, [this](int id) { told.push_back(id); });
  }

  ChaseSpy& Bomber(const eng::Vector3& at) {
    ChaseSpy& a = A(at);
    eng::Object& body = Piece(a.object(), "Body", true);
    body_ = &body.AddComponent<eng::MeshRenderer>();
    body_->SetSharedMaterial(shared);
    a.smr = body_;
    a.readyEffect = &Piece(a.object(), "Ready", true);
    a.readyUIEffect = &Piece(a.object(), "ReadyUI", true);
    a.bommEffect = &Piece(a.object(), "Bomm", true);
    a.eyeEffect = &Piece(a.object(), "Eyes", true);
    a.minMap = &Piece(a.object(), "Marker", true);
    a.red = eng::Color::Red();
    a.enemyskills = {EnemySkillArgs{}, Skill(a.transform(), 3, 2.5f, "boom"), Skill(a.transform(), 5, 1)};
    a.InitController(row);
    return a;
  }

  std::shared_ptr<eng::Material> shared = std::make_shared<eng::Material>("Standard");
  eng::Renderer* body_ = nullptr;
  int shakes = 0;
  std::vector<int> told;
};

// The body stands and glows, then bursts: hidden, the burst effect shown,
// and the first player within the burst's reach takes 2.5 x 7 = 17.
TEST_F(SelfDestruct, TheBodyGlowsThenBurstsAndHurtsTheFirstPlayerInRange) {
  ChaseSpy& a = Bomber({10, 0, 10});
  ASSERT_TRUE(a.mat);
  EXPECT_NE(a.mat, shared);  // the glow is this body's own
  EXPECT_EQ(a.mat->shaderName(), "Legacy Shaders/Diffuse");
  EXPECT_FALSE(a.readyEffect->activeSelf());
  EXPECT_FALSE(a.bommEffect->activeSelf());
  fighttest::SpyRole& near = Player({11, 0, 10}, "near");
  fighttest::SpyRole& later = Player({10, 0, 11}, "later");
  fighttest::SpyRole& far = Player({14, 0, 10}, "far");
  a.roleTarget = &near.object();
  Steps(1);

  a.Dead();
  EXPECT_TRUE(a.isDead);
  EXPECT_EQ(a.GetCurrectType(), StateTypeEnum::EI);
  EXPECT_TRUE(a.myAnim->GetBool("IsDead"));
  EXPECT_TRUE(a.minMap->activeSelf());
  EXPECT_FALSE(a.myCharCtrl->enabled());
  EXPECT_FALSE(a.enemyNav->enabled());
  EXPECT_EQ(a.mat->shaderName(), "Custom/DDRimLightSurfSingle");
  EXPECT_EQ(a.mat->GetColor("_RimColor"), eng::Color::Black());
  EXPECT_TRUE(a.readyEffect->activeSelf());
  EXPECT_TRUE(a.readyUIEffect->activeSelf());

  RunSeconds(0.5f);
  const eng::Color half = a.mat->GetColor("_RimColor");
  EXPECT_GT(half.r, 0.1f);
  EXPECT_LT(half.r, 0.9f);
  EXPECT_TRUE(near.hits.empty());
  RunSeconds(0.6f);
  EXPECT_EQ(a.mat->GetColor("_RimColor"), eng::Color::Red());
  EXPECT_FALSE(body_->enabled());
  EXPECT_TRUE(a.bommEffect->activeSelf());
  EXPECT_FALSE(a.readyEffect->activeSelf());
  EXPECT_FALSE(a.readyUIEffect->activeSelf());
  EXPECT_FALSE(a.eyeEffect->activeSelf());
  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_EQ(near.hits[0].damage, 17);
  EXPECT_EQ(near.hits[0].enemyName, row.Name);
  EXPECT_EQ(near.hits[0].hitEffect, 2);
  EXPECT_EQ(near.hits[0].attackType, 3);
  EXPECT_TRUE(later.hits.empty());
  EXPECT_TRUE(far.hits.empty());
  EXPECT_EQ(shakes, 1);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back().name, "boom");
}

// The role "C10010" is never hurt by a burst: when its collider comes first
// nobody is, whoever else stands in range. The kinds with a second burst
// strike with attack 2 and play their own death.
TEST_F(SelfDestruct, TheBurstSparesOneRoleAndTheSecondKindsStrikeWithAttackTwo) {
  struct Case {
    const char* kind;
    const char* first;
    int damage;  // to the first player; 0: nobody is hurt
    bool deathTrigger;
  };
  for (const Case c : {Case{"30001", "C10010(Clone)", 0, false}, Case{"30001", "C10010", 0, false},
                       Case{"30001", "C10011(Clone)", 17, false}, Case{"50009", "C10001(Clone)", 7, true}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.first);
    row.Name = c.kind;
    ChaseSpy& a = Bomber({10, 0, 10});
    fighttest::SpyRole& first = Player({11, 0, 10}, c.first);
    fighttest::SpyRole& second = Player({10, 0, 11}, "C10002(Clone)");
    a.Dead();
    EXPECT_EQ(a.myAnim->GetBool("Dead"), c.deathTrigger);
    RunSeconds(1.1f);
    if (c.damage == 0) {
      EXPECT_TRUE(first.hits.empty());
    } else {
      ASSERT_EQ(first.hits.size(), 1u);
      EXPECT_EQ(first.hits[0].damage, c.damage);
    }
    EXPECT_TRUE(second.hits.empty());
    for (eng::Object* o : {&a.object(), &first.object(), &second.object()}) eng::Destroy(*o);
    Steps(1);
  }
}

// The death sequence starts at the next step: the host tells the clients,
// the spawner hears of it at once, and 3 s later the body, which never
// sank, goes back to its pool while its kind has days left, and is
// destroyed otherwise, in the film too.
TEST_F(SelfDestruct, TheBodyLeavesThreeSecondsLaterWithoutSinking) {
  struct Case {
    GameMode mode;
    int day;
    bool destroyed;
  };
  for (const Case c : {Case{GameMode::Survival, 3, false}, Case{GameMode::Survival, 10, true},
                       Case{GameMode::Film, 10, true}}) {
    SCOPED_TRACE(testing::Message() << "day " << c.day);
    Network(true, true);
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    DataCenter::Instance().m_GameArgs.GameDay = c.day;
    PoolBase::Instance().m_Pools[row.Name] = std::make_shared<PoolSub>(nullptr, row.Name);
    told.clear();
    row.EndDay = 10;
    ChaseSpy& a = Bomber({10, 0, 10});
    int removed = 0;
    a.enemyBase->Dead.Add([&removed](MonsterArgs, eng::Ref<eng::Object>) { ++removed; });
    eng::Ref<eng::Object> body(&a.object());
    a.Dead();
    Steps(1);
    EXPECT_EQ(told, std::vector<int>{77});
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(a.deadEffect && a.deadEffect->activeSelf());
    RunSeconds(2.9f);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FLOAT_EQ(body->transform().position().y, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(!body, c.destroyed);
    if (body) {
      EXPECT_FALSE(body->activeSelf());
      eng::Destroy(*body);
    }
    Steps(1);
    PoolBase::Instance().RemoveAll();
  }
}

// A body that goes back to its pool or is destroyed before its fuse burns
// out never bursts: no damage, no burst effect, no shake.
TEST_F(SelfDestruct, AFuseEndsWithItsBody) {
  struct Case {
    bool destroy;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.destroy);
    row.SelfBoomTime = 5;
    PoolBase::Instance().m_Pools[row.Name] = std::make_shared<PoolSub>(nullptr, row.Name);
    ChaseSpy& a = Bomber({10, 0, 10});
    fighttest::SpyRole& near = Player({11, 0, 10}, "near");
    a.roleTarget = &near.object();
    eng::Ref<eng::Object> bomm = a.bommEffect;
    eng::Ref<eng::Object> body(&a.object());
    a.Dead();
    if (c.destroy) {
      eng::Destroy(a.object());
    }
    RunSeconds(6);
    EXPECT_TRUE(near.hits.empty());
    EXPECT_EQ(shakes, 0);
    if (!c.destroy) {
      ASSERT_TRUE(body);
      EXPECT_FALSE(body->activeSelf());
      EXPECT_FALSE(bomm->activeSelf());
      eng::Destroy(*body);
    }
    eng::Destroy(near.object());
    Steps(1);
    PoolBase::Instance().RemoveAll();
  }
}

// Template faults cost only the step that needs them: a burst the template
// lacks, a burst without a centre, a body without a renderer.
TEST_F(SelfDestruct, ABurstMissingFromTheTemplateIsReportedAndHurtsNobody) {
  struct Case {
    bool noBurst, noCentre, noBody;
  };
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    ChaseSpy& a = Bomber({10, 0, 10});
    fighttest::SpyRole& near = Player({11, 0, 10}, "near");
    eng::LogCapture log;
    if (c.noBurst) a.enemyskills.resize(1);
    if (c.noCentre) a.enemyskills[1].skillPos = nullptr;
    if (c.noBody) {
      a.smr = nullptr;
      a.mat = nullptr;
      a.InitController(row);
    }
    a.Dead();
    RunSeconds(1.1f);
    EXPECT_EQ(log.Count("AI_Enemy_A on"), 1u);
    EXPECT_EQ(near.hits.empty(), !c.noBody);
    EXPECT_TRUE(a.bommEffect->activeSelf());
    eng::Destroy(a.object());
    eng::Destroy(near.object());
    Steps(1);
  }
}

// Other kinds die as every enemy does; a client starts the same sequence
// when the host says so, and tells nobody.
TEST_F(SelfDestruct, OtherKindsDieAsUsualAndClientsFollowTheHost) {
  row.IsSelfBoom = 0;
  row.DeadTypeNumber = 1;
  Network(true, true);
  ChaseSpy& host = A({10, 0, 10});
  host.Dead();
  EXPECT_EQ(host.GetCurrectType(), StateTypeEnum::ED);
  Steps(1);
  EXPECT_EQ(told, std::vector<int>{77});
  Network(true, false);
  row.IsSelfBoom = 1;
  PoolBase::Instance().m_Pools[row.Name] = std::make_shared<PoolSub>(nullptr, row.Name);
  ChaseSpy& client = Bomber({20, 0, 10});
  client.Dead();
  client.NetDeading();
  RunSeconds(3.1f);
  EXPECT_EQ(told, std::vector<int>{77});
  EXPECT_FALSE(client.object().activeSelf());
}

}  // namespace
}  // namespace enemyatest
