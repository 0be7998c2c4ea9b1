// The pick-up spawner: how many a pass places by rate, cap and free anchors,
// players near an anchor, the day-3 change, the film and thrown pick-ups
// and the client's mirror of host spawns.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/level/pickups_fixture.h"

namespace pickupstest {
namespace {

using PickupsSpawner = PickupLevel;

// One pass of the spawner: the food row's rate, cap and number per pass, the food counted as live
// beforehand, the anchors there are, and the food expected to be placed. The text in what also
// becomes the test's name, so it must be unique and made of letters, digits or underscores.
struct PassCase {
  const char* what;
  int rate, maxNumber, number, live, anchors;
  int placed;
};

// PickupLevel already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PickupsSpawnerPass : public PickupLevel, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PickupsSpawnerPass, PlacesWhatRateCapAndAnchorsAllow) {
  const PassCase& c = GetParam();
  // Replaces the food row before the spawner is made, since Init looks the rows up.
  Row("food", c.rate, c.maxNumber, c.number);
  PropFactoryManager& factory = Factory(c.anchors);
  // Sets the count without putting food on the map, so everything Lying finds afterwards was
  // placed by this pass.
  factory.currectFoodNumber = c.live;
  factory.CreateProp(0);
  EXPECT_EQ(static_cast<int>(Lying(propType::Food).size()), c.placed) << c.what;
  EXPECT_EQ(factory.currectFoodNumber, c.live + c.placed) << c.what;
  // An anchor is taken when noUse is false. Five other types at 3 each give the 15 below: with 2
  // food on 40 anchors, 17 are taken. With 2 anchors both hold food, which shows that food is
  // served first.
  int inUse = 0;
  for (auto& point : factory.bornPoints) inUse += point->noUse ? 0 : 1;
  // Every type but food has the same rows: three each while anchors last.
  EXPECT_EQ(inUse, std::min(c.anchors, c.placed + 15)) << c.what;
}

// Rates 100 and 0 make the draw certain. Past the rate, the number placed is the smallest of the
// number per pass, the room under the cap and the free anchors: 3 per pass with 4 of 5 live places
// 1, and 3 per pass on 2 anchors places 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickupsSpawnerPass,
    ::testing::Values(PassCase{"RateHundredAlwaysPasses", 100, 5, 2, 0, 40, 2},
                      PassCase{"RateZeroNeverSpawns", 0, 5, 2, 0, 40, 0},
                      PassCase{"LiveCountAtTheCap", 100, 5, 3, 5, 40, 0},
                      PassCase{"OneShortOfTheCap", 100, 5, 3, 4, 40, 1},
                      PassCase{"TwoFreeAnchors", 100, 5, 3, 0, 2, 2}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.what); });

TEST_F(PickupsSpawner, LogsOneLinePerPassAndNothingOnAClient) {
  PropFactoryManager& factory = Factory(40);
  eng::LogCapture log;
  factory.CreateProp(23);
  EXPECT_EQ(log.Count("Pick-up pass:"), 1u);
  EXPECT_TRUE(log.Contains("Pick-up pass: food 3, battery 3, drink 3, grenade 3, drug 3, ammo 3", eng::LogLevel::Info));
  // The same spawner now runs as a client, where a pass must do nothing. A second real pass would
  // have raised food from 3 to its cap of 5.
  Network(false);
  log.Clear();
  factory.CreateProp(23);
  EXPECT_EQ(log.Count("Pick-up pass:"), 0u);
  EXPECT_EQ(factory.currectFoodNumber, 3);
}

