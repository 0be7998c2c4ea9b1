#include "maincity/title.h"

void Title::Init(UIMainCity* /*view*/) {}
void Title::Open() {}
void Title::UpdateInfo() {}
