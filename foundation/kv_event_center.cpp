/*
 * Holds the parts of the hub that do not depend on payload types: its lifetime, the map from names
 * to lists, and the error reports. Registration goes through ListFor, which makes a missing list;
 * sending and removing use the Find functions, where nullptr leads to a logged error.
 */
#include "foundation/kv_event_center.h"

#include <new>
#include <string>

#include "engine/base/log.h"

KvEventTypeMismatch::KvEventTypeMismatch(std::string_view eventName, std::size_t index)
    : std::logic_error("KvEventCenter: listener " + std::to_string(index) + " of \"" +
                       std::string(eventName) + "\" has other payload types than this call"),
      eventName_(eventName),
      index_(index) {}

KvEventCenter& KvEventCenter::Instance() {
  // Never destroyed: managers made before the hub may still remove their
  // listeners from their destructors while statics are torn down at exit.
  union Holder {
    // A union does not construct or destroy its member by itself: the hub is built here, and the
    // empty destructor below leaves it alive.
    Holder() : hub() {}
    ~Holder() {}
    KvEventCenter hub;
  };
  static Holder holder;
  return holder.hub;
}

KvEventCenter::~KvEventCenter() = default;

KvEventCenter::List& KvEventCenter::ListFor(std::string_view name) {
  // Looks up by view first, so a std::string is made only for a new name.
  if (auto found = eventDic.find(name); found != eventDic.end()) return found->second;
  return eventDic.emplace(std::string(name), List{}).first->second;
}

KvEventCenter::List* KvEventCenter::FindAndRemember(std::string_view name, CachedText& slot) {
  auto found = eventDic.find(name);
  // A miss is not cached, so a name registered later is still found.
  if (found == eventDic.end()) return nullptr;
  // Lists and their names never leave the map, so the slot never dangles.
  slot = {name.data(), &found->first, &found->second};
  return &found->second;
}

KvEventCenter::List* KvEventCenter::Find(kv::HashedName key) {
  auto found = eventDic.find(key);
  return found == eventDic.end() ? nullptr : &found->second;
}

void KvEventCenter::ReportEmptyCallback(std::string_view name) {
  eng::Log::Error("---AddListener Error--" + std::string(name) + " callback is empty!");
}

void KvEventCenter::ReportSendUnregistered(std::string_view name) {
  eng::Log::Error("---SendEvent Error--" + std::string(name) + " is not Registered!");
}

void KvEventCenter::ReportRemoveUnregistered(std::string_view name) {
  eng::Log::Error("---RemoveListener Error--" + std::string(name) + " is not registered!");
}

void KvEventCenter::ResetToFresh() {
  // Rebuilding in place keeps references from Instance() usable and clears the caches together
  // with the lists they point to.
  this->~KvEventCenter();
  new (this) KvEventCenter();
}
