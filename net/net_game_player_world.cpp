#include "net/net_game_player.h"

void NetGamePlayer::SendDoDamage(eng::NetworkInstanceId, int, const std::string&, bool, int, int, int) {}
void NetGamePlayer::SendSetRevie(bool) {}
void NetGamePlayer::SendNowRain(int) {}
void NetGamePlayer::SendXiaBo_KillAllEnemy() {}
void NetGamePlayer::SendXiaBo_ReturnTime() {}
void NetGamePlayer::SendAirdropSuply(const std::string&, int) {}
void NetGamePlayer::SendSurOpenSupply(const std::string&, const std::string&) {}
void NetGamePlayer::SendSurInstProp(eng::Object&, eng::Vector3, const std::string&, const std::string&) {}
void NetGamePlayer::SendSurUpdateProp(int, const std::string&, eng::Object&) {}
void NetGamePlayer::SendInstOil(int, eng::Object&) {}
void NetGamePlayer::SendOilBoom(int) {}
void NetGamePlayer::SendIningJS() {}
void NetGamePlayer::SendShowLevelUp() {}
void NetGamePlayer::SendNextHour() {}
void NetGamePlayer::SendThrowProp(eng::NetworkInstanceId, propType, eng::Vector3) {}
void NetGamePlayer::SendTreatment(eng::NetworkInstanceId) {}
void NetGamePlayer::SendInstTrap(int, eng::Object&) {}
void NetGamePlayer::SendTrapBoom(int) {}
void NetGamePlayer::CmdDoDamage(eng::NetworkInstanceId, int, std::string, bool, int, int, int) {}
void NetGamePlayer::RpcDoDamage(eng::NetworkInstanceId, int, std::string, bool, int, int, int) {}
void NetGamePlayer::CmdSetRevie(bool) {}
void NetGamePlayer::RpcSetRevie(bool) {}
void NetGamePlayer::CmdNowRain(int) {}
void NetGamePlayer::RpcNowRain(int) {}
void NetGamePlayer::CmdXiaBo_KillAllEnemy() {}
void NetGamePlayer::RpcXiaBo_KillAllEnemy() {}
void NetGamePlayer::CmdXiaBo_ReturnTime() {}
void NetGamePlayer::RpcXiaBo_ReturnTime() {}
void NetGamePlayer::CmdAirdropSuply(std::string, int) {}
void NetGamePlayer::RpcAirdropSuply(std::string, int) {}
void NetGamePlayer::CmdSurOpenSupply(std::string, std::string) {}
void NetGamePlayer::RpcSurOpenSupply(std::string, std::string) {}
void NetGamePlayer::CmdSurInstProp(propType, int, eng::Vector3, std::string, std::string) {}
void NetGamePlayer::RpcSurInstProp(propType, int, eng::Vector3, std::string, std::string) {}
void NetGamePlayer::CmdSurUpdateProp(int, std::string, int) {}
void NetGamePlayer::RpcSurUpdateProp(int, std::string, int) {}
void NetGamePlayer::CmdInstOil(int, int) {}
void NetGamePlayer::RpcInstOil(int, int) {}
void NetGamePlayer::CmdOilBoom(int) {}
void NetGamePlayer::RpcOilBoom(int) {}
void NetGamePlayer::CmdIningJS() {}
void NetGamePlayer::RpcIningJS() {}
void NetGamePlayer::CmdShowLevelUp() {}
void NetGamePlayer::RpcShowLevelUp() {}
void NetGamePlayer::CmdServerThrowProp(eng::NetworkInstanceId, propType, eng::Vector3) {}
void NetGamePlayer::RpcServerThrowProp(eng::NetworkInstanceId, propType, eng::Vector3) {}
void NetGamePlayer::CmdThrowProp(eng::NetworkInstanceId, propType, int, eng::Vector3) {}
void NetGamePlayer::RpcThrowProp(eng::NetworkInstanceId, propType, int, eng::Vector3) {}
void NetGamePlayer::CmdTreatment(eng::NetworkInstanceId) {}
void NetGamePlayer::RpcTreatment(eng::NetworkInstanceId) {}
void NetGamePlayer::CmdInstTrap(int, int) {}
void NetGamePlayer::RpcInstTrap(int, int) {}
void NetGamePlayer::CmdTrapBoom(int) {}
void NetGamePlayer::RpcTrapBoom(int) {}
void NetGamePlayer::CmdNextHour() {}
void NetGamePlayer::RpcNextHour() {}
