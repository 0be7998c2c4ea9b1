// The role the HUD's widgets drive: the local player's, the level root's
// UILevel.TheMainPlayer.
#pragma once

class RoleBase;

// The local role, or none (no fight, no level root, or the role is gone).
RoleBase* LocalRole();
