// Skins: baking freezes the pose drawn now, scaled as the object is, into a
// mesh that later changes of the skin do not reach and that goes with its
// last owner.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"

namespace {

// One triangle facing -z (towards a camera looking along +z).
std::shared_ptr<eng::Mesh> Triangle() {
  // A new mesh on each call, so a test can change its own copy and still compare with a fresh one.
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh->uv = {{0, 0}, {0, 1}, {1, 0}};
  // The order 0, 2, 1 makes Front give (0, 0, -1), in agreement with the normals.
  mesh->triangles = {0, 2, 1};
  return mesh;
}

// Direction the first triangle faces, taken from the order of its indices and not from the stored
// normals. It is not of unit length; the test uses only its sign along z.
eng::Vector3 Front(const eng::Mesh& m) {
  const eng::Vector3 a = m.vertices[m.triangles[0]], b = m.vertices[m.triangles[1]], c = m.vertices[m.triangles[2]];
  return glm::cross(c - a, b - a);
}

TEST(RenderSkinnedMesh, ABakeHoldsThePoseOfTheMomentScaledAsTheObjectIs) {
  struct Case {
    const char* what;
    eng::Vector3 scale;
    eng::Vector3 thirdVertex;
  };
  const Case cases[] = {{"unscaled", {1, 1, 1}, {1, 0, 0}},
                        {"stretched", {2, 3, 1}, {2, 0, 0}},
                        {"mirrored on x", {-2, 1, 1}, {-2, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine engine;
    eng::Object& parent = engine.CreateObject("Body");
    // The scale sits on the parent, so a bake that looked only at the skin's own scale would miss
    // it.
    parent.transform().SetLocalScale(c.scale);
    eng::Object& skin = engine.CreateObject("Skin");
    // False keeps the skin's local values, which leaves the parent's scale in force.
    skin.transform().SetParent(&parent.transform(), false);
    auto& renderer = skin.AddComponent<eng::SkinnedMeshRenderer>();
    const auto pose = Triangle();
    renderer.SetMesh(pose);

    const std::shared_ptr<eng::Mesh> baked = renderer.BakeMesh();
    // The test still shares this mesh with the renderer, so writing to it changes the skin's
    // source after the bake.
    pose->vertices[2] = {5, 5, 5};  // the skin moves on
    pose->MarkModified();

    ASSERT_NE(baked.get(), pose.get());
    ASSERT_FALSE(baked->Problem().has_value());
    // The third vertex (1, 0, 0) times the scale (2, 3, 1) gives (2, 0, 0).
    EXPECT_EQ(baked->vertices[2], c.thirdVertex);
    EXPECT_EQ(baked->uv, Triangle()->uv);
    // The front still faces where the skin's front faced in the world.
    EXPECT_LT(glm::dot(Front(*baked), eng::Vector3{0, 0, 1}), 0);
    EXPECT_LT(baked->normals[0].z, 0);
    EXPECT_NEAR(glm::length(baked->normals[0]), 1.0f, 1e-5f);
  }
}

TEST(RenderSkinnedMesh, ABakedMeshGoesWithTheCopyThatDrawsIt) {
  eng::Engine engine;
  auto& skin = engine.CreateObject("Skin").AddComponent<eng::SkinnedMeshRenderer>();
  skin.primitive = eng::PrimitiveType::Capsule;
  eng::Object& copy = engine.CreateObject("Afterimage");
  auto& drawn = copy.AddComponent<eng::MeshRenderer>();
  // A weak pointer watches the mesh without keeping it alive.
  std::weak_ptr<eng::Mesh> watch;
  {
    auto baked = skin.BakeMesh();
    EXPECT_EQ(baked->triangles.size(), eng::PrimitiveMesh(eng::PrimitiveType::Capsule)->triangles.size());
    watch = baked;
    // Moving the pointer in, and closing the scope, leaves the test with no share of its own in
    // the mesh.
    drawn.SetMesh(std::move(baked));
  }
  EXPECT_FALSE(watch.expired());
  engine.Destroy(copy);
  // Destroy does its work in the course of a frame, so one has to run before the mesh can be gone.
  engine.RunFrame(0.01f);
  EXPECT_TRUE(watch.expired());
}

TEST(RenderSkinnedMesh, TemplatesMakeSkinsThatCountAsMeshRenderers) {
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  eng::RegisterRenderComponents(engine.Module<eng::ComponentRegistry>());
  assets.Write("Role/Body.prefab", R"({"name": "Body", "children": [
      {"name": "Skin", "components": [{"type": "SkinnedMeshRenderer", "fields": {"primitive": 1}}]}]})");
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate("Role/Body");
  ASSERT_TRUE(tmpl);
  eng::Object& body = eng::Instantiate(*tmpl);
  auto* skin = body.GetComponentInChildren<eng::SkinnedMeshRenderer>();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->primitive, eng::PrimitiveType::Sphere);
  // Asking for the base type finds the very same component, so code that looks for mesh renderers
  // meets skins too.
  EXPECT_EQ(body.GetComponentInChildren<eng::MeshRenderer>(), skin);
}

}  // namespace
