/*
 * Queues scene loads and carries them out at the start of a frame. Request resolves the file and
 * appends a Pending entry, with a worker reading it when an operation is attached. OnFrameBegin
 * takes entries strictly from the front, and Apply compiles the document, tears down the old
 * scene, builds the new one and notifies. Worker and main thread share only the operation's atomic
 * progress and the future; the done and failed flags are touched on the main thread alone.
 */
#include "engine/scene/scene_manager.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"
#include "engine/resources/detail/template_compiler.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/resources.h"
#include "engine/resources/template_builder.h"

namespace eng {
namespace {

// Carries a failure back as text, so a read on a worker leaves the logging to Apply. The error is
// filled only when ok is false.
struct ParsedScene {
  bool ok = false;
  std::string error;
  nlohmann::ordered_json document;
};

// Touches no engine state, so it may run on a worker thread.
ParsedScene ReadScene(const std::filesystem::path& file, const std::string& path, std::atomic<float>* progress) {
  ParsedScene out;
  std::optional<std::string> text = detail::ReadWholeFile(file);
  if (!text) {
    out.error = "Scene \"" + path + "\": " + file.string() + " cannot be read";
    return out;
  }
  if (progress) progress->store(0.45f, std::memory_order_release);
  try {
    out.document = nlohmann::ordered_json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    out.error = "Scene \"" + path + "\": damaged JSON (" + e.what() + ")";
    return out;
  }
  out.ok = true;
  // Reached only after a successful parse; damaged JSON leaves the progress at 0.45.
  if (progress) progress->store(0.9f, std::memory_order_release);
  return out;
}

}  // namespace

// One queued load. An entry whose future is not valid and whose parsed is empty has not been read
// yet, and OnFrameBegin then reads it itself.
struct SceneManager::Pending {
  SceneInfo scene;
  std::filesystem::path file;
  std::shared_ptr<SceneLoadOperation> operation;  // empty for a plain LoadScene
  std::future<ParsedScene> work;                  // valid while a worker reads
  std::optional<ParsedScene> parsed;
};

SceneManager::SceneManager(Engine& engine) : EngineModule(engine) {
  // Resources first: it reads the tags and layers the scenes' objects use.
  engine.Module<Resources>();
  ReloadBuildTable();
}

SceneManager::~SceneManager() = default;

void SceneManager::ReloadBuildTable() { table_.Load(engine().Module<Resources>()); }

bool SceneManager::LoadScene(int buildIndex) {
  return Request(table_.Find(buildIndex), "build index " + std::to_string(buildIndex), nullptr);
}

bool SceneManager::LoadScene(std::string_view name) {
  return Request(table_.Find(name), "name \"" + std::string(name) + "\"", nullptr);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return RequestAsync(table_.Find(buildIndex), "build index " + std::to_string(buildIndex));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return RequestAsync(table_.Find(name), "name \"" + std::string(name) + "\"");
}

std::shared_ptr<SceneLoadOperation> SceneManager::RequestAsync(const SceneInfo* scene, std::string_view asked) {
  // An unknown scene gets a default SceneInfo, index -1, so the caller still has an operation to
  // inspect.
  auto operation = std::make_shared<SceneLoadOperation>(scene ? *scene : SceneInfo{});
  if (!Request(scene, asked, operation)) {
    operation->failed_ = true;
    operation->done_ = true;
  }
  return operation;
}

bool SceneManager::Request(const SceneInfo* scene, std::string_view asked,
                           std::shared_ptr<SceneLoadOperation> operation) {
  if (!scene) {
    Log::Error("LoadScene: the build table has no scene with " + std::string(asked));
    return false;
  }
  auto file = engine().Module<Resources>().Locate(scene->path, ".scene");
  if (!file) {
    Log::Error("LoadScene: scene " + std::to_string(scene->buildIndex) + " " + scene->name + ": no file at \"" +
               scene->path + "\"");
    return false;
  }
  auto load = std::make_unique<Pending>();
  // Copied, because the pointer leads into the build table and a reload before the next frame
  // would leave it dangling.
  load->scene = *scene;
  load->file = *file;
  load->operation = std::move(operation);
  if (load->operation) {
    try {
      // The lambda owns copies of the path strings and a share of the operation, so the worker
      // never touches the Pending entry. With std::launch::async the future's destructor waits for
      // the thread, so destroying the queue blocks until running reads end.
      load->work = std::async(std::launch::async, [file = load->file, path = scene->path, op = load->operation] {
        return ReadScene(file, path, &op->progress_);
      });
    } catch (const std::system_error& e) {
      // No thread to spare: the file is read when the load applies instead.
      Log::Warning(std::string("LoadSceneAsync: no worker thread (") + e.what() + "); reading on the main thread");
    }
  }
  pending_.push_back(std::move(load));
  return true;
}

bool SceneManager::HasBackgroundReads() const {
  for (const auto& load : pending_) {
    // A zero wait only polls. The future is not valid for a plain load, or once OnFrameBegin has
    // taken its result, and neither counts as reading.
    if (load->work.valid() && load->work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
  }
  return false;
}

void SceneManager::OnFrameBegin() {
  // Loads asked for while these apply (from a notification) wait for the next frame.
  std::size_t eligible = pending_.size();
  // The count is fixed before the loop: with two loads queued, a third requested by a handler of
  // the first stays in the queue after both have run.
  while (eligible-- > 0 && !pending_.empty()) {
    Pending& load = *pending_.front();
    if (!load.parsed) {
      if (load.work.valid()) {
        // Returns instead of trying the next entry, because a later load must not overtake this
        // one.
        if (load.work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        load.parsed = load.work.get();
      } else {
        load.parsed = ReadScene(load.file, load.scene.path, load.operation ? &load.operation->progress_ : nullptr);
      }
    }
    // The parsed result stays in the entry while activation is held, so the file is not read again
    // on later frames. A failed read is not held: it goes on to Apply and ends the operation.
    if (load.operation && load.parsed->ok && !load.operation->allowSceneActivation_) return;
    // Taken out of the queue before Apply, whose handlers may append to the same vector; the local
    // owner keeps the entry alive until Apply returns.
    std::unique_ptr<Pending> owned = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Apply(*owned);
  }
}

void SceneManager::Apply(Pending& load) {
  // Ends the operation so that code polling isDone stops waiting. The progress keeps its last
  // value, for example 0.9 when the file parsed but did not compile. A plain load has no operation
  // and reports through the log alone.
  auto fail = [&] {
    if (load.operation) {
      load.operation->failed_ = true;
      load.operation->done_ = true;
    }
  };
  if (!load.parsed->ok) {
    Log::Error(load.parsed->error + "; the current scene stays");
    fail();
    return;
  }
  // Compiled before anything is torn down: a scene that cannot be read leaves the old one in place.
  std::optional<TemplateGraph> graph =
      CompileSceneGraph(engine().Module<Resources>(), load.parsed->document, load.scene.path);
  // Frees the JSON document before the new scene is built; only the compiled graph is used from
  // here on.
  load.parsed.reset();
  if (!graph) {
    Log::Error("LoadScene: scene " + std::to_string(load.scene.buildIndex) + " " + load.scene.name +
               " cannot be read; the current scene stays");
    fail();
    return;
  }

  Engine& e = engine();
  e.DestroySceneObjects();
  const SceneInfo old = active_;
  // Runs while active_ still names the old scene, though its objects have already been told to go.
  // Before the first load there is no old scene and nothing is sent.
  if (old.IsValid()) sceneUnloaded.Invoke(old);

  active_ = load.scene;
  e.SetActiveSceneIndex(active_.buildIndex);
  BuildGraph(e, *graph, BuildOptions{});
  // The new scene's static walkable ground becomes its navigation mesh before anyone hears of the load.
  e.Module<NavigationWorld>().BuildForScene();
  if (load.operation) {
    // Set before the loaded notification, so handlers already see the operation as done with
    // progress 1.
    load.operation->progress_.store(1.0f, std::memory_order_release);
    load.operation->done_ = true;
  }
  const SceneInfo loaded = active_;
  sceneLoaded.Invoke(loaded);
  Log::Info("Loaded scene " + std::to_string(loaded.buildIndex) + " " + loaded.name);
}

SceneManager& Scenes() { return Engine::Current().Module<SceneManager>(); }

}  // namespace eng