// Each mode has its own distance. In Survival a player 50 m away keeps the anchor empty and one 70
// m away does not; in BossChallenge 50 m is far enough and 8 m is too near.
TEST_F(PickupsSpawner, KeepsAnchorsNearAPlayerEmpty) {
  struct Case {
    GameMode mode;
    float playerX;
    bool anchorFilled;
  };
  for (const Case& c : {Case{GameMode::Survival, 50, false}, Case{GameMode::Survival, 70, true},
                        Case{GameMode::BossChallenge, 50, true}, Case{GameMode::BossChallenge, 8, false}}) {
    // Drops the pools of the round before, so each spawner sets up its own.
    PoolBase::Instance().RemoveAll();
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    Row("food", 100, 5, 1);
    // The other types never spawn, so the single anchor is filled by food or by nothing.
    for (int t = 1; t < 6; ++t) Row(kWords[t], 0, 5, 1);
    PropFactoryManager& factory = Factory(1);
    eng::Object& player = Player({c.playerX, 0, 0}).object();
    factory.CreateProp(0);
    EXPECT_EQ(!factory.bornPoints[0]->noUse, c.anchorFilled) << "player at " << c.playerX;
    // Both must go before the next round. The first player, left at 50 m, would keep the anchor
    // empty in the 70 m case and make it fail.
    engine.DestroyImmediate(player);
    engine.DestroyImmediate(factory.object());
  }
}

TEST_F(PickupsSpawner, LowersBatteryAndDrinkOnceOnDayThree) {
  PropFactoryManager& factory = Factory(1);
  // Runs past day 3 to show that the change happens once: battery and drink go from 3 to 2 and
  // stay there, where a cut on each later day would take them lower. Food and ammo keep their 3.
  for (int day = 1; day <= 6; ++day) factory.SudNumber(day);
  EXPECT_EQ(factory.batteryNumber, 2);
  EXPECT_EQ(factory.drinkNumber, 2);
  EXPECT_EQ(factory.foodNumber, 3);
  EXPECT_EQ(factory.ammoNumber, 3);
}

TEST_F(PickupsSpawner, LeavesATypeWithoutItsRowOutOfEveryPass) {
  // The row has to be gone, and the log capture running, before Factory, because the missing row
  // is reported during Init and not by the pass.
  DataCenter::Instance().PropArgsDic["1001"].erase("drug");
  eng::LogCapture log;
  PropFactoryManager& factory = Factory(40);
  EXPECT_TRUE(log.Contains("no row \"1001\" \"drug\"", eng::LogLevel::Error));
  factory.CreateProp(0);
  EXPECT_TRUE(Lying(propType::Drug).empty());
  EXPECT_EQ(Lying(propType::Food).size(), 3u);
}

// The key is not simply the level's name: "B3" shares the row set "Boss", and "F10011" and "1005"
// share "Film", while "5001" and "Net2004" keep their own names.
TEST_F(PickupsSpawner, ChoosesTheTableKeyByLevel) {
  EXPECT_EQ(PropFactoryManager::LevelKey("Net2004"), "Net2004");
  EXPECT_EQ(PropFactoryManager::LevelKey("5001"), "5001");
  EXPECT_EQ(PropFactoryManager::LevelKey("B3"), "Boss");
  EXPECT_EQ(PropFactoryManager::LevelKey("F10011"), "Film");
  EXPECT_EQ(PropFactoryManager::LevelKey("1005"), "Film");
}

TEST_F(PickupsSpawner, CountsATakenAnchorPickupAndFreesTheAnchor) {
  // With the other types off, the three food pick-ups of the pass fill all three anchors, so one
  // freed anchor is easy to count.
  for (int t = 1; t < 6; ++t) Row(kWords[t], 0, 5, 1);
  PropFactoryManager& factory = Factory(3);
  factory.CreateProp(0);
  ASSERT_EQ(factory.currectFoodNumber, 3);
  RoleBase& role = Player({0, 0, 1000});
  PropBase* food = Lying(propType::Food).front();
  // The touch runs the whole chain: the role takes the food, the spawner lowers its live count
  // from 3 to 2 and frees the anchor, and the copy is switched off. Without the last two steps
  // later passes would run out of anchors.
  EXPECT_TRUE(food->Touch(role));
  EXPECT_EQ(factory.currectFoodNumber, 2);
  EXPECT_FALSE(food->object().activeSelf());
  EXPECT_EQ(messages, std::vector<std::string>{"EatFoodText"});
  int free = 0;
  for (auto& point : factory.bornPoints) free += point->noUse ? 1 : 0;
  EXPECT_EQ(free, 1);
}

