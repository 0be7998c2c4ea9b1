/*
 * Opens and closes the ammo station's refill zone and reports the player's coming and going to the
 * wave controller. Init leaves the zone shut, StartWave opens it, and Reloaded and Reloaded2 shut
 * and reopen it around a cool-down. The refill itself is not done here.
 */
#include "level/def_ammo.h"

#include "actors/role_base.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/defence_looks.h"
#include "level/ui_def_model_type.h"

void DefAmmo::Init(UIDefModelType* ui) {
  defence::Show(greenOK, false);
  defence::Show(greenRnage, false);
  uiDef = ui;
  // A collider set beforehand is kept; otherwise the one on this object is used.
  if (!m_Collider) m_Collider = GetComponent<eng::Collider>();
  if (eng::Collider* zone = m_Collider.get()) {
    zone->SetEnabled(false);
  } else {
    eng::Log::Error("DefAmmo: \"" + object().name() + "\" has no refill zone; nobody can refill there");
  }
}

void DefAmmo::StartWave() {
  if (defence::Shown(greenOK)) return;
  defence::Show(greenOK, true);
  defence::Show(greenRnage, true);
  if (eng::Collider* zone = m_Collider.get()) zone->SetEnabled(true);
}

void DefAmmo::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  // Looked up only while role is empty, so later players do not replace the first one.
  if (!role) role = other.object().GetComponentInParent<RoleBase>();
  defence::Show(greenOK, false);
  KvEventCenter::Instance().SendEvent(ev::EvtId_Eax_OpenGetAmmoSound_0Tr, eng::Ref<eng::Transform>(transform()));
  if (UIDefModelType* ui = uiDef.get()) ui->OpenReload(&object());
}

void DefAmmo::OnTriggerExit(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  KvEventCenter::Instance().SendEvent(ev::Eax_CloseGetAmmoSound);
  if (UIDefModelType* ui = uiDef.get()) ui->CloseReload();
}

void DefAmmo::Reloaded() {
  // The refill ends the sound itself, without waiting for the player to step out of the zone.
  KvEventCenter::Instance().SendEvent(ev::Eax_CloseGetAmmoSound);
  defence::Show(greenRnage, false);
  if (eng::Collider* zone = m_Collider.get()) zone->SetEnabled(false);
}

void DefAmmo::Reloaded2() {
  // Only the zone marker comes back; greenOK stays as it was.
  defence::Show(greenRnage, true);
  if (eng::Collider* zone = m_Collider.get()) zone->SetEnabled(true);
}
