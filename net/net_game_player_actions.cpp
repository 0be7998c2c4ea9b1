#include "net/net_game_player.h"

void NetGamePlayer::SendChangeState(StateTypeEnum, int) {}
void NetGamePlayer::SendSetRunWalk(bool) {}
void NetGamePlayer::SendShot() {}
void NetGamePlayer::SendChangeWeapon(const std::string&) {}
void NetGamePlayer::SendStartReload(float) {}
void NetGamePlayer::SendReadyGrenade() {}
void NetGamePlayer::SendStopGrenade() {}
void NetGamePlayer::SendUseGrenade(eng::Vector3, int) {}
void NetGamePlayer::SendUseDrink() {}
void NetGamePlayer::SendUseFood() {}
void NetGamePlayer::SendUseDrug() {}
void NetGamePlayer::SendSetFlashligh(bool, eng::NetworkInstanceId) {}
void NetGamePlayer::SendAniFloat(const std::string&, float) {}
void NetGamePlayer::SendAniBool(const std::string&, bool) {}
void NetGamePlayer::SendAniTrigger(const std::string&) {}
void NetGamePlayer::SendFlameEffect(bool) {}
void NetGamePlayer::CmdChangeState(StateTypeEnum, int) {}
void NetGamePlayer::RpcChangeState(StateTypeEnum, int) {}
void NetGamePlayer::CmdSetRunWalk(bool) {}
void NetGamePlayer::RpcSetRunWalk(bool) {}
void NetGamePlayer::CmdShot() {}
void NetGamePlayer::RpcShot() {}
void NetGamePlayer::CmdChangeWeapon(std::string) {}
void NetGamePlayer::RpcChangeWeapon(std::string) {}
void NetGamePlayer::CmdStartReload(float) {}
void NetGamePlayer::RpcStartReload(float) {}
void NetGamePlayer::CmdReadyGrenade() {}
void NetGamePlayer::RpcReadyGrenade() {}
void NetGamePlayer::CmdStopGrenade() {}
void NetGamePlayer::RpcStopGrenade() {}
void NetGamePlayer::CmdUseGrenade(eng::Vector3, int) {}
void NetGamePlayer::RpcUseGrenade(eng::Vector3, int) {}
void NetGamePlayer::CmdUseDrink() {}
void NetGamePlayer::RpcUseDrink() {}
void NetGamePlayer::CmdUseFood() {}
void NetGamePlayer::RpcUseFood() {}
void NetGamePlayer::CmdUseDrug() {}
void NetGamePlayer::RpcUseDrug() {}
void NetGamePlayer::CmdSetFlashligh(bool, eng::NetworkInstanceId) {}
void NetGamePlayer::RpcSetFlashligh(bool, eng::NetworkInstanceId) {}
void NetGamePlayer::CmdAniFloat(std::string, float) {}
void NetGamePlayer::RpcAniFloat(std::string, float) {}
void NetGamePlayer::CmdAniBool(std::string, bool) {}
void NetGamePlayer::RpcAniBool(std::string, bool) {}
void NetGamePlayer::CmdAniTrigger(std::string) {}
void NetGamePlayer::RpcAniTrigger(std::string) {}
void NetGamePlayer::CmdFlameEffect(bool) {}
void NetGamePlayer::RpcFlameEffect(bool) {}
