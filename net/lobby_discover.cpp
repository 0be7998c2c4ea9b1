#include "net/lobby_discover.h"

#include "engine/base/log.h"

eng::Ref<LobbyDiscover> LobbyDiscover::instan;

void LobbyDiscover::Start() {
  if (!instan) instan = eng::Ref<LobbyDiscover>(this);
}

void LobbyDiscover::OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) {
  // A repeat of a known host, or a sender past the cap, is not logged: a
  // flood of them would flood the log too.
  if (rooms_.Add(fromAddress, data)) eng::Log::Info("OnReceivedBroadcast data:" + data);
}
