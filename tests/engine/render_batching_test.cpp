// Copies of one mesh are drawn together: which copies share a draw call,
// that each copy still shows its own colour, that transparent things keep
// their far-to-near order, and that copies left out of a frame stay out.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/picture.h"
#include "tests/engine/render_fixture.h"

namespace {

using rendertest::Near;
using rendertest::Show;

class RenderBatching : public rendertest::RenderTest {
 protected:
  // A cube at `position` drawn with `material`.
  eng::MeshRenderer& MakeCopy(const eng::Vector3& position, const std::shared_ptr<eng::Material>& material) {
    eng::Object& o = engine.CreateObject("Copy");
    o.transform().SetPosition(position);
    auto& renderer = o.AddComponent<eng::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    return renderer;
  }

  static std::shared_ptr<eng::Material> MakeMaterial(const char* shader, eng::Color color) {
    auto material = std::make_shared<eng::Material>(shader);
    material->color = color;
    return material;
  }

  // The drawn pixel at a world point, seen through `camera`.
  static eng::Color32 PixelAt(const eng::Picture& frame, const eng::Camera& camera, const eng::Vector3& world) {
    const eng::Vector3 screen = camera.WorldToScreenPoint(world);
    return frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
  }

  // A 4 x 4 picture of one colour in the assets folder, as "Textures/<name>".
  void WriteTexture(const std::string& name, eng::Color32 colour) {
    eng::Picture picture;
    picture.width = picture.height = 4;
    picture.pixels.resize(4 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) picture.Set(x, y, colour);
    }
    std::filesystem::create_directories(assets.root() / "Textures");
    std::string error;
    ASSERT_TRUE(eng::WritePng(assets.root() / "Textures" / (name + ".png"), picture, error)) << error;
  }
};

TEST_F(RenderBatching, CopiesShareADrawCallWhenMeshTextureAndFacingAgree) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 32);
  WriteTexture("Stone", {128, 128, 128, 255});
  struct Case {
    const char* what;
    // Makes the second copy differ from the first (a cube with the shared material).
    std::function<void(eng::MeshRenderer& second)> differ;
    int drawCalls;
  };
  const Case cases[] = {
      {"two copies of one mesh with one material", [](eng::MeshRenderer&) {}, 1},
      {"the second copy's own material has another colour",
       [](eng::MeshRenderer& r) { r.material().color = eng::Color{0, 0, 1, 1}; }, 1},
      {"the second copy is unlit and the first lit", [](eng::MeshRenderer& r) { r.material().SetShader("Unlit"); }, 1},
      {"the second copy has a rim light",
       [](eng::MeshRenderer& r) {
         r.material().SetShader("RimLit");
         r.material().rimColor = eng::Color::Red();
       },
       1},
      {"the second copy's texture is scrolled", [](eng::MeshRenderer& r) { r.material().mainTextureOffset = {0.5f, 0}; }, 1},
      {"the second copy has a texture", [](eng::MeshRenderer& r) { r.material().mainTextureName = "Textures/Stone"; }, 2},
      {"the second copy is another mesh of the same shape",
       [](eng::MeshRenderer& r) { r.SetMesh(std::make_shared<eng::Mesh>(*eng::PrimitiveMesh(eng::PrimitiveType::Cube))); }, 2},
      {"the second copy is another primitive", [](eng::MeshRenderer& r) { r.primitive = eng::PrimitiveType::Sphere; }, 2},
      {"the second copy is mirrored", [](eng::MeshRenderer& r) { r.transform().SetLocalScale({-1, 1, 1}); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.DestroySceneObjects();
    MakeCamera({0, 0, -4}, {0, 0, 0});
    auto material = MakeMaterial("Standard", eng::Color::Green());
    MakeCopy({-1, 0, 0}, material);
    c.differ(MakeCopy({1, 0, 0}, material));
    engine.RunFrame(0.02f);
    const eng::RenderStats& stats = render().stats();
    EXPECT_EQ(stats.meshDrawCalls, c.drawCalls);
    EXPECT_EQ(stats.drawCalls, c.drawCalls);
    EXPECT_EQ(stats.meshesDrawn, 2);
  }
}

TEST_F(RenderBatching, ManyCopiesOfFewMeshesCostADrawCallPerMeshAndMaterial) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 32);
  MakeCamera({0, 4, -12}, {0, 0, 0});
  auto grey = MakeMaterial("Standard", eng::Color{0.5f, 0.5f, 0.5f, 1});
  auto red = MakeMaterial("Standard", eng::Color::Red());
  for (int i = 0; i < 30; ++i) {
    eng::MeshRenderer& r = MakeCopy({static_cast<float>(i % 10) - 4.5f, 0, static_cast<float>(i / 10) * 2}, grey);
    r.primitive = i % 2 == 0 ? eng::PrimitiveType::Cube : eng::PrimitiveType::Sphere;
    if (i % 3 == 0) r.material().color = eng::Color::Red();  // a copy of its own: still one call
  }
  for (int i = 0; i < 5; ++i) MakeCopy({static_cast<float>(i) - 2, 2, 0}, red).primitive = eng::PrimitiveType::Capsule;

  engine.RunFrame(0.02f);
  EXPECT_EQ(render().stats().meshesDrawn, 35);
  EXPECT_EQ(render().stats().meshDrawCalls, 3);
  EXPECT_EQ(render().stats().meshesCulled, 0);
  auto triangles = [](eng::PrimitiveType type) { return static_cast<std::int64_t>(eng::PrimitiveMesh(type)->triangles.size() / 3); };
  EXPECT_EQ(render().stats().triangles, 15 * triangles(eng::PrimitiveType::Cube) + 15 * triangles(eng::PrimitiveType::Sphere) +
                                            5 * triangles(eng::PrimitiveType::Capsule));
}

