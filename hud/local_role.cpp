#include "hud/local_role.h"

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"

RoleBase* LocalRole() { return FightingObjectsManager::Instance().TheMainRole.get(); }
