// Stand-in bodies until the buffs, perks and world events land.
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"

void RoleBase::addBuff(BuffType) {}
bool RoleBase::HasBuff(BuffType) const { return false; }
void RoleBase::updateBuff(float) {}
void RoleBase::CloseAllBuff() {}
void RoleBase::OnAddBuff(BaseBuff&) {}
void RoleBase::OnRemoveBuff(BaseBuff&) {}
void RoleBase::OnBuffMakeEffect(BaseBuff&) {}
void RoleBase::LV1() {}
void RoleBase::LV2() {}
void RoleBase::LV3() {}
void RoleBase::eh_SunComing() {}
void RoleBase::eh_MoonComing() {}
void RoleBase::eh_RainComing() {}
void RoleBase::eh_RainEnd() {}
void RoleBase::eh_RainQuickEnd() {}
void RoleBase::eh_GodKillYou() {}
void RoleBase::eh_AmmoFull() {}
