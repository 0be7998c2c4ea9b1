// Oil barrels and their spawner: how many a pass places, where, the blast
// once per spawn, the recycling that frees the spot, and the network sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "level/oil_base.h"
#include "tests/level/hazards_fixture.h"

namespace {

using hazardstest::HazardField;
using hazardstest::kSpotGap;
using fighttest::RoleHit;
using fighttest::SpyRole;

class HazardsOil : public HazardField {
 protected:
  // Finds the barrel by position, since it stands exactly on its spot. When none is there, the
  // failure is recorded and some other barrel is returned so that the reference stays usable. This
  // needs at least one barrel on the field.
  OilBase& BarrelAt(const OilFactoryManager& oil, int spot) {
    eng::Object& go = oil.points[static_cast<std::size_t>(spot)]->object();
    for (eng::Object* barrel : engine.FindObjectsWithTag("T_Oil")) {
      if (eng::Distance(barrel->transform().position(), go.transform().position()) < 0.01f)
        return *barrel->GetComponent<OilBase>();
    }
    ADD_FAILURE() << "no barrel at spot " << spot;
    return *engine.FindWithTag("T_Oil")->GetComponent<OilBase>();
  }
};

// A pass places the smallest of three numbers: the cap minus the barrels standing, the rate, and
// the spots with no player near. In the first row these are 5 - 4 = 1, 2 and 6, so one is placed.
// With a player near one of three spots they are 5, 3 and 2, so two are placed.
TEST_F(HazardsOil, APassPlacesWhatTheCapTheRateAndTheFreeSpotsAllow) {
  struct Case {
    const char* what;
    int spots, maxNumber, rateNumber, standing;
    std::vector<int> playerNear;  // spots with a player within 60
    int placed;
  };
  const Case cases[] = {
      {"one short of the cap", 6, 5, 2, 4, {}, 1},
      {"the rate", 6, 5, 2, 0, {}, 2},
      {"at the cap", 6, 5, 2, 5, {}, 0},
      {"a player near one of three spots", 3, 5, 3, 0, {1}, 2},
      {"players near every spot", 2, 5, 3, 0, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OilFactoryManager& oil = Oil(c.spots, c.maxNumber, c.rateNumber);
    // The count is set by hand with no barrels behind it, so all the spots are still free and only
    // the cap is tested.
    oil.currectOilNumber = c.standing;
    std::vector<SpyRole*> players;
    // A player at z = 50 is within 60 of its own spot and well beyond that from the others.
    for (int spot : c.playerNear) players.push_back(&Player({kSpotGap * static_cast<float>(spot), 0, 50}));
    eng::LogCapture log;
    oil.CreatOil();
    EXPECT_EQ(Used(oil).size(), static_cast<std::size_t>(c.placed));
    EXPECT_EQ(oil.currectOilNumber, c.standing + c.placed);
    for (int spot : c.playerNear) EXPECT_TRUE(oil.points[static_cast<std::size_t>(spot)]->isNoUse);
    EXPECT_EQ(log.Count("Oil pass: " + std::to_string(c.placed) + " placed"), 1u);
    EXPECT_TRUE(placedOil.empty()) << "single play relays nothing";
    // The barrels placed stand where they are; the next case has spots of its own.
    for (SpyRole* p : players) engine.Destroy(p->object());
    engine.Destroy(oil.object());
    // One step lets the destroyed players and spawner go before the next case measures distances
    // to players.
    Steps(1);
  }
}

// The barrel stands at the origin. The enemy at 6.5 drops from 1000 to 200, a hit of 800, and the
// one at 7.6 is untouched. The immune player stands closer than the one that is hit, so distance
// cannot be what spares it.
TEST_F(HazardsOil, TheBlastReachesSevenUnitsSparesTheInvincibleAndTheC10010AndHappensOnce) {
  OilFactoryManager& oil = Oil(1);
  oil.CreatOil();
  OilBase& barrel = BarrelAt(oil, 0);
  EnemyBase& near = Enemy({6.5f, 0, 0}, 1000);
  EnemyBase& far = Enemy({7.6f, 0, 0}, 1000);
  EnemyBase& invincible = Enemy({0, 0, 3}, 1000, true);
  SpyRole& player = Player({0, 0, -6});
  SpyRole& immune = Player({0, 0, -3}, "C10010");
  eng::LogCapture log;
  EXPECT_TRUE(barrel.Boom());
  EXPECT_EQ(near.currectHp, 200);
  EXPECT_EQ(far.currectHp, 1000);
  EXPECT_EQ(invincible.currectHp, 1000);
  ASSERT_EQ(player.hits.size(), 1u);
  EXPECT_EQ(player.hits[0].enemyName, "Oil");
  EXPECT_TRUE(immune.hits.empty());
  EXPECT_EQ(tasks, std::vector<std::string>{"Oil"});
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_FLOAT_EQ(shakes[0].first, 0.1f);
  EXPECT_FLOAT_EQ(shakes[0].second, 2);

  // A second hit during the blast finds the collider off and does nothing.
  const int mask = engine.tagsAndLayers().GetMask({"L_Enemy"});
  // Other colliders may still overlap here, and only the barrel's own must be missing.
  for (eng::Collider* c : eng::Physics::OverlapSphere(barrel.transform().position(), 1, mask))
    EXPECT_NE(&c->object(), &barrel.object());
  Steps(5);
  EXPECT_FALSE(barrel.Boom());
  // The damage method is also called directly, past the refusal in Boom. The enemy staying at 200
  // shows that the damage itself runs once per spawn.
  barrel.DoDamageBoom();
  EXPECT_EQ(near.currectHp, 200);
  EXPECT_EQ(player.hits.size(), 1u);
  EXPECT_EQ(RecorderCenter::Instance().GetInt("OilBoomTimes", 0), 1);
  EXPECT_EQ(tasks.size(), 1u);
  EXPECT_EQ(log.Count("Oil barrel 0 blew up at (0.0, 0.0, 0.0)"), 1u);
}

// The waits close in on the 3.4 s from both sides. At 0.44 + 2.9 = 3.34 s the barrel still holds
// its spot, and at 3.46 s it has gone back to the pool and the spot is free.
TEST_F(HazardsOil, ABlownBarrelLeavesItsSpotAfterThreePointFourSecondsAndCanBePlacedAgain) {
  OilFactoryManager& oil = Oil(1);
  oil.CreatOil();
  OilBase& barrel = BarrelAt(oil, 0);
  ASSERT_TRUE(barrel.A->activeSelf());
  ASSERT_FALSE(barrel.B->activeSelf());
  barrel.Boom();
  EXPECT_TRUE(barrel.B->activeSelf());
  RunSeconds(0.44f);
  EXPECT_FALSE(barrel.A->activeSelf());
  RunSeconds(2.9f);
  EXPECT_TRUE(barrel.object().activeSelf());
  EXPECT_FALSE(oil.points[0]->isNoUse);
  RunSeconds(0.12f);
  EXPECT_FALSE(barrel.object().activeSelf()) << "back in its pool";
  EXPECT_TRUE(oil.points[0]->isNoUse);
  EXPECT_EQ(oil.currectOilNumber, 0);

  // The same copy comes back intact and may blow up again.
  oil.CreatOil();
  // The old reference is still good because the pool hands out the same copy. Placing it again
  // restores A and B and allows a new blast, so the recorded total reaches 2.
  EXPECT_TRUE(barrel.object().activeSelf());
  EXPECT_TRUE(barrel.A->activeSelf());
  EXPECT_FALSE(barrel.B->activeSelf());
  EXPECT_TRUE(barrel.Boom());
  EXPECT_EQ(RecorderCenter::Instance().GetInt("OilBoomTimes", 0), 2);
}

// The host half checks what is sent, and the client half checks that relays are followed without
// deciding anything. The recorded events and the blast total carry over from the first half to the
// second.
TEST_F(HazardsOil, TheHostRelaysPlacementsAndBlastsAndAClientOnlyMirrorsThem) {
  Network(true, true);
  OilFactoryManager& host = Oil(2);
  host.CreatOil();
  std::vector<int> relayed = placedOil;
  // The order in which a pass picks its spots is not part of the check, so the numbers are sorted
  // first.
  std::sort(relayed.begin(), relayed.end());
  EXPECT_EQ(relayed, (std::vector<int>{0, 1}));
  OilBase& barrel = BarrelAt(host, 0);
  // The id differs from the spot number, which shows that the blast is relayed by network id.
  barrel.netOilID = 7;
  barrel.Boom();
  EXPECT_EQ(oilBooms, std::vector<int>{7});
  engine.Destroy(host.object());
  Steps(1);

  Client();
  OilFactoryManager& client = Oil(2);
  client.CreatOil();
  EXPECT_TRUE(Used(client).empty()) << "a client decides no placement";
  // The arguments are the spot and the network id: barrel 12 goes to spot 1, whatever the client's
  // own pass would do.
  client.NetCreatOil(1, 12);
  EXPECT_EQ(Used(client), std::vector<int>{1});
  eng::Ref<eng::Object> mirrored = LobbyManager::Instance().serverGamePlayer->allOil.at(12);
  ASSERT_TRUE(mirrored);
  OilBase& copy = *mirrored->GetComponent<OilBase>();
  EXPECT_EQ(copy.netOilID, 12);
  EXPECT_FALSE(copy.Boom()) << "a client decides no blast";
  // The enemy stands 1 unit from the mirrored barrel, well inside the blast, so its full hp means
  // that the client deals no damage.
  EnemyBase& enemy = Enemy({kSpotGap + 1, 0, 0}, 1000);
  copy.NetDoDamageBoom();
  EXPECT_TRUE(copy.exploded());
  EXPECT_EQ(RecorderCenter::Instance().GetInt("OilBoomTimes", 0), 2);  // the host's and the mirrored one
  EXPECT_EQ(enemy.currectHp, 1000) << "damage is the host's";
  // Still the host's single relay, since a mirrored blast is not sent on again.
  EXPECT_EQ(oilBooms.size(), 1u);
}

// Spot 0 is first filled with id 3, and each bad relay must then leave that state alone. Of the
// two spots only 0 and 1 exist, so 5 and -1 are refused. Id 3 is taken, and id 0 is refused
// although no barrel holds it.
TEST_F(HazardsOil, BadRelaysAndASpawnerWithoutSpotsAreLoggedAndPlaceNothing) {
  Client();
  OilFactoryManager& client = Oil(2);
  client.NetCreatOil(0, 3);
  eng::LogCapture log;
  struct Case {
    int spot, id;
    const char* error;
  };
  const Case cases[] = {{5, 4, "no such spot"}, {-1, 4, "no such spot"}, {0, 4, "the spot is in use"},
                        {1, 3, "the id is not free"}, {1, 0, "the id is not free"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    log.Clear();
    client.NetCreatOil(c.spot, c.id);
    EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error));
    EXPECT_EQ(Used(client), std::vector<int>{0});
  }
  OilBase& barrel = *LobbyManager::Instance().serverGamePlayer->allOil.at(3)->GetComponent<OilBase>();
  barrel.NetDoDamageBoom();
  log.Clear();
  // The second relay for the same barrel gives only a warning and does not raise the blast count.
  barrel.NetDoDamageBoom();
  EXPECT_TRUE(log.Contains("is not standing", eng::LogLevel::Warning));
  EXPECT_EQ(RecorderCenter::Instance().GetInt("OilBoomTimes", 0), 1);

  // A client decides no placement, so the spawner without spots is tried in single play.
  Network(false, false);
  log.Clear();
  OilFactoryManager& empty = Oil(0);
  empty.CreatOil();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("no barrel spots", eng::LogLevel::Error));
  EXPECT_EQ(empty.currectOilNumber, 0);
}

}  // namespace
