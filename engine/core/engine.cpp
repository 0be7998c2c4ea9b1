#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/guard.h"
#include "engine/base/log.h"

namespace eng {
namespace {

Engine* g_current = nullptr;
// Every engine alive, in the order they were made: the latest one is current,
// whatever order they are destroyed in.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}

constexpr int kFixedList = 0;
constexpr int kUpdateList = 1;
constexpr int kLateList = 2;

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), sequences_(time_) {
  // A step of zero or less would never drain the accumulator: the first frame would never end.
  if (!std::isfinite(config_.fixedDeltaTime) || config_.fixedDeltaTime <= 0) {
    Log::Error("Engine: fixedDeltaTime " + std::to_string(config_.fixedDeltaTime) +
               " is refused; the step stays 0.02 s");
    config_.fixedDeltaTime = EngineConfig{}.fixedDeltaTime;
  }
  time_.fixedDeltaTime = config_.fixedDeltaTime;
  LiveEngines().push_back(this);
  g_current = this;
  detail::g_currentTime = &time_;
}

Engine::~Engine() {
  // Objects go first: their disable and destroy calls may still reach modules.
  DestroyRoots([](const Object&) { return true; });
  owned_.clear();
  objects_.clear();
  moduleOrder_.clear();
  modules_.clear();
  std::erase(LiveEngines(), this);
  g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
  detail::g_currentTime = g_current ? &g_current->time_ : nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::SetTimeScale(float scale) {
  // A scale that is not a number would poison the clock and the step accumulator for good.
  if (!(scale >= 0) || !std::isfinite(scale)) {
    Log::Error("SetTimeScale: a negative time scale or one that is not a finite number is refused");
    return;
  }
  time_.timeScale = scale;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
  EngineModule* raw = module.get();
  modules_.emplace(type, std::move(module));
  moduleOrder_.push_back(raw);
  // Sorting under a walk by index would move modules under it and run one twice:
  // a module made during a phase joins the end of that walk and is sorted in later.
  if (phaseDepth_ > 0) {
    moduleOrderDirty_ = true;
    return;
  }
  SortModules();
}

void Engine::SortModules() {
  std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                   [](const EngineModule* a, const EngineModule* b) { return a->order() < b->order(); });
}

template <class Call>
void Engine::ForEachModule(std::string_view phase, Call&& call) {
  if (phaseDepth_ == 0 && moduleOrderDirty_) {
    moduleOrderDirty_ = false;
    SortModules();
  }
  ++phaseDepth_;
  for (std::size_t i = 0; i < moduleOrder_.size(); ++i) {
    EngineModule* m = moduleOrder_[i];
    Guarded(phase, [&] { call(*m); });
  }
  --phaseDepth_;
}

// ---------------------------------------------------------------- objects

Object& Engine::CreateObject(std::string name) {
  auto object = std::unique_ptr<Object>(new Object(*this, std::move(name), nextCreationId_++, activeScene_));
  Object& ref = *object;
  ref.orderIndex_ = objects_.size();
  objects_.push_back(&ref);
  owned_.emplace(&ref, std::move(object));
  auto transform = std::make_unique<Transform>();
  ref.transform_ = transform.get();
  transform->typeName_ = "Transform";
  transform->pruned_ = Component::kNoFixedUpdate | Component::kNoUpdate | Component::kNoLateUpdate;
  transform->object_ = &ref;
  transform->awoken_ = true;
  transform->started_ = true;
  transform->creationId_ = nextCreationId_++;
  ref.components_.push_back(std::move(transform));
  ref.activeInHierarchy_ = true;
  return ref;
}

void Engine::BeginConstruction() { ++constructionDepth_; }

void Engine::EndConstruction() {
  if (constructionDepth_ == 0) {
    Log::Error("EndConstruction without BeginConstruction");
    return;
  }
  if (--constructionDepth_ > 0) return;
  // Wake calls may open constructions of their own (an object made in Awake),
  // so take the list and walk it by index.
  std::vector<Component*> pending;
  pending.swap(pendingWake_);
  // A wake call may destroy a component further down the list: it is struck off there too.
  wakeWalks_.push_back(&pending);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i];
    if (c && c->object_ && c->object_->activeInHierarchy() && !c->destroying_) Wake(*c);
  }
  wakeWalks_.pop_back();
}

