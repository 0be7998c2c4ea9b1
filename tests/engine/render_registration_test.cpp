// Renderers and lights made from templates: fields set by name.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_components.h"
#include "engine/render/text_mesh.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"

namespace {

// Values go from JSON through the loaded template into live components, and are read back there.
TEST(RenderRegistration, TemplatesSetTheFieldsOfRenderersAndLights) {
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  // The template names its components by strings such as "Light", so the types are registered
  // before it is loaded.
  eng::RegisterRenderComponents(engine.Module<eng::ComponentRegistry>());
  // The colour gives three numbers only; the check below expects an alpha of 1 to be filled in.
  assets.Write("Materials/Lamp.mat", R"({"shader": "Unlit", "color": [1, 0.5, 0]})");
  // Enums are written as plain numbers: primitive 1 is read back as Sphere, light type 2 as Spot
  // and anchor 4 as MiddleCenter. The material is named by its path without the extension.
  assets.Write("Effect/Lamp.prefab", R"({"name": "Lamp", "layer": 9, "components": [
      {"type": "MeshRenderer", "fields": {"primitive": 1, "material": {"asset": "Materials/Lamp"}, "sortingOrder": 2}},
      {"type": "Light", "fields": {"type": 2, "color": [1, 0.9, 0.8], "intensity": 2.5, "range": 6, "spotAngle": 45,
                                   "shadowStrength": 0.3}},
      {"type": "ParticleSystem", "fields": {"emissionRate": 40, "loop": false, "colorOverLifeEnd": [1, 1, 1, 0]}},
      {"type": "TextMesh", "fields": {"text": "出口", "characterSize": 0.5, "anchor": 4}}]})");
  // The template too is asked for without its extension.
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate("Effect/Lamp");
  ASSERT_TRUE(tmpl);
  eng::Object& lamp = eng::Instantiate(*tmpl);

  auto* mesh = lamp.GetComponent<eng::MeshRenderer>();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->primitive, eng::PrimitiveType::Sphere);
  EXPECT_EQ(mesh->sortingOrder, 2);
  // The shader and colour seen through the renderer are those of the material asset, so the
  // reference inside the prefab was followed.
  EXPECT_EQ(mesh->drawnMaterial().shader(), eng::ShaderKind::Unlit);
  EXPECT_EQ(mesh->drawnMaterial().color, (eng::Color{1, 0.5f, 0, 1}));
  auto* light = lamp.GetComponent<eng::Light>();
  ASSERT_TRUE(light);
  EXPECT_EQ(light->type, eng::LightType::Spot);
  EXPECT_FLOAT_EQ(light->intensity, 2.5f);
  EXPECT_FLOAT_EQ(light->range, 6);
  EXPECT_FLOAT_EQ(light->spotAngle, 45);
  EXPECT_FLOAT_EQ(light->shadowStrength, 0.3f);
  auto* ps = lamp.GetComponent<eng::ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_FLOAT_EQ(ps->emissionRate, 40);
  EXPECT_FALSE(ps->loop);
  // A fourth number sets the alpha, here 0, in place of the default.
  EXPECT_EQ(ps->colorOverLifeEnd, (eng::Color{1, 1, 1, 0}));
  auto* text = lamp.GetComponent<eng::TextMesh>();
  ASSERT_TRUE(text);
  // Text outside ASCII has to come through the JSON unchanged.
  EXPECT_EQ(text->text, "出口");
  EXPECT_EQ(text->anchor, eng::TextAnchor::MiddleCenter);
}

}  // namespace
