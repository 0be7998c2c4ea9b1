// Pose synchronisation: the follower's catch-up, the far test, the bounded
// history kept by followers only, and the hook of the synchronised position.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "net/pose_follow.h"
#include "tests/net/player_room_fixture.h"
#include "tests/support/net_players.h"

namespace playertest {
namespace {

// The rate rises from 18 for one queued position to 125 for five, and stays there for longer
// queues.
TEST(PoseFollow, TheCatchUpRateGrowsWithTheQueuedPositions) {
  eng::Engine engine;
  eng::Transform& actor = engine.CreateObject("Actor").transform();
  const posesync::Follow follow;
  struct Case {
    std::size_t queued;
    float rate;
  };
  for (Case c : {Case{1, 18}, Case{2, 30}, Case{3, 45}, Case{4, 75}, Case{5, 125}, Case{9, 125}}) {
    actor.SetPosition({0, 0, 0});
    std::vector<eng::Vector3> history;
    for (std::size_t i = 0; i < c.queued; ++i) history.push_back({100.0f + static_cast<float>(i), 0, 0});
    float rate = 18;
    // Even at rate 125 this step covers only 0.125 of about 100 units, so no position is reached
    // and the queue keeps its length. The rate is passed in and updated by the call, which is why
    // each case starts it at 18 again.
    follow.Step(actor, history, {}, true, rate, 0.001f);  // too short a step to reach anything
    EXPECT_EQ(history.size(), c.queued);
    EXPECT_EQ(rate, c.rate) << c.queued << " queued";
  }
  EXPECT_EQ(follow.rates.For(0), 18);
}

TEST(PoseFollow, AFollowerReachesAndDropsTheOldestQueuedPosition) {
  eng::Engine engine;
  eng::Transform& actor = engine.CreateObject("Actor").transform();
  const posesync::Follow follow;
  // Rate 125 over a step of 0.008 s is a factor of 1: the actor lands on it.
  std::vector<eng::Vector3> history{{4, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0}, {11, 0, 0}};
  float rate = 125;
  follow.Step(actor, history, {}, true, rate, 0.008f);
  EXPECT_EQ(actor.position(), eng::Vector3(4, 0, 0));
  EXPECT_EQ(history.size(), 4u);
  // The rate follows the queue as it stands after the drop: four positions are left, which gives
  // 75 and not the 125 of five.
  EXPECT_EQ(rate, 75);
  // Within 0.11 counts as reached without landing on it.
  history = {{4.5f, 0, 0}};
  rate = 18;
  // 0.36 of the way a step: 0.32, 0.205, 0.131, then 0.084 short.
  for (int step = 0; step < 3; ++step) follow.Step(actor, history, {}, true, rate, 0.02f);
  // After three steps the actor is still 0.131 away, more than 0.11, so the position stays queued.
  EXPECT_EQ(history.size(), 1u);
  follow.Step(actor, history, {}, true, rate, 0.02f);
  EXPECT_TRUE(history.empty());
  // Dropping the position does not snap the actor onto it; the last 0.084 remains.
  EXPECT_NEAR(eng::Distance(actor.position(), {4.5f, 0, 0}), 0.084f, 0.001f);
}

// Both conditions must hold. The gathered time is zeroed only when the answer is yes, so an actor
// that has barely moved keeps its time and can send as soon as it has moved far enough.
TEST(PoseFollow, APositionGoesOutOnlyAfterTheIntervalAndMoreThanTheThreshold) {
  struct Case {
    const char* what;
    float gathered;
    float moved;
    bool sent;
  };
  for (Case c : {Case{"moved 0.1", 1, 0.1f, false}, Case{"moved 0.2", 1, 0.2f, true},
                 Case{"moved 0.2 before the interval", 0.05f, 0.2f, false}}) {
    float gathered = c.gathered;
    eng::Vector3 last{0, 0, 0};
    EXPECT_EQ(posesync::ShouldSendPosition(gathered, 0.06f, last, {c.moved, 0, 0}), c.sent) << c.what;
    EXPECT_EQ(gathered, c.sent ? 0 : c.gathered) << c.what;
  }
  EXPECT_EQ(posesync::PlayerPosInterval(1), 0.03f);
  EXPECT_EQ(posesync::PlayerPosInterval(4), 0.16f);
  EXPECT_EQ(posesync::PlayerPosInterval(7), 0.06f);
  // For 0 there is no interval at all, which callers must tell apart from an interval of zero.
  EXPECT_FALSE(posesync::EnemyNearPosInterval(0));
}

class EnemyFar : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  EnemyFar() {
    FightingNetworking::Instance().isUnet = true;
    eng::Object& o = engine.CreateObject("EnemySync");
    sync = &o.AddComponent<SyncPosRot_Enemy>();
    sync->enemyTransform = &engine.CreateObject("Enemy").transform();
  }
  ~EnemyFar() override { LobbyManager::Instance().ClearMatch(); }
  // Without a distance the player is registered with an empty role. The enemy is left where it was
  // created, so the role's z serves as the distance between them.
  void AddPlayer(std::uint32_t id, std::optional<float> distance) {
    eng::Ref<eng::Object> role;
    if (distance) {
      role = &engine.CreateObject("Role");
      role->transform().SetPosition({0, 0, *distance});
    }
    LobbyManager::Instance().netGamePlayerDic[eng::NetworkInstanceId{id}] = &TestGamePlayer({id}, role);
  }
  eng::Engine engine;
  SyncPosRot_Enemy* sync = nullptr;
};

// The limit is strict: 79 is near and 80 is far. One near role is enough whatever the others do,
// and with no role to measure the enemy counts as far.
TEST_F(EnemyFar, AnEnemyIsNearUnder80UnitsFromAnyPlayersRole) {
  struct Case {
    const char* what;
    std::vector<std::optional<float>> players;
    bool far;
  };
  for (const Case& c : {Case{"79 units", {79.0f}, false}, Case{"80 units", {80.0f}, true},
                        Case{"one far, one near", {200.0f, 50.0f}, false},
                        Case{"a player without a role", {std::nullopt}, true}, Case{"no players", {}, true}}) {
    // Players of an earlier case would still count; the one at 79 units, for example, would keep
    // the enemy near in the 80 case.
    LobbyManager::Instance().netGamePlayerDic.clear();
    std::uint32_t id = 1;
    for (auto d : c.players) AddPlayer(id++, d);
    sync->UpdateFar();
    EXPECT_EQ(sync->isFar, c.far) << c.what;
  }
}

TEST_F(EnemyFar, AFarEnemyKeepsTheFarIntervalOutsideTheSpeedTiers) {
  engine.RunFrame(0.02f);
  EXPECT_EQ(sync->SendPosDeltaTime, 0.06f);
  sync->isFar = true;
  engine.RunFrame(0.02f);
  EXPECT_EQ(sync->SendPosDeltaTime, 0.5f);
  EXPECT_EQ(sync->maxAngles, 540);
  // Going back to near restores the angle limit of 5 but leaves the interval at 0.5. The check
  // relies on this short frame not refreshing isFar, because with no players registered UpdateFar
  // would set it to true again.
  sync->isFar = false;
  engine.RunFrame(0.02f);
  EXPECT_EQ(sync->SendPosDeltaTime, 0.5f);
  EXPECT_EQ(sync->maxAngles, 5);
}

// The setter is called directly on both copies, so no timing or wire is involved. Of the values 0
// to 99 a follower keeps the last 64, dropping 0 to 35 from the front, while the owner stores only
// the latest.
TEST_F(PlayerRoom, OnlyFollowersQueuePositionsAndAtMost64) {
  StartMatch();
  NetGamePlayer* owner = Player(PeerOf(1), 1);
  auto* own = owner->GetComponent<SyncPosRot>();
  auto* follower = Player(room.host, 1)->GetComponent<SyncPosRot>();
  for (int i = 0; i < 100; ++i) {
    const eng::Vector3 p{static_cast<float>(i), 0, 0};
    own->SyncPostionsValues(p);
    follower->SyncPostionsValues(p);
  }
  EXPECT_TRUE(own->syncPosList.empty());
  EXPECT_EQ(own->syncPos, eng::Vector3(99, 0, 0));
  ASSERT_EQ(follower->syncPosList.size(), posesync::kHistoryCap);
  EXPECT_EQ(follower->syncPosList.front(), eng::Vector3(36, 0, 0));
  EXPECT_EQ(follower->syncPosList.back(), eng::Vector3(99, 0, 0));
}

TEST_F(PlayerRoom, TheOwnersMovesReachEveryOtherCopyOfTheRole) {
  StartMatch();
  // Each peer gets a role of its own, made by hand and unknown to the network, so the followers
  // can only move through the pose synchronisation.
  for (Peer* peer : room.all())
    Player(*peer, 2)->GetComponent<SyncPosRot>()->roleTransform = &peer->engine->CreateObject("Role").transform();
  eng::Transform& moving = *Player(PeerOf(2), 2)->GetComponent<SyncPosRot>()->roleTransform;
  moving.SetPosition({3, 0, 0});
  moving.SetEulerAngles({0, 90, 0});
  ASSERT_TRUE(room.Pump([&] {
    for (Peer* peer : room.all()) {
      const eng::Transform& role = *Player(*peer, 2)->GetComponent<SyncPosRot>()->roleTransform;
      // A follower counts a position as reached within 0.11 and stops short of it, so an exact
      // comparison might never come true.
      if (eng::Distance(role.position(), {3, 0, 0}) > 0.11f || std::abs(role.eulerAngles().y - 90) > 1) return false;
    }
    return true;
  }));
  EXPECT_TRUE(Player(PeerOf(2), 2)->GetComponent<SyncPosRot>()->syncPosList.empty());
}

void RegisterEnemySync(Peer& peer) {
  peer.net->RegisterSpawnable("EnemySync", [](eng::Engine& engine) -> eng::Object& {
    eng::Object& o = engine.CreateObject("EnemySync");
    o.AddComponent<eng::NetIdentity>().assetName = "EnemySync";
    o.AddComponent<SyncPosRot_Enemy>();
    return o;
  });
}

// The band is 5 degrees around the yaw last sent, not around the yaw of the last step. From 0, 4
// is held back and 6 goes out; from 6, 10 is only 4 away and is held back, while 12 is 6 away and
// goes out. The steps build on one another, so their order matters.
TEST_F(PlayerRoom, ANearEnemySendsItsAnglesOnlyOnceTheYawLeavesTheBand) {
  room.StartHost();
  RegisterEnemySync(room.host);
  auto* sync = room.host.net->SpawnFromTemplate("EnemySync", {}, eng::Quaternion{1, 0, 0, 0})
                   ->GetComponent<SyncPosRot_Enemy>();
  eng::Transform& enemy = room.host.engine->CreateObject("Enemy").transform();
  sync->enemyTransform = &enemy;
  eng::Transform& player = room.host.engine->CreateObject("Role").transform();
  // Only the host is started and no match is set up, so this is the one player whose distance
  // decides whether the enemy is near.
  LobbyManager::Instance().netGamePlayerDic[eng::NetworkInstanceId{50}] =
      &TestGamePlayer({50}, &player.object());
  struct Step {
    float playerDistance;
    float yaw;
    float sentYaw;  // the angles the host holds after 0.3 s
  };
  for (Step step : {Step{10, 4, 0}, Step{10, 6, 6}, Step{10, 10, 6}, Step{10, 12, 12},
                    Step{100, 100, 12}}) {  // far: no angles at all
    player.SetPosition({0, 0, step.playerDistance});
    enemy.SetEulerAngles({0, step.yaw, 0});
    // The run has to be long enough for the host both to refresh isFar and to send the angles. In
    // the last step the limit is 540, so a turn of 88 degrees sends nothing.
    room.Run(0.3);
    EXPECT_NEAR(sync->syncRot.y, step.sentYaw, 0.01f) << "yaw " << step.yaw;
  }
  EXPECT_TRUE(sync->isFar);
  EXPECT_EQ(sync->SendPosDeltaTime, 0.5f);
}

TEST_F(PlayerRoom, TheFirstStateStoresThePositionAndLaterOnesQueueIt) {
  room.ConnectAll();
  for (Peer* peer : room.all()) RegisterEnemySync(*peer);
  // The object is built by hand so that syncPos can be set before the spawn, which makes it part
  // of the first state. It takes the template's asset name because it was not made from the
  // template.
  eng::Object& made = room.host.engine->CreateObject("EnemySync");
  made.AddComponent<eng::NetIdentity>().assetName = "EnemySync";
  auto* onHost = &made.AddComponent<SyncPosRot_Enemy>();
  onHost->syncPos = {1, 2, 3};
  ASSERT_TRUE(room.host.net->Spawn(made));
  const auto id = onHost->netId();
  // The copies are looked up afresh on each call and may be null until the spawn has reached that
  // client.
  auto copies = [&] {
    std::vector<SyncPosRot_Enemy*> out;
    for (auto& client : room.clients) out.push_back(Room::CopyOn<SyncPosRot_Enemy>(client, id));
    return out;
  };
  ASSERT_TRUE(room.Pump([&] {
    for (auto* copy : copies())
      if (!copy) return false;
    return true;
  }));
  for (auto* copy : copies()) {
    EXPECT_EQ(copy->syncPos, eng::Vector3(1, 2, 3));
    EXPECT_TRUE(copy->syncPosList.empty());
  }
  onHost->Send<&SyncPosRot_Enemy::CmdProvidePositionToServer>(eng::Vector3{4, 5, 6});
  ASSERT_TRUE(room.Pump([&] {
    for (auto* copy : copies())
      if (copy->syncPosList.empty()) return false;
    return true;
  }));
  // The extra time would show a position queued twice. Nothing drains the queue meanwhile, since
  // these copies were given no enemyTransform to move.
  room.Run(0.2);
  for (auto* copy : copies()) {
    EXPECT_EQ(copy->syncPos, eng::Vector3(4, 5, 6));
    EXPECT_EQ(copy->syncPosList, std::vector<eng::Vector3>{eng::Vector3(4, 5, 6)});
  }
  EXPECT_TRUE(onHost->syncPosList.empty()) << "the host sends an enemy's pose and keeps no queue";
}

}  // namespace
}  // namespace playertest