void Engine::Register(Component& c) {
  c.creationId_ = nextCreationId_++;
  auto add = [&](std::vector<Component*>& list, int which) {
    c.listIndex_[which] = static_cast<std::int32_t>(list.size());
    list.push_back(&c);
  };
  add(fixedUpdateList_, kFixedList);
  add(updateList_, kUpdateList);
  add(lateUpdateList_, kLateList);
}

void Engine::Unregister(Component& c) {
  std::vector<Component*>* lists[3] = {&fixedUpdateList_, &updateList_, &lateUpdateList_};
  for (int which = 0; which < 3; ++which) {
    std::int32_t index = c.listIndex_[which];
    if (index >= 0 && static_cast<std::size_t>(index) < lists[which]->size() &&
        (*lists[which])[static_cast<std::size_t>(index)] == &c) {
      (*lists[which])[static_cast<std::size_t>(index)] = nullptr;
      listsDirty_ = true;
    }
    c.listIndex_[which] = -1;
  }
  // Both lists are short: components waiting for their start this frame, and
  // those of a construction that is still open.
  std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
  std::replace(pendingWake_.begin(), pendingWake_.end(), &c, static_cast<Component*>(nullptr));
  for (std::vector<Component*>* walk : wakeWalks_) {
    std::replace(walk->begin(), walk->end(), &c, static_cast<Component*>(nullptr));
  }
}

void Engine::Wake(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    Guarded(c.typeName_, [&c] { c.Awake(); });
  }
  if (c.enabled_ && !c.enableCalled_ && !c.destroying_ && c.object_->activeInHierarchy()) {
    c.enableCalled_ = true;
    Guarded(c.typeName_, [&c] { c.OnEnable(); });
    // Only components that are live wait for their start: inactive pooled
    // copies cost nothing per frame until they come back.
    if (!c.started_) pendingStart_.push_back(&c);
  }
}

void Engine::WakeOrDefer(Component& c) {
  if (constructing()) {
    pendingWake_.push_back(&c);
  } else {
    Wake(c);
  }
}

void Engine::Disable(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Guarded(c.typeName_, [&c] { c.OnDisable(); });
}

void Engine::Destroy(Object& object) {
  if (object.destroying_) return;
  destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  if (&component == component.object_->transform_) {
    Log::Error("Destroy: the transform of " + component.object_->name() +
               " cannot be destroyed; destroy the object instead");
    return;
  }
  destroyComponentQueue_.emplace_back(&component);
}

void Engine::FlushDestroyed() {
  // Destroy calls made during this flush are flushed too.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponentQueue_);
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->destroying_) continue;
      Object& owner = *c->object_;
      c->destroying_ = true;
      Disable(*c);
      sequences_.StopOwnedBy(*c);
      if (c->awoken_) Guarded(c->typeName_, [c] { c->OnDestroy(); });
      Unregister(*c);
      auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                             [c](const auto& p) { return p.get() == c; });
      if (it != owner.components_.end()) owner.components_.erase(it);
    }
    std::vector<Ref<Object>> objects;
    objects.swap(destroyQueue_);
    for (auto& ref : objects) {
      if (Object* o = ref.get(); o && !o->destroying_) DestroyImmediate(*o);
    }
  }
  if (!iterating_ && listsDirty_) CompactLists();
}

