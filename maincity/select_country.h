// A first-run picker of three languages (0 English, 1 Chinese, 2 HongKong)
// that confirms into the main city. The choice sets UserArgs.language and is
// not stored; the settings panel stores it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

class SelectCountry : public eng::Component {
 public:
  static constexpr const char* kLanguages[] = {"English", "Chinese", "HongKong"};

  void Start() override;
  // An index other than 0, 1 or 2 is logged and changes nothing.
  void UpteLangue(int langueIndex);
  void OpenOn(int c);
  void Sure();

  eng::Ref<eng::Text> selectText, sureText;
  // One cover per language button, in the order of kLanguages; the chosen
  // button shows without its cover.
  std::vector<eng::Ref<eng::Object>> ons;
  eng::Ref<eng::Object> thisOns;
  std::string currectLangue;
};
