// The message catalogue of the networked classes: one table per class names
// each command and client call with who may send it; the body's declaration
// gives the arguments in their order and types. From the table follow the
// message ids, the readers the layer calls, the send steps, the acceptance
// checks on the host and the compile-time counts (net_catalogue.cpp).
//
// A class lists its messages in an X-macro and expands it with
// NET_CATALOGUE(Class, LIST) after the class:
//
//   #define LOBBY_PLAYER_MESSAGES(X)
//     X(LobbyPlayer, CmdReady, Owner, -1)
//     X(LobbyPlayer, RpcReady, Host, -1)
//
// Who may send a command:
//   Owner  the peer that owns the object (the layer refuses every other);
//   Host   the host only, for its own object's copy: a command of this kind
//          arriving from a client is refused;
//   OwnId  the owner, and the argument at `idArg` (a network id) must be
//          the object the command arrived on.
// Client calls come from the host only (the layer refuses every other) and
// say Host.
//
// Synchronised variables are listed the same way, in bit order:
//   #define NET_GAME_PLAYER_VARS(V) V(NetGamePlayer, netCustomId) ...
// and expanded with NET_SYNC_VARS(Class, LIST); a variable with a hook says
// so with NET_SYNC_VARS_HOOKED (see sync_pos_rot.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/data/game_enums.h"
#include "actors/state_type_enum.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/net/message_id.h"
#include "engine/net/net_behaviour.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_reader.h"
#include "engine/net/net_registry.h"
#include "engine/net/net_writer.h"

