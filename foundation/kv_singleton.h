// Lazily made, lock-guarded singleton base of the game's managers.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "foundation/singleton_reset.h"

// T derives from KvSingleton<T> and has a constructor without arguments.
// Instance() makes the one T on first access; Init() is never called by the
// accessor: the owner of the start-up order calls it. The instance lives
// until the statics are destroyed at exit, later ones first, which lets the
// managers with worker threads join them, or until the tests' reset
// (kv::ResetAllSingletons) drops it; the next access then makes a fresh one.
template <class T>
class KvSingleton {
 public:
  static T& Instance() {
    T* instance = instance_.load(std::memory_order_acquire);
    if (instance) return *instance;
    std::lock_guard lock(syncObj_);
    instance = instance_.load(std::memory_order_relaxed);
    if (!instance) {
      // Only this thread can hold the lock here: the constructor of T has
      // reached its own Instance(), which could only recurse without end.
      if (constructing_) throw std::logic_error("KvSingleton: a constructor asked for its own instance");
      constructing_ = true;
      struct Done {
        bool& flag;
        ~Done() { flag = false; }
      } done{constructing_};
      // A constructor that throws leaves the instance empty; the next access
      // tries again. The owner is declared only once T is made, so that every
      // singleton T's constructor reached is destroyed after T when the
      // process exits (statics go in reverse order of construction): a
      // manager's destructor may still use what it was built on.
      std::unique_ptr<T> made(new T());
      std::unique_ptr<T>& owner = Owner();
      owner = std::move(made);
      instance = owner.get();
      instance_.store(instance, std::memory_order_release);
      kv::RegisterLiveSingleton(&KvSingleton::Drop);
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
  // Made on its first call, which comes once the first T is made.
  static std::unique_ptr<T>& Owner() {
    static std::unique_ptr<T> owner;
    return owner;
  }
  // Clears the instance before its destructor runs, so that an access from
  // inside the destructor makes a fresh instance instead of reaching the old one.
  static void Drop() {
    std::unique_ptr<T> doomed;
    {
      std::lock_guard lock(syncObj_);
      instance_.store(nullptr, std::memory_order_release);
      doomed = std::move(Owner());
    }
  }

  static inline std::atomic<T*> instance_{nullptr};
  // Recursive so that a constructor reaching its own Instance() gets an
  // error instead of a deadlock.
  static inline std::recursive_mutex syncObj_;
  static inline bool constructing_ = false;  // guarded by syncObj_
};