void Engine::DestroyImmediate(Object& object) {
  if (object.destroying_) return;
  // Collect the subtree first: the calls below may change the hierarchy.
  std::vector<Ref<Object>> subtree;
  auto collect = [&](auto&& self, Object& o) -> void {
    subtree.emplace_back(&o);
    for (int i = 0; i < o.transform_->childCount();) {
      Object& child = o.transform_->GetChild(i).object();
      if (child.destroying_) {
        // Destroyed by a call still on the stack (this one came from its calls):
        // that call finishes it, so it leaves this tree instead of being freed twice.
        o.transform_->RemoveChild(child.transform_);
        child.transform_->parent_ = nullptr;
        continue;
      }
      self(self, child);
      ++i;
    }
  };
  collect(collect, object);
  for (auto& ref : subtree) ref->destroying_ = true;
  for (auto& ref : subtree) {
    Object* o = ref.get();
    if (!o) continue;
    bool wasActive = o->activeInHierarchy_;
    o->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (wasActive) Disable(*c);
      sequences_.StopOwnedBy(*c);
    }
  }
  for (auto& ref : subtree) {
    Object* o = ref.get();
    if (!o) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      c->destroying_ = true;
      if (c->awoken_ && c != o->transform_) Guarded(c->typeName_, [c] { c->OnDestroy(); });
    }
  }
  // The calls above may have parented new objects under the tree (an effect
  // attached to a dying enemy): they go with it, with calls of their own.
  for (bool found = true; found;) {
    found = false;
    for (auto& ref : subtree) {
      Object* o = ref.get();
      if (!o) continue;
      for (int i = 0; i < o->transform_->childCount(); ++i) {
        Object& child = o->transform_->GetChild(i).object();
        if (child.destroying_) continue;
        DestroyImmediate(child);
        found = true;
        break;
      }
    }
  }
  // Children before parents, so no transform outlives its parent's list. Each
  // leaves its parent as it goes: a call may have moved it out of the tree.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    Object* o = it->get();
    if (!o) continue;
    if (Transform* parent = o->transform_->parent_) parent->RemoveChild(o->transform_);
    o->transform_->parent_ = nullptr;
    DeleteObject(*o);
  }
}

void Engine::DeleteObject(Object& object) {
  for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) {
    if (it->get() != object.transform_) Unregister(**it);
  }
  // Components go in reverse order of addition; the transform last.
  while (!object.components_.empty()) object.components_.pop_back();
  ReleaseObject(object);
}

void Engine::ReleaseObject(Object& object) {
  if (object.orderIndex_ < objects_.size() && objects_[object.orderIndex_] == &object) {
    objects_[object.orderIndex_] = nullptr;
  }
  listsDirty_ = true;
  owned_.erase(&object);
}

void Engine::DestroySceneObjects() {
  DestroyRoots([](const Object& o) { return !o.persistent_; });
}

template <class Doomed>
void Engine::DestroyRoots(Doomed&& doomed) {
  // The calls of one root may destroy another, or make new objects (a drop
  // from a dying enemy) that belong to what is being cleared: walk by handle,
  // and again until a walk finds nothing more.
  for (bool found = true; found;) {
    found = false;
    std::vector<Ref<Object>> roots;
    for (Object* o : objects_) {
      if (o && !o->transform_->parent()) roots.emplace_back(o);
    }
    for (const Ref<Object>& ref : roots) {
      Object* o = ref.get();
      if (!o || o->destroying_ || !doomed(*o)) continue;
      DestroyImmediate(*o);
      found = true;
    }
  }
}

// ---------------------------------------------------------------- queries

Object* Engine::FindWithTag(std::string_view tag) const {
  for (Object* o : objects_) {
    if (o && o->activeInHierarchy_ && o->tag_ == tag) return o;
  }
  return nullptr;
}

std::vector<Object*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (Object* o : objects_) {
    if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
  }
  return out;
}

Object* Engine::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  bool rooted = path.front() == '/';
  if (rooted) path.remove_prefix(1);
  auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (Object* o : objects_) {
      if (o && o->activeInHierarchy_ && o->name_ == path && (!rooted || !o->transform_->parent())) return o;
    }
    return nullptr;
  }
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = path.substr(slash + 1);
  for (Object* o : objects_) {
    if (!o || o->transform_->parent() || o->name_ != rootName || !o->activeInHierarchy_) continue;
    if (Transform* t = o->transform_->Find(rest); t && t->object().activeInHierarchy()) return &t->object();
  }
  return nullptr;
}

Object* Engine::MainCamera() const { return FindWithTag("MainCamera"); }

std::vector<Object*> Engine::RootObjects() const {
  std::vector<Object*> out;
  for (Object* o : objects_) {
    if (o && !o->transform_->parent()) out.push_back(o);
  }
  return out;
}

std::size_t Engine::objectCount() const { return owned_.size(); }

// ---------------------------------------------------------------- the frame

void Engine::StartIfNeeded(Component& c) {
  if (c.started_) return;
  c.started_ = true;
  Guarded(c.typeName_, [&c] { c.Start(); });
}

void Engine::StartPending() {
  // Start calls may enable more components; they join this walk.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) StartIfNeeded(*c);
  }
  // One that went inactive before its start is listed again by its next enable.
  pendingStart_.clear();
}