TEST_F(RenderBatching, EachCopyShowsItsOwnValuesAndCopiesLeftOutShowNothing) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 96, 32);
  eng::Camera& camera = MakeCamera({0, 0, -4}, {0, 0, 0}, eng::Color::Black());
  camera.cullingMask = ~(1 << 9);
  auto green = MakeMaterial("Unlit", eng::Color::Green());
  const float xs[] = {-3, -1.5f, 0, 1.5f, 3};
  MakeCopy({xs[0], 0, 0}, green).material().color = eng::Color::Red();
  MakeCopy({xs[1], 0, 0}, green).SetEnabled(false);
  MakeCopy({xs[2], 0, 0}, green);
  MakeCopy({xs[3], 0, 0}, green).object().SetLayer(9);
  MakeCopy({xs[4], 0, 0}, green).material().color = eng::Color{0, 0, 1, 1};
  MakeCopy({0, 0, -10}, green);  // behind the camera

  eng::Picture frame = DrawFrame();
  const struct {
    const char* what;
    int r, g, b;
  } expected[] = {{"its own red", 255, 0, 0},
                  {"disabled: nothing", 0, 0, 0},
                  {"the shared green", 0, 255, 0},
                  {"on a layer the camera leaves out: nothing", 0, 0, 0},
                  {"its own blue", 0, 0, 255}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].what);
    const eng::Color32 c = PixelAt(frame, camera, {xs[i], 0, -0.5f});
    EXPECT_TRUE(Near(c, expected[i].r, expected[i].g, expected[i].b)) << Show(c);
  }
  EXPECT_EQ(render().stats().meshesDrawn, 3);
  EXPECT_EQ(render().stats().meshesCulled, 2);
  EXPECT_EQ(render().stats().meshDrawCalls, 1);
}

// Three half-transparent quads over each other: each later one covers half
// of what is under it, so the centre's colour tells the order they drew in.
// The green one has a (white) texture, so it cannot share the red ones' call.
TEST_F(RenderBatching, TransparentCopiesKeepTheirFarToNearOrder) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 32, 32);
  WriteTexture("White", {255, 255, 255, 255});
  struct Case {
    const char* what;
    bool middleGreen;  // else the nearest is green
    int drawCalls;
    int r, g;
  };
  // Black, then red, red, green: (0.375, 0.5); red, green, red: (0.625, 0.25).
  const Case cases[] = {{"a green quad between two red copies", true, 3, 159, 64},
                        {"two red copies next in order, then green", false, 2, 96, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.DestroySceneObjects();
    MakeCamera({0, 0, -3}, {0, 0, 0});
    auto red = MakeMaterial("Transparent", {1, 0, 0, 0.5f});
    auto green = MakeMaterial("Transparent", {0, 1, 0, 0.5f});
    green->mainTextureName = "Textures/White";
    // Made near first, so that hierarchy order is not the order they must draw in.
    const float zs[] = {-1, -0.5f, 0};
    const std::shared_ptr<eng::Material> nearToFar[] = {c.middleGreen ? red : green, c.middleGreen ? green : red, red};
    for (int i = 0; i < 3; ++i) MakeCopy({0, 0, zs[i]}, nearToFar[i]).primitive = eng::PrimitiveType::Quad;
    const eng::Color32 centre = Centre(DrawFrame());
    EXPECT_TRUE(Near(centre, c.r, c.g, 0, 6)) << Show(centre);
    EXPECT_EQ(render().stats().meshDrawCalls, c.drawCalls);
  }
}

}  // namespace
