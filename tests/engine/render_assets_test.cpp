// Materials, shader names and textures as content gives them: what a file
// sets, what a bad file or a missing picture costs (a logged error and a
// plain look, never a crash).
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/picture.h"
#include "engine/render/render_assets.h"
#include "tests/engine/render_fixture.h"
#include "tests/support/png_fixtures.h"

namespace {

using rendertest::Near;
using rendertest::Show;

TEST(RenderShaders, ContentShaderNamesMapToOurShaders) {
  struct Case {
    const char* name;
    eng::ShaderKind kind;
  };
  for (const Case& c : {Case{"Standard", eng::ShaderKind::Lit}, Case{"Legacy Shaders/Diffuse", eng::ShaderKind::Lit},
                        Case{"Custom/DDRimLightSurfSingle", eng::ShaderKind::RimLit},
                        Case{"Unlit", eng::ShaderKind::Unlit}, Case{"Transparent", eng::ShaderKind::Transparent},
                        Case{"Additive", eng::ShaderKind::Additive},
                        Case{"AlphaBlended", eng::ShaderKind::AlphaBlended}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::Material(c.name).shader(), c.kind);
  }
  eng::LogCapture log;
  // An unknown name falls back to Lit, yet the material goes on reporting the name that the
  // content asked for.
  eng::Material unknown("Mystery/Shader");
  EXPECT_EQ(unknown.shader(), eng::ShaderKind::Lit);
  EXPECT_EQ(unknown.shaderName(), "Mystery/Shader");
  EXPECT_TRUE(log.Contains("unknown shader \"Mystery/Shader\"", eng::LogLevel::Error));
}

TEST(RenderShaders, AShaderHasOnlyThePropertiesItReadsButKeepsEveryColour) {
  struct Case {
    const char* shader;
    bool color, rim, tint;
  };
  for (const Case& c : {Case{"Legacy Shaders/Diffuse", true, false, false},
                        Case{"Custom/DDRimLightSurfSingle", true, true, false}, Case{"Additive", false, false, true},
                        Case{"AlphaBlended", false, false, true}, Case{"Transparent", true, false, false}}) {
    SCOPED_TRACE(c.shader);
    eng::Material m(c.shader);
    // The answer follows the current shader, not which colours the material stores.
    EXPECT_EQ(m.HasProperty("_Color"), c.color);
    EXPECT_EQ(m.HasProperty("_RimColor"), c.rim);
    EXPECT_EQ(m.HasProperty("_TintColor"), c.tint);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
  }
  // A rim colour set while the shader has no rim shows once the shader changes.
  eng::Material enemy("Legacy Shaders/Diffuse");
  enemy.SetColor("_RimColor", eng::Color::Red());
  enemy.SetShader("Custom/DDRimLightSurfSingle");
  EXPECT_EQ(enemy.GetColor("_RimColor"), eng::Color::Red());

  eng::LogCapture log;
  // Three writes and the read after them share a single log entry, so code that does this every
  // frame cannot flood the log. The read itself falls back to black.
  for (int frame = 0; frame < 3; ++frame) enemy.SetColor("_Glow", eng::Color::White());
  EXPECT_EQ(enemy.GetColor("_Glow"), eng::Color::Black());
  EXPECT_EQ(log.Count("no colour property \"_Glow\""), 1u);
}

TEST(RenderMaterialFile, KeysSetTheMaterialAndBadOnesAreReportedWithoutLosingTheRest) {
  std::string problems;
  // The text mixes good keys with three bad ones: a word where a colour belongs, a scale with one
  // number instead of two, and a key that does not exist. The material must still come back with
  // the good keys applied.
  auto m = eng::ParseMaterialFile(R"({"shader": "Custom/DDRimLightSurfSingle", "color": [0.5, 0.25, 1],
      "rimColor": [1, 0, 0, 0.5], "rimPower": 3, "tintColor": "red", "mainTexture": "Textures/Wall",
      "mainTextureOffset": [1, 0.5], "mainTextureScale": [2], "glow": 1})",
                                  "Materials/Wall", problems);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader(), eng::ShaderKind::RimLit);
  // Three numbers make an opaque colour, so alpha becomes 1 here, while the four numbers of
  // rimColor keep their own alpha of 0.5.
  EXPECT_EQ(m->color, (eng::Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(m->rimColor, (eng::Color{1, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(m->rimPower, 3);
  EXPECT_EQ(m->mainTextureName, "Textures/Wall");
  EXPECT_EQ(m->mainTextureOffset, (eng::Vector2{1, 0.5f}));
  // A value of the wrong length is dropped whole: [2] leaves the scale at 1, 1 and does not turn
  // it into 2, 1.
  EXPECT_EQ(m->mainTextureScale, (eng::Vector2{1, 1}));
  // Compared with a new material, so the test holds whatever the default tint is.
  EXPECT_EQ(m->tintColor, eng::Material().tintColor);
  EXPECT_NE(problems.find("\"tintColor\" has a value of the wrong kind"), std::string::npos) << problems;
  EXPECT_NE(problems.find("\"mainTextureScale\""), std::string::npos) << problems;
  EXPECT_NE(problems.find("unknown key \"glow\""), std::string::npos) << problems;

  // Text that is not JSON gives no material at all, unlike a bad key, which costs only that key.
  EXPECT_FALSE(eng::ParseMaterialFile("{not json", "Materials/Bad", problems));
}

class RenderAssets : public rendertest::RenderTest {
 protected:
  // A picture file of one colour in the assets folder.
  void WritePicture(const std::string& path, eng::Color32 colour) {
    // The path carries its folder but no extension, the way a material names a texture:
    // "Textures/Grass" is written to Textures/Grass.png.
    eng::Picture p;
    p.width = p.height = 4;
    p.pixels.clear();
    // Each pass adds one pixel of four bytes, so 16 passes fill the 4 x 4 picture with 64 bytes.
    // The buffer has to agree with the width and height set above.
    for (int i = 0; i < 16; ++i) p.pixels.insert(p.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    std::filesystem::create_directories((assets.root() / path).parent_path());
    std::string error;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(eng::WritePng(assets.root() / (path + ".png"), p, error)) << error;
  }
  eng::MeshRenderer& TexturedQuad(const std::string& texture, eng::Color color = eng::Color::White()) {
    MakeCamera({0, 0, -2}, {0, 0, 0});
    eng::MeshRenderer& quad = MakeMesh(eng::PrimitiveType::Quad, {0, 0, 0}, color);
    // At this scale the quad more than fills the view from two units away, so the centre pixel can
    // only show the quad.
    quad.transform().SetLocalScale(4);
    // Set on the renderer's own material, so other renderers do not pick up the texture.
    quad.material().mainTextureName = texture;
    return quad;
  }
};

TEST_F(RenderAssets, MaterialFileIsSharedByEveryRendererThatLoadsIt) {
  assets.Write("Materials/Lamp.mat", R"({"shader": "Unlit", "color": [0, 1, 0]})");
  auto& a = engine.CreateObject("A").AddComponent<eng::MeshRenderer>();
  auto& b = engine.CreateObject("B").AddComponent<eng::MeshRenderer>();
  a.materialPath = b.materialPath = "Materials/Lamp";
  // Both must hold the same pointer, not just equal contents; otherwise the write below would not
  // reach b.
  ASSERT_EQ(a.sharedMaterial(), b.sharedMaterial());
  a.sharedMaterial()->color = eng::Color::Red();  // one machine's light tween changes every machine
  EXPECT_EQ(b.drawnMaterial().color, eng::Color::Red());
  a.material().color = eng::Color::Yellow();  // an own copy changes only its renderer
  EXPECT_EQ(b.drawnMaterial().color, eng::Color::Red());
  EXPECT_EQ(a.drawnMaterial().color, eng::Color::Yellow());
}

TEST_F(RenderAssets, MissingOrDamagedMaterialFileIsLoggedOnceAndGivesAPlainMaterial) {
  // This file exists but breaks off after its first key, while the other path has no file at all,
  // so both ways of failing are covered.
  assets.Write("Materials/Broken.mat", "{\"shader\": ");
  for (const char* path : {"Materials/Nowhere", "Materials/Broken"}) {
    SCOPED_TRACE(path);
    // A new capture for each path keeps the counts apart. Three renderers ask twice each, so six
    // lookups of one bad path may log only one error.
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) {
      auto& r = engine.CreateObject("R").AddComponent<eng::MeshRenderer>();
      r.materialPath = path;
      EXPECT_EQ(r.drawnMaterial().shader(), eng::ShaderKind::Lit);
      EXPECT_EQ(r.drawnMaterial().color, eng::Color::White());
    }
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  }
}

TEST_F(RenderAssets, PictureFileIsDrawnAsTheMainTexture) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 32, 32);
  WritePicture("Textures/Grass", {0, 200, 0, 255});
  TexturedQuad("Textures/Grass");
  eng::Picture frame = DrawFrame();
  // The quad's default white leaves the texture's colour as it is in the file.
  EXPECT_TRUE(Near(Centre(frame), 0, 200, 0)) << Show(Centre(frame));
}

TEST_F(RenderAssets, MissingOrDamagedPictureIsLoggedOnceAndDrawsWhite) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 32, 32);
  assets.Write("Textures/Broken.png", "not a picture at all");
  // A real 2 x 2 picture whose declared size is raised to 8192 x 8192, which at four bytes a pixel
  // would take 256 MiB to hold. It has to be turned down with a message of its own.
  assets.Write("Textures/Huge.png", testsupport::WithDeclaredSize(testsupport::PngOfOneColour(2, 2), 8192, 8192));
  struct Case {
    const char* texture;
    const char* logged;
  };
  for (const Case& c : {Case{"Textures/Nowhere", "no image at \"Textures/Nowhere\""},
                        Case{"Textures/Broken", "is not a readable image"},
                        Case{"Textures/Huge", "more than its"}}) {
    SCOPED_TRACE(c.texture);
    eng::LogCapture log;
    // White multiplied by the material's red gives 255, 0, 0, so a red centre shows that the quad
    // is still drawn and that the missing picture does not blacken it.
    eng::MeshRenderer& quad = TexturedQuad(c.texture, eng::Color{1, 0, 0, 1});
    for (int i = 0; i < 3; ++i) {
      eng::Picture frame = DrawFrame();
      EXPECT_TRUE(Near(Centre(frame), 255, 0, 0)) << Show(Centre(frame));
    }
    // Three frames were drawn with the bad picture, but only the first may log it.
    EXPECT_EQ(log.Count(c.logged), 1u);
    // The next case puts its quad in the same place, so the old one has to go or the centre pixel
    // could still be showing it.
    engine.DestroyImmediate(quad.object());
  }
}

