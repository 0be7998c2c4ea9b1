// Fades an afterimage out and removes it after `lifeCycle` seconds. The fade
// moves the material's "_TintColor" towards transparent by a fixed share
// each frame. An object without a mesh renderer is left alone: the
// component switches itself off.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace eng {
class Material;
}

class FadInout : public eng::Component {
 public:
  void Start() override;
  void Update() override;

  float lifeCycle = 2;
  float lifeSpeed = 1;
  float startTime = 0;
  // The renderer's own material (so each copy fades alone); lives as long as the renderer.
  eng::Material* mat = nullptr;

 private:
  eng::Ref<eng::MeshRenderer> renderer_;
};
