// Lazily made, lock-guarded singleton base of the game's managers.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace kv {}

// T derives from KvSingleton<T> and has a constructor without arguments.
// Instance() makes the one T on first access; Init() is never called by the
// accessor: the owner of the start-up order calls it.
template <class T>
class KvSingleton {
 public:
  static T& Instance() {
    T* instance = instance_.load(std::memory_order_acquire);
    if (instance) return *instance;
    std::lock_guard lock(syncObj_);
    instance = instance_.load(std::memory_order_relaxed);
    if (!instance) {
      // A constructor that throws leaves the instance empty; the next access tries again.
      static std::unique_ptr<T> owner;
      owner.reset(new T());
      instance = owner.get();
      instance_.store(instance, std::memory_order_release);
    }
    return *instance;
  }

  // Whether the instance has been made; never makes it.
  static bool HasInstance() { return instance_.load(std::memory_order_acquire) != nullptr; }

  virtual ~KvSingleton() = default;
  virtual void Init() {}

  bool inited = false;

 protected:
  KvSingleton() = default;
  KvSingleton(const KvSingleton&) = delete;
  KvSingleton& operator=(const KvSingleton&) = delete;

 private:
  static inline std::atomic<T*> instance_{nullptr};
  static inline std::recursive_mutex syncObj_;
};
