// Stand-in bodies until the weapon lands.
#include "actors/weapon_base.h"

#include "actors/role_base.h"

bool WeaponBase::Init(std::string_view) { return false; }
bool WeaponBase::Init(std::string_view, int) { return false; }
bool WeaponBase::InitLv(int) { return false; }
void WeaponBase::AmmoMax() {}
void WeaponBase::InitEffects(RoleBase&) {}
bool WeaponBase::Shot() { return false; }
void WeaponBase::Reload() {}
std::string WeaponBase::AmmoString() const { return {}; }
void WeaponBase::HideWeapon() {}
void WeaponBase::FishReload() {}
void WeaponBase::EndAnimator() {}
void WeaponBase::StartAnimator() {}
