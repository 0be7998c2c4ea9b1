// Lazily made, lock-guarded singleton base of the game's managers.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

// T derives from KvSingleton<T> and has a constructor without arguments.
// Instance() makes the one T on first access; Init() is never called by the
// accessor: the owner of the start-up order calls it. The instance lives
// until the statics are destroyed at exit, later ones first, which lets the
// managers with worker threads join them.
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
      static std::unique_ptr<T> owner;
      owner = std::move(made);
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
  // Recursive so that a constructor reaching its own Instance() gets an
  // error instead of a deadlock.
  static inline std::recursive_mutex syncObj_;
  static inline bool constructing_ = false;  // guarded by syncObj_
};
