// Registers the in-level panels of the death, shop and level-up screens:
// "ReviveDead", "ShopUI", "PropShop", "LevelUp" and "LevelupBtn", with every
// field their templates set and every operation their bindings name.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterShopComponents(eng::ComponentRegistry& registry);
