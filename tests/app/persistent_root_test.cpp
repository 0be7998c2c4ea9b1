// The application root and its launcher exist once, however often content
// that holds them is built: a second copy goes, and the first keeps running.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/game_launcher.h"
#include "app/shell/game_ruvo.h"
#include "engine/resources/resources.h"
#include "tests/app/shell_fixture.h"

namespace shelltest {
namespace {

using PersistentRoot = ShellTest;

// Counts the root objects that carry a C. The comparison adds 0 or 1 per object, so two components
// of the same type on one object would count once.
template <class C>
int CountOf(const eng::Engine& engine) {
  int count = 0;
  for (const eng::Object* o : engine.RootObjects()) count += o->GetComponent<C>() != nullptr;
  return count;
}

constexpr const char* kSecondRoot = "the application root already exists";
constexpr const char* kSecondLauncher = "a launcher already runs";

TEST_F(PersistentRoot, LoadingTheStartSceneAgainKeepsTheFirstRootAndStartsNothing) {
  StartGame();
  // Scene 3 is the main city, so reaching it means the start-up chain has run through before the
  // start scene is loaded a second time.
  ASSERT_TRUE(RunUntilScene(3));
  // The reference is kept across the reload: comparing it with instance() afterwards shows that
  // the same object survived, which a count of one alone would not prove.
  const eng::Ref<Game_Ruvo> first = Game_Ruvo::instance();
  ASSERT_TRUE(first);

  ASSERT_TRUE(eng::Scenes().LoadScene(0));
  ASSERT_TRUE(RunUntilScene(0));
  // A second launcher would run the start-up chain again, which asks for the logo.
  engine.RunFrames(30, 1.0f / 60.0f);

  // Half a second of frames has passed, and the game still sits in scene 0 because no launcher has
  // carried it onwards.
  EXPECT_EQ(eng::Scenes().activeSceneIndex(), 0);
  EXPECT_EQ(Game_Ruvo::instance(), first);
  EXPECT_EQ(CountOf<Game_Ruvo>(engine), 1);
  EXPECT_EQ(CountOf<GameLauncher>(engine), 1);
  EXPECT_EQ(log.Count(kSecondRoot), 1u);
}

TEST_F(PersistentRoot, ATemplateHoldingTheRootOrALauncherLeavesOneOfEach) {
  StartGame();
  struct Case {
    const char* component;
    const char* warning;
  };
  // Both cases write to the same log, but each looks for its own warning, so a count of one holds
  // for either without clearing the log in between.
  for (const Case c : {Case{"Game_Ruvo", kSecondRoot}, Case{"GameLauncher", kSecondLauncher}}) {
    SCOPED_TRACE(c.component);
    // The component's name is part of the path and of the object name searched for below, which
    // keeps the clone of one case from being taken for the other's.
    const std::string path = std::string("Prefabs/Copy") + c.component;
    WriteContent(path + ".prefab",
                 std::string(R"({"name": "Copy", "components": [{"type": ")") + c.component + R"("}]})");
    const auto copy = eng::LoadTemplate(path);
    ASSERT_TRUE(copy);
    eng::Instantiate(*copy);
    engine.RunFrame(1.0f / 60.0f);

    EXPECT_EQ(CountOf<Game_Ruvo>(engine), 1);
    EXPECT_EQ(CountOf<GameLauncher>(engine), 1);
    EXPECT_EQ(log.Count(c.warning), 1u);
    // The std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    EXPECT_EQ(engine.Find(std::string("Copy") + c.component + "(Clone)") != nullptr, c.component == std::string("GameLauncher"))
        << "a second root takes its object with it; a second launcher only itself";
  }
}

}  // namespace
}  // namespace shelltest
