// The lobby screen. The launcher raises "InitLobbyUI" once the start-up
// singletons are ready; the screen sets itself up then. The room and match
// controls belong to the lobby subsystem; until it lands this answers the
// event, records which window the main city asked for, and owns the place
// of the window: the hidden child "LobbyUI" of the lobby manager's object,
// shown while the lobby window is up (the hub's TV reads it).
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

class LobbyUI : public eng::Component {
 public:
  enum class Wnd { None = 0, Lobby = 1, Room = 2 };

  // The lobby window of the running game, or nullptr.
  static LobbyUI* Instance();
  // Whether the lobby manager's child "LobbyUI" is shown.
  static bool LobbyWindowShown();

  void Awake() override;
  void OnDestroy() override;

  void InitLobbyUI();
  // Asks for a window of the lobby. The stand-in records and logs it; the
  // room list itself comes with the lobby subsystem.
  void SetWnd(Wnd window);
  Wnd wnd() const { return wnd_; }

 private:
  static eng::Ref<LobbyUI> instance_;
  Wnd wnd_ = Wnd::None;
};
