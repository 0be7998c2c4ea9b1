// Message ids: the 31-multiplier string hash of "<Class>:Cmd:<Name>" for a
// command and "<Class>:Rpc:<Name>" for a client call, wrapped to 32 bits and
// read as signed. Compile-time, so a class may keep its ids as constants.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

constexpr std::uint32_t HashMore(std::uint32_t hash, std::string_view text) {
  for (char c : text) hash = hash * 31u + static_cast<unsigned char>(c);
  return hash;
}

constexpr std::int32_t CommandId(std::string_view className, std::string_view name) {
  return static_cast<std::int32_t>(HashMore(HashMore(HashMore(0, className), ":Cmd:"), name));
}

constexpr std::int32_t ClientCallId(std::string_view className, std::string_view name) {
  return static_cast<std::int32_t>(HashMore(HashMore(HashMore(0, className), ":Rpc:"), name));
}

}  // namespace eng
