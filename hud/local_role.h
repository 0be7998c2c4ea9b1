// The role the HUD's widgets drive: the local player's. The level root's
// UILevel.TheMainPlayer names it once the level root carries it; until then
// the fight-scene registry's TheMainRole, which the level root sets to the
// same role when it makes it.
#pragma once

class RoleBase;

// The local role, or none (no fight, or the role is gone).
RoleBase* LocalRole();
