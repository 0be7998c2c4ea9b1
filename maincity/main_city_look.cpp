/*
 * Copies the component's light and fog values into the renderer's settings once, on waking; fields
 * edited later are not picked up.
 */
#include "maincity/main_city_look.h"

#include "engine/core/engine.h"
#include "engine/render/render_module.h"

void MainCityLook::Awake() {
  eng::RenderSettings& look = engine().Module<eng::RenderModule>().settings();
  look.ambientLight = ambientLight;
  look.fog = true;
  look.fogColor = fogColor;
  look.fogStartDistance = fogStartDistance;
  look.fogEndDistance = fogEndDistance;
}
