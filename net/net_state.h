// The game's network-state flags. The lobby manager, the lobby window, the
// room players and the network fight manager write them; gameplay and the
// application root read them through the first NetState that woke (instan).
// Outside network play every flag is clear.
#pragma once

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

class NetState : public eng::Component {
 public:
  // The first NetState that woke and still exists.
  static eng::Ref<NetState> instan;

  // Becomes instan when there is none, and keeps its object across scene
  // changes: its flags carry a network game from the main city into the play
  // scene and back.
  void Awake() override;
  void OnDestroy() override;

  bool isNet = false;     // the device takes part in a network room or match
  bool isServer = false;  // this device hosts; only CloseNet clears it
  bool isClient = false;  // kept beside isNet; nothing decides on it
  bool openDebug = false;  // the network survival clock runs with no spawner wired
  bool alreadyNetFighting = false;  // a network match is running (cleared 1.5 s after the main city loads)
  bool updateOpenBtn = false;       // back in the room: the ready buttons wait to reopen
  bool clientBackBattle = false;    // a client back from a match opens the room list, not its room
  SyncSpeed syncSpeed = SyncSpeed::Max;
  RecommendSpeen recommendSpeen = RecommendSpeen::Max;  // this device's speed tier, 1 best
  NetFightingMode netFightingMode = NetFightingMode::NoNet;  // Survival 1, DedfMode 2
  bool jumpSceneIng = false;  // the host has every start confirmation and loads the play scene
};
