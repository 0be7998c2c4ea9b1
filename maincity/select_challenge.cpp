#include "maincity/select_challenge.h"

void SelectChallenge::Init(UIMainCity* /*view*/) {}
void SelectChallenge::Open() {}
