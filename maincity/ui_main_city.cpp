#include "maincity/ui_main_city.h"

void UIMainCity::Init() { ++initCount_; }
