// The tutorial's finishing view "UI_Noviceguide": its one button records the
// first game as played, keeps the chosen language and goes to the main city.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "foundation/mvc.h"

class NoviceguideUI : public ViewBase {
 public:
  std::string Name() const override { return "UI_Noviceguide"; }
  void HandleEvent(std::string_view eventName, const std::any& data) override;
  void FinshNoviceguide();
};
