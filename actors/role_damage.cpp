// Stand-in bodies until the damage, death and revive land.
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"

bool RoleBase::DoDamage(int, std::string_view, int, int, int) { return false; }
void RoleBase::Dead() {}
void RoleBase::NetSendDoDamage(eng::NetworkInstanceId, int, std::string_view, bool, int, int, int) {}
void RoleBase::NetDoDamage(int, std::string_view, bool, int, int, int) {}
void RoleBase::PlayEffectAndSound(int) {}
void RoleBase::UpdateIsAllDie() {}
void RoleBase::Revive() {}
void RoleBase::C10022Revive() {}
eng::Sequence RoleBase::NetTreatment() { co_return; }
eng::Sequence RoleBase::RevivePash() { co_return; }
eng::Sequence RoleBase::ReviveNet() { co_return; }
eng::Sequence RoleBase::DoDamageIe() { co_return; }
void RoleBase::StartInvincible() {}
void RoleBase::OnBossKilled() {}
