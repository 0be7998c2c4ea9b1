#include "maincity/main_city_sound.h"

void MainCitySound::Init() {}
void MainCitySound::StartSound() {}
void MainCitySound::PlaySound(int /*index*/) {}
