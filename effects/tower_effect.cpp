/*
 * Draws a beam between two points and steps its texture in a sequence that hides the object at the
 * end.
 */
#include "effects/tower_effect.h"

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

void TowerEffect::Awake() {
  if (eng::LineRenderer* beam = line.get()) {
    mat = &beam->material();
  } else {
    eng::Log::Error("TowerEffect: \"" + object().name() + "\" has no beam (line); it draws nothing");
  }
}

void TowerEffect::SetOffset(float v) {
  eng::LineRenderer* beam = line.get();
  if (!beam) return;
  if (!mat) mat = &beam->material();  // a beam given after wake, from code
  mat->mainTextureOffset = {1, v};
}

void TowerEffect::Open(const eng::Transform& pos1, const eng::Transform& pos2) {
  if (eng::LineRenderer* beam = line.get()) {
    // Both ends are set below, so the line needs at least two points; extra ones are left alone.
    if (beam->positionCount() < 2) beam->SetPositionCount(2);
    beam->SetPosition(0, pos1.position());
    beam->SetPosition(1, pos2.position());
  }
  if (eng::Object* flash = effect2.get()) flash->transform().SetPosition(pos1.position());
  object().SetActive(true);
  y = 0;
  SetOffset(0);
  StopAllSequences();
  if (times <= 0) {
    object().SetActive(false);
    return;
  }
  StartSequence(Scroll());
}

eng::Sequence TowerEffect::Scroll() {
  for (int cycle = 0; cycle < times; ++cycle) {
    co_await eng::Seconds(time);
    // With offsetY at 0.25 and four cycles, the offsets are 0.25, 0.5, 0.75 and 1. The object is
    // hidden straight after the last, with no further wait.
    y += offsetY;
    SetOffset(y);
  }
  object().SetActive(false);
}
