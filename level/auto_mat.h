// One vending machine: its trigger shows the local player's buy button, its
// light shares one material with every other machine of the template, so
// the first machine's light tween lights or darkens them all.
#pragma once

#include <memory>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"

class AutoMatManager;

class AutoMat : public eng::Component {
 public:
  static constexpr float kLightSeconds = 1;

  // Keeps the owner and the light's shared material; the teaching text is
  // shown (with "FilmAsk") in the mission "F10011" only.
  void Init(AutoMatManager& owner);
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  // "_Color" and "_RimColor" to white, or to endColor, over 1 s.
  void OpenLight();
  void CloseLight();

  eng::Ref<eng::Object> lightGo;  // template
  eng::Ref<AutoMatManager> atm;
  std::shared_ptr<eng::Material> mat;
  eng::Color endColor{0.1f, 0.1f, 0.1f, 1};  // template
  eng::Ref<eng::TextMesh> teachText;         // template

 private:
  bool IsLocalPlayer(eng::Collider& other) const;
  void TweenLight(eng::Color to);
};
