// Carries the run's network options (--lan, --net-ports, --net-sim) to the
// networking of the game: the transport the runtime connects with, and the
// ports and addresses of the lobby manager and the room discovery, set
// again on every scene load so that a lobby object made later gets them too.
// The game's own scene values of those settings are the defaults of
// settings/net.cfg; the options change them for a run (two copies of the
// game on one machine, a test on free ports, a slow and lossy link).
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/net/transport.h"
#include "net_settings.h"

namespace eng {
struct SceneInfo;
}

class NetOptionsAid : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Takes the run's settings and link (none: ENet as it is) and gives the
  // runtime its transport; before any host or client starts.
  void Use(eng::net::Settings settings, std::optional<eng::LinkConditions> link);
  // Sets the ports and addresses on the scene's lobby manager and discovery now.
  void Apply();

  const eng::net::Settings& settings() const { return settings_; }

 private:
  void OnSceneLoaded(const eng::SceneInfo& info);

  eng::net::Settings settings_;
};
