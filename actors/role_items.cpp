// Stand-in bodies until the consumables, pick-ups and grenades land.
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"

bool RoleBase::IsPickProp(propType) { return false; }
bool RoleBase::PickPropNumber(propType) { return false; }
void RoleBase::propMax() {}
bool RoleBase::isPropEnough(propType) const { return false; }
void RoleBase::AddBattery() {}
void RoleBase::UseBattery() {}
int RoleBase::InitFlashlight() { return 0; }
void RoleBase::SubLightPower() {}
void RoleBase::UseDrink() {}
void RoleBase::UseFood() {}
void RoleBase::UseDrug() {}
void RoleBase::OnUseFood(float) {}
void RoleBase::NetUseDrink() {}
void RoleBase::NetUseFood() {}
void RoleBase::NetUseDrug() {}
void RoleBase::NetSendThrowProp(propType, float, float) {}
void RoleBase::NetThrowProp(propType, int, const eng::Vector3&) {}
void RoleBase::ReadyGrenade() {}
void RoleBase::UseGrenade(const eng::Vector3&, int) {}
void RoleBase::StopGrenade() {}
eng::Sequence RoleBase::Grenadeing() { co_return; }
void RoleBase::NetReadyGrenade() {}
void RoleBase::NetStopGrenade() {}
void RoleBase::NetUseGrenade(const eng::Vector3&, int) {}
// The counters' setters, until the consumables land (the fight set-up calls them).
void RoleBase::SetGrenadeNum(int value) { grenadeNum = value; }
void RoleBase::SetDrugNum(int value) { drugNum = value; }
void RoleBase::SetDrinkNum(int value) { drinkNum = value; }
void RoleBase::SetFoodNum(int value) { foodNum = value; }
