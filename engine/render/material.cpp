/*
 * Resolves shader names to kinds and property names to colour fields. GetColor and SetColor both
 * go through Slot, which ignores the current shader, while HasProperty depends on it: "_TintColor"
 * can be set on a lit material although HasProperty denies it. Names that Slot does not know end
 * in ReportUnknown.
 */
#include "engine/render/material.h"

#include "engine/base/log.h"

namespace eng {
namespace {

bool UsesColor(ShaderKind k) { return k != ShaderKind::Additive && k != ShaderKind::AlphaBlended; }
bool UsesTint(ShaderKind k) { return k == ShaderKind::Additive || k == ShaderKind::AlphaBlended; }

}  // namespace

Material::Material(std::string_view shaderName) { SetShader(shaderName); }

void Material::SetShader(std::string_view name) {
  shaderName_ = std::string(name);
  if (!FindShader(name, shader_)) {
    // Set explicitly, so a failed change does not keep the previous shader.
    shader_ = ShaderKind::Lit;
    Log::Error("Material " + (this->name.empty() ? std::string("(unnamed)") : this->name) + ": unknown shader \"" +
               std::string(name) + "\", drawn lit");
  }
}

bool Material::HasProperty(std::string_view property) const {
  if (property == "_MainTex") return true;
  if (property == "_Color") return UsesColor(shader_);
  if (property == "_RimColor" || property == "_RimPower") return shader_ == ShaderKind::RimLit;
  if (property == "_TintColor") return UsesTint(shader_);
  return false;
}

// "_MainTex" gives null here because it is no colour, even though HasProperty accepts it.
Color* Material::Slot(std::string_view property) {
  if (property == "_Color") return &color;
  if (property == "_RimColor") return &rimColor;
  if (property == "_TintColor") return &tintColor;
  return nullptr;
}

// Casting const away is harmless: the other overload only takes addresses, and the result is const
// again.
const Color* Material::Slot(std::string_view property) const { return const_cast<Material*>(this)->Slot(property); }

void Material::ReportUnknown(std::string_view property) const {
  for (const std::string& r : reported_) {
    if (r == property) return;
  }
  // Stored as an owned string, since the view may not outlive the call.
  reported_.emplace_back(property);
  Log::Error("Material " + (name.empty() ? std::string("(unnamed)") : name) + ": no colour property \"" +
             std::string(property) + "\"");
}

Color Material::GetColor(std::string_view property) const {
  if (const Color* slot = Slot(property)) return *slot;
  ReportUnknown(property);
  return Color::Black();
}

void Material::SetColor(std::string_view property, const Color& value) {
  if (Color* slot = Slot(property)) {
    *slot = value;
    return;
  }
  ReportUnknown(property);
}

}  // namespace eng
