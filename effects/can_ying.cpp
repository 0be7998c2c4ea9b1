#include "effects/can_ying.h"

#include <string>

#include "effects/fad_inout.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace {

// The model's skins are taken a moment after enabling, once the model has set itself up.
constexpr float kGatherDelay = 0.05f;

}  // namespace

void CanYing::OnEnable() {
  isCanYing = false;
  StartSequence(Window());
}

eng::Sequence CanYing::Window() {
  co_await eng::Seconds(kGatherDelay);
  skinedMesheRneders.clear();
  // A component at the top of a hierarchy has no model above it: its own object stands in.
  const eng::Transform* model = transform().parent();
  const eng::Object& root = model ? model->object() : object();
  for (eng::SkinnedMeshRenderer* skin : root.GetComponentsInChildren<eng::SkinnedMeshRenderer>()) {
    skinedMesheRneders.emplace_back(skin);
  }
  co_await eng::Seconds(startTime);
  isCanYing = true;
  co_await eng::Seconds(endTime - startTime);
  isCanYing = false;
}

void CanYing::FixedUpdate() {
  if (!isCanYing) return;
  const float now = eng::Time::time();
  if (now - lastCombinedTime <= interval) return;
  lastCombinedTime = now;
  Snapshot();
}

void CanYing::Snapshot() {
  for (std::size_t i = 0; i < skinedMesheRneders.size(); ++i) {
    const int index = static_cast<int>(i);
    // The meshes from `remove` on (a weapon, a cape) have no afterimage: the pass ends there.
    if (isRemove && (index == remove || index == remove2)) return;
    if (eng::SkinnedMeshRenderer* skin = skinedMesheRneders[i].get()) Bake(*skin, i);
  }
}

void CanYing::Bake(eng::SkinnedMeshRenderer& skin, std::size_t index) {
  eng::Object& copy = engine().CreateObject(object().name() + " afterimage");
  copy.transform().SetPositionAndRotation(skin.transform().position(), skin.transform().rotation());
  auto& drawn = copy.AddComponent<eng::MeshRenderer>();
  drawn.SetMesh(skin.BakeMesh());  // freed with the copy's renderer
  if (index < cyMaterial.size()) {
    drawn.materialPath = cyMaterial[index];
  } else if (!reportedMaterials_) {
    eng::Log::Error("CanYing: \"" + object().name() + "\" has " + std::to_string(cyMaterial.size()) +
                    " materials in cyMaterial for " + std::to_string(skinedMesheRneders.size()) +
                    " meshes; the copies beyond them draw plain");
    reportedMaterials_ = true;
  }
  auto& fade = copy.AddComponent<FadInout>();
  fade.lifeCycle = lifeCycle;
  fade.lifeSpeed = lifeSpeed;
  objs.emplace_back(&copy);
}

void CanYing::OnDisable() {
  // The window of a disabled trail ends too; enabling it again opens a new one.
  StopAllSequences();
  isCanYing = false;
  for (const eng::Ref<eng::Object>& copy : objs) {
    if (eng::Object* o = copy.get()) engine().Destroy(*o);
  }
  objs.clear();
}