TEST_F(PickupsSpawner, FullRoleLeavesFoodLyingWithPropMax) {
  for (int t = 1; t < 6; ++t) Row(kWords[t], 0, 5, 1);
  Row("food", 100, 5, 1);
  PropFactoryManager& factory = Factory(1);
  factory.CreateProp(0);
  RoleBase& role = Player({0, 0, 1000});
  // A refused touch must change nothing in the spawner: the anchor stays taken and the count stays
  // 1, otherwise a later pass could put a second pick-up on top of this one.
  role.foodNum = 5;
  PropBase* food = Lying(propType::Food).front();
  EXPECT_FALSE(food->Touch(role));
  EXPECT_EQ(messages, std::vector<std::string>{"PropMax"});
  EXPECT_TRUE(food->object().activeSelf());
  EXPECT_FALSE(factory.bornPoints[0]->noUse);
  EXPECT_EQ(factory.currectFoodNumber, 1);
}

TEST_F(PickupsSpawner, LiveCountsOfUncountedPickupsStayAtZero) {
  PropFactoryManager& factory = Factory(1);
  eng::Object& anchor = engine.CreateObject("FilmAnchor");
  anchor.transform().SetPosition({5, 0, 5});
  // These are placed at a given transform and not by a pass. Taking one must leave the live count
  // at 0 and not bring it to -1, which would let later passes exceed the cap.
  for (const char* word : {"food", "drink", "grenade"}) factory.InitFilm(word, anchor.transform());
  RoleBase& role = Player({0, 0, 1000});
  for (propType kind : {propType::Food, propType::Drink, propType::Grenade}) {
    ASSERT_EQ(Lying(kind).size(), 1u);
    EXPECT_TRUE(Lying(kind).front()->Touch(role));
  }
  EXPECT_EQ(factory.currectFoodNumber, 0);
  EXPECT_EQ(factory.currectDrinkNumber, 0);
  EXPECT_EQ(factory.currectGrenadeNumber, 0);
  // Called directly with empty references, so UseProp must cope without an object or a transform.
  // The two calls add one message between them, AmmoMax.
  factory.UseProp(propType::Ammo, {});
  factory.UseProp(propType::Gemp, {});
  EXPECT_EQ(factory.currectAmmoNumber, 0);
  EXPECT_EQ(messages, (std::vector<std::string>{"EatFoodText", "DrinkText", "GrenadeText", "AmmoMax"}));
}

TEST_F(PickupsSpawner, AThrownPickupCannotBeTakenInItsFirstSecond) {
  PropFactoryManager& factory = Factory(1);
  Network(true);
  RoleBase& mate = Player({30, 0, 30});
  // The event carries the type, the network id and the place. The id becomes the pick-up's
  // netPropID and its key in allDrop, so Network has to run first to provide the game player. The
  // mate stands on the spot from the start.
  KvEventCenter::Instance().SendEvent(ev::RoleThrowProp, propType::Drink, 7, eng::Vector3{30, 0, 30});
  ASSERT_EQ(Lying(propType::Drink).size(), 1u);
  PropBase* drink = Lying(propType::Drink).front();
  EXPECT_EQ(drink->netPropID, 7);
  EXPECT_EQ(LobbyManager::Instance().serverGamePlayer->allDrop.at(7).get(), &drink->object());
  // Forty frames, still inside the first second, so nothing is taken. The next 0.4 s bring the
  // total to 1.2 s, and the mate gets the drink without having moved.
  RunSeconds(0.8f);
  EXPECT_EQ(mate.drinkNum, 0);
  EXPECT_TRUE(drink->object().activeSelf());
  RunSeconds(0.4f);
  EXPECT_EQ(mate.drinkNum, 1);
  EXPECT_FALSE(drink->object().activeSelf());
  EXPECT_EQ(factory.currectDrinkNumber, 0);
}