namespace netcat {

enum class Sender { Owner, Host, OwnId };

struct MessageInfo {
  std::string_view className;
  std::string_view name;
  bool command = false;
  Sender sender = Sender::Owner;
  int idArg = -1;
  std::int32_t id = 0;
  // Writes a well-formed set of arguments (each its type's default value):
  // for tools that speak the wire through the catalogue.
  void (*writeDefaults)(eng::NetWriter&) = nullptr;
};

constexpr MessageInfo Describe(std::string_view className, std::string_view name, Sender sender, int idArg,
                               void (*writeDefaults)(eng::NetWriter&)) {
  const bool command = name.substr(0, 3) == "Cmd";
  return MessageInfo{className, name, command, sender, idArg,
                     command ? eng::CommandId(className, name) : eng::ClientCallId(className, name), writeDefaults};
}

// Refusals: one warning a second for each (class, message, reason), every
// refusal counted.
void Refuse(const MessageInfo& message, std::string_view reason);
long RefusalCount();
// Tests: forget the counts and the last warning times.
void ResetRefusals();

// Puts every networked class's readers into `registry` (once; a second
// call does nothing).
void RegisterAll(eng::NetRegistry& registry = eng::NetRegistry::Shared());

// ---- Argument forms -------------------------------------------------------

template <class E>
inline constexpr int kEnumValues = 0;  // an enumeration's values are 0 .. kEnumValues - 1
template <>
inline constexpr int kEnumValues<StateTypeEnum> = 8;
template <>
inline constexpr int kEnumValues<propType> = 7;

// An object reference argument: the referenced object's copy on this peer.
using ObjectRef = eng::NetIdentity*;

template <class T>
struct ArgForm;

template <>
struct ArgForm<int> {
  static void Write(eng::NetWriter& w, int v) { w.WriteInt(v); }
  static bool Read(eng::NetReader& r, int& v) { return r.ReadInt(v); }
};
template <>
struct ArgForm<float> {
  static void Write(eng::NetWriter& w, float v) { w.WriteFloat(v); }
  static bool Read(eng::NetReader& r, float& v) { return r.ReadFloat(v); }
};
template <>
struct ArgForm<bool> {
  static void Write(eng::NetWriter& w, bool v) { w.WriteBool(v); }
  static bool Read(eng::NetReader& r, bool& v) { return r.ReadBool(v); }
};
template <>
struct ArgForm<std::string> {
  static void Write(eng::NetWriter& w, std::string_view v) { w.WriteString(v); }
  static bool Read(eng::NetReader& r, std::string& v) { return r.ReadString(v); }
};
template <>
struct ArgForm<eng::Vector3> {
  static void Write(eng::NetWriter& w, const eng::Vector3& v) { w.WriteVector3(v); }
  static bool Read(eng::NetReader& r, eng::Vector3& v) { return r.ReadVector3(v); }
};
template <>
struct ArgForm<eng::Quaternion> {
  static void Write(eng::NetWriter& w, const eng::Quaternion& v) { w.WriteQuaternion(v); }
  static bool Read(eng::NetReader& r, eng::Quaternion& v) { return r.ReadQuaternion(v); }
};
template <>
struct ArgForm<eng::NetworkInstanceId> {
  static void Write(eng::NetWriter& w, eng::NetworkInstanceId v) { w.WriteNetId(v); }
  static bool Read(eng::NetReader& r, eng::NetworkInstanceId& v) { return r.ReadNetId(v); }
};
template <>
struct ArgForm<ObjectRef> {
  static void Write(eng::NetWriter& w, const eng::NetIdentity* v) { w.WriteObject(v); }
  static bool Read(eng::NetReader& r, ObjectRef& v) { return r.ReadObject(v); }
};
template <class E>
  requires std::is_enum_v<E>
struct ArgForm<E> {
  static_assert(kEnumValues<E> > 0, "an enumeration argument needs its value count");
  static void Write(eng::NetWriter& w, E v) { w.WriteEnum(static_cast<std::int32_t>(v)); }
  static bool Read(eng::NetReader& r, E& v) {
    std::int32_t raw = 0;
    if (!r.ReadEnum(raw)) return false;
    if (raw < 0 || raw >= kEnumValues<E>) return r.Fail("enumeration value " + std::to_string(raw) + " out of range");
    v = static_cast<E>(raw);
    return true;
  }
};

// ---- Bodies ----------------------------------------------------------------

template <class M>
struct BodyTraits;
template <class C, class... A>
struct BodyTraits<void (C::*)(A...)> {
  using Class = C;
  using Args = std::tuple<std::remove_cvref_t<A>...>;
};

template <auto Body>
using ClassOf = typename BodyTraits<decltype(Body)>::Class;
template <auto Body>
using ArgsOf = typename BodyTraits<decltype(Body)>::Args;

// Reads every argument in order, checks who sent it, then runs the body.
template <auto Body, Sender S, int IdArg>
void ReadAndRun(eng::NetBehaviour& behaviour, eng::NetReader& reader, const MessageInfo& info) {
  using C = ClassOf<Body>;
  C* self = dynamic_cast<C*>(&behaviour);
  if (!self) return;
  ArgsOf<Body> args;
  const bool ok = std::apply(
      [&](auto&... a) { return (ArgForm<std::remove_cvref_t<decltype(a)>>::Read(reader, a) && ...); }, args);
  if (!ok || !reader.ExpectEnd()) {
    Refuse(info, "malformed arguments: " + reader.error());
    return;
  }
  if (info.command) {
    if constexpr (S == Sender::Host) {
      if (self->commandConnection() != 0) {
        Refuse(info, "a host-only command from a client");
        return;
      }
    } else if constexpr (S == Sender::OwnId) {
      static_assert(std::is_same_v<std::tuple_element_t<IdArg, ArgsOf<Body>>, eng::NetworkInstanceId>,
                    "the checked argument must be a network id");
      if (std::get<IdArg>(args) != self->netId()) {
        Refuse(info, "names another player's network id");
        return;
      }
    }
  }
  std::apply([&](auto&... a) { (self->*Body)(a...); }, args);
}

// Writes the arguments of a message in their declared forms.
template <auto Body, class... A>
void WriteArguments(eng::NetWriter& writer, const A&... a) {
  using Args = ArgsOf<Body>;
  static_assert(sizeof...(A) == std::tuple_size_v<Args>, "a message is sent with all its arguments");
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (ArgForm<std::tuple_element_t<I, Args>>::Write(writer, a), ...);
  }(std::index_sequence_for<A...>{});
}

template <auto Body>
void WriteDefaultArguments(eng::NetWriter& writer) {
  std::apply([&](const auto&... a) { WriteArguments<Body>(writer, a...); }, ArgsOf<Body>{});
}

// Each class's table: `messages` in order, `Register()` puts every reader
// into the registry. Specialised by NET_CATALOGUE.
template <class C>
struct Catalogue;

template <auto Body>
struct Message;  // specialised by NET_CATALOGUE: `static constexpr MessageInfo info`

// The networked classes derive through this, which gives them their send
// steps: Send<&C::CmdX>(args...) issues the command (run at once on the
// host) or the client call; on an object with no network identity both run
// at once.
template <class Base>
class Networked : public Base {
 public:
  template <auto Body, class... A>
  void Send(const A&... a) {
    constexpr const MessageInfo& info = Message<Body>::info;
    auto* self = static_cast<ClassOf<Body>*>(this);
    // An object outside any network (an offline match's, made for tests and
    // the testing aids) is its own host and its own client.
    if (!this->identity()) {
      (self->*Body)(a...);
      return;
    }
    if constexpr (info.name.substr(0, 3) == "Cmd") {
      this->SendCommand(
          info.id, info.name, [&] { (self->*Body)(a...); },
          [&](eng::NetWriter& w) { WriteArguments<Body>(w, a...); });
    } else {
      this->SendClientCall(info.id, info.name, [&](eng::NetWriter& w) { WriteArguments<Body>(w, a...); });
    }
  }
};

