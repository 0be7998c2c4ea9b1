// The floating messages: each "ShowMessage_0o" / "ShowMessage2_0o" becomes a
// line that rises and fades. The lines are pooled: the template's own lines
// first, more made from "Textures\UI\Prefabs\playInfoMessage" under the
// manager when every line is busy, and kept.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/ref.h"
#include "hud/base_ui.h"
#include "hud/info_message.h"
#include "hud/messag_info_params.h"

class PickInfoManager : public BaseUI {
 public:
  static constexpr const char* kLineTemplate = "Textures/UI/Prefabs/playInfoMessage";

  // "ShowMessage2_0o": a line with empty text.
  void showInfo(std::shared_ptr<MessagInfoParams> info);
  // "ShowMessage_0o": a hidden line.
  void showInfo2(std::shared_ptr<MessagInfoParams> info);

  std::vector<eng::Ref<InfoMessage>> ifms;

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  // A new line appended to the pool, or nullptr (logged once) when the
  // template cannot be made.
  InfoMessage* NewLine();
  static std::string TextOf(const MessagInfoParams& info);

  bool templateMissingLogged_ = false;
};
