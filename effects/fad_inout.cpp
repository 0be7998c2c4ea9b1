/*
 * Fades an object's tint to transparent and destroys the object once its lifetime is over.
 */
#include "effects/fad_inout.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"

namespace {

constexpr const char* kTint = "_TintColor";
constexpr float kShareOfSpeed = 0.01f;

}  // namespace

void FadInout::Start() {
  startTime = eng::Time::time();
  eng::MeshRenderer* renderer = GetComponent<eng::MeshRenderer>();
  if (!renderer) {
    SetEnabled(false);
    return;
  }
  renderer_ = renderer;
  mat = &renderer->material();
}

void FadInout::Update() {
  if (!renderer_) return;  // the renderer went; nothing to fade
  if (eng::Time::time() - startTime > lifeCycle) {
    engine().Destroy(object());
    return;
  }
  if (!mat->HasProperty(kTint)) return;
  eng::Color tint = mat->GetColor(kTint);
  // Each Update removes a share of the remaining alpha: lifeSpeed 5 gives 0.05, so 1 becomes 0.95,
  // then 0.9025. The clamp keeps alpha from passing zero.
  tint.a += (0 - tint.a) * std::clamp(lifeSpeed * kShareOfSpeed, 0.0f, 1.0f);
  mat->SetColor(kTint, tint);
}
