#include "maincity/select_film.h"

void SelectFilm::Init(UIMainCity* /*view*/) {}
void SelectFilm::Open() {}
void SelectFilm::Exit() {}
