#include "net/net_game_player.h"

void NetGamePlayer::SendDefInstProp(eng::Object&, int) {}
void NetGamePlayer::SendPickupProp(int, eng::NetworkInstanceId) {}
void NetGamePlayer::SendBuyProp(eng::NetworkInstanceId, propType) {}
void NetGamePlayer::SendAddGps() {}
void NetGamePlayer::SendAddBattery() {}
void NetGamePlayer::SendAddShopTime() {}
void NetGamePlayer::SendAddHunger() {}
void NetGamePlayer::SendAddGreadePower() {}
void NetGamePlayer::SendAddOpenSpeed() {}
void NetGamePlayer::SendAddDefTower() {}
void NetGamePlayer::SendAddAmmoTime() {}
void NetGamePlayer::SendAddRepairTowerSpeed() {}
void NetGamePlayer::SendDefOpenSupply(int) {}
void NetGamePlayer::SendDefTowerAttack(int, const std::string&) {}
void NetGamePlayer::SendTowerBad(const std::string&) {}
void NetGamePlayer::SendTowerOK(const std::string&) {}
void NetGamePlayer::CmdDefInstProp(propType, int, eng::Vector3, int) {}
void NetGamePlayer::RpcDefInstProp(propType, int, eng::Vector3, int) {}
void NetGamePlayer::CmdPickupProp(int, eng::NetworkInstanceId) {}
void NetGamePlayer::RpcPickupProp(int, eng::NetworkInstanceId) {}
void NetGamePlayer::CmdBuyProp(eng::NetworkInstanceId, propType) {}
void NetGamePlayer::RpcBuyProp(eng::NetworkInstanceId, propType) {}
void NetGamePlayer::CmdAddGps() {}
void NetGamePlayer::RpcAddGps() {}
void NetGamePlayer::CmdAddBattery() {}
void NetGamePlayer::RpcAddBattery() {}
void NetGamePlayer::CmdAddShopTime() {}
void NetGamePlayer::RpcAddShopTime() {}
void NetGamePlayer::CmdAddHunger() {}
void NetGamePlayer::RpcAddHunger() {}
void NetGamePlayer::CmdAddGreadePower() {}
void NetGamePlayer::RpcAddGreadePower() {}
void NetGamePlayer::CmdAddOpenSpeed() {}
void NetGamePlayer::RpcAddOpenSpeed() {}
void NetGamePlayer::CmdAddDefTower() {}
void NetGamePlayer::RpcAddDefTower() {}
void NetGamePlayer::CmdAddAmmoTime() {}
void NetGamePlayer::RpcAddAmmoTime() {}
void NetGamePlayer::CmdAddRepairTowerSpeed() {}
void NetGamePlayer::RpcAddRepairTowerSpeed() {}
void NetGamePlayer::CmdDefOpenSupply(int) {}
void NetGamePlayer::RpcDefOpenSupply(int) {}
void NetGamePlayer::CmdDefTowerAttack(int, std::string) {}
void NetGamePlayer::RpcDefTowerAttack(int, std::string) {}
void NetGamePlayer::CmdTowerBad(std::string) {}
void NetGamePlayer::RpcTowerBad(std::string) {}
void NetGamePlayer::CmdTowerOK(std::string) {}
void NetGamePlayer::RpcTowerOK(std::string) {}
