#include "maincity/main_role_prefab.h"

eng::Object* MainRolePrefab::Init() { return nullptr; }
