#include "net/net_game_player.h"

#include "engine/net/net_identity.h"

eng::NetworkInstanceId NetGamePlayer::netId() const {
  if (identity()) return NetBehaviour::netId();
  return offlineNetId_;
}

bool NetGamePlayer::OnSerialize(eng::NetWriter& writer, bool initial) {
  return NetGamePlayerVars::Write(*this, writer, initial, dirtyBits());
}

void NetGamePlayer::OnDeserialize(eng::NetReader& reader, bool initial) { NetGamePlayerVars::Read(*this, reader, initial); }

void NetGamePlayer::Awake() {}
void NetGamePlayer::OnNetStart() {}
void NetGamePlayer::OnStartLocalPlayer() {}
void NetGamePlayer::OnNetDestroy() {}
void NetGamePlayer::OnDestroy() {}

void NetGamePlayer::SendRoleData() {}
void NetGamePlayer::SendInstRole() {}
void NetGamePlayer::SendSetServerGamePlayer() {}
void NetGamePlayer::SendInitSurModel02() {}
void NetGamePlayer::SendInitDefModel02() {}
void NetGamePlayer::IPickupProp(int, eng::NetworkInstanceId) {}
void NetGamePlayer::IOilBoom(int) {}
void NetGamePlayer::ITrapBoom(int) {}
void NetGamePlayer::CmdRoleData(int, std::string, std::string, std::string, std::string, int, int) {}
void NetGamePlayer::CmdInstRole(int, std::string, std::string, std::string, std::string, int, int, eng::Vector3, eng::Quaternion) {}
void NetGamePlayer::RpcInstRole(netcat::ObjectRef, std::string, int, std::string, std::string, std::string, int, int) {}
void NetGamePlayer::CmdSetServerGamePlayer() {}
void NetGamePlayer::RpcSetServerGamePlayer() {}
void NetGamePlayer::CmdInitSurModel02() {}
void NetGamePlayer::CmdInitDefModel02() {}
