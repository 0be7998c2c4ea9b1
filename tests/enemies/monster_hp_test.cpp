// The floating health bars: bound to a hurt enemy, reset and tweened by each
// hit, placed over it on the screen, ended 1.3 s after the last hit or at
// once when the enemy is gone, and lent again from the manager's list.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

// The bar's images are at kRest right after a hit and at kEnd once it has ended. Red is 1 in both,
// which is why ExpectColours compares green and alpha, the channels that tell the two apart.
const eng::Color kRest{1, 1, 1, 1};
const eng::Color kEnd{1, 0, 0, 0};

// Adds a tagged main camera and a health bar offset of 2.5 to the enemy fixture. The member
// initialisers run before the constructor's body, so the lender exists before the camera does and
// camera's nullptr is then overwritten.
class EnemyBars : public EnemyFight {
 protected:
  EnemyBars() {
    eng::Object& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<eng::Camera>();
    Row("30001").HpOffset = 2.5f;
  }
  EnemyBase& Ahead(float x) {
    EnemyBase& enemy = Spawn();
    enemy.transform().SetPosition({x, 0, 10});
    return enemy;
  }
  static void ExpectColours(const MonsterHp& bar, const eng::Color& c) {
    for (const eng::Image* image : {bar.hp.get(), bar.bg1.get(), bar.bg2.get()}) {
      EXPECT_NEAR(image->color.g, c.g, 1e-4);
      EXPECT_NEAR(image->color.a, c.a, 1e-4);
    }
  }

  EnemyHpManager& bars = Bars();
  eng::Camera* camera = nullptr;
};

