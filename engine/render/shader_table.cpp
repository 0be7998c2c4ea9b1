// Shader names as content writes them, and the shader of ours each one is.
// The names on the left are the ones the game's materials and code use;
// the short names are ours, for new content.
#include <array>
#include <string_view>

#include "engine/render/material.h"

namespace eng {
namespace {

struct ShaderName {
  std::string_view name;
  ShaderKind kind;
};

constexpr std::array<ShaderName, 9> kShaderNames{{
    {"Standard", ShaderKind::Lit},
    {"Legacy Shaders/Diffuse", ShaderKind::Lit},
    {"Custom/DDRimLightSurfSingle", ShaderKind::RimLit},
    {"Lit", ShaderKind::Lit},
    {"RimLit", ShaderKind::RimLit},
    {"Unlit", ShaderKind::Unlit},
    {"Transparent", ShaderKind::Transparent},
    {"Additive", ShaderKind::Additive},
    {"AlphaBlended", ShaderKind::AlphaBlended},
}};

}  // namespace

bool FindShader(std::string_view name, ShaderKind& kind) {
  for (const ShaderName& s : kShaderNames) {
    if (s.name == name) {
      kind = s.kind;
      return true;
    }
  }
  return false;
}

bool IsTransparent(ShaderKind kind) {
  return kind == ShaderKind::Transparent || kind == ShaderKind::Additive || kind == ShaderKind::AlphaBlended;
}

bool IsLit(ShaderKind kind) { return kind == ShaderKind::Lit || kind == ShaderKind::RimLit; }

}  // namespace eng
