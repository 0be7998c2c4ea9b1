#include "net/net_event_recorder.h"

#include <string>
#include <type_traits>
#include <utility>

#include "app/data/fighting_networking.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/net_enemy_manager.h"

eng::Ref<NetEventRecorder> NetEventRecorder::s_instance;

namespace {

template <class T>
std::string Written(const T& value) {
  using V = std::decay_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_same_v<V, std::string>) {
    return value;
  } else if constexpr (std::is_enum_v<V>) {
    return std::to_string(static_cast<long long>(value));
  } else if constexpr (std::is_arithmetic_v<V>) {
    return std::to_string(value);
  } else if constexpr (std::is_same_v<V, eng::NetworkInstanceId>) {
    return "net " + std::to_string(value.value);
  } else if constexpr (std::is_same_v<V, eng::Ref<eng::Object>>) {
    return value ? value->name() : "none";
  } else if constexpr (std::is_same_v<V, eng::Vector3>) {
    return "(" + std::to_string(value.x) + ", " + std::to_string(value.y) + ", " + std::to_string(value.z) + ")";
  } else {
    return "?";
  }
}

// The relays and the other players' status cards ("netUI_").
constexpr bool IsNetEvent(std::string_view name) {
  return name.substr(0, 4) == "net_" || name.substr(0, 6) == "netUI_";
}

// Listeners owned by the recorder: the hub skips them once it is gone.
template <kv::FixedString N, class... Ts>
void Listen(NetEventRecorder& self, kv::EventId<N, Ts...> id) {
  if constexpr (IsNetEvent(kv::EventId<N, Ts...>::name)) {
    KvEventCenter::Instance().AddListener<Ts...>(
        id.name, eng::Delegate<void(Ts...)>::Owned(self, [&self, id](Ts... args) {
          self.Record(id.name, {Written(args)...});
        }));
  }
}

}  // namespace

void NetEventRecorder::Awake() {
  if (!s_instance) s_instance = this;
#define DUSKFRONT_NET_LISTEN(id, text, ...) Listen(*this, ev::id);
  DUSKFRONT_EVENT_CATALOGUE(DUSKFRONT_NET_LISTEN)
#undef DUSKFRONT_NET_LISTEN
  // The host's copy of "net_CreateZombie" is the one spawn of the enemy this
  // device makes; a client waits for the host's. One recorder relays.
  KvEventCenter::Instance().AddListener<int, std::string>(
      ev::net_CreateZombie.name,
      eng::Delegate<void(int, std::string)>::Owned(*this, [this](int bornIndex, const std::string& name) {
        const FightingNetworking& net = FightingNetworking::Instance();
        if (s_instance.get() != this || !net.isUnet || !net.isServer) return;
        // Once the enemy manager sends its own spawn message, the lobby
        // manager's relay carries the event and this stand-in steps aside.
        auto spawn = [](auto& enemies, int point, const std::string& monster) {
          if constexpr (!requires { enemies.SendInstEnemy(point, monster); }) enemies.RpcCreateZombie(point, monster);
        };
        spawn(NetEnemyManager::Instance(), bornIndex, name);
      }));
}

void NetEventRecorder::OnDestroy() {
  if (s_instance.get() == this) s_instance.reset();
}

const NetEventRecorder::Heard* NetEventRecorder::Last(std::string_view name) const {
  for (auto it = heard_.rbegin(); it != heard_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

std::size_t NetEventRecorder::Count(std::string_view name) const {
  std::size_t n = 0;
  for (const Heard& h : heard_) n += h.name == name ? 1 : 0;
  return n;
}

void NetEventRecorder::Record(std::string_view name, std::vector<std::string> args) {
  heard_.push_back({std::string(name), std::move(args)});
  if (heard_.size() > kKept) heard_.pop_front();
}
