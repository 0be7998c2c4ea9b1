// The network fight manager, as far as the level's set-up needs it: it
// answers the first set-up half's requests (the local player's role, the
// synchronised "first half done" flag) and, each physics step, once every
// room player has a player object with its flag set and its role present,
// starts the level root's second half once.
//
// Until the network layer exists the local peer plays as the host of an
// offline match (LobbyManager::MakeOfflineMatch) when no match was made;
// fake peers count once a test gives them a role object and the flag.
#pragma once

#include "engine/core/component.h"

class NetFightingManager : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  // One-shot flags: the second half of that mode is still to start.
  bool initSurModel02 = true;
  bool initDefModel02 = true;

 private:
  void eh_CreateMainPlayer();
  void eh_InitSurModel02();
  void eh_InitDefModel02();
  bool EveryoneReady(bool defence) const;
};
