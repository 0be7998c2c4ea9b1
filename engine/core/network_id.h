// The networking layer's object id, as carried by game events.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

struct NetworkInstanceId {
  std::uint32_t value = 0;  // 0: no network object
  friend bool operator==(NetworkInstanceId, NetworkInstanceId) = default;
  friend auto operator<=>(NetworkInstanceId, NetworkInstanceId) = default;
};

}  // namespace eng

template <>
struct std::hash<eng::NetworkInstanceId> {
  std::size_t operator()(eng::NetworkInstanceId id) const noexcept { return id.value; }
};
