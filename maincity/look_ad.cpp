#include "maincity/look_ad.h"

void LookAd::Init() {}
void LookAd::Open() {}
void LookAd::CloseTV2() {}
void LookAd::OpenTV2() {}
