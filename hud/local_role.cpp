/*
 * Fetches the player through the current level root on each call and caches nothing.
 */
#include "hud/local_role.h"

#include "actors/role_base.h"
#include "hud/ui_level.h"

RoleBase* LocalRole() {
  eng::Ref<UILevel> level = UILevel::instance();
  return level ? level->TheMainPlayer.get() : nullptr;
}
