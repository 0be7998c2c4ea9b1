#include "maincity/select_role.h"

void SelectRole::InitUnlockRole() {}
void SelectRole::Init(eng::Object* /*shownModel*/) {}
void SelectRole::Open() {}
void SelectRole::Ready() {}
void SelectRole::UpdateRoleList() {}
