/*
 * Makes Camera known to templates by name, tying each key to a member, then registers the lights
 * and renderers, so one call covers them all.
 */
#include "engine/render/render_components.h"

#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"

namespace eng {

void RegisterRenderComponents(ComponentRegistry& registry) {
  // The render texture is given by name and size; the targetTexture handle that GatherFrame tests
  // is not a template field.
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("rect", &Camera::rect)
      .Field("targetTextureName", &Camera::targetTextureName)
      .Field("targetTextureSize", &Camera::targetTextureSize);
  RegisterRendererComponents(registry);
}

}  // namespace eng
