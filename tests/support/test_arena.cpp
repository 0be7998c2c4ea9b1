#include "tests/support/test_arena.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/box_collider.h"

namespace testsupport {
namespace {

// A slab whose top face starts at `foot` and rises towards +z at `degrees`.
ArenaBox Ramp(std::string name, const eng::Vector3& foot, float degrees) {
  constexpr float kThickness = 0.5f;
  float a = glm::radians(degrees);
  eng::Vector3 along{0, std::sin(a), std::cos(a)};
  eng::Vector3 normal{0, std::cos(a), -std::sin(a)};
  eng::Vector3 centre = foot + along * (ArenaLayout::kRampLength * 0.5f) - normal * (kThickness * 0.5f);
  return {std::move(name), centre, {ArenaLayout::kRampWidth, kThickness, ArenaLayout::kRampLength}, {-degrees, 0, 0}};
}

ArenaBox Step(std::string name, const eng::Vector3& front, float height) {
  return {std::move(name),
          {front.x, height * 0.5f, front.z + ArenaLayout::kStepDepth * 0.5f},
          {4, height, ArenaLayout::kStepDepth},
          {0, 0, 0}};
}

std::vector<ArenaBox> MakeBoxes() {
  return {
      {"Floor", {0, -0.5f, 0}, {120, 1, 120}, {0, 0, 0}},
      {"WallNorth", {0, 2, ArenaLayout::kNorthWallZ + 0.5f}, {122, 4, 1}, {0, 0, 0}},
      {"WallSouth", {0, 2, -60.5f}, {122, 4, 1}, {0, 0, 0}},
      {"WallEast", {60.5f, 2, 0}, {1, 4, 120}, {0, 0, 0}},
      {"WallWest", {-60.5f, 2, 0}, {1, 4, 120}, {0, 0, 0}},
      Ramp("Ramp20", ArenaLayout::kRamp20Foot, 20),
      Ramp("Ramp60", ArenaLayout::kRamp60Foot, 60),
      Step("Step03", ArenaLayout::kStep03Front, 0.3f),
      Step("Step1", ArenaLayout::kStep1Front, 1.0f),
      {"Crate1", {30, 0.5f, -30}, {1, 1, 1}, {0, 0, 0}},
      {"Crate2", {32, 0.75f, -30}, {1.5f, 1.5f, 1.5f}, {0, 0, 0}},
      {"Crate3", {-30, 1, -30}, {2, 2, 2}, {0, 30, 0}},
  };
}

}  // namespace

const std::vector<ArenaBox>& ArenaBoxes() {
  static const std::vector<ArenaBox> boxes = MakeBoxes();
  return boxes;
}

const ArenaBox& ArenaBoxNamed(std::string_view name) {
  for (const ArenaBox& box : ArenaBoxes()) {
    if (box.name == name) return box;
  }
  throw std::out_of_range("no arena box named " + std::string(name));
}

Arena BuildArena(eng::Engine& engine) {
  Arena arena;
  engine.tagsAndLayers().SetLayerName(kSceneColliderLayer, "L_SceneCollider");
  engine.tagsAndLayers().AddTag("T_Collider");
  for (const ArenaBox& box : ArenaBoxes()) {
    eng::Object& o = engine.CreateObject(box.name);
    o.SetLayer(kSceneColliderLayer);
    o.SetTag("T_Collider");
    o.transform().SetPosition(box.center);
    o.transform().SetEulerAngles(box.eulerAngles);
    o.AddComponent<eng::BoxCollider>().SetSize(box.size);
    arena.objects.emplace_back(&o);
  }
  return arena;
}

}  // namespace testsupport
