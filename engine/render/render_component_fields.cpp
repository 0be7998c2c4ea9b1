// Template fields and operations of the renderers and lights.
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_components.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/component_registry.h"

namespace eng {
namespace {

// Registers T under the name and adds the two fields that live in Renderer itself, then hands the
// type back so the caller can chain its own. T must derive from Renderer; a field added here
// appears on every renderer type below.
template <class T>
ComponentType<T> RendererType(ComponentRegistry& registry, std::string_view name) {
  auto type = registry.Register<T>(name);
  // The key is "material" but the member holds a path: registering loads nothing, and
  // Renderer::sharedMaterial reads the file when it is first asked.
  type.Field("material", &Renderer::materialPath).Field("sortingOrder", &Renderer::sortingOrder);
  return type;
}

}  // namespace

// The strings are the keys that templates and scenes use, so changing one breaks content that
// names it, while a member can be renamed freely. RegisterRenderComponents already calls this
// function.
void RegisterRendererComponents(ComponentRegistry& registry) {
  // Light is not a Renderer, so it skips the helper and has no material or sorting order.
  // GatherFrame limits some values as it copies them: a range of 0 becomes 0.001 and a spot angle
  // of 200 becomes 179.
  registry.Register<Light>("Light")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadowStrength", &Light::shadowStrength);

  RendererType<MeshRenderer>(registry, "MeshRenderer")
      .Field("primitive", &MeshRenderer::primitive)
      .Field("mesh", &MeshRenderer::meshPath);

  // The members are MeshRenderer's, but the registration above does not carry over, so its fields
  // are listed again; a field added there has to be added here too.
  RendererType<SkinnedMeshRenderer>(registry, "SkinnedMeshRenderer")
      .Field("primitive", &MeshRenderer::primitive)
      .Field("mesh", &MeshRenderer::meshPath);

  RendererType<SpriteRenderer>(registry, "SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);

  // maxParticles is the limit at full quality. GatherFrame multiplies it by the quality level's
  // particleShare, so 1000 becomes 250 at the lowest level.
  RendererType<ParticleSystem>(registry, "ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
      .Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
      .Field("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("simulateInWorldSpace", &ParticleSystem::simulateInWorldSpace)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Op("Play", &ParticleSystem::Play)
      .Op("Clear", &ParticleSystem::Clear);

  // The points come from the positions field; GatherFrame does no per-frame step for a line,
  // unlike particle systems and trails.
  RendererType<LineRenderer>(registry, "LineRenderer")
      .Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);

  // A trail has no positions field: GatherFrame calls Advance on it to bring it to the current
  // time.
  RendererType<TrailRenderer>(registry, "TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Op("Clear", &TrailRenderer::Clear);

  RendererType<TextMesh>(registry, "TextMesh")
      .Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("color", &TextMesh::color)
      .Field("richText", &TextMesh::richText)
      .Field("bold", &TextMesh::bold);
}

}  // namespace eng
