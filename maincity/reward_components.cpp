/*
 * Registers the three reward components by name alone, so none of their fields or methods gets a
 * name here.
 */
#include "engine/resources/component_registry.h"
#include "maincity/look_ad.h"
#include "maincity/maincity_components.h"
#include "maincity/money_task.h"
#include "maincity/sign_in.h"

void RegisterRewardComponents(eng::ComponentRegistry& registry) {
  registry.Register<MoneyTask>("MoneyTask");
  registry.Register<LookAd>("LookAd");
  registry.Register<SignIn>("SignIn");
}
