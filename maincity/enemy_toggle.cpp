/*
 * Shows one monster in the bestiary's list and opens its details in the panel. Init reads the kill
 * counter once and sets the icon, the question mark and the model's look from it. A click leads to
 * Open, which marks the entry and hands its position and figures to the panel.
 */
#include "maincity/enemy_toggle.h"

#include <string>

#include "app/data/recorder_center.h"
#include "enemies/ai_enemy_a.h"
#include "enemies/enemy_base.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "maincity/enemy_title.h"

void EnemyToggle::Init(EnemyBase& model, EnemyTitle& panel, int position) {
  eb = model.GetMonsterArgs();
  et = &panel;
  indexa = position;
  if (enemyTou) enemyTou->SetSprite("Enemy/UI/" + eb.Name);
  if (On) On->SetActive(false);
  const bool known = RecorderCenter::Instance().GetInt(eb.Name + "Num", 0) > 0;
  if (enemyTou) enemyTou->color = known ? eng::Color::White() : eng::Color{0, 0, 0, 1};
  if (wenhao) wenhao->SetActive(!known);
  // Everything below changes the model itself and is meant only for monsters not yet killed.
  if (known) return;
  model.CloseEye();
  for (const char* plain : kPlainWhileUnknown) {
    if (eb.Name != plain) continue;
    AI_Enemy_A* body = model.GetComponent<AI_Enemy_A>();
    if (!body || !body->smr) break;
    // The body's own copy: the fight's enemies of the kind share the material.
    body->smr->material().SetShader("Legacy Shaders/Diffuse");
    break;
  }
}

bool EnemyToggle::isOpen() const { return On && On->activeSelf(); }

void EnemyToggle::OnPointerClick(const eng::PointerEventData& /*eventData*/) {
  // A click on the open entry does nothing, so neither the click sound nor the monster's voice
  // repeats.
  if (isOpen()) return;
  if (et) et->PlaySound(kClickSound);
  Open();
}

void EnemyToggle::Open() {
  if (On) On->SetActive(true);
  if (!et) return;
  // The model is shown first, because UpdateEnemyInfo may play that model's voice.
  et->SetCurrect(this, indexa);
  et->UpdateEnemyInfo(eb);
}

void EnemyToggle::Close() {
  if (On) On->SetActive(false);
}
