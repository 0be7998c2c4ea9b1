/*
 * Compares a role template and its animator controller with the fixed names, types and layer
 * numbers the role code relies on. CheckRoleTemplate builds a throwaway copy, inspects its
 * components, tag, physics layer, bones and lamp, then hands the loaded controller to
 * CheckRoleController, which also works alone on a controller already in memory. Each keeps a
 * local flag that a failure clears without stopping the run, so one pass reports several faults;
 * only a template that cannot be loaded ends the check early.
 */
#include "actors/role_content_check.h"

#include "actors/role_base.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_module.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/light.h"
#include "engine/resources/resources.h"

namespace {

// The bones the set-up looks up (the neck; the right hand, Define.B_WeaponBone).
constexpr std::string_view kBones[] = {
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck",
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand",
};

// Only the upper bound is tested, so `index` must not be negative; past the last layer the result
// is nullptr.
const eng::AnimatorLayerSpec* Layer(const eng::AnimatorController& c, int index) {
  return index < static_cast<int>(c.layers().size()) ? &c.layers()[static_cast<std::size_t>(index)] : nullptr;
}

bool HasState(const eng::AnimatorLayerSpec& layer, std::string_view state) {
  for (const auto& s : layer.states) {
    if (s.name == state) return true;
  }
  return false;
}

}  // namespace

// An empty `aniTypes` drops the per-weapon triggers and poses, but layer 1 itself must still
// exist.
bool CheckRoleController(const eng::AnimatorController& controller, const std::vector<std::string>& aniTypes,
                         std::string_view source) {
  bool ok = true;
  auto fail = [&](const std::string& what) {
    eng::Log::Error("Role animator \"" + std::string(source) + "\": " + what);
    ok = false;
  };
  auto parameter = [&](std::string_view name, eng::AnimatorParameterType type, const char* kind) {
    const int i = controller.FindParameter(name);
    // A parameter of the right name but the wrong type is reported as missing too. The sign test
    // comes first because a negative index must not reach the array.
    if (i < 0 || controller.parameters()[static_cast<std::size_t>(i)].type != type) {
      fail("no " + std::string(kind) + " parameter \"" + std::string(name) + "\"");
    }
  };
  parameter("Move", eng::AnimatorParameterType::Bool, "Bool");
  parameter("Run", eng::AnimatorParameterType::Bool, "Bool");
  parameter("BackorForwad", eng::AnimatorParameterType::Float, "Float");
  for (const std::string& a : aniTypes) parameter(a, eng::AnimatorParameterType::Trigger, "Trigger");
  for (const char* t : {"Shot", "Reload", "ChangeWeapon", "Boom", "Dead", "Reveiv"}) {
    parameter(t, eng::AnimatorParameterType::Trigger, "Trigger");
  }

  // Layer by number, as the role addresses them, with the states it plays or tests.
  std::vector<std::vector<std::string>> states(4);
  // For an aniType "Rifle", layer 1 must hold "Rifle_Idle" and "Rifle_Reload", and the loop above
  // has already asked for a trigger "Rifle".
  states[0] = {"Move", "Run"};
  for (const std::string& a : aniTypes) {
    states[1].push_back(a + "_Idle");
    states[1].push_back(a + "_Reload");
  }
  states[2] = {"Boom"};
  // Spelled as the trigger that reviveSequence sets; handleDeath raises the weight of this same
  // layer 3 before it triggers "Dead".
  states[3] = {"Dead", "Reveiv"};
  // The bound matches the size of `states`; a further layer needs both raised.
  for (int i = 0; i < 4; ++i) {
    const eng::AnimatorLayerSpec* layer = Layer(controller, i);
    if (!layer) {
      fail("no layer " + std::to_string(i));
      // A missing layer gives one error, not one more for each of its states.
      continue;
    }
    for (const std::string& s : states[static_cast<std::size_t>(i)]) {
      if (!HasState(*layer, s)) fail("layer " + std::to_string(i) + " has no state \"" + s + "\"");
    }
  }
  return ok;
}

bool CheckRoleTemplate(std::string_view path, const std::vector<std::string>& aniTypes) {
  const std::string where = "Role template \"" + std::string(path) + "\": ";
  auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error(where + "cannot be loaded");
    return false;
  }
  eng::Engine& engine = eng::Engine::Current();
  // A copy under an inactive holder is built but never wakes: no listener,
  // no tick, nothing of it reaches the fight.
  eng::Object& holder = engine.CreateObject("RoleTemplateCheck");
  // Must come before Instantiate, or the copy would wake as it is built.
  holder.SetActive(false);
  eng::Object& role = eng::Instantiate(*tmpl, &holder.transform());

  bool ok = true;
  auto fail = [&](const std::string& what) {
    eng::Log::Error(where + what);
    ok = false;
  };
  if (!role.GetComponent<RoleBase>()) fail("no RoleBase component");
  if (!role.GetComponent<eng::CharacterController>()) fail("no CharacterController component");
  if (role.tag() != "Player") fail("the root is tagged \"" + role.tag() + "\", not \"Player\"");
  const int playerLayer = engine.tagsAndLayers().NameToLayer("L_Player");
  if (playerLayer < 0) {
    // With no such layer in the table, the root's own layer is not compared, so a single cause
    // gives a single error.
    fail("the layer table has no layer \"L_Player\"");
  } else if (role.layer() != playerLayer) {
    fail("the root is on layer " + std::to_string(role.layer()) + ", not \"L_Player\"");
  }
  for (std::string_view bone : kBones) {
    if (!role.transform().Find(bone)) fail("no bone \"" + std::string(bone) + "\"");
  }
  eng::Transform* lamp = role.transform().Find("Flashligh");
  if (!lamp) {
    // The Light has to sit on the lamp object itself; one on a child does not count.
    fail("no lamp \"Flashligh\"");
  } else if (!lamp->object().GetComponent<eng::Light>()) {
    fail("the lamp \"Flashligh\" has no Light");
  }
  const eng::Animator* animator = role.GetComponent<eng::Animator>();
  if (!animator) {
    fail("no Animator component");
  } else if (animator->controllerPath.empty()) {
    fail("its Animator names no controller");
  } else if (auto controller = engine.Module<eng::AnimatorModule>().LoadController(animator->controllerPath)) {
    // The controller check logs its own errors under the controller's path, so only the result is
    // carried over here.
    if (!CheckRoleController(*controller, aniTypes, animator->controllerPath)) ok = false;
  } else {
    fail("its Animator's controller \"" + animator->controllerPath + "\" cannot be loaded");
  }
  // Takes the copy along as the holder's child. No path returns between creating the holder and
  // this line; an early return added there would leave both in the scene.
  engine.Destroy(holder);
  return ok;
}
