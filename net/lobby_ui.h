// The lobby screen. The launcher raises "InitLobbyUI" once the start-up
// singletons are ready; the screen sets itself up then. The room and match
// controls belong to the lobby subsystem; until it lands this only answers
// the event, so the start-up finds its listener.
#pragma once

#include "engine/core/component.h"

class LobbyUI : public eng::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void InitLobbyUI();
};
