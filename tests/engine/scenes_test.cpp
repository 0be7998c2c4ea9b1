/*
 * Exercises scene loading: a load is asked for at one moment and applied at the start of a later
 * frame, in the order of asking. The fixture writes a build table and small scene files into a
 * temporary assets folder. Components in those scenes and the loaded and unloaded notifications
 * write to one shared journal, so a single comparison checks teardown, creation and notification
 * order together. Background loads read their file on a worker thread, so those tests run frames
 * until the read is over before they look at the result. Refused and damaged loads are checked by
 * the current scene staying untouched.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/template_fixture.h"

using eng::LogCapture;
using eng::LogLevel;
using eng::Object;
using eng::SceneInfo;
using eng::SceneManager;
using namespace templatetest;

namespace {

// The base class has already built the engine, and the scenes member below is set before this
// constructor's body runs.
class Scenes : public TemplateTest {
 protected:
  Scenes() {
    // Three entries are special. MainCity is written with a backslash, which the manager reports
    // back as "Scenes/MainCity"; Lost has no scene file; Broken has a file that cannot be parsed.
    assets.Write("Scenes/build.json", R"([
      {"index": 0, "name": "Start", "path": "Scenes/Start"},
      {"index": 1, "name": "Logo", "path": "Scenes/Logo"},
      {"index": 2, "name": "Loading", "path": "Scenes/Loading"},
      {"index": 3, "name": "MainCity", "path": "Scenes\\MainCity"},
      {"index": 4, "name": "Lost", "path": "Scenes/Lost"},
      {"index": 5, "name": "Broken", "path": "Scenes/Broken"}
    ])");
    assets.Write("Scenes/Start.scene", R"({"objects": []})");
    assets.Write("Scenes/Logo.scene", R"({"objects": [
      {"name": "Logo", "components": [{"type": "Noted", "fields": {"label": "logo"}}]}]})");
    assets.Write("Scenes/Loading.scene", R"({"objects": [
      {"name": "Loading", "components": [{"type": "Noted", "fields": {"label": "loading"}}]}]})");
    assets.Write("Effect/Lamp.prefab", R"({"components": [{"type": "Noted", "fields": {"label": "lamp"}}]})");
    // City points at an object in the root before it and at the Lamp instance in the root after
    // it, so its references can be resolved only once all the roots exist.
    assets.Write("Scenes/MainCity.scene", R"({"objects": [
      {"name": "Spawns", "tag": "T_Enemy", "children": [{"name": "P1", "transform": {"position": [4, 0, 0]}}]},
      {"name": "City", "components": [
        {"type": "Noted", "fields": {"label": "city"}},
        {"type": "Probe", "fields": {"muzzle": {"ref": "Spawns/P1"}, "target": {"ref": "Lamp"}}}]},
      {"template": "Effect/Lamp"}]})");
    // The JSON stops in the middle of an object, so the file is found but cannot be parsed.
    assets.Write("Scenes/Broken.scene", R"({"objects": [ {"name": )");
    scenes.ReloadBuildTable();  // the module read it before the table above was written
    // These two handlers share the journal with the Noted components, which fixes where each
    // notification falls among Awake, Start and OnDestroy.
    scenes.sceneLoaded.Add([this](const SceneInfo& s) {
      journal.push_back("loaded " + std::to_string(s.buildIndex) + " " + s.name);
    });
    scenes.sceneUnloaded.Add([this](const SceneInfo& s) {
      journal.push_back("unloaded " + std::to_string(s.buildIndex) + " " + s.name);
    });
  }

  // Runs frames until the background read of `op` is done (it is on a worker thread).
  void RunUntilRead(const eng::SceneLoadOperation& op) {
    // The limit is real time, since the worker does not follow the engine's clock. A read that
    // never ends then fails the test's checks instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Progress below 0.9 means the file is still being read. A failed read ends the loop through
    // isDone().
    while (op.progress() < 0.9f && !op.isDone() && std::chrono::steady_clock::now() < deadline) {
      engine.RunFrame(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more frame gives a read that has just finished the frame start at which it can be
    // applied.
    engine.RunFrame(0.02f);
  }

  SceneManager& scenes = engine.Module<SceneManager>();
};

TEST_F(Scenes, LoadByIndexAppliesAtTheStartOfTheNextFrame) {
  // True means only that the load was accepted. The checks before RunFrame show that nothing has
  // been built yet, and -1 is the active index while no scene is loaded.
  ASSERT_TRUE(scenes.LoadScene(1));
  EXPECT_EQ(engine.Find("Logo"), nullptr);
  EXPECT_EQ(scenes.activeSceneIndex(), -1);
  EXPECT_TRUE(journal.empty());

  engine.RunFrame(0.02f);
  Object* logo = engine.Find("Logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->sceneIndex(), 1);
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  EXPECT_EQ(scenes.activeSceneName(), "Logo");
  EXPECT_EQ(journal, (testsupport::Journal{"logo.Awake", "logo.OnEnable", "loaded 1 Logo", "logo.Start"}))
      << "the first load has no scene to unload; the new objects start in the same frame";
}

TEST_F(Scenes, LoadByNameReplacesTheSceneKeepsPersistentObjectsAndNotifiesInOrder) {
  scenes.LoadScene(1);
  engine.RunFrame(0.02f);
  Object& keeper = engine.CreateObject("Launcher");
  keeper.MarkPersistent();
  // Made at run time and not marked persistent, so it is destroyed with the old scene although no
  // scene file lists it.
  Object& dropped = engine.CreateObject("Dropped");
  // The plain reference dangles after the load, while a Ref turns false once its object is
  // destroyed.
  eng::Ref<Object> droppedRef(dropped);
  journal.clear();

  // Puts the engine's own log line into the journal too, so its place is pinned: after the loaded
  // notification and before the first Start.
  int sink = eng::Log::AddCallback([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Info && line.starts_with("Loaded scene")) journal.push_back("log: " + std::string(line));
  });
  ASSERT_TRUE(scenes.LoadScene("MainCity"));
  engine.RunFrame(0.02f);
  // The callback captures the fixture, so it has to be removed before the fixture goes away.
  eng::Log::RemoveCallback(sink);

  EXPECT_EQ(journal, (testsupport::Journal{"logo.OnDisable", "logo.OnDestroy", "unloaded 1 Logo", "city.Awake",
                                           "city.OnEnable", "lamp.Awake", "lamp.OnEnable", "loaded 3 MainCity",
                                           "log: Loaded scene 3 MainCity", "city.Start", "lamp.Start"}));
  EXPECT_EQ(engine.Find("Logo"), nullptr);
  EXPECT_FALSE(droppedRef);
  EXPECT_EQ(engine.Find("Launcher"), &keeper);
  EXPECT_EQ(scenes.activeScene().name, "MainCity");
  EXPECT_EQ(scenes.activeScene().path, "Scenes/MainCity");
}

TEST_F(Scenes, SceneObjectsAreBuiltWithTagsReferencesAcrossRootsAndTemplateInstances) {
  scenes.LoadScene(3);
  engine.RunFrame(0.02f);
  Object* city = engine.Find("City");
  ASSERT_NE(city, nullptr);
  Probe* probe = city->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  // The scene names an object by path, but the field holds a Transform, so the reference must land
  // on that object's transform.
  EXPECT_EQ(probe->muzzle.get(), &engine.Find("Spawns/P1")->transform());
  EXPECT_EQ(probe->target.get(), engine.Find("Lamp")) << "a scene's template instance keeps the template's name";
  EXPECT_EQ(engine.FindWithTag("T_Enemy"), engine.Find("Spawns"));
}

TEST_F(Scenes, UnknownOrUnreadableSceneIsRefusedAndNothingChanges) {
  scenes.LoadScene(1);
  engine.RunFrame(0.02f);
  struct Case {
    std::function<bool()> load;
    const char* logged;
  };
  // Every lambda is written to return false when the load is refused. The background overloads
  // hand back an operation even then, already failed and done, so their conditions are negated.
  // Lost is refused at the call because its file is missing, unlike Broken, which is accepted and
  // fails later.
  const Case cases[] = {
      {[&] { return scenes.LoadScene(9); }, "no scene with build index 9"},
      {[&] { return scenes.LoadScene("Nowhere"); }, "no scene with name \"Nowhere\""},
      {[&] { return scenes.LoadScene("Lost"); }, "scene 4 Lost: no file at \"Scenes/Lost\""},
      {[&] { return !scenes.LoadSceneAsync(9)->failed(); }, "no scene with build index 9"},
      {[&] { return !scenes.LoadSceneAsync("Nowhere")->isDone(); }, "no scene with name \"Nowhere\""},
  };
  for (const Case& c : cases) {
    journal.clear();
    LogCapture log;
    EXPECT_FALSE(c.load()) << c.logged;
    // A refused load must leave nothing queued, and a queued one would show only after a frame.
    engine.RunFrame(0.02f);
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.logged;
    EXPECT_EQ(scenes.activeSceneIndex(), 1) << c.logged;
    EXPECT_NE(engine.Find("Logo"), nullptr) << c.logged;
    EXPECT_TRUE(journal.empty()) << c.logged;
  }
}

TEST_F(Scenes, DamagedSceneFileLeavesTheCurrentSceneInPlace) {
  scenes.LoadScene(1);
  engine.RunFrame(0.02f);
  journal.clear();
  LogCapture log;
  ASSERT_TRUE(scenes.LoadScene("Broken")) << "the file exists; it is read when the load applies";
  engine.RunFrame(0.02f);
  EXPECT_TRUE(log.Contains("Scene \"Scenes/Broken\": damaged JSON", LogLevel::Error));
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  EXPECT_NE(engine.Find("Logo"), nullptr);
  EXPECT_TRUE(journal.empty());

  // The same damage met on the background path: the operation finishes as both done and failed,
  // and the scene stays.
  auto op = scenes.LoadSceneAsync("Broken");
  RunUntilRead(*op);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  scenes.LoadScene(2);
  engine.RunFrame(0.02f);
  auto op = scenes.LoadSceneAsync(3);
  // Must be set before any frame runs, or the scene could be activated as soon as its file is
  // read.
  op->SetAllowSceneActivation(false);
  EXPECT_FALSE(op->isDone());

  RunUntilRead(*op);
  // The file is read by now, so these frames show that the hold itself, not a slow read, keeps
  // progress at 0.9.
  engine.RunFrames(5, 0.02f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scenes.activeSceneIndex(), 2) << "the old scene stays while activation is held";
  EXPECT_NE(engine.Find("Loading"), nullptr);

  // Lifting the hold changes nothing by itself; the next frame applies the scene.
  op->SetAllowSceneActivation(true);
  engine.RunFrame(0.02f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(scenes.activeSceneName(), "MainCity");
  EXPECT_EQ(engine.Find("Loading"), nullptr);
  EXPECT_NE(engine.Find("City"), nullptr);
}

TEST_F(Scenes, HeldBackgroundLoadHoldsTheLoadsAskedForAfterIt) {
  auto op = scenes.LoadSceneAsync(3);
  op->SetAllowSceneActivation(false);
  // This plain load needs no background read, yet it may not overtake the held one. No scene is
  // active after several frames, so the index is still -1.
  scenes.LoadScene(1);
  RunUntilRead(*op);
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(scenes.activeSceneIndex(), -1);

  op->SetAllowSceneActivation(true);
  // One frame applies both loads, scene 3 and then scene 1, so scene 1 is the one left active.
  engine.RunFrame(0.02f);
  EXPECT_EQ(scenes.activeSceneIndex(), 1) << "both apply in the order asked for";
  EXPECT_TRUE(op->isDone());
}

TEST_F(Scenes, LoadAskedForInsideTheLoadedNotificationWaitsForTheNextFrame) {
  bool asked = false;
  scenes.sceneLoaded.Add([&](const SceneInfo& s) {
    if (s.buildIndex == 1 && !asked) {
      asked = true;
      // Asked for while scene 1 is still being applied. It joins the queue, so the first frame
      // ends on scene 1 and the second on scene 2.
      scenes.LoadScene(2);
    }
  });
  scenes.LoadScene(1);
  engine.RunFrame(0.02f);
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  engine.RunFrame(0.02f);
  EXPECT_EQ(scenes.activeSceneIndex(), 2);
}

TEST_F(Scenes, AFailingNotificationHandlerIsLoggedAndTheOtherHandlersAndTheLoadGoOn) {
  // Loaded before the handlers are added, so there is a scene to unload and each counter sees
  // exactly one notification.
  scenes.LoadScene(1);
  engine.RunFrame(0.02f);
  scenes.sceneUnloaded.Add([](const SceneInfo&) { throw std::runtime_error("unloaded handler failed"); });
  scenes.sceneLoaded.Add([](const SceneInfo&) { throw std::runtime_error("loaded handler failed"); });
  int unloaded = 0, loaded = 0;
  // The counting handlers come after the throwing ones, so a count of 1 shows that the list is
  // carried on past the exception.
  scenes.sceneUnloaded.Add([&unloaded](const SceneInfo&) { ++unloaded; });
  scenes.sceneLoaded.Add([&loaded](const SceneInfo&) { ++loaded; });
  LogCapture log;
  scenes.LoadScene(2);
  engine.RunFrame(0.02f);
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(scenes.activeSceneIndex(), 2);
  EXPECT_TRUE(log.Contains("unloaded handler failed", LogLevel::Exception));
  EXPECT_TRUE(log.Contains("loaded handler failed", LogLevel::Exception));
  EXPECT_TRUE(log.Contains("Loaded scene 2 Loading", LogLevel::Info));
}

TEST_F(Scenes, HandlerOfADestroyedComponentIsSkippedAndARemovedHandlerIsGone) {
  Object& listener = engine.CreateObject("Listener");
  Counter& counter = listener.AddComponent<Counter>();
  // Owned ties the handler to the counter's life. The lambda holds a plain reference that dangles
  // once the listener object is destroyed, so the notification has to skip it from then on.
  scenes.sceneLoaded.Add(eng::SceneNotification::Handler::Owned(counter, [&counter](const SceneInfo&) {
    counter.Add(1);
  }));
  int calls = 0;
  // Kept in a variable because Remove() needs the same handler that was added. The second Remove()
  // finds nothing and returns false.
  eng::SceneNotification::Handler counted([&calls](const SceneInfo&) { ++calls; });
  scenes.sceneLoaded.Add(counted);
  EXPECT_TRUE(scenes.sceneLoaded.Remove(counted));
  EXPECT_FALSE(scenes.sceneLoaded.Remove(counted));

  scenes.LoadScene(1);  // the listener is not persistent: it goes with the old scene
  engine.RunFrame(0.02f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine.Find("Listener"), nullptr);
}

TEST_F(Scenes, BadBuildTableEntriesAreLoggedAndTheGoodOnesKept) {
  // Only entries 0 and 6 are good. Entry 1 repeats an index, entry 2 repeats a name, entry 3
  // climbs out of the assets folder, entry 4 has a negative index and entry 5 gives its index as
  // text.
  assets.Write("Scenes/build.json", R"([
    {"index": 0, "name": "Start", "path": "Scenes/Start"},
    {"index": 0, "name": "Again", "path": "Scenes/Start"},
    {"index": 1, "name": "Start", "path": "Scenes/Start"},
    {"index": 2, "name": "Escape", "path": "../Scenes/Start"},
    {"index": -1, "name": "Negative", "path": "Scenes/Start"},
    {"index": "3", "name": "Text", "path": "Scenes/Start"},
    {"index": 4, "name": "Fine", "path": "Scenes/Logo"}
  ])");
  LogCapture log;
  scenes.ReloadBuildTable();
  EXPECT_EQ(scenes.sceneCountInBuildSettings(), 2);
  EXPECT_NE(scenes.buildTable().Find("Fine"), nullptr);
  // One for the repeated index 0 and one for the repeated name "Start". The entry numbers in the
  // messages below count from 0.
  EXPECT_EQ(log.Count("listed twice"), 2u);
  EXPECT_TRUE(log.Contains("entry 3: path refused", LogLevel::Error));
  EXPECT_TRUE(log.Contains("entry 4: the index must be 0 or more", LogLevel::Error));
  EXPECT_TRUE(log.Contains("entry 5: needs an integer \"index\"", LogLevel::Error));

  // A table that cannot be parsed leaves an empty table; the two entries read before are not kept.
  assets.Write("Scenes/build.json", "{not json");
  scenes.ReloadBuildTable();
  EXPECT_EQ(scenes.sceneCountInBuildSettings(), 0);
  EXPECT_TRUE(log.Contains("Build table \"Scenes/build\": damaged JSON", LogLevel::Error));
}

}  // namespace
