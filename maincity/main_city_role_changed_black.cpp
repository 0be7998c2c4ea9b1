#include "maincity/main_city_role_changed_black.h"

void MainCityRoleChangedBlack::GotOWirte() {}
void MainCityRoleChangedBlack::GotoBlack() {}
