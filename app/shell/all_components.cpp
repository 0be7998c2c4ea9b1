/*
 * Puts the component types of the engine modules and the game folders into one registry, so that
 * content can name them. Each call hands the same registry to a folder's own registration
 * function, and nothing is kept here. A new folder with components needs both its include and its
 * call added, or its types stay unknown to the registry.
 */
#include "app/shell/all_components.h"

#include "actors/actors_components.h"
#include "app/shell/app_components.h"
#include "effects/effects_components.h"
#include "enemies/enemies_components.h"
#include "engine/animation/animation_components.h"
#include "engine/audio/audio_components.h"
#include "engine/navigation/navigation_registration.h"
#include "engine/net/net_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/ui_components.h"
#include "foundation/foundation_components.h"
#include "hud/hud_components.h"
#include "level/level_components.h"
#include "maincity/maincity_components.h"
#include "net/net_components.h"

void RegisterAllComponents(eng::ComponentRegistry& registry) {
  eng::RegisterPhysicsComponents(registry);
  eng::RegisterUiComponents(registry);
  eng::RegisterAudioComponents(registry);
  eng::RegisterRenderComponents(registry);
  eng::RegisterNavigationComponents(registry);
  eng::RegisterAnimationComponents(registry);
  // The engine's own net components; the game's net folder has a separate function, called last.
  eng::RegisterNetLayerComponents(registry);
  RegisterFoundationComponents(registry);
  RegisterAppComponents(registry);
  RegisterActorsComponents(registry);
  RegisterEffectsComponents(registry);
  RegisterEnemiesComponents(registry);
  RegisterLevelComponents(registry);
  RegisterHudComponents(registry);
  RegisterMaincityComponents(registry);
  RegisterNetComponents(registry);
}