// Follows one hit along its time line: full bar at once, fill settled by 0.32 s, still shown at
// 1.2 s, hidden by 1.4 s. The end at 1.3 s lies between the last two checks.
TEST_F(EnemyBars, AHitShowsTheBarAboveTheEnemyFillsItDownFadesItAndEndsIt) {
  EnemyBase& enemy = Ahead(0);
  enemy.DoDamage(30, 0, nullptr, 0, 0, false, 0);
  ASSERT_TRUE(enemy.enemyHp);
  MonsterHp& bar = *enemy.enemyHp;
  EXPECT_TRUE(bar.object().activeSelf());
  EXPECT_EQ(bar.enemyTarget.get(), &enemy.object());
  EXPECT_FLOAT_EQ(bar.offset.y, 2.5f);
  // The hit has already landed, but the fill starts from the old health and moves down over the
  // next frames.
  EXPECT_FLOAT_EQ(bar.hp->fillAmount, 1);
  ExpectColours(bar, kRest);

  RunSeconds(0.32f);
  // 30 of 100 health are gone, so the fill settles at 70 / 100 = 0.7.
  EXPECT_NEAR(bar.hp->fillAmount, 0.7f, 1e-4);
  const eng::Vector3 screen = camera->WorldToScreenPoint(enemy.transform().position() + eng::Vector3{0, 2.5f, 0});
  EXPECT_NEAR(bar.transform().position().x, screen.x, 1e-3);
  EXPECT_NEAR(bar.transform().position().y, screen.y, 1e-3);

  RunSeconds(0.88f);  // 1.2 s after the hit
  EXPECT_TRUE(bar.object().activeSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(bar.object().activeSelf());
  // Both directions of the link must be cut, or the next hit on this enemy would find a bar that
  // is no longer its own. The bar itself is only hidden, so the reference stays usable.
  EXPECT_FALSE(enemy.enemyHp);
  EXPECT_FALSE(bar.enemy);
  ExpectColours(bar, kEnd);
}

TEST_F(EnemyBars, ASecondHitKeepsTheBarAndRestartsItsTime) {
  EnemyBase& enemy = Ahead(0);
  enemy.DoDamage(30, 0, nullptr, 0, 0, false, 0);
  MonsterHp* bar = enemy.enemyHp.get();
  RunSeconds(1.0f);
  enemy.DoDamage(30, 0, nullptr, 0, 0, false, 0);
  EXPECT_EQ(enemy.enemyHp.get(), bar);
  // The fill restarts from where the first hit left it, 0.7, and not from full; it then runs down
  // to 40 / 100 = 0.4.
  EXPECT_NEAR(bar->hp->fillAmount, 0.7f, 1e-4);
  ExpectColours(*bar, kRest);
  RunSeconds(0.32f);
  EXPECT_NEAR(bar->hp->fillAmount, 0.4f, 1e-4);
  RunSeconds(0.88f);
  EXPECT_TRUE(bar->object().activeSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(bar->object().activeSelf());
  EXPECT_EQ(bars.enemyHPs.size(), 1u);
}

// Three enemies hurt at the same time need three bars. After 1.5 s all of them have ended, so the
// fourth enemy takes the first free one, index 0, and the list stays at three.
TEST_F(EnemyBars, BarsAreMadeOnlyWhenNoneIsFreeAndReusedInOrder) {
  EnemyBase* three[] = {&Ahead(-2), &Ahead(0), &Ahead(2)};
  for (EnemyBase* e : three) e->DoDamage(10, 0, nullptr, 0, 0, false, 0);
  ASSERT_EQ(bars.enemyHPs.size(), 3u);
  EXPECT_NE(three[0]->enemyHp.get(), three[1]->enemyHp.get());
  RunSeconds(1.5f);
  EnemyBase& fourth = Ahead(4);
  fourth.DoDamage(10, 0, nullptr, 0, 0, false, 0);
  EXPECT_EQ(bars.enemyHPs.size(), 3u);
  EXPECT_EQ(fourth.enemyHp.get(), bars.enemyHPs[0].get());
  EXPECT_EQ(bars.enemyHPs[0]->enemy.get(), &fourth);
}

TEST_F(EnemyBars, ABarFollowsItsEnemyAndEndsAtOnceWhenTheEnemyIsGone) {
  enum class Gone { Moved, Inactive, Destroyed };
  for (Gone gone : {Gone::Moved, Gone::Inactive, Gone::Destroyed}) {
    SCOPED_TRACE(static_cast<int>(gone));
    EnemyBase& enemy = Ahead(0);
    enemy.DoDamage(10, 0, nullptr, 0, 0, false, 0);
    MonsterHp* bar = enemy.enemyHp.get();
    // Lets the bar follow its enemy for a frame before anything happens to that enemy.
    engine.RunFrame(0.02f);
    switch (gone) {
      case Gone::Moved: {
        enemy.transform().SetPosition({3, 1, 12});
        engine.RunFrame(0.02f);
        // The expected point is the new position raised by the 2.5 offset: 1 + 2.5 = 3.5.
        const eng::Vector3 screen = camera->WorldToScreenPoint(eng::Vector3{3, 3.5f, 12});
        EXPECT_NEAR(bar->transform().position().x, screen.x, 1e-3);
        EXPECT_NEAR(bar->transform().position().y, screen.y, 1e-3);
        EXPECT_TRUE(bar->object().activeSelf());
        // Goes on with the next kind of the for loop, past the checks below, which hold only for
        // an enemy that is gone.
        continue;
      }
      case Gone::Inactive:
        enemy.object().SetActive(false);
        break;
      case Gone::Destroyed:
        eng::Destroy(enemy.object());
        break;
    }
    // Two frames are 0.04 s, far short of 1.3 s, so the bar can have ended only because its enemy
    // went away.
    engine.RunFrames(2, 0.02f);
    EXPECT_FALSE(bar->object().activeSelf());
    // An inactive enemy's object still exists, so here the bar must have let go of it by itself.
    EXPECT_FALSE(bar->enemyTarget);
  }
}

// No fight frame waits for the disk: the lender has its bar by the time
// the scene is up, so the file may go and the first hit still shows one.
TEST_F(EnemyBars, TheLenderReadsItsBarWhenItWakesNotAtTheFirstHit) {
  // The fixture's bars member was set up before this body runs, so the file disappears only after
  // the lender has read it.
  std::filesystem::remove(assets.root() / "Textures/UI/Prefabs/EnemyHP.prefab");
  eng::LogCapture log;
  EnemyBase& enemy = Ahead(0);
  enemy.DoDamage(10, 0, nullptr, 0, 0, false, 0);
  EXPECT_TRUE(enemy.enemyHp);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(EnemyBars, AMissingBarTemplateIsOneErrorAndTheHitStillLands) {
  // The file still exists and parses, but holds no components, so the failure is a template
  // without a bar and not an unreadable file.
  assets.Write("Textures/UI/Prefabs/EnemyHP.prefab", R"({"components": []})");
  engine.Module<eng::Resources>().SetRoot(assets.root());
  // The lender reads its bar when it wakes: a fight scene's lender over the
  // damaged content.
  engine.DestroyImmediate(bars.object());
  // The fixture's bars reference belonged to the lender just destroyed, so nothing from here on
  // may use it.
  engine.CreateObject("EnemyHpManager").AddComponent<EnemyHpManager>();
  // Starts after the new lender has been made, so the one error counted below belongs to the spawn
  // and the hit, not to the lender's waking.
  eng::LogCapture log;
  EnemyBase& enemy = Ahead(0);
  enemy.DoDamage(10, 0, nullptr, 0, 0, false, 0);
  EXPECT_EQ(enemy.currectHp, 90);
  EXPECT_FALSE(enemy.enemyHp);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("EnemyHP"));
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

// The bar the game ships: made hidden, bound and shown by the first hit.
TEST(ShippedEnemyBar, TheTemplateCarriesABarWithItsThreeImages) {
  // Declared before the engine and so destroyed after it: the singletons outlast the engine's
  // objects.
  testsupport::FreshSingletons fresh;
  eng::Engine engine;
  engine.Module<eng::Resources>().SetRoot(std::string(DUSKFRONT_SOURCE_DIR) + "/content");
  eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
  // The component types have to be registered before the lender is created, since it reads the
  // template as it wakes and the template's components are looked up by type.
  eng::RegisterUiComponents(registry);
  RegisterEnemiesComponents(registry);
  eng::LogCapture log;
  EnemyHpManager& bars = engine.CreateObject("EnemyHpManager").AddComponent<EnemyHpManager>();
  DataCenter::Instance().MonsterArgsDic["30001"].Name = "30001";
  DataCenter::Instance().MonsterArgsDic["30001"].Hp = 100;
  eng::Object& go = engine.CreateObject("30001");
  EnemyBase& enemy = go.AddComponent<EnemyBase>();
  // This enemy never goes through OnSpawn, so its configuration and health are filled in by hand
  // before the hit.
  enemy.monsterArgs = *DataCenter::Instance().GetMonsterArgs("30001");
  enemy.currectHp = 100;
  enemy.DoDamage(25, 0, nullptr, 0, 0, false, 0);
  ASSERT_TRUE(enemy.enemyHp);
  EXPECT_EQ(bars.enemyHPs.size(), 1u);
  EXPECT_TRUE(enemy.enemyHp->object().activeSelf());
  EXPECT_TRUE(enemy.enemyHp->hp && enemy.enemyHp->bg1 && enemy.enemyHp->bg2);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace enemytest
