// Stand-in bodies until the reload, weapon change, showing the weapon land.
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"

void RoleBase::StartReload(float) {}
eng::Sequence RoleBase::waitReloadIE(float) { co_return; }
void RoleBase::FinshReload() {}
void RoleBase::NetSendStartReload(float) {}
void RoleBase::NetStartReload(float) {}
eng::Sequence RoleBase::Net_waitReloadIE(float) { co_return; }
void RoleBase::eh_BreakReloadByMoveRun(eng::Ref<RoleBase>) {}
void RoleBase::ReloadError() {}
void RoleBase::breakReloadAnimator() {}
bool RoleBase::IsAmmoMax() const { return false; }
void RoleBase::AmmoMax() {}
void RoleBase::ChangeWeapon(WeaponBase&) {}
void RoleBase::NetSendChangeWeapon(std::string_view) {}
void RoleBase::NetChangeWeapon(std::string_view) {}
eng::Sequence RoleBase::ChangeWeaponIng(std::string) { co_return; }
void RoleBase::HideWeapon() {}
void RoleBase::ShowWeapon() {}
eng::Ref<eng::Object> RoleBase::GetWeapon() const { return {}; }
std::string RoleBase::GetCurrectWeaponAniType() const { return {}; }
float RoleBase::enterTriggerofName(std::string_view) { return 0; }
void RoleBase::WalkSound() {}
void RoleBase::RunSound() {}