TEST_F(PickupsSpawner, RefusesToThrowWhatIsNoConsumable) {
  Factory(1);
  eng::LogCapture log;
  // Gemp is a real type but not one that can be thrown; 42 is no type at all. Both must end in a
  // logged error and no object, and the error text is matched literally below.
  KvEventCenter::Instance().SendEvent(ev::RoleThrowProp, propType::Gemp, 3, eng::Vector3{0, 0, 0});
  KvEventCenter::Instance().SendEvent(ev::RoleThrowProp, static_cast<propType>(42), 4, eng::Vector3{0, 0, 0});
  EXPECT_EQ(log.Count("道具生成错误"), 2u);
  EXPECT_TRUE(Lying(propType::Gemp).empty());
}

TEST_F(PickupsSpawner, AGoneSpawnerNoLongerHearsThrows) {
  PropFactoryManager& factory = Factory(1);
  // The event centre outlives the spawner, so the spawner must take its listener out when
  // destroyed; otherwise the next throw would call into a dead object.
  engine.DestroyImmediate(factory.object());
  KvEventCenter::Instance().SendEvent(ev::RoleThrowProp, propType::Food, 5, eng::Vector3{0, 0, 0});
  EXPECT_TRUE(Lying(propType::Food).empty());
  PropFactoryManager& next = Factory(1);
  KvEventCenter::Instance().SendEvent(ev::RoleThrowProp, propType::Food, 6, eng::Vector3{0, 0, 0});
  // Exactly one food shows that the new spawner listens and that nothing else answered the throw.
  EXPECT_EQ(Lying(propType::Food).size(), 1u);
  EXPECT_TRUE(next.hasEvent);
}

TEST_F(PickupsSpawner, HostTellsTheClientsOfEverySpawn) {
  Network(true);
  std::vector<std::pair<int, std::string>> told;
  KvEventCenter::Instance().AddListener(ev::net_SurPropFactoryInst,
                                        [&](int index, std::string word, eng::Ref<eng::Object> go) {
                                          EXPECT_TRUE(go);
                                          told.emplace_back(index, word);
                                        });
  for (int t = 1; t < 6; ++t) Row(kWords[t], 0, 5, 1);
  // The row asks for 3 but there are 2 anchors, so two spawns are announced, each with its own
  // index.
  Factory(2).CreateProp(0);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].second, "food");
  EXPECT_NE(told[0].first, told[1].first);
}

TEST_F(PickupsSpawner, ClientMirrorsGoodSpawnsAndDropsBadOnes) {
  Network(false);
  PropFactoryManager& factory = Factory(2);
  // Taken after Network, which sets the game player this reference reaches through.
  auto& allDrop = LobbyManager::Instance().serverGamePlayer->allDrop;
  eng::LogCapture log;
  // Four bad messages, one error each: an index beyond the 2 anchors, a negative index, a word
  // that is no spawnable type and an unknown word. None may leave an entry in allDrop.
  factory.NetUpdateProp(5, "food", 1);
  factory.NetUpdateProp(-1, "food", 2);
  factory.NetUpdateProp(0, "gemp", 3);
  factory.NetUpdateProp(0, "pizza", 4);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 4u);
  EXPECT_TRUE(allDrop.empty());
  // A good message places the copy at anchor 1, marks that anchor taken and files the object under
  // id 9. The live count still reads 0 at the end: a mirrored spawn is not counted on the client.
  factory.NetUpdateProp(1, "ammo", 9);
  ASSERT_EQ(Lying(propType::Ammo).size(), 1u);
  EXPECT_EQ(Lying(propType::Ammo).front()->netPropID, 9);
  EXPECT_EQ(allDrop.at(9).get(), &Lying(propType::Ammo).front()->object());
  EXPECT_FALSE(factory.bornPoints[1]->noUse);
  factory.NetUpdateProp(0, "food", 9);  // an id already in use
  EXPECT_TRUE(Lying(propType::Food).empty());
  EXPECT_EQ(factory.currectAmmoNumber, 0);
}

}  // namespace
}  // namespace pickupstest
