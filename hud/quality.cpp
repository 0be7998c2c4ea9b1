/*
 * Turns the stored quality number into one of three fixed presets and puts it on the scene. Both
 * public updates go through Apply, which reads the setting, sets the engine level, swaps the two
 * detail objects and records what it did. The level update then also rewrites the scene's
 * materials, and a number outside the table stops either one before its first change.
 */
#include "hud/quality.h"

#include <array>

#include "app/data/consts.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"

namespace {

constexpr eng::Color kDiffuseTint{0.65f, 0.65f, 0.65f, 1};
constexpr eng::Color kStandardTint{0.84f, 0.84f, 0.84f, 1};
// Indexed by the stored value, so the order carries the meaning: 1 gives engine level 3 and the
// detailed set without post effects.
constexpr std::array<Quality::Preset, 3> kPresets = {{
    {2, false, false, "Legacy Shaders/Diffuse", kDiffuseTint},
    {3, true, false, "Legacy Shaders/Diffuse", kDiffuseTint},
    {4, true, true, "Standard", kStandardTint},
}};

void SetActive(const eng::Ref<eng::Object>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

const Quality::Preset* Quality::PresetOf(int stored) {
  // Tested before the cast, since -1 as an unsigned index would land far past the table.
  if (stored < 0 || stored >= static_cast<int>(kPresets.size())) return nullptr;
  return &kPresets[static_cast<std::size_t>(stored)];
}

void Quality::Awake() {
  if (!mainCamera) mainCamera = eng::Camera::main();
}

void Quality::UpdateLevelQuality() {
  const Preset* preset = Apply(true);
  if (!preset) return;
  eng::RenderAssets& assets = engine().Module<eng::RenderAssets>();
  // A material that does not load is skipped and the others still change.
  for (const std::string& path : sceneMat) {
    const std::shared_ptr<eng::Material> material = assets.LoadMaterial(path);
    if (!material) continue;  // logged by the loader
    material->SetShader(preset->shader);
    material->color = preset->tint;
  }
}

void Quality::UpdateMainCityQuality() { Apply(false); }

const Quality::Preset* Quality::Apply(bool level) {
  const int stored = RecorderCenter::Instance().GetInt(Consts::S_SetQuality, 0);
  const Preset* preset = PresetOf(stored);
  if (!preset) {
    eng::Log::Warning("Quality: stored preset " + std::to_string(stored) + " is not 0, 1 or 2; nothing changes");
    return nullptr;
  }
  engine().device().SetQualityLevel(preset->engineLevel);
  SetActive(high, preset->detailed);
  SetActive(low, !preset->detailed);
  postEffects = preset->postEffects;
  applied = stored;
  eng::Log::Info(std::string("Quality: preset ") + std::to_string(stored) + (level ? " in the level" : " in the main city") +
                 ", engine level " + std::to_string(preset->engineLevel));
  return preset;
}
