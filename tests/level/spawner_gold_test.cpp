// The loot coins and gems: the value each kind draws, the 60 s on the
// ground, a pickup that pays once however often the copy is reused, its
// falling sound made once, and what a payment books and shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data/recorder_center.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/sphere_collider.h"
#include "hud/messag_info_params.h"
#include "level/gold.h"
#include "tests/level/enemy_spawner_fixture.h"

namespace spawntest {
namespace {

// Counts and copies what a payment sends out, and holds two colliders: one on an object tagged
// "Player", which may collect, and one on a crate without that tag, which may not.
class SpawnerGold : public SpawnerLevel {
 protected:
  SpawnerGold() {
    KvEventCenter& hub = KvEventCenter::Instance();
    // Stores a copy of the message and not the shared pointer, so a later change to the object
    // cannot alter what was recorded.
    hub.AddListener(ev::ShowMessage2_0o, [this](std::shared_ptr<MessagInfoParams> m) { messages.push_back(*m); });
    hub.AddListener(ev::UpdateGold, [this] { ++goldUpdates; });
    hub.AddListener(ev::UpdateGem, [this] { ++gemUpdates; });
    Monster("30001", MonsterType::Ordinary, "ordinary");
    factory = &Factory();
    factory->Init(Level());
    // Away from where the coins fall, until a test walks it there.
    eng::Object& hero = engine.CreateObject("Hero");
    hero.SetTag("Player");
    hero.transform().SetPosition({100, 0, 100});
    heroCollider = &hero.AddComponent<eng::SphereCollider>();
    eng::Object& crate = engine.CreateObject("Crate");
    otherCollider = &crate.AddComponent<eng::SphereCollider>();
    spot = &engine.CreateObject("Spot").transform();
  }

  // A coin of `type` dropped by the spawner.
  Gold& Drop(GoldType type) {
    // The tests keep at most one coin of a kind on the ground at a time, so the last one found is
    // the one just dropped. With several lying, back() would depend on the order of the search.
    const std::size_t before = Lying(type).size();
    factory->creatGold(type, *spot);
    std::vector<Gold*> lying = Lying(type);
    EXPECT_EQ(lying.size(), before + 1);
    return *lying.back();
  }

  // Finds coins by the tag and then by their Gold component. Copies sent back to the pool must not
  // turn up here, or the count in Drop would not rise by one when a copy is reused.
  std::vector<Gold*> Lying(GoldType type) {
    std::vector<Gold*> out;
    for (eng::Object* o : engine.FindObjectsWithTag("Untagged")) {
      if (Gold* g = o->GetComponent<Gold>(); g && g->type == type) out.push_back(g);
    }
    return out;
  }

  EnemyFactoryManager* factory = nullptr;
  eng::Collider* heroCollider = nullptr;
  eng::Collider* otherCollider = nullptr;
  eng::Transform* spot = nullptr;
  std::vector<MessagInfoParams> messages;
  int goldUpdates = 0;
  int gemUpdates = 0;
};

TEST_F(SpawnerGold, EachKindDrawsItsValueInItsRange) {
  struct Case {
    GoldType type;
    int low, high;  // both drawn at some spawn
  };
  const Case cases[] = {{GoldType::XS, 1, 4}, {GoldType::S, 5, 19}, {GoldType::XXL, 500, 999}, {GoldType::GemXL, 30, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Start values beyond either end of any range, so the first coin replaces both.
    int low = 1 << 30, high = -1;
    for (int i = 0; i < 400; ++i) {
      Gold& coin = Drop(c.type);
      low = std::min(low, coin.goldNumber);
      high = std::max(high, coin.goldNumber);
      // Sends the coin back at once, so the next Drop finds only its own.
      coin.UnSpaen();
    }
    // For the wide ranges only the limits are checked. If each value is equally likely, 400 draws
    // from the 500 values of XXL miss a given end about 45 times in 100, whereas with the 15
    // values of S a miss is practically impossible.
    if (c.type == GoldType::XXL || c.type == GoldType::GemXL) {
      EXPECT_GE(low, c.low);
      EXPECT_LE(high, c.high);
    } else {
      EXPECT_EQ(low, c.low);
      EXPECT_EQ(high, c.high);
    }
  }
}

TEST_F(SpawnerGold, APickupPaysOnceAndSendsTheCoinBack) {
  Gold& coin = Drop(GoldType::S);
  const int value = coin.goldNumber;
  const int purse = RecorderCenter::Instance().GetGold();
  // The crate is not the player: nothing is paid and the coin stays where it is.
  coin.OnTriggerEnter(*otherCollider);
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), purse);
  EXPECT_TRUE(coin.object().activeSelf());

