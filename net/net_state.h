// The game's network-state flags. The lobby and the network fight manager
// write them; gameplay and the application root read them through the first
// NetState that woke (instan). Until the lobby subsystem fills them in they
// report no network play.
#pragma once

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

class NetState : public eng::Component {
 public:
  // The first NetState that woke and still exists.
  static eng::Ref<NetState> instan;

  // Becomes instan when there is none, and keeps its object across scene
  // changes: stages read it after every load.
  void Awake() override;

  bool isNet = false;               // the device takes part in a network room or match
  bool alreadyNetFighting = false;  // a network match is running
  bool isServer = false;
  bool isClient = false;
  bool openDebug = false;  // the network survival clock runs with no spawner wired
  NetFightingMode netFightingMode = NetFightingMode::NoNet;  // Survival 1, DedfMode 2
};
