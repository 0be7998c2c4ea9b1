// The afterimage trail of a character model. The component sits on a child
// of the model; for a window of time after it is enabled it bakes every
// skinned mesh of the model into a fading copy (FadInout) every `interval`
// seconds. Disabling it removes every copy at once.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace eng {
class Object;
}

class CanYing : public eng::Component {
 public:
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // --- Template.
  float interval = 0.1f;
  float lifeCycle = 2;
  float lifeSpeed = 1;
  float startTime = 0;
  float endTime = 0;
  // The material of each mesh's copy, by mesh index (material resources).
  std::vector<std::string> cyMaterial;
  bool isRemove = false;
  int remove = 0;
  int remove2 = 0;

  // --- Run time.
  float lastCombinedTime = 0;
  std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinedMesheRneders;
  std::vector<eng::Ref<eng::Object>> objs;
  bool isCanYing = false;

 private:
  eng::Sequence Window();
  void Snapshot();
  // The copy of one mesh at its renderer's place, fading from now on.
  void Bake(eng::SkinnedMeshRenderer& skin, std::size_t index);

  bool reportedMaterials_ = false;
};
