// A hub event as a compile-time value: its exact name and its payload types.
// Sending or listening through an EventId checks the payload when the code is
// compiled, so a mismatch never reaches the hub's run-time kind check.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv {

// FNV-1a over the bytes of a name; constexpr so that typed ids carry it ready-made.
constexpr std::size_t HashName(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

// A name with its hash, for lookups that should not hash again.
struct HashedName {
  std::string_view name;
  std::size_t hash;
};

// A string literal usable as a template argument ("UpdateHp_0f", "RevivePash ").
template <std::size_t N>
struct FixedString {
  char text[N]{};

  constexpr FixedString(const char (&literal)[N]) { std::copy_n(literal, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// The hub has record kinds for 0 to 5 values and for 7; there is no 6.
template <std::size_t Count>
concept HubArity = Count <= 5 || Count == 7;

template <FixedString Name, class... Ts>
requires HubArity<sizeof...(Ts)>
struct EventId {
  // The literal text, trailing blanks included: the hub compares it exactly.
  static constexpr std::string_view name = Name.view();
  static constexpr std::size_t arity = sizeof...(Ts);
  static constexpr HashedName key{name, HashName(name)};
};

}  // namespace kv
