#include "maincity/select_map_ui.h"

void SelectMapUI::Init(UIMainCity* /*view*/) {}
void SelectMapUI::Open() {}
