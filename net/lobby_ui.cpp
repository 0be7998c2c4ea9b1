#include "net/lobby_ui.h"

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void LobbyUI::Awake() { KvEventCenter::Instance().AddListener(ev::InitLobbyUI, this, &LobbyUI::InitLobbyUI); }

void LobbyUI::OnDestroy() { KvEventCenter::Instance().RemoveListener(ev::InitLobbyUI, this, &LobbyUI::InitLobbyUI); }

void LobbyUI::InitLobbyUI() {}