TEST_F(RenderAssets, TextureOffsetScrollsTheMainTexture) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 32, 32);
  // Left half red, right half blue; an offset of half the width swaps them.
  eng::Picture p;
  p.width = 8;
  p.height = 1;
  for (int x = 0; x < 8; ++x) p.pixels.insert(p.pixels.end(), {std::uint8_t(x < 4 ? 255 : 0), 0, std::uint8_t(x < 4 ? 0 : 255), 255});
  std::filesystem::create_directories(assets.root() / "Textures");
  std::string error;
  ASSERT_TRUE(eng::WritePng(assets.root() / "Textures/Halves.png", p, error)) << error;
  eng::MeshRenderer& quad = TexturedQuad("Textures/Halves");
  // At the helper's scale of 4 only the middle of the picture would be in view.
  quad.transform().SetLocalScale(2.3f);  // just fills the view
  eng::Picture before = DrawFrame();
  // Column 4 of 32 samples the picture about an eighth of the way across, in texel 1 of 8, which
  // is red. Adding 0.5 moves that to about 0.625, texel 5, which is blue.
  quad.material().mainTextureOffset = {0.5f, 0};
  eng::Picture after = DrawFrame();
  EXPECT_TRUE(Near(before.At(4, 16), 255, 0, 0, 16)) << Show(before.At(4, 16));
  EXPECT_TRUE(Near(after.At(4, 16), 0, 0, 255, 16)) << Show(after.At(4, 16));
}

}  // namespace
