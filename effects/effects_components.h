// Registers the effects, audio and camera subsystem's scene components with
// the component registry. Called once at start-up, next to the other
// folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterEffectsComponents(eng::ComponentRegistry& registry);

// The groups, each next to its components.
void RegisterShotEffects(eng::ComponentRegistry& registry);     // base, pellets, trails, lasers
void RegisterWeaponExtras(eng::ComponentRegistry& registry);    // volumes, chains, muzzle, hit, warm-up
void RegisterBlastEffects(eng::ComponentRegistry& registry);    // grenade, bolts, rockets
void RegisterEffectScripts(eng::ComponentRegistry& registry);   // small scripts, ambient sounds
void RegisterBattleOverlays(eng::ComponentRegistry& registry);  // floating numbers, health bars
void RegisterSkillEffects(eng::ComponentRegistry& registry);    // skill caster and skill effects