  // The player walks in; a second touch pays nothing more.
  heroCollider->transform().SetPosition(spot->position());
  // The first touch comes from the physics, as the hero now stands on the coin. The direct call
  // after it is the second touch, on a coin that has already paid.
  engine.RunFrames(2, 0.02f);
  coin.OnTriggerEnter(*heroCollider);
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), purse + value);
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.PickupGold, value);
  EXPECT_FALSE(coin.object().activeSelf());
  EXPECT_TRUE(coin.isUnSpawn);
  EXPECT_TRUE(PoolBase::Instance().GetPool("Gold_S")->Contains(eng::Ref<eng::Object>(&coin.object())));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].txtId, "GoldText");
  EXPECT_EQ(messages[0].temp, " + " + std::to_string(value));
  EXPECT_FLOAT_EQ(messages[0].showTime, 1);
  EXPECT_EQ(messages[0].type, 1);
  EXPECT_EQ(goldUpdates, 1);
  EXPECT_EQ(gemUpdates, 0);
}

// A gem must leave the gold purse and its event alone. Its message also differs from that of a
// coin: it has its own text id and stays for 3 s instead of 1 s.
TEST_F(SpawnerGold, AGemPaysIntoTheGemsWithItsOwnMessage) {
  Gold& gem = Drop(GoldType::GemL);
  const int value = gem.goldNumber;
  const int gems = RecorderCenter::Instance().GetGem();
  const int gold = RecorderCenter::Instance().GetGold();
  gem.OnTriggerEnter(*heroCollider);
  EXPECT_EQ(RecorderCenter::Instance().GetGem(), gems + value);
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), gold);
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.PickupGem, value);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].txtId, "Gem");
  EXPECT_FLOAT_EQ(messages[0].showTime, 3);
  EXPECT_FLOAT_EQ(messages[0].showColor.b, 1);
  EXPECT_EQ(gemUpdates, 1);
  EXPECT_EQ(goldUpdates, 0);
}

// 59.9 s and 0.2 s put the two checks on either side of the 60 s limit. Running out must empty
// Pickup as well: a payment left there would be joined by the next drop's, and one touch would
// then pay twice.
TEST_F(SpawnerGold, ACoinLeftAloneIsGoneAfterSixtySecondsAndItsReusePaysOnce) {
  Gold& coin = Drop(GoldType::M);
  RunSeconds(59.9f);
  EXPECT_TRUE(coin.object().activeSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(coin.object().activeSelf());
  EXPECT_TRUE(coin.Pickup.empty());

  // The same copy carries the next drop, with only that drop's payment.
  Gold& again = Drop(GoldType::M);
  // The rest of the test only means something if the pool returns the same copy, so it stops here
  // otherwise.
  ASSERT_EQ(&again, &coin);
  // A time carried over from the last use would be past the limit already and take the new coin
  // away at once.
  EXPECT_EQ(again.time, 0);
  EXPECT_EQ(again.Pickup.size(), 1u);
  const int purse = RecorderCenter::Instance().GetGold();
  again.OnTriggerEnter(*heroCollider);
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), purse + again.goldNumber);
  EXPECT_EQ(goldUpdates, 1);
}

TEST_F(SpawnerGold, TheFallingSoundOfItsKindIsMadeOncePerCopy) {
  Gold& coin = Drop(GoldType::GemS);
  ASSERT_TRUE(coin.audioFail);
  EXPECT_EQ(coin.audioFail->object().baseName(), "SFX_Loot_GemFall_pfb");
  for (int reuse = 0; reuse < 3; ++reuse) {
    coin.UnSpaen();
    ASSERT_EQ(&Drop(GoldType::GemS), &coin);
  }
  // One child after four spawns: a sound made at each spawn would have left four.
  EXPECT_EQ(coin.transform().childCount(), 1);
}

}  // namespace
}  // namespace spawntest
