// Stand-in bodies until the vitals land.
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"

void RoleBase::RunController() {}
void RoleBase::HungerController() {}
void RoleBase::HpRecovery() {}
void RoleBase::updateMoveSpeed() {}
void RoleBase::SetRunWalk(bool) {}
void RoleBase::NetSendRunWalk(bool) {}
void RoleBase::NetSetRunWalk(bool) {}
void RoleBase::MaxVit() {}
void RoleBase::HungerTeach() {}
void RoleBase::SetNovice1() {}
