/*
 * Keeps a channel and two tables of message readers per class name, and finds a reader by table,
 * class name and id. RegisterCommand and RegisterClientCall share Register, which creates a
 * missing class entry with channel 0. Call RegisterClass before them when a class needs another
 * channel, since it refuses a name that already has an entry. TableHash condenses the tables to
 * one number that two peers can compare.
 */
#include "engine/net/net_registry.h"

#include "engine/base/log.h"

namespace eng {

NetRegistry& NetRegistry::Shared() {
  static NetRegistry registry;
  return registry;
}

void NetRegistry::RegisterClass(std::string_view className, int channel) {
  if (classes_.count(className)) {
    Log::Warning("Net: class " + std::string(className) + " is registered already");
    return;
  }
  classes_[std::string(className)].channel = channel;
}

void NetRegistry::RegisterCommand(std::string_view className, std::int32_t id, std::string name, Reader reader) {
  Register(Table::Commands, className, id, std::move(name), std::move(reader));
}

void NetRegistry::RegisterClientCall(std::string_view className, std::int32_t id, std::string name, Reader reader) {
  Register(Table::ClientCalls, className, id, std::move(name), std::move(reader));
}

void NetRegistry::Register(Table table, std::string_view className, std::int32_t id, std::string name, Reader reader) {
  auto it = classes_.find(className);
  if (it == classes_.end()) it = classes_.emplace(std::string(className), Class{}).first;
  auto& messages = table == Table::Commands ? it->second.commands : it->second.clientCalls;
  if (messages.count(id)) {
    Log::Warning("Net: message id " + std::to_string(id) + " of " + std::string(className) + " (" + name +
                 ") is registered already");
    return;
  }
  messages.emplace(id, Message{std::move(name), std::move(reader)});
}

bool NetRegistry::HasClass(std::string_view className) const { return classes_.count(className) != 0; }

const NetRegistry::Message* NetRegistry::Find(Table table, std::string_view className, std::int32_t id) const {
  auto it = classes_.find(className);
  if (it == classes_.end()) return nullptr;
  const auto& messages = table == Table::Commands ? it->second.commands : it->second.clientCalls;
  auto m = messages.find(id);
  // The pointer leads into a std::map node, so it stays valid while more classes and messages are
  // registered.
  return m == messages.end() ? nullptr : &m->second;
}

std::uint64_t NetRegistry::TableHash() const {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::string_view bytes) {
    for (char c : bytes) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
    hash ^= 0xFF;  // separator: "ab","c" and "a","bc" differ
    hash *= 1099511628211ull;
  };
  // The maps iterate in key order, so the order of registration does not change the hash. Message
  // names are not mixed in: renaming a message but keeping its id leaves the hash as it was.
  for (const auto& [name, cls] : classes_) {
    mix(name);
    mix(std::to_string(cls.channel));
    // The prefix keeps the two tables apart: id 5 is mixed in as "C5" for a command and "R5" for a
    // client call.
    for (const auto& [id, m] : cls.commands) mix("C" + std::to_string(id));
    for (const auto& [id, m] : cls.clientCalls) mix("R" + std::to_string(id));
  }
  return hash;
}

}  // namespace eng
