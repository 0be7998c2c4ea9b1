// The defence map panel: best wave, locked or open, start the defence map
// "2001". The map is open when the stored record "2001" is "true".
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class UIAnimator;
class UIMainCity;

class SelectDefMap : public eng::Component {
 public:
  void Init(UIMainCity* view);
  void Open();
  void StartDef();
  // Kept for the template's old binding: does nothing.
  void Back() {}
  // The "Back" button: the hub's close handler.
  void BackOnClick();

  eng::Ref<UIMainCity> uiMain;
  eng::Ref<UIAnimator> uiAni;
  std::string langue;

  // Template.
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::Text> hight;
  eng::Ref<eng::Object> startBtn, lockBtn, hightScroeText, lockText, openRankList;

 private:
  void Localise();
};
