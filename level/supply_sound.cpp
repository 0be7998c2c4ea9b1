/*
 * Arms a trigger zone around a crate. Init prepares one sound source, Show enables the collider,
 * and the first player to enter disables it again, so the effect and the sound come once until the
 * next Show.
 */
#include "level/supply_sound.h"

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"

eng::Collider* SupplySound::Zone() {
  // The wired sphere wins; without it the collider found on this object serves, and callers still
  // check for null.
  if (spCollider) return spCollider.get();
  return GetComponent<eng::Collider>();
}

void SupplySound::Init() {
  if (effect) effect->SetActive(false);
  // A crate is set up once per level, but film crates and reused crates may
  // come here again: one hint sound is enough.
  if (Tisi) return;
  const std::string path = std::string(Consts::P_EaxAudio) + kHintSound;
  auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error("SupplySound: no hint sound template \"" + path + "\"; the crate stays silent");
    // Tisi stays empty here, so a later Init tries the load again.
    return;
  }
  eng::Object& sound = eng::Instantiate(*tmpl, &transform());
  Tisi = sound.GetComponent<eng::AudioSource>();
  if (!Tisi) eng::Log::Error("SupplySound: \"" + path + "\" carries no audio source");
}

void SupplySound::Show() {
  if (eng::Collider* zone = Zone()) zone->SetEnabled(true);
  if (effect) effect->SetActive(false);
}

void SupplySound::Close() {
  if (effect) effect->SetActive(false);
}

void SupplySound::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (eng::Collider* zone = Zone()) zone->SetEnabled(false);
  if (effect) effect->SetActive(true);
  // The effect shows whatever the sound option is; only a value of 1 lets the sound play.
  if (DataCenter::Instance().m_UserArgs.OptionSound != 1 || !Tisi) return;
  Tisi->transform().SetPosition(other.transform().position());
  Tisi->Play();
}