template <std::uint8_t Flag, class Call>
void Engine::RunList(std::vector<Component*>& list, Call&& call, std::string_view where) {
  ++iterating_;
  // Components added during the walk wait for the next one.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c) continue;
    if (c->pruned_ & Flag) {
      list[i] = nullptr;
      listsDirty_ = true;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    if (!c->started_) {
      StartIfNeeded(*c);
      if (list[i] != c || !c->isActiveAndEnabled()) continue;
    }
    if (!Guarded(where, [&] { call(*c); })) continue;
    if (list[i] == c && (c->pruned_ & Flag)) {
      list[i] = nullptr;
      listsDirty_ = true;
    }
  }
  --iterating_;
}

void Engine::CompactLists() {
  std::vector<Component*>* lists[3] = {&fixedUpdateList_, &updateList_, &lateUpdateList_};
  for (int which = 0; which < 3; ++which) {
    auto& list = *lists[which];
    std::size_t out = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->listIndex_[which] = static_cast<std::int32_t>(out);
      list[out++] = c;
    }
    list.resize(out);
  }
  std::size_t out = 0;
  for (Object* o : objects_) {
    if (!o) continue;
    o->orderIndex_ = out;
    objects_[out++] = o;
  }
  objects_.resize(out);
  listsDirty_ = false;
}

void Engine::PhysicsStep() {
  ++time_.stepCount;
  float frameDelta = time_.deltaTime;
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.fixedTime += time_.fixedDeltaTime;
  RunList<Component::kNoFixedUpdate>(fixedUpdateList_, [](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
  ForEachModule("physics step", [this](EngineModule& m) { m.OnPhysicsStep(time_.fixedDeltaTime); });
  sequences_.AfterPhysicsStep();
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
}

void Engine::RunFrame(float realDeltaTime) {
  if (!std::isfinite(realDeltaTime)) {
    // Once in the clock it would stay there: no step or timed wait would ever come again.
    Log::Error("RunFrame: a frame time that is not a finite number is run as 0");
    realDeltaTime = 0;
  }
  if (realDeltaTime < 0) realDeltaTime = 0;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDeltaTime;
  time_.unscaledTime += realDeltaTime;
  time_.realtimeSinceStartup += realDeltaTime;
  float scaled = std::min(realDeltaTime * time_.timeScale, time_.maximumDeltaTime);
  time_.deltaTime = scaled;
  time_.time += scaled;

  // 1. Scene loads, then start calls.
  ForEachModule("frame begin", [](EngineModule& m) { m.OnFrameBegin(); });
  StartPending();

  // 2. Physics steps.
  accumulator_ += scaled;
  const double step = time_.fixedDeltaTime;
  while (accumulator_ + 1e-7 >= step) {
    accumulator_ -= step;
    PhysicsStep();
  }
  if (accumulator_ < 0) accumulator_ = 0;

  // 3. Input.
  ForEachModule("input", [](EngineModule& m) { m.OnInput(); });
  // 4. Per-frame calls.
  RunList<Component::kNoUpdate>(updateList_, [](Component& c) { c.Update(); }, "Update");
  // 5. Sequences.
  sequences_.AfterFrameCalls();
  // 6. Animators, agents, tweens.
  ForEachModule("advance", [this](EngineModule& m) { m.OnAdvance(time_.deltaTime, time_.unscaledDeltaTime); });
  // 7. Late per-frame calls.
  RunList<Component::kNoLateUpdate>(lateUpdateList_, [](Component& c) { c.LateUpdate(); }, "LateUpdate");
  // 8. Render, then end-of-frame sequences.
  ForEachModule("render", [](EngineModule& m) { m.OnRender(); });
  sequences_.AfterRender();
  // 9. Deferred destruction.
  FlushDestroyed();
  if (listsDirty_) CompactLists();
  // 10. The frame's preference changes go to the store's writer thread, last,
  // so the destroy calls of step 9 are in the same commit.
  prefs_.EndFrame();
}

void Engine::RunFrames(int count, float realDeltaTime) {
  for (int i = 0; i < count; ++i) RunFrame(realDeltaTime);
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, float realDeltaTime) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    RunFrame(realDeltaTime);
  }
  return done();
}

}  // namespace eng
