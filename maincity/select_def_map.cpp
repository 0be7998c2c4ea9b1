#include "maincity/select_def_map.h"

void SelectDefMap::Init(UIMainCity* /*view*/) {}
void SelectDefMap::Open() {}
