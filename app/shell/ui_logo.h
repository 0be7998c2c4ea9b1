// The splash of the logo scene: three seconds of logo, the picture fading to
// endColor in its second half, then the main city is asked for. The first
// logo's pictures and texts (every widget under logo1) show their authored
// colours tinted by logo1Color, so the fade takes the whole logo to endColor.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/graphic.h"
#include "foundation/mvc.h"

class UILogo : public ViewBase {
 public:
  // The two logo pictures: the first is shown, the second stays hidden.
  eng::Ref<eng::Object> logo1;
  eng::Ref<eng::Object> logo2;
  // The colour the first picture fades to.
  eng::Color endColor = eng::Color::Black();
  // The colour the first picture shows now.
  eng::Color logo1Color = eng::Color::White();

  std::string Name() const override { return "UI_Logo"; }
  void HandleEvent(std::string_view eventName, const std::any& data) override;

  void Start() override;
  // Tints the first logo's widgets; the tween of the fade calls it every frame.
  void SetLogo1Color(const eng::Color& color);
  // 1.5 s, a 1 s fade to endColor, 0.5 s, then "ChangeScene_0i"(3).
  eng::Sequence LodoGradient();

 private:
  struct Tinted {
    eng::Ref<eng::Graphic> widget;
    eng::Color authored;
  };
  std::vector<Tinted> tinted_;
};
