// The language choice of the settings panel: one toggle per language, each
// object named exactly like its stored value ("Chinese", "HongKong",
// "English", "Korea"). A choice stores "Language", sets UserArgs.language
// and re-labels the panels that show words now (the bestiary, the
// statistics, the hub); the texts keep the device's language column, the
// choice selects the forms that test it (the hub title, the weight unit).
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Text;
class Toggle;
}  // namespace eng
class EnemyTitle;
class SelectWeapon;
class Title;
class UIMainCity;

class OptionsCountry : public eng::Component {
 public:
  void Init();
  // The position of the toggle named like UserArgs.language; 0 when none is.
  int CurrectLangueIndex() const;
  void ChangeLangue(const std::string& langue);
  void UpdateLangue();
  void OpenPaenl() {}

  std::vector<eng::Ref<eng::Toggle>> countrys;
  std::vector<eng::Ref<eng::Text>> texts;
  // The panels it re-labels; taken from the hub view when not set.
  eng::Ref<EnemyTitle> et;
  eng::Ref<Title> titles;
  eng::Ref<SelectWeapon> swp;
  UIMainCity* mc = nullptr;

 private:
  void OnToggle(std::size_t index, bool on);

  bool bound_ = false;
};
