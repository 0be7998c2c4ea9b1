#include "net/lobby_ui.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

eng::Ref<LobbyUI> LobbyUI::instance_;

LobbyUI* LobbyUI::Instance() { return instance_.get(); }

bool LobbyUI::LobbyWindowShown() {
  const LobbyUI* lobby = Instance();
  if (!lobby) return false;
  const eng::Transform* window = lobby->object().transform().Find("LobbyUI");
  return window && window->object().activeSelf();
}

void LobbyUI::Awake() {
  if (!instance_) instance_ = eng::Ref<LobbyUI>(this);
  KvEventCenter::Instance().AddListener(ev::InitLobbyUI, this, &LobbyUI::InitLobbyUI);
}

void LobbyUI::OnDestroy() { KvEventCenter::Instance().RemoveListener(ev::InitLobbyUI, this, &LobbyUI::InitLobbyUI); }

void LobbyUI::InitLobbyUI() {}

void LobbyUI::SetWnd(Wnd window) {
  wnd_ = window;
  eng::Log::Info("LobbyUI: window " + std::to_string(static_cast<int>(window)));
}
