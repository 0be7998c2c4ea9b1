#include "maincity/enemy_title.h"

void EnemyTitle::Init(UIMainCity* /*view*/) {}
void EnemyTitle::Open() {}
void EnemyTitle::Close() {}
void EnemyTitle::InitText() {}
