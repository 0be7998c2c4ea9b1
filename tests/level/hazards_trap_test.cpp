// Traps and their spawner: the pass, its 0.05 s spacing, the snap that hurts
// everyone within 1.5 m once per spawn, the reset, and the network sides.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/physics/sphere_collider.h"
#include "app/data/data_center.h"
#include "level/oil_base.h"
#include "level/trap_base.h"
#include "tests/level/hazards_fixture.h"

namespace {

using hazardstest::HazardField;
using hazardstest::kSpotGap;
using fighttest::RoleHit;
using fighttest::SpyRole;

// Runs the spawner's placement pass over simulated frames and follows the traps from being placed
// to snapping and going back to their pool. Pass has to finish before TrapAt can find a trap, and
// a trap snaps only in a step after somebody has come into its reach. The spawner's
// currectTrapNumber and each anchor's isNoUse are the shared records: placing a trap raises the
// count and takes the anchor, and the end of the trap's sequence gives both back.
class HazardsTrap : public HazardField {
 protected:
  // Runs a pass on its own object until it ends.
  void Pass(TrapFactoryManager& traps, float seconds = 0.3f) {
    // At 0.05 s apart, three placements take about 0.15 s, so the default 0.3 s covers a full
    // pass.
    traps.StartSequence(traps.CreatTrap());
    RunSeconds(seconds);
  }
  TrapBase& TrapAt(const TrapFactoryManager& traps, int anchor) {
    const eng::Vector3 at = traps.points[static_cast<std::size_t>(anchor)]->transform().position();
    for (eng::Object* root : engine.RootObjects()) {
      TrapBase* trap = root->GetComponent<TrapBase>();
      // Traps back in the pool are inactive and may still lie at an old position, so only active
      // ones count. Positions are compared with a centimetre of tolerance, not for equality.
      if (trap && root->activeSelf() && eng::Distance(root->transform().position(), at) < 0.01f) return *trap;
    }
    ADD_FAILURE() << "no trap at anchor " << anchor;
    // A reference has to be returned and ADD_FAILURE only records the failure, so throwing is what
    // ends the test.
    throw std::runtime_error("no trap");
  }
};

TEST_F(HazardsTrap, APassPlacesWhatTheCapTheRateAndTheFreeAnchorsAllow) {
  struct Case {
    const char* what;
    int anchors, maxNumber, rateNumber, live;
    std::vector<int> playerNear;  // anchors with a player within 8 m
    int placed;
  };
  // The number placed is the smallest of the rate, the room under the cap and the free anchors: 5
  // less 4 live leaves 1, and of two anchors one with a player near leaves 1.
  const Case cases[] = {
      {"one short of the cap", 6, 5, 3, 4, {}, 1},
      {"the rate", 6, 5, 3, 0, {}, 3},
      {"a player near one anchor", 2, 5, 3, 0, {0}, 1},
      {"at the cap", 3, 5, 3, 5, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrapFactoryManager& traps = Traps(c.anchors, c.maxNumber, c.rateNumber);
    // The live count is set by hand without any traps existing, since the pass measures its room
    // by this number.
    traps.currectTrapNumber = c.live;
    std::vector<SpyRole*> players;
    // Seven metres from the anchor is inside the 8 m that keep it empty.
    for (int a : c.playerNear) players.push_back(&Player({kSpotGap * static_cast<float>(a), 0, 7}));
    Pass(traps);
    EXPECT_EQ(Used(traps).size(), static_cast<std::size_t>(c.placed));
    EXPECT_EQ(traps.currectTrapNumber, c.live + c.placed);
    // True means free: the anchor near the player was passed over.
    for (int a : c.playerNear) EXPECT_TRUE(traps.points[static_cast<std::size_t>(a)]->isNoUse);
    // The players must go before the next case, or they would keep its anchors empty too.
    for (SpyRole* p : players) engine.Destroy(p->object());
    engine.Destroy(traps.object());
    Steps(1);
  }
}

TEST_F(HazardsTrap, ThreeTrapsArePlacedFiveHundredthsOfASecondApart) {
  TrapFactoryManager& traps = Traps(3);
  traps.StartSequence(traps.CreatTrap());
  std::vector<float> times;
  for (int frame = 1; frame <= 15; ++frame) {
    Steps(1);
    while (times.size() < Used(traps).size()) times.push_back(static_cast<float>(frame) * fighttest::kStep);
  }
  ASSERT_EQ(times.size(), 3u);
  // Even the first trap comes after a wait of 0.05 s, not at the start of the pass.
  EXPECT_NEAR(times[0], 0.05f, 0.021f);
  EXPECT_NEAR(times[1] - times[0], 0.05f, 0.021f);
  // Measured from the first placement and not the second, so the tolerance also catches a spacing
  // that drifts.
  EXPECT_NEAR(times[2] - times[0], 0.10f, 0.021f);
  EXPECT_EQ(traps.currectTrapNumber, 3);
}

TEST_F(HazardsTrap, TheFirstToStepInSnapsItAndEveryoneWithinOneAndAHalfMetresIsHurtOnce) {
  TrapFactoryManager& traps = Traps(1);
  Pass(traps);
  TrapBase& trap = TrapAt(traps, 0);
  EXPECT_TRUE(trap.A->activeSelf());
  EXPECT_FALSE(trap.B->activeSelf());
  // At 1.2 m it is within the snap's 1.5 m, while the enemy at 3 m is not.
  EnemyBase& beside = Enemy({1.2f, 0, 0}, 100);
  EnemyBase& invincible = Enemy({-1.2f, 0, 0}, 100, true);
  EnemyBase& away = Enemy({0, 0, 3}, 100);
  SpyRole& player = Player({0, 0, 0.8f});
  eng::LogCapture log;
  Steps(1);
  EXPECT_TRUE(trap.snapped());
  EXPECT_TRUE(trap.trapAni->GetBool("Close"));
  EXPECT_EQ(beside.currectHp, 90);
  EXPECT_EQ(invincible.currectHp, 100);
  EXPECT_EQ(away.currectHp, 100);
  ASSERT_EQ(player.hits.size(), 1u);
  const RoleHit& hit = player.hits[0];
  EXPECT_EQ(hit.enemyName, "Trap");
  EXPECT_GE(hit.damage, 5);
  EXPECT_LE(hit.damage, 10);
  EXPECT_EQ(hit.attackType, 8);
  EXPECT_EQ(hit.cause, 2);

  // Nobody sets it off again during its sequence.
  SpyRole& late = Player({0.3f, 0, 0});
  Steps(2);
  // A direct call is refused as well while the sequence runs, so the guard does not depend on the
  // trigger alone.
  EXPECT_FALSE(trap.DoDamageBoom());
  EXPECT_TRUE(late.hits.empty());
  EXPECT_EQ(beside.currectHp, 90);
  EXPECT_EQ(log.Count("Trap 0 snapped at (0.0, 0.0, 0.0)"), 1u);
  // Both players leave before the second pass, because one within 8 m would keep the anchor from
  // getting a trap.
  engine.Destroy(late.object());
  engine.Destroy(player.object());

  RunSeconds(0.4f);
  EXPECT_FALSE(trap.A->activeSelf());
  RunSeconds(3.0f);
  EXPECT_FALSE(trap.object().activeSelf()) << "back in its pool";
  EXPECT_TRUE(traps.points[0]->isNoUse);
  EXPECT_EQ(traps.currectTrapNumber, 0);

  // Spawned again it stands armed.
  Pass(traps);
  // This is the same object as before, taken from the pool, so whatever the snap changed must have
  // been set back.
  EXPECT_TRUE(trap.object().activeSelf());
  EXPECT_FALSE(trap.snapped());
  EXPECT_TRUE(trap.ScTrigger->enabled());
  EXPECT_FALSE(trap.trapAni->GetBool("Close"));
  EXPECT_TRUE(trap.A->activeSelf());
}

TEST_F(HazardsTrap, TheHostRelaysPlacementsAndSnapsAndAClientOnlyMirrorsThem) {
  Network(true, true);
  TrapFactoryManager& host = Traps(2);
  Pass(host);
  std::vector<int> relayed = placedTraps;
  // The order in which anchors are filled is not part of the rule, so the relayed list is sorted
  // before comparing.
  std::sort(relayed.begin(), relayed.end());
  EXPECT_EQ(relayed, (std::vector<int>{0, 1}));
  TrapBase& snapped = TrapAt(host, 1);
  // The id differs from the anchor's number on purpose: the relay below must carry 4, not 1.
  snapped.netTrapID = 4;
  Enemy({kSpotGap, 0, 0.5f}, 100);
  Steps(1);
  EXPECT_EQ(trapBooms, std::vector<int>{4});
  engine.Destroy(host.object());
  Steps(1);

  Client();
  TrapFactoryManager& client = Traps(2);
  Pass(client);
  EXPECT_TRUE(Used(client).empty()) << "a client decides no placement";
  // The arguments are the anchor and the network id. The trap is then listed in allTrap under that
  // id.
  client.NetCreatTrap(0, 9);
  EXPECT_EQ(Used(client), std::vector<int>{0});
  TrapBase& copy = *LobbyManager::Instance().serverGamePlayer->allTrap.at(9)->GetComponent<TrapBase>();
  EXPECT_EQ(copy.netTrapID, 9);
  SpyRole& player = Player({0, 0, 10});
  // The player is made 10 m away and then moved in, so the next step has somebody newly inside the
  // trigger.
  player.transform().SetPosition({0, 0, 0.2f});
  Steps(1);
  EXPECT_FALSE(copy.snapped()) << "a client's trigger decides nothing";
  // The relayed call snaps the client's copy, but the player standing in it keeps all 1000 health.
  copy.NetDoDamageBoom();
  EXPECT_TRUE(copy.snapped());
  EXPECT_EQ(player.currectHP, 1000) << "damage is the host's";

  eng::LogCapture log;
  // Each pair breaks one rule: there is no anchor 2, anchor 0 is taken, id 9 is in use, and an id
  // may not be negative. Each logs one error and places nothing.
  for (const auto& [anchor, id] : std::vector<std::pair<int, int>>{{2, 10}, {0, 10}, {1, 9}, {1, -1}}) {
    client.NetCreatTrap(anchor, id);
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 4u);
  EXPECT_EQ(Used(client), std::vector<int>{0});
  // A repeated relay for a trap already snapped is only a warning.
  copy.NetDoDamageBoom();
  EXPECT_TRUE(log.Contains("is not armed", eng::LogLevel::Warning));
}

TEST_F(HazardsTrap, ASpawnerWithoutAnchorsAndATrapWithoutTriggerAreLogged) {
  eng::LogCapture log;
  TrapFactoryManager& traps = Traps(0);
  Pass(traps);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("no trap anchors", eng::LogLevel::Error));
  EXPECT_EQ(traps.currectTrapNumber, 0);
  // The pass still runs to its log line, with nothing to place.
  EXPECT_EQ(log.Count("Trap pass: 0 to place"), 1u);

  log.Clear();
  engine.CreateObject("Bare").AddComponent<TrapBase>();
  EXPECT_TRUE(log.Contains("TrapBase on \"Bare\": no sphere trigger", eng::LogLevel::Error));
}

}  // namespace

namespace {

// With the sound option on, the spot asks the sound manager for its sound;
// no sound is configured here, so the manager names the id it was asked for.
TEST_F(HazardsTrap, TheBlastAndTheSnapAskForTheirSounds) {
  DataCenter::Instance().m_UserArgs.OptionSound = 1;
  OilFactoryManager& oil = Oil(1);
  oil.CreatOil();
  TrapFactoryManager& traps = Traps(1);
  // Moved before the pass, so the trap is placed 50 m from the barrel and neither hazard disturbs
  // the other.
  traps.object().transform().SetPosition({0, 0, 50});
  Pass(traps);
  eng::LogCapture log;
  for (eng::Object* barrel : engine.FindObjectsWithTag("T_Oil")) barrel->GetComponent<OilBase>()->Boom();
  EXPECT_EQ(log.Count("Audio not config SFX_Battle_Bangalore_pfb"), 1u);
  // The player comes only after the pass, since standing there earlier would have kept the anchor
  // empty.
  Player({0, 0, 50});
  Steps(1);
  EXPECT_EQ(log.Count("Audio not config SFX_Battle_BuffBlind_pfb"), 1u);
}

}  // namespace
