#include "net/lobby_player.h"

bool LobbyPlayer::OnSerialize(eng::NetWriter& writer, bool initial) {
  const bool room = NetRoomPlayer::OnSerialize(writer, initial);
  const bool mine = LobbyPlayerVars::Write(*this, writer, initial, dirtyBits());
  return initial || mine || room;
}

void LobbyPlayer::OnDeserialize(eng::NetReader& reader, bool initial) {
  NetRoomPlayer::OnDeserialize(reader, initial);
  LobbyPlayerVars::Read(*this, reader, initial);
}

void LobbyPlayer::OnNetStart() {}
void LobbyPlayer::OnStartLocalPlayer() {}
void LobbyPlayer::OnDestroy() {}
void LobbyPlayer::InitReady() {}
void LobbyPlayer::Ready() {}
void LobbyPlayer::SendClientSyncData(const std::string&, const std::string&, const std::string&, const std::string&, int) {}
void LobbyPlayer::SendServerLobbyPlayer() {}
void LobbyPlayer::GetServerLobbyPlayer() {}
void LobbyPlayer::SetReadyForFalse() {}
void LobbyPlayer::SendSyncData(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&, int) {}
void LobbyPlayer::Play() {}
void LobbyPlayer::SendBtnSetActive(bool) {}
void LobbyPlayer::SendOpenBtnBool() {}
void LobbyPlayer::CmdClientSyncData(std::string, std::string, std::string, std::string, int) {}
void LobbyPlayer::RpcClientSyncData(std::string, std::string, std::string, std::string, int) {}
void LobbyPlayer::CmdSyncData(std::string, std::string, std::string, std::string, std::string, int) {}
void LobbyPlayer::RpcSyncData(std::string, std::string, std::string, std::string, std::string, int) {}
void LobbyPlayer::CmdReady() {}
void LobbyPlayer::RpcReady(bool) {}
void LobbyPlayer::CmdSetReadyForFalse() {}
void LobbyPlayer::RpcSetReadyForFalse() {}
void LobbyPlayer::CmdServerLobbyPlayer() {}
void LobbyPlayer::RpcServerLobbyPlayer() {}
void LobbyPlayer::CmdBtnSetActive(bool) {}
void LobbyPlayer::RpcBtnSetActive(bool) {}
void LobbyPlayer::CmdSetSurNum() {}
void LobbyPlayer::RpcSetSurNum() {}
void LobbyPlayer::CmdSetDefNum() {}
void LobbyPlayer::RpcSetDefNum() {}
void LobbyPlayer::CmdReadyFighting_Server() {}
void LobbyPlayer::RpcReadyFighting_Server() {}
void LobbyPlayer::CmdReadyFighting_Client() {}
void LobbyPlayer::RpcReadyFighting_Client() {}
void LobbyPlayer::CmdOpenBtnBool() {}
void LobbyPlayer::CmdOpenBtnBool02() {}
void LobbyPlayer::CmdOpenBtnBool03() {}
void LobbyPlayer::RpcOpenBtnBool03() {}
void LobbyPlayer::CmdOpenBtnBool03_02() {}
void LobbyPlayer::RpcOpenBtnBool03_02() {}