// ---- Synchronised variables ----------------------------------------------

template <class T>
struct VarForm : ArgForm<T> {};

// A variable's entry: its field and, for a hooked one, the hook that takes
// a later update's value (and stores it itself).
template <auto Field, auto Hook = nullptr>
struct Var {
  static constexpr auto field = Field;
  static constexpr auto hook = Hook;
};

template <class C, class... V>
struct VarList {
  static constexpr int count = sizeof...(V);

  template <auto Field>
  static constexpr std::uint32_t BitOf() {
    std::uint32_t bit = 0, n = 0;
    ((bit = bit ? bit : (IsField<V::field, Field>() ? (1u << n) : 0u), ++n), ...);
    return bit;
  }

  // Initial state: every variable, no mask. Later: the mask, then the marked.
  static bool Write(const C& self, eng::NetWriter& w, bool initial, std::uint32_t mask) {
    if (initial) {
      (WriteOne<V>(self, w), ...);
      return true;
    }
    w.WritePacked(mask);
    int n = 0;
    ((mask & (1u << n++) ? WriteOne<V>(self, w) : void()), ...);
    return mask != 0;
  }

  static void Read(C& self, eng::NetReader& r, bool initial) {
    if (initial) {
      (ReadOne<V>(self, r, false), ...);
      return;
    }
    std::uint32_t mask = 0;
    if (!eng::NetBehaviour::ReadDirtyMask(r, mask, count)) return;
    int n = 0;
    ((mask & (1u << n++) ? ReadOne<V>(self, r, true) : void()), ...);
  }

 private:
  template <auto A, auto B>
  static constexpr bool IsField() {
    if constexpr (std::is_same_v<decltype(A), decltype(B)>) return A == B;
    return false;
  }
  template <class E>
  using FieldType = std::remove_cvref_t<decltype(std::declval<C&>().*(E::field))>;

  template <class E>
  static void WriteOne(const C& self, eng::NetWriter& w) {
    VarForm<FieldType<E>>::Write(w, self.*(E::field));
  }
  template <class E>
  static void ReadOne(C& self, eng::NetReader& r, bool useHook) {
    FieldType<E> value{};
    if (!VarForm<FieldType<E>>::Read(r, value)) return;
    if constexpr (!std::is_same_v<std::remove_cv_t<decltype(E::hook)>, std::nullptr_t>) {
      if (useHook) {
        (self.*(E::hook))(value);
        return;
      }
    }
    self.*(E::field) = std::move(value);
  }
};

}  // namespace netcat

// ---- Table expansion -----------------------------------------------------

#define NETCAT_MESSAGE_SPEC(Class, Name, Who, IdArg)                                                     \
  template <>                                                                                            \
  struct netcat::Message<&Class::Name> {                                                                 \
    static constexpr netcat::MessageInfo info =                                                          \
        netcat::Describe(#Class, #Name, netcat::Sender::Who, IdArg, &netcat::WriteDefaultArguments<&Class::Name>); \
  };
#define NETCAT_MESSAGE_INFO(Class, Name, Who, IdArg) netcat::Message<&Class::Name>::info,
#define NETCAT_MESSAGE_REGISTER(Class, Name, Who, IdArg)                                             \
  RegisterOne<&Class::Name, netcat::Sender::Who, IdArg>(registry);

#define NET_CATALOGUE(Class, LIST)                                                                     \
  LIST(NETCAT_MESSAGE_SPEC)                                                                            \
  template <>                                                                                          \
  struct netcat::Catalogue<Class> {                                                                    \
    static constexpr std::array messages{LIST(NETCAT_MESSAGE_INFO)};                                   \
    static void Register(eng::NetRegistry& registry) {                                                 \
      registry.RegisterClass(#Class, 0);                                                               \
      LIST(NETCAT_MESSAGE_REGISTER)                                                                    \
    }                                                                                                  \
                                                                                                       \
   private:                                                                                            \
    template <auto Body, netcat::Sender S, int IdArg>                                                  \
    static void RegisterOne(eng::NetRegistry& registry) {                                              \
      constexpr const netcat::MessageInfo& info = netcat::Message<Body>::info;                         \
      auto reader = [](eng::NetBehaviour& b, eng::NetReader& r) { netcat::ReadAndRun<Body, S, IdArg>(b, r, info); }; \
      if (info.command)                                                                                \
        registry.RegisterCommand(info.className, info.id, std::string(info.name), reader);             \
      else                                                                                             \
        registry.RegisterClientCall(info.className, info.id, std::string(info.name), reader);          \
    }                                                                                                  \
  };
