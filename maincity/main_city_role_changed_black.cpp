/*
 * Both looks share one function, which switches the listed parts on or off and then recolours the
 * listed materials.
 */
#include "maincity/main_city_role_changed_black.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"

void MainCityRoleChangedBlack::GotOWirte() { Look(true); }
void MainCityRoleChangedBlack::GotoBlack() { Look(false); }

// Sets absolute values instead of toggling, so asking for the same look twice gives the same
// result.
void MainCityRoleChangedBlack::Look(bool normal) {
  for (const eng::Ref<eng::Object>& part : hideGo)
    if (part) part->SetActive(normal);
  eng::RenderAssets& assets = engine().Module<eng::RenderAssets>();
  for (const std::string& path : changedBlack) {
    const std::shared_ptr<eng::Material> material = assets.LoadMaterial(path);
    if (material) material->color = normal ? eng::Color::White() : eng::Color::Black();  // a miss is logged by the loader
  }
}
