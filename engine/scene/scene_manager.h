// Scenes: the build table, loads by build index or name, and the scene
// loaded / unloaded notifications.
//
// A load asked for during a frame is applied at the start of the next one
// (before the start calls): every object that is not persistent is
// destroyed, the unloaded notification runs for the old scene, the new
// scene's objects are built and wake, the loaded notification runs with the
// new scene, and "Loaded scene <index> <name>" is logged at info level.
// Loads apply in the order they were asked for; a background load held by
// allowSceneActivation == false holds the loads asked for after it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/scene/build_table.h"
#include "engine/scene/scene_info.h"
#include "engine/scene/scene_load_operation.h"
#include "engine/scene/scene_notification.h"

namespace eng {

class SceneManager : public EngineModule {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager() override;  // waits for background reads still running

  // Scene switches come before every other module's frame start.
  int order() const override { return -1000; }
  void OnFrameBegin() override;

  // False, with a logged error and no change, when the build table has no
  // such scene or its file is missing.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  // Never empty: for an unknown scene the operation comes back done and
  // failed (and the error is logged), so a wait on it ends.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

  // The scene of the latest load; index -1 and no name before the first.
  const SceneInfo& activeScene() const { return active_; }
  int activeSceneIndex() const { return active_.buildIndex; }
  const std::string& activeSceneName() const { return active_.name; }

  // Whether a background load is still reading its file on a worker thread.
  // A headless run, whose frames race far ahead of the wall clock, waits for
  // these between frames so that its frame count does not depend on the worker.
  bool HasBackgroundReads() const;

  const SceneBuildTable& buildTable() const { return table_; }
  int sceneCountInBuildSettings() const { return static_cast<int>(table_.scenes().size()); }
  // Reads "Scenes/build" again (after the assets root changed).
  void ReloadBuildTable();

  SceneNotification sceneLoaded;    // with the new scene, after its objects woke
  SceneNotification sceneUnloaded;  // with the old scene, after its objects were destroyed

 private:
  struct Pending;

  bool Request(const SceneInfo* scene, std::string_view asked, std::shared_ptr<SceneLoadOperation> operation);
  std::shared_ptr<SceneLoadOperation> RequestAsync(const SceneInfo* scene, std::string_view asked);
  void Apply(Pending& load);

  SceneBuildTable table_;
  SceneInfo active_;
  std::vector<std::unique_ptr<Pending>> pending_;
};

// The scene manager of the current engine.
SceneManager& Scenes();

}  // namespace eng
