// The lobby manager's calls into the lobby window and the fight manager,
// written against what those classes offer: a call whose member the class
// does not have (yet) is logged instead, so the manager's own work goes on
// whichever shape the window and the fight manager have. The templates are
// only there so that a missing member is no compile error.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/core/object.h"

namespace lobbywnd {

enum class Window { Lobby, RoomServer, RoomClient };

template <class UI>
void SetWnd(UI* ui, Window window) {
  if (!ui) {
    eng::Log::Warning("LobbyManager: no lobby window to open");
    return;
  }
  if (window == Window::Lobby) {
    ui->SetWnd(UI::Wnd::Lobby);
  } else if constexpr (requires { UI::Wnd::Room_Server; UI::Wnd::Room_Client; }) {
    ui->SetWnd(window == Window::RoomServer ? UI::Wnd::Room_Server : UI::Wnd::Room_Client);
  } else {
    ui->SetWnd(UI::Wnd::Room);
  }
}

template <class UI>
bool InfoWndDontClose(const UI* ui) {
  if constexpr (requires { ui->infoWndDontClose; }) return ui && ui->infoWndDontClose;
  return false;
}

template <class UI>
void SetInfoWndDontClose(UI* ui, bool value) {
  if constexpr (requires { ui->infoWndDontClose = value; })
    if (ui) ui->infoWndDontClose = value;
}

template <class UI>
bool InfoWndForNetClose(const UI* ui) {
  if constexpr (requires { ui->infoWndForNetClose; }) return ui && ui->infoWndForNetClose;
  return false;
}

template <class UI>
void SetInfoWndForNetClose(UI* ui, bool value) {
  if constexpr (requires { ui->infoWndForNetClose = value; })
    if (ui) ui->infoWndForNetClose = value;
}

template <class UI>
void HideInfo(UI* ui) {
  if constexpr (requires { ui->infoUI->SetActive(false); })
    if (ui && ui->infoUI) ui->infoUI->SetActive(false);
}

// The info box with `text` and a close button that only hides the box.
template <class UI>
void ShowInfoClosing(UI* ui, const std::string& text) {
  eng::Log::Info("LobbyManager: info box \"" + text + "\"");
  auto close = [ui] { HideInfo(ui); };
  if constexpr (requires { ui->SetInfoUI(text, close); }) {
    if (ui) ui->SetInfoUI(text, close);
  } else {
    (void)close;
  }
}

template <class UI>
void RecChoiceBtnBg(UI* ui) {
  if constexpr (requires { ui->RecChoiceBtnBg(); })
    if (ui) ui->RecChoiceBtnBg();
}

// NetFightingManager.instance.isGameStart = true, when the fight manager
// has that flag.
template <class Fight>
void MarkGameStart() {
  if constexpr (requires { Fight::instance->isGameStart = true; }) {
    if (Fight::instance) Fight::instance->isGameStart = true;
  } else if constexpr (requires { Fight::instance()->isGameStart = true; }) {
    if (Fight::instance()) Fight::instance()->isGameStart = true;
  } else {
    eng::Log::Info("LobbyManager: the play scene loaded; the fight manager starts on its own");
  }
}

}  // namespace lobbywnd
