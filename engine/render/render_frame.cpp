/*
 * Turns the live scene into one RenderFrame. Walk collects cameras, lights and renderers in a
 * single pass; GatherFrame then sorts the cameras and lights, copies what the backend needs from
 * them, and moves particles and trails on to the frame's time. Renderers are passed on as plain
 * pointers, so the scene must not change before the frame is drawn. The UI lists are left null for
 * the caller to fill.
 */
#include "engine/render/render_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/textures.h"
#include "engine/render/trail_renderer.h"

namespace eng::detail {
namespace {

struct Gathered {
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<Renderer*> renderers;
};

// Depth first, skipping inactive subtrees: one pass finds everything the
// frame draws, in hierarchy order.
void Walk(Object& o, Gathered& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    // Particle systems and trails are caught here as Renderers too; GatherFrame tells them apart
    // later.
    if (auto* r = dynamic_cast<Renderer*>(c.get())) {
      out.renderers.push_back(r);
    } else if (auto* l = dynamic_cast<Light*>(c.get())) {
      out.lights.push_back(l);
    } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
      out.cameras.push_back(cam);
    }
  }
  Transform& t = o.transform();
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).object(), out);
}

// Ranks lights by their strongest channel: intensity 2 with colour (0.5, 0.25, 0) gives 1.
// Distance to the camera plays no part.
float Brightness(const Light& l) { return l.intensity * std::max({l.color.r, l.color.g, l.color.b}); }

}  // namespace

RenderFrame GatherFrame(Engine& engine, const RenderSettings& settings, const QualityLevel& quality) {
  RenderFrame frame;
  frame.screenWidth = engine.device().screenWidth();
  frame.screenHeight = engine.device().screenHeight();
  frame.quality = quality;
  frame.settings = settings;
  frame.time = engine.time().time;

  Gathered g;
  for (Object* root : engine.RootObjects()) {
    if (root) Walk(*root, g);
  }

  // Render textures first, so a screen camera's scene (or the UI) can show
  // what they drew this frame; then by depth, ties in hierarchy order.
  std::stable_sort(g.cameras.begin(), g.cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->targetTexture.valid() != b->targetTexture.valid()) return a->targetTexture.valid();
    return a->depth < b->depth;
  });
  for (Camera* c : g.cameras) {
    CameraPass pass;
    pass.camera = c;
    pass.view = c->worldToCameraMatrix();
    pass.projection = c->projectionMatrix();
    pass.position = c->transform().position();
    pass.target = c->targetTexture;
    // A camera meant for a render texture that could not be made (logged
    // when it woke) draws nothing rather than over the screen.
    if (!pass.target.valid() && !c->targetTextureName.empty()) continue;
    if (pass.target.valid()) {
      const TextureInfo* info = engine.Module<Textures>().Info(pass.target);
      if (!info || !info->renderTarget) continue;  // an image cannot be drawn into
    }
    pass.viewport = c->pixelRect();
    pass.cullingMask = c->cullingMask;
    pass.clearFlags = c->clearFlags;
    pass.background = c->backgroundColor;
    frame.cameras.push_back(pass);
  }

  std::stable_sort(g.lights.begin(), g.lights.end(), [](const Light* a, const Light* b) {
    bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
    if (da != db) return da;
    return Brightness(*a) > Brightness(*b);
  });
  for (const Light* l : g.lights) {
    // The list is sorted, so what is cut off is the dimmest. Directional lights come first
    // whatever their brightness, so a dim one takes a slot ahead of a bright point light.
    if (static_cast<int>(frame.lights.size()) >= Light::kMaxLights) break;
    // Skips rather than stops, because an unlit directional light can stand before point lights
    // that do shine; it uses up no slot.
    if (l->intensity <= 0) continue;
    LightInput in;
    in.type = l->type;
    in.position = l->transform().position();
    in.direction = l->transform().forward();
    // Intensity is folded into the colour here, so channels can exceed 1.
    in.color = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
    in.range = std::max(1e-3f, l->range);
    in.spotAngle = std::clamp(l->spotAngle, 1.0f, 179.0f);
    frame.lights.push_back(in);
  }

  // Runs once per frame, before any camera draws, so every camera sees the same particles and
  // trails. Both are given the absolute time, not a step.
  for (Renderer* r : g.renderers) {
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      // Rounds to the nearest whole particle, halves upwards: 50 at a share of 0.25 is 12.5, so 13
      // may live. A negative maximum gives 0.
      int budget = std::max(0, static_cast<int>(std::lround(static_cast<float>(ps->maxParticles) * quality.particleShare)));
      ps->Simulate(frame.time, budget);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
      trail->Advance(frame.time);
    }
  }
  frame.renderers = std::move(g.renderers);
  return frame;
}

}  // namespace eng::detail
