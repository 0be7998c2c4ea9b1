// The engine: owns the scene objects, the clock, the modules and the
// sequences, and runs the frame (see docs/engine.md for the phases).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/tags_layers.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"

namespace eng {

struct EngineConfig {
  std::filesystem::path assetsRoot;  // where the built content lives
  float fixedDeltaTime = 0.02f;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code reaches through static helpers (the latest made that still lives).
  static Engine& Current();
  static bool HasCurrent();

  const EngineConfig& config() const { return config_; }

  // One frame of `realDeltaTime` seconds of wall time.
  void RunFrame(float realDeltaTime);
  void RunFrames(int count, float realDeltaTime);
  // Runs frames until `done` is true or `maxFrames` ran; returns whether it became true.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, float realDeltaTime = 0.02f);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  void SetTimeScale(float scale);

  Random& random() { return random_; }
  Device& device() { return device_; }
  // The preference store: in memory until the program opens its file.
  Prefs& prefs() { return prefs_; }
  void UsePrefs(Prefs prefs) { prefs_ = std::move(prefs); }
  TagLayerTable& tagsAndLayers() { return tagLayers_; }
  SequenceScheduler& sequences() { return sequences_; }

  // Objects.
  Object& CreateObject(std::string name = "GameObject");
  // While construction is open, new objects and components are built without
  // their wake and enable calls; closing it runs them in creation order.
  // Templates and scenes build inside a construction. Constructions nest.
  void BeginConstruction();
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }

  void Destroy(Object& object);
  void Destroy(Component& component);
  // Destroys at once what Destroy queued (the end of every frame does this).
  void FlushDestroyed();
  // Destroys an object and its children now, with their disable and destroy calls.
  void DestroyImmediate(Object& object);

  // Queries.
  Object* FindWithTag(std::string_view tag) const;             // first active, creation order
  std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
  Object* Find(std::string_view path) const;                  // active object by root path "a/b/c"
  Object* MainCamera() const;                                  // first active "MainCamera"
  std::vector<Object*> RootObjects() const;                    // creation order
  std::size_t objectCount() const;
  template <class T>
  T* FindObjectOfType() const {
    for (Object* o : objects_) {
      if (o && o->activeInHierarchy()) {
        if (T* t = o->GetComponent<T>()) return t;
      }
    }
    return nullptr;
  }

  // Scenes: objects made from now on belong to this scene index.
  int activeSceneIndex() const { return activeScene_; }
  void SetActiveSceneIndex(int index) { activeScene_ = index; }
  // Destroys every object that is not persistent (the scene module calls this on a load).
  void DestroySceneObjects();

  // Modules are made on first use and live as long as the engine.
  template <class M>
  M& Module() {
    auto it = modules_.find(std::type_index(typeid(M)));
    if (it != modules_.end()) return static_cast<M&>(*it->second);
    auto module = std::make_unique<M>(*this);
    M& ref = *module;
    AddModule(std::type_index(typeid(M)), std::move(module));
    return ref;
  }
  template <class M>
  M* FindModule() const {
    auto it = modules_.find(std::type_index(typeid(M)));
    return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
  }
  // The first module made that implements the interface I, or nullptr. A
  // module reaches one above it in the engine's layers this way, by a role it
  // declares, without knowing the class that fills it.
  template <class I>
  I* FindModuleImplementing() const {
    for (const auto& [type, module] : modules_) {
      if (I* found = dynamic_cast<I*>(module.get())) return found;
    }
    return nullptr;
  }

 private:
  friend class Object;
  friend class Component;
  friend class Transform;

  void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
  void SortModules();
  template <class Call>
  void ForEachModule(std::string_view phase, Call&& call);
  void Register(Component& component);
  void Unregister(Component& component);
  void Wake(Component& component);
  // Wakes and enables now, or at the end of the open construction.
  void WakeOrDefer(Component& component);
  // The disable call, when the enable call ran and none since.
  void Disable(Component& component);
  void StartPending();
  void StartIfNeeded(Component& component);
  void PhysicsStep();
  template <std::uint8_t Flag, class Call>
  void RunList(std::vector<Component*>& list, Call&& call, std::string_view where);
  void CompactLists();
  template <class Doomed>
  void DestroyRoots(Doomed&& doomed);
  void DeleteObject(Object& object);
  void ReleaseObject(Object& object);

  EngineConfig config_;
  TimeState time_;
  double accumulator_ = 0;
  Random random_;
  Device device_;
  Prefs prefs_ = Prefs::InMemory();
  TagLayerTable tagLayers_;
  SequenceScheduler sequences_;

  std::vector<Object*> objects_;  // creation order; nullptr where destroyed
  std::unordered_map<Object*, std::unique_ptr<Object>> owned_;
  std::uint64_t nextCreationId_ = 1;
  int activeScene_ = -1;

  std::vector<Component*> fixedUpdateList_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Component*> pendingStart_;
  int iterating_ = 0;
  bool listsDirty_ = false;

  int constructionDepth_ = 0;
  std::vector<Component*> pendingWake_;
  // The lists that ends of constructions are walking right now (they nest).
  std::vector<std::vector<Component*>*> wakeWalks_;

  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;

  std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> moduleOrder_;
  int phaseDepth_ = 0;             // inside a walk of moduleOrder_
  bool moduleOrderDirty_ = false;  // a module made during a walk waits to be sorted in
};

}  // namespace eng
