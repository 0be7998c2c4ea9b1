// A small world for the render tests: an engine on a throw-away assets
// folder, and helpers that stand cameras, lights and primitives in it and
// read the drawn pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "tests/support/asset_folder.h"
#include "tests/support/offscreen_gl.h"

namespace rendertest {

inline bool Near(eng::Color32 c, int r, int g, int b, int tolerance = 12) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline std::string Show(eng::Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class RenderTest : public ::testing::Test {
 protected:
  eng::RenderModule& render() { return engine.Module<eng::RenderModule>(); }

  // A camera at `position` looking at `target`.
  eng::Camera& MakeCamera(const eng::Vector3& position, const eng::Vector3& target,
                          eng::Color background = eng::Color::Black(), const std::string& name = "Camera") {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().LookAt(target);
    auto& camera = o.AddComponent<eng::Camera>();
    camera.clearFlags = eng::CameraClearFlags::SolidColor;
    camera.backgroundColor = background;
    return camera;
  }

  // A primitive of one colour; unlit unless a shader is given.
  eng::MeshRenderer& MakeMesh(eng::PrimitiveType type, const eng::Vector3& position, eng::Color color,
                              const std::string& shader = "Unlit", int layer = 0) {
    eng::Object& o = engine.CreateObject("Mesh");
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    auto& mesh = o.AddComponent<eng::MeshRenderer>();
    mesh.primitive = type;
    mesh.material().SetShader(shader);
    mesh.material().color = color;
    return mesh;
  }

  eng::Light& MakeLight(eng::LightType type, const eng::Vector3& position, const eng::Vector3& euler, eng::Color color,
                        float intensity = 1) {
    eng::Object& o = engine.CreateObject("Light");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    auto& light = o.AddComponent<eng::Light>();
    light.type = type;
    light.color = color;
    light.intensity = intensity;
    return light;
  }

  // Runs one frame and reads the screen back.
  eng::Picture DrawFrame() {
    engine.RunFrame(0.02f);
    auto image = render().ReadPixels();
    EXPECT_TRUE(image.has_value());
    return image ? *image : eng::Picture{};
  }

  static eng::Color32 Centre(const eng::Picture& image) { return image.At(image.width / 2, image.height / 2); }

  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
};

}  // namespace rendertest
