// How a surface looks: a shader from our small set and the values it reads.
// Content names shaders by text; each name maps to one of our shaders
// (see shader_table.cpp), and an unknown name draws lit, logged once.
//
// Materials are shared: every renderer that loads the same material file
// holds the same Material, so changing it changes all of them (a light
// panel's tween lights every machine). Renderer::material() gives a
// renderer its own copy instead.
//
// Colour properties by name, for code written against property names:
// "_Color" (the main colour), "_RimColor" (the rim light), "_TintColor"
// (particles). A shader has only the properties it reads (HasProperty).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture_handle.h"

namespace eng {

// Our shaders. Lit surfaces take the lights, the ambient colour and fog;
// the rest ignore lights.
enum class ShaderKind {
  Lit,           // diffuse lighting of colour × main texture
  RimLit,        // Lit plus a glow at the silhouette in rimColor
  Unlit,         // colour × main texture, opaque
  Transparent,   // colour × main texture, alpha-blended
  Additive,      // tintColor × main texture, added to what is behind (fire, sparks)
  AlphaBlended,  // tintColor × main texture, alpha-blended (smoke, rain)
};

// The shader a content name maps to; false when the name is unknown.
bool FindShader(std::string_view name, ShaderKind& kind);
bool IsTransparent(ShaderKind kind);
bool IsLit(ShaderKind kind);

class Material {
 public:
  explicit Material(std::string_view shaderName = "Standard");

  std::string name;  // the material file's path, for logs

  Color color = Color::White();                  // "_Color"
  Color rimColor = Color::Black();               // "_RimColor"; black: no rim
  float rimPower = 2;                            // higher: a thinner rim
  Color tintColor{0.5f, 0.5f, 0.5f, 0.5f};       // "_TintColor", doubled when drawn (0.5 shows the texture as it is)
  // The main texture: `mainTexture` when valid, else `mainTextureName` (an
  // image resource path or a render texture's name), else plain white.
  TextureHandle mainTexture;
  std::string mainTextureName;
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};

  const std::string& shaderName() const { return shaderName_; }
  ShaderKind shader() const { return shader_; }
  // An unknown name is logged and drawn lit; shaderName() keeps the name asked for.
  void SetShader(std::string_view name);

  // Whether the current shader reads the property ("_MainTex" included).
  bool HasProperty(std::string_view property) const;
  // A colour property by name. The value is kept whether or not the current
  // shader reads it, so a later change of shader shows it. A name that is
  // none of the three reads as black and is not written (logged once per name).
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& value);

 private:
  Color* Slot(std::string_view property);
  const Color* Slot(std::string_view property) const;
  void ReportUnknown(std::string_view property) const;

  std::string shaderName_;
  ShaderKind shader_ = ShaderKind::Lit;
  // Tweens write every frame: an unknown name is reported once, not 60 times a second.
  mutable std::vector<std::string> reported_;
};

}  // namespace eng
