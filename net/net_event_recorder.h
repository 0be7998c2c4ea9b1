// Until the network layer relays the "net_" events, this recorder hears
// every one of them, so that raising one offline or on the host logs no
// "not Registered" error, and keeps the last ones it heard with their
// payloads written out (tests and the testing aids read them). Of the
// relays, only the one whose receiver already exists runs: on the host,
// "net_CreateZombie" creates the enemy through NetEnemyManager, as every
// peer would.
//
// The level root adds one to its object when it wakes; the first one alive
// is `instance()`.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

class NetEventRecorder : public eng::Component {
 public:
  static constexpr std::size_t kKept = 64;

  struct Heard {
    std::string name;
    std::vector<std::string> args;  // each payload value written out
  };

  static eng::Ref<NetEventRecorder> instance() { return s_instance; }

  void Awake() override;
  void OnDestroy() override;

  // The last events heard, oldest first, at most kKept.
  const std::deque<Heard>& heard() const { return heard_; }
  // The latest event of that name, or none.
  const Heard* Last(std::string_view name) const;
  std::size_t Count(std::string_view name) const;
  void Clear() { heard_.clear(); }

  void Record(std::string_view name, std::vector<std::string> args);

 private:
  static eng::Ref<NetEventRecorder> s_instance;
  std::deque<Heard> heard_;
};
