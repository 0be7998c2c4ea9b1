// The network fight start, a component of the play scenes. Once the play
// scene has loaded on every peer it waits, each physics step, for every room
// player's player object to start here (GameStart), sends the local
// player's role data and waits for every player's to reach the host (the
// role-data wait); then the level root is built and runs its first set-up
// half on each peer. Once every player has its role and its first half done,
// it starts the level root's second half, once.
//
// Outside network play a play scene's manager removes itself. The level
// root adds one to itself in the network modes: with no scene manager it is
// the one that runs, and it stands in for the relay in an offline match
// (LobbyManager::MakeOfflineMatch), whose fake peers count once a test gives
// them a role object and their flag.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

class NetFightingManager : public eng::Component {
 public:
  // The first one that woke and is still alive; only it runs the checks.
  static eng::Ref<NetFightingManager> instance;

  // Seconds between two ticks of the role-data wait, and the ticks between
  // two sends of the local role data while it lasts.
  static constexpr double kTick = 0.1;
  static constexpr int kResendTicks = 6;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  // Set by the lobby manager when the play scene has loaded in a network
  // game; cleared when the role-data wait starts.
  bool isGameStart = false;
  // One-shot flags: the second half of that mode is still to start.
  bool initSurModel02 = true;
  bool initDefModel02 = true;

  // The start check: every room player's player object has started here.
  void GameStart();
  // The second-half checks: every player object has its role and the flag.
  void InitSurModel02(const std::string& levelXmlName);
  void InitDefModel02();
  // The role-data wait: ends once every player object shows its role data,
  // then marks the match running, lets the host's player object be every
  // peer's host object and has the level root built.
  // (LobbyManager::I_NetSurMode and I_NetDefMode are this sequence.)
  eng::Sequence WaitForRoleData();

 private:
  void eh_CreateMainPlayer();
  void eh_InitSurModel02();
  void eh_InitDefModel02();
  bool EveryoneReady(bool defence) const;
  // This manager runs the stand-ins of an offline match.
  bool StandsInForTheRelay() const;
  bool listening_ = false;  // its hub listeners are registered
};
