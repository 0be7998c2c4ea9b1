#include "hud/run_walk_ui.h"

#include "actors/role_base.h"
#include "engine/input/input_module.h"
#include "engine/input/key_names.h"
#include "hud/local_role.h"

void RunWalkUI::Start() { key_ = eng::KeyFromName(key); }

void RunWalkUI::Set(bool run) {
  if (RoleBase* role = LocalRole()) role->SetRunWalk(run);
}

void RunWalkUI::OnPointerDown(const eng::PointerEventData&) { Set(true); }
void RunWalkUI::OnPointerUp(const eng::PointerEventData&) { Set(false); }

void RunWalkUI::Update() {
  if (key_ == eng::Key::None) return;
  if (eng::Input::GetKeyDown(key_)) Set(true);
  if (eng::Input::GetKeyUp(key_)) Set(false);
}
