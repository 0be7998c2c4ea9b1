// Stand-in bodies until the firing land.
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"

void RoleBase::Shot() {}
eng::Sequence RoleBase::mtShotWaite(float) { co_return; }
void RoleBase::createSelfEffect() {}
eng::Sequence RoleBase::startCreateEffectIE(float) { co_return; }
EffectArgs RoleBase::getEffectArgs() const { return {}; }
void RoleBase::NetSendShot() {}
void RoleBase::NetShot() {}
void RoleBase::NetcreateSelfEffect() {}
eng::Sequence RoleBase::Net_startCreateEffectIE(float) { co_return; }
EffectArgs RoleBase::NetgetEffectArgs() const { return {}; }
void RoleBase::NetRoleSetFlamethrower(bool) {}
