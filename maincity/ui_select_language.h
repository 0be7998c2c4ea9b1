// A view that takes the language from the device and starts the tutorial
// level ("1000", build index 5). A scene control calls SelectLangue; the
// view handles no registry event.
#pragma once

#include <string>
#include <string_view>

#include "foundation/mvc.h"

class UISelectLanguage : public ViewBase {
 public:
  static constexpr int kTutorialScene = 5;
  static constexpr std::string_view kTutorialLevel = "1000";

  std::string Name() const override;
  void HandleEvent(std::string_view eventName, const std::any& data) override;
  void SelectLangue();
};
