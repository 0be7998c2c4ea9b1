/*
 * Turns two hub events into animator triggers, listening from Awake until OnDestroy.
 */
#include "effects/gun_fps.h"

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void GunFps::Awake() {
  // Logged once here; the listeners are still added, and Trigger skips the missing animator on
  // each event.
  if (!Anim) eng::Log::Error("GunFps: \"" + object().name() + "\" has no animator (Anim); the gun does not animate");
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::FpsShot, this, &GunFps::eh_Shot);
  hub.AddListener(ev::FpsReload, this, &GunFps::eh_Reload);
  listening_ = true;
}

void GunFps::OnDestroy() {
  // Without a completed Awake there are no listeners to remove.
  if (!listening_) return;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::FpsShot, this, &GunFps::eh_Shot);
  hub.RemoveListener(ev::FpsReload, this, &GunFps::eh_Reload);
  listening_ = false;
}

void GunFps::Trigger(const char* name) {
  if (eng::Animator* animator = Anim.get()) animator->SetTrigger(name);
}

void GunFps::eh_Shot() { Trigger("Shoot"); }
void GunFps::eh_Reload() { Trigger("Reload"); }
