// The testing aids' command line: --seed, --god and --hour taken off the
// arguments, with one error for each bad value; and what --fight's argument
// names, a level id with its mode and scene or a scene of the build table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/shell/fight_extras.h"
#include "app/shell/fight_level.h"
#include "tests/support/fresh_singletons.h"

namespace {

using Args = std::vector<std::string>;

TEST(RootFightAid, TheExtrasAreTakenOffTheCommandLine) {
  struct Case {
    Args args;
    Args rest;
    std::optional<int> seed;
    bool god;
    std::optional<int> hour;
    std::size_t errors;
  };
  // A bad value is removed together with its option, so it cannot be taken for another argument
  // later. An option followed by another option does not swallow it: "--seed --god" is one error
  // and god mode is still on. "--god=yes" also counts as an error, yet switches the mode on. An
  // hour of 0 is a real value, distinct from no hour given, and 24 is the first one out of range.
  // The last seed does not fit an int.
  const std::vector<Case> cases = {
      {{"--headless", "--fight", "1001"}, {"--headless", "--fight", "1001"}, {}, false, {}, 0},
      {{"--seed", "42", "--fight", "1001"}, {"--fight", "1001"}, 42, false, {}, 0},
      {{"--seed=0", "--god", "--hour", "23"}, {}, 0, true, 23, 0},
      {{"--hour=0", "--frames", "9"}, {"--frames", "9"}, {}, false, 0, 0},
      {{"--seed", "x1"}, {}, {}, false, {}, 1},
      {{"--seed", "-4"}, {}, {}, false, {}, 1},
      {{"--hour", "24"}, {}, {}, false, {}, 1},
      {{"--hour", "-1"}, {}, {}, false, {}, 1},
      {{"--hour", "7.5"}, {}, {}, false, {}, 1},
      {{"--hour"}, {}, {}, false, {}, 1},
      {{"--seed", "--god"}, {}, {}, true, {}, 1},
      {{"--god=yes"}, {}, {}, true, {}, 1},
      {{"--seed", "99999999999"}, {}, {}, false, {}, 1},
  };
  for (const Case& c : cases) {
    // TakeFightExtras() removes what it recognises from the vector it is given, so it works on a
    // copy and the case keeps its original arguments.
    Args args = c.args;
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const FightExtras extras = TakeFightExtras(args);
    EXPECT_EQ(args, c.rest);
    EXPECT_EQ(extras.seed, c.seed);
    EXPECT_EQ(extras.god, c.god);
    EXPECT_EQ(extras.hour, c.hour);
    EXPECT_EQ(extras.errors.size(), c.errors);
  }
}

// FreshSingletons comes first among the bases and is therefore constructed before the rows are
// written below, so each test fills a data centre of its own and leaves nothing to the next.
class RootFightLevel : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RootFightLevel() {
    DataCenter& data = DataCenter::Instance();
    auto level = [&](const char* name, int type, int scene) {
      LevelInfoArgs& row = data.LevelInfoArgsDic[name];
      row.Name = name;
      row.Type = type;
      row.SceneIndex = scene;
    };
    level("1000", 1, 5);
    level("1001", 1, 4);
    level("2001", 2, 12);
    level("Net1004", 3, 10);
    level("Net2004", 4, 11);
    // These two rows are the unusable ones: 9009 names an existing scene but has a type that maps
    // to no mode, and 9010 has a good type but a scene index that is not in the build table.
    level("9009", 7, 4);
    level("9010", 1, 40);
    // Films and boss fights have their own tables, so their ids are looked up there and not among
    // the level rows.
    data.FilmArgsDic["F10011"].SceneId = 13;
    data.BossChallengeDic["B1"].SceneIndex = 14;
    // "RoleYard" has a scene but no row in any table, which gives the tests a name that can match
    // by scene alone.
    for (auto [index, name] : std::vector<std::pair<int, const char*>>{
             {4, "1001"}, {5, "1000"}, {10, "Net1004"}, {11, "Net2004"}, {12, "2001"}, {13, "Film"}, {14, "Boss"},
             {15, "RoleYard"}}) {
      eng::SceneInfo info;
      info.buildIndex = index;
      info.name = name;
      scenes.push_back(info);
    }
  }
  std::vector<eng::SceneInfo> scenes;
};

TEST_F(RootFightLevel, ALevelIdTakesItsModeAndSceneFromItsRow) {
  struct Case {
    const char* name;
    const char* scene;
    std::optional<GameMode> mode;
    bool tutorial;
  };
  // The row's type decides the mode: 1 to 4 give survival, defence and the two Wi-Fi forms of
  // them. Level 1000 has type 1 like 1001, yet is the one marked as the tutorial. "F10011" and
  // "Film" end in the same scene, but only the id brings a mode; a bare scene name leaves it
  // empty.
  for (const Case c : {Case{"1001", "1001", GameMode::Survival, false}, Case{"2001", "2001", GameMode::Defense, false},
                       Case{"Net1004", "Net1004", GameMode::Wifi_Survival, false},
                       Case{"Net2004", "Net2004", GameMode::Wifi_Defense, false},
                       Case{"F10011", "Film", GameMode::Film, false}, Case{"B1", "Boss", GameMode::BossChallenge, false},
                       Case{"1000", "1000", GameMode::Survival, true}, Case{"RoleYard", "RoleYard", std::nullopt, false},
                       Case{"Film", "Film", std::nullopt, false}}) {
    SCOPED_TRACE(c.name);
    const FightLevel level = ResolveFightLevel(c.name, DataCenter::Instance(), scenes);
    EXPECT_TRUE(level.error.empty()) << level.error;
    EXPECT_EQ(level.sceneName, c.scene);
    // The name is kept as it was typed even where the scene is called something else, as with "B1"
    // in the scene "Boss".
    EXPECT_EQ(level.levelXmlName, c.name);
    EXPECT_EQ(level.mode, c.mode);
    EXPECT_EQ(level.tutorial, c.tutorial);
  }
}

TEST_F(RootFightLevel, ANameWithoutSceneOrUsableRowIsOneError) {
  // Each name fails in its own way: the first matches no row and no scene, the next two are film
  // and boss ids without a row, 9009 has an unusable type and 9010 points at scene 40, which does
  // not exist.
  for (const char* name : {"NoSuchYard", "F99999", "B9", "9009", "9010"}) {
    SCOPED_TRACE(name);
    const FightLevel level = ResolveFightLevel(name, DataCenter::Instance(), scenes);
    // A failed lookup is marked twice, by an index no scene can have and by a message.
    EXPECT_EQ(level.sceneIndex, -1);
    EXPECT_FALSE(level.error.empty());
  }
}

}  // namespace
