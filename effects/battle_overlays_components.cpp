/*
 * Registers the health bar component and its fields with the component registry.
 */
#include "effects/effects_components.h"

#include "effects/hp_bar.h"
#include "actors/kv_character.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void RegisterBattleOverlays(eng::ComponentRegistry& registry) {
  // The strings are independent of the member pointers: renaming a member in C++ leaves the
  // registered name as it was, so the two have to be kept in step by hand.
  registry.Register<HpBar>("HpBar")
      .Field("rect", &HpBar::rect)
      .Field("ownerGo", &HpBar::ownerGo)
      .Field("offset", &HpBar::offset)
      .Field("owner", &HpBar::owner)
      .Field("hp", &HpBar::hp)
      .Field("bg1", &HpBar::bg1)
      .Field("bg2", &HpBar::bg2)
      .Field("restColor", &HpBar::restColor)
      .Field("endColor", &HpBar::endColor)
      .Field("hpText", &HpBar::hpText);
}
