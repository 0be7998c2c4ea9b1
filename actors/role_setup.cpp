// Stand-in bodies until the set-up, tick and animator land.
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/fighting_networking.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"

RoleBase::RoleBase() = default;
RoleBase::~RoleBase() = default;
void RoleBase::Awake() {}
void RoleBase::OnDestroy() {}
void RoleBase::FixedUpdate() {}
bool RoleBase::Init(std::string_view) { return false; }
bool RoleBase::InitFightProps() { return false; }
bool RoleBase::Net_InitFightProps(std::string_view, std::string_view, int, int) { return false; }
bool RoleBase::initWeapon() { return false; }
bool RoleBase::net_initWeapon(std::string_view, std::string_view, int, int) { return false; }
void RoleBase::setCurrectWeapon(WeaponBase&) {}
float RoleBase::HPScale() const { return 0; }
float RoleBase::VitScale() const { return 0; }
void RoleBase::IsPlayerReloadAnimator() {}
void RoleBase::SetAnimatorWeight(int, int) {}
void RoleBase::WaitWar() {}
eng::Sequence RoleBase::setLayerWeightIE(int, int) { co_return; }
bool RoleBase::IsLocalRole() const {
  const FightingNetworking& net = FightingNetworking::Instance();
  return !net.isUnet || net.MainRole.get() == &object();
}
