/*
 * Binds four picker component types to string names in the given registry, one Register call each,
 * with every string spelled exactly like its type.
 */
#include "engine/resources/component_registry.h"
#include "maincity/maincity_components.h"
#include "maincity/select_challenge.h"
#include "maincity/select_def_map.h"
#include "maincity/select_film.h"
#include "maincity/select_map_ui.h"

void RegisterMapPickerComponents(eng::ComponentRegistry& registry) {
  registry.Register<SelectMapUI>("SelectMapUI");
  registry.Register<SelectDefMap>("SelectDefMap");
  registry.Register<SelectFilm>("SelectFilm");
  registry.Register<SelectChallenge>("SelectChallenge");
}
