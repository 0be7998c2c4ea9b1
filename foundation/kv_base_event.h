// One registration on the event hub: the name it was made under and, in the
// kinds derived from it, the callback and the values of the current send.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace kv {
// Run after each listener of a send, when the sender asks for it.
using DispatchedCallback = std::function<void()>;
}  // namespace kv

class KvBaseEvent {
 public:
  virtual ~KvBaseEvent() = default;
  KvBaseEvent(const KvBaseEvent&) = delete;
  KvBaseEvent& operator=(const KvBaseEvent&) = delete;

  // Calls the callback with the stored values, then OnDispatched if set.
  virtual void Dispatch() {}

  // Whether this record is exactly `Kind`: the hub converts no payload type.
  template <class Kind>
  bool Is() const {
    return kind_ == KindTag<Kind>();
  }

  std::string Name;
  // The sender's callback, only for the length of one dispatch of this record;
  // it points into the sender's frame and is empty at all other times.
  const kv::DispatchedCallback* OnDispatched = nullptr;

 protected:
  template <class Kind>
  static const void* KindTag() {
    // One address per kind for the whole program, without run-time type data.
    static constexpr char tag = 0;
    return &tag;
  }

  KvBaseEvent(std::string name, const void* kind) : Name(std::move(name)), kind_(kind) {}

 private:
  const void* kind_;
};
