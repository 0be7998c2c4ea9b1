// The tables of networked classes: each class with its channel, and the
// readers of its commands and client calls under (class, message id). Peers
// compare a hash of these tables in their hello, so two builds that disagree
// on a message never talk.
//
// Classes register once, before any of their objects exists; the shared
// registry lasts for the whole process. A runtime may be given its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class NetBehaviour;
class NetReader;

class NetRegistry {
 public:
  // Reads the arguments (in declaration order) and calls the body.
  using Reader = std::function<void(NetBehaviour&, NetReader&)>;
  struct Message {
    std::string name;
    Reader reader;
  };
  enum class Table { Commands, ClientCalls };

  static NetRegistry& Shared();

  // A second registration of a class, or of an id within a class, is logged and ignored.
  void RegisterClass(std::string_view className, int channel = 0);
  void RegisterCommand(std::string_view className, std::int32_t id, std::string name, Reader reader);
  void RegisterClientCall(std::string_view className, std::int32_t id, std::string name, Reader reader);

  bool HasClass(std::string_view className) const;
  const Message* Find(Table table, std::string_view className, std::int32_t id) const;
  // FNV-1a over the (class, channel) and (class, table, id) entries in order.
  std::uint64_t TableHash() const;

 private:
  struct Class {
    int channel = 0;
    std::map<std::int32_t, Message> commands;
    std::map<std::int32_t, Message> clientCalls;
  };
  void Register(Table table, std::string_view className, std::int32_t id, std::string name, Reader reader);

  std::map<std::string, Class, std::less<>> classes_;
};

}  // namespace eng
