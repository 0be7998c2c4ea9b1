// Registers the main city's scene components with the component registry.
// Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterMaincityComponents(eng::ComponentRegistry& registry);

// One per group of panels, each in its own file.
// The hub view and its decorations (UIMainCity, ObjectRotate, TouchRoteta,
// MainCityRoleChangedBlack, MainCitySound, MainCityZombie, RandomImage).
void RegisterHubComponents(eng::ComponentRegistry& registry);
// The showcases and the role picker.
void RegisterRolePickerComponents(eng::ComponentRegistry& registry);
// The weapon picker.
void RegisterWeaponPickerComponents(eng::ComponentRegistry& registry);
// The survival, defence, film and boss pickers.
void RegisterMapPickerComponents(eng::ComponentRegistry& registry);
// The statistics, bestiary and settings panels.
void RegisterRecordPanelComponents(eng::ComponentRegistry& registry);
// The bounty task, the video TV and the daily sign-in.
void RegisterRewardComponents(eng::ComponentRegistry& registry);
