// The spawner's tables: how the odds climb, which days replace the caps, the
// caps at set-up, the loot bands of each monster level and the coin values.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "level/spawner_tables.h"

namespace {

using spawner::Caps;
using spawner::OddsStep;

// Compares the caps field by field, so that one EXPECT_TRUE covers a whole Caps value in both caps
// tests below. A failed check shows no numbers by itself, which is why the day test streams the
// caps it got.
bool Same(const Caps& a, const Caps& b) { return a.ordinary == b.ordinary && a.elite == b.elite && a.boss == b.boss; }

TEST(SpawnerTables, OddsStepBySingleOrNetworkPlayAndPlayerCount) {
  struct Case {
    GameMode mode;
    int players;
    OddsStep step;
  };
  // In each row step plus ceiling makes a round limit: 5+95, 5+45 and 1+9 give 100, 50 and 10. In
  // network survival the ordinary step is ten times one more than the players, so three players
  // get 40 and a ceiling of 760. Counts outside 1 to 4 fall back to the single-play row.
  const Case cases[] = {
      {GameMode::Survival, 1, {5, 95, 5, 45, 1, 9}},
      {GameMode::Survival, 3, {5, 95, 5, 45, 1, 9}},  // the count matters only in network survival
      {GameMode::Wifi_Defense, 4, {5, 95, 5, 45, 1, 9}},
      {GameMode::Wifi_Survival, 1, {20, 380, 20, 180, 4, 36}},
      {GameMode::Wifi_Survival, 2, {30, 570, 30, 270, 6, 54}},
      {GameMode::Wifi_Survival, 3, {40, 760, 40, 360, 8, 72}},
      {GameMode::Wifi_Survival, 4, {50, 950, 50, 450, 10, 90}},
      {GameMode::Wifi_Survival, 0, {5, 95, 5, 45, 1, 9}},
      {GameMode::Wifi_Survival, 5, {5, 95, 5, 45, 1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.players);
    const OddsStep s = spawner::OddsStepFor(c.mode, c.players);
    EXPECT_EQ(s.ordinary, c.step.ordinary);
    EXPECT_EQ(s.ordinaryCeiling, c.step.ordinaryCeiling);
    EXPECT_EQ(s.elite, c.step.elite);
    EXPECT_EQ(s.eliteCeiling, c.step.eliteCeiling);
    EXPECT_EQ(s.boss, c.step.boss);
    EXPECT_EQ(s.bossCeiling, c.step.bossCeiling);
  }
}

TEST(SpawnerTables, CapsChangeOnlyOnTheirDaysByModeAndPlayers) {
  struct Case {
    int day;
    GameMode mode;
    int players;
    std::optional<Caps> caps;
  };
  // A day that is not in the table, such as 0, 2 or 19, gives no caps at all rather than zeros.
  // Network survival with seven players still gets caps here, whereas StartCaps gives none for a
  // count it does not know.
  const Case cases[] = {
      {1, GameMode::Survival, 1, Caps{35, 4, 0}},
      {3, GameMode::Survival, 1, Caps{40, 6, 1}},
      {18, GameMode::Survival, 1, Caps{70, 18, 5}},
      {2, GameMode::Survival, 1, std::nullopt},
      {19, GameMode::Survival, 1, std::nullopt},
      {0, GameMode::Survival, 1, std::nullopt},
      {1, GameMode::Wifi_Survival, 3, Caps{880, 80, 1}},
      {18, GameMode::Wifi_Survival, 3, Caps{1280, 320, 9}},
      {10, GameMode::Wifi_Survival, 4, Caps{1400, 200, 6}},
      {13, GameMode::Wifi_Survival, 2, Caps{870, 150, 5}},
      {8, GameMode::Wifi_Survival, 1, Caps{540, 72, 2}},
      {15, GameMode::Wifi_Survival, 7, Caps{150, 30, 3}},
      {5, GameMode::Wifi, 3, Caps{45, 8, 1}},  // only network survival reads the players
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day * 100 + static_cast<int>(c.mode) * 10 + c.players);
    const auto caps = spawner::DayCaps(c.day, c.mode, c.players);
    // Stops the test when only one side has caps, so both optionals are filled wherever they are
    // read below.
    ASSERT_EQ(caps.has_value(), c.caps.has_value());
    if (caps) {
      EXPECT_TRUE(Same(*caps, *c.caps)) << caps->ordinary << "/" << caps->elite << "/" << caps->boss;
    }
  }
}

TEST(SpawnerTables, StartCapsBySingleOrNetworkPlay) {
  EXPECT_TRUE(Same(*spawner::StartCaps(false, 0), {30, 3, 0}));
  EXPECT_TRUE(Same(*spawner::StartCaps(true, 1), {400, 20, 0}));
  EXPECT_TRUE(Same(*spawner::StartCaps(true, 4), {1000, 50, 0}));
  // A network count outside 1 to 4 gives nothing. SpawnerSetUp shows the effect: with six players
  // the factory keeps its template's 7, 8 and 9.
  EXPECT_FALSE(spawner::StartCaps(true, 0).has_value());
  EXPECT_FALSE(spawner::StartCaps(true, 5).has_value());
}

TEST(SpawnerTables, EachMonsterLevelDropsInItsBands) {
  // Over every draw 1..100: how many drop, and of which kind.
  struct Case {
    int level;
    std::map<GoldType, int> drops;
  };
  using G = GoldType;
  // Each number is the width of a band in draws out of 100. Levels 8 and 9 add up to 100, so every
  // draw drops something; level 7 adds up to 15, so 85 draws drop nothing.
  const Case cases[] = {
      {0, {}},
      {1, {{G::S, 15}}},
      {2, {{G::S, 20}}},
      {3, {{G::S, 25}}},
      {4, {{G::M, 10}}},
      {5, {{G::M, 20}}},
      {6, {{G::L, 1}, {G::M, 15}}},
      {7, {{G::XL, 1}, {G::L, 5}, {G::M, 9}}},
      {8, {{G::GemL, 1}, {G::GemS, 2}, {G::XXL, 5}, {G::XL, 5}, {G::L, 87}}},
      {9, {{G::GemXL, 1}, {G::GemL, 5}, {G::XXL, 19}, {G::XL, 75}}},
      {10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::map<GoldType, int> drops;
    for (int r = 1; r <= 100; ++r) {
      // The map gains an entry only when something drops. A kind that never drops is therefore
      // absent, not zero, and the whole map can be compared with the expected one.
      if (const auto type = spawner::DropFor(c.level, r)) ++drops[*type];
    }
    EXPECT_EQ(drops, c.drops);
    EXPECT_FALSE(spawner::DropFor(c.level, 0).has_value());
    EXPECT_FALSE(spawner::DropFor(c.level, 101).has_value());
  }
  // The edges of the bands.
  EXPECT_EQ(spawner::DropFor(6, 50), std::nullopt);
  // Level 6 drops M from 51 to 65 with both ends included, which is the 15 draws of the table
  // above; 50 and 66 fall just outside.
  EXPECT_EQ(spawner::DropFor(6, 51), G::M);
  EXPECT_EQ(spawner::DropFor(6, 65), G::M);
  EXPECT_EQ(spawner::DropFor(6, 66), std::nullopt);
  EXPECT_EQ(spawner::DropFor(8, 26), G::GemS);
  EXPECT_EQ(spawner::DropFor(8, 28), G::L);
  EXPECT_EQ(spawner::DropFor(9, 38), G::GemL);
  EXPECT_EQ(spawner::DropFor(9, 86), G::XL);
}

TEST(SpawnerTables, CoinValuesAndPoolsByKind) {
  struct Case {
    GoldType type;
    int from, below;
    const char* pool;
    bool gem;
  };
  // The number ranges of coins and gems overlap, as with XS from 1 and GemS from 1, so a value
  // alone does not tell the kind; IsGem does.
  const Case cases[] = {
      {GoldType::XS, 1, 5, "Gold_XS", false},      {GoldType::S, 5, 20, "Gold_S", false},
      {GoldType::M, 21, 100, "Gold_M", false},     {GoldType::L, 100, 200, "Gold_L", false},
      {GoldType::XL, 200, 500, "Gold_XL", false},  {GoldType::XXL, 500, 1000, "Gold_XXL", false},
      {GoldType::GemS, 1, 10, "Gem_S", true},      {GoldType::GemL, 10, 30, "Gem_L", true},
      {GoldType::GemXL, 30, 100, "Gem_XL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pool);
    const auto range = spawner::GoldValueRange(c.type);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->first, c.from);
    EXPECT_EQ(range->second, c.below);
    EXPECT_EQ(spawner::GoldPoolName(c.type), c.pool);
    EXPECT_EQ(spawner::IsGem(c.type), c.gem);
  }
  // The casts make values outside the nine kinds above. The range lookup answers with an empty
  // optional and the name lookup with an empty name.
  EXPECT_FALSE(spawner::GoldValueRange(static_cast<GoldType>(9)).has_value());
  EXPECT_TRUE(spawner::GoldPoolName(static_cast<GoldType>(-1)).empty());
}

}  // namespace
