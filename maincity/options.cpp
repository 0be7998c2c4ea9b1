#include "maincity/options.h"

void Options::Init() {}
void Options::OpenSet() {}
