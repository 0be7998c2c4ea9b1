/*
 * Switches the local role between running and walking as the button is held, and keeps the icons
 * and mask in step. Press and Release act only on a change of runWalk.
 */
#include "hud/run_walk_ui.h"

#include "actors/role_base.h"
#include "hud/local_role.h"

namespace {

void SetActive(const eng::Ref<eng::Object>& go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

}  // namespace

void RunWalkUI::Show(bool running) {
  runWalk = running;
  SetActive(walk, !running);
  SetActive(run, running);
}

void RunWalkUI::Init() { Show(false); }

// Sets runWalk as well, so a following Press does nothing, while a Release still tells the role to
// walk.
void RunWalkUI::OpenRun() {
  Show(true);
  SetActive(mask, true);
}

void RunWalkUI::OpenWalk() {
  Show(false);
  SetActive(mask, false);
}

void RunWalkUI::Press() {
  if (runWalk) return;
  Show(true);
  if (RoleBase* role = LocalRole()) role->SetRunWalk(true);
  SetActive(mask, true);
}

void RunWalkUI::Release() {
  if (!runWalk) return;
  Show(false);
  if (RoleBase* role = LocalRole()) role->SetRunWalk(false);
  SetActive(mask, false);
}

void RunWalkUI::OnPointerDown(const eng::PointerEventData&) { Press(); }
void RunWalkUI::OnPointerUp(const eng::PointerEventData&) { Release(); }

void RunWalkUI::OnDisable() {
  inDrag = false;
  Release();
}
