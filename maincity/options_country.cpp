/*
 * Keeps the language toggles, the stored choice and the hub's labels in step. Init takes missing
 * panel references from the hub view, binds the toggles and marks the one for the current
 * language. A toggle turned on then leads through OnToggle and ChangeLangue to UpdateLangue. The
 * toggle's object name is the value that gets stored, so renaming the object changes what is
 * saved.
 */
#include "maincity/options_country.h"

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "maincity/enemy_title.h"
#include "maincity/select_weapon.h"
#include "maincity/title.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"
#include "maincity/weapon_info_ui.h"

void OptionsCountry::Init() {
  if (!mc) mc = UIMainCity::Of(object());
  if (mc) {
    if (!et) et = mc->enemytitle;
    if (!titles) titles = mc->title;
    if (!swp && mc->selectWeaponPanel) swp = mc->selectWeaponPanel->object().GetComponent<SelectWeapon>();
  }
  // Init can run again; a second binding would handle each choice twice.
  if (!bound_) {
    bound_ = true;
    // A toggle group also reports the toggle it turns off: only the one
    // turned on is a choice.
    for (std::size_t i = 0; i < countrys.size(); ++i)
      if (countrys[i])
        countrys[i]->onValueChanged.AddListener(
            eng::Delegate<void(bool)>::Owned(*this, [this, i](bool on) { OnToggle(i, on); }));
  }
  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : texts) language.SetText(text);
  // The index is 0 even for an empty list, so the size check below is needed.
  const std::size_t current = static_cast<std::size_t>(CurrectLangueIndex());
  // Marks the toggle without notice, so showing the current language does not store it again.
  if (current < countrys.size() && countrys[current]) countrys[current]->SetIsOnWithoutNotify(true);
}

int OptionsCountry::CurrectLangueIndex() const {
  const std::string& language = DataCenter::Instance().m_UserArgs.language;
  for (std::size_t i = 0; i < countrys.size(); ++i)
    if (countrys[i] && countrys[i]->object().name() == language) return static_cast<int>(i);
  return 0;
}

void OptionsCountry::OnToggle(std::size_t index, bool on) {
  if (on && index < countrys.size() && countrys[index]) ChangeLangue(countrys[index]->object().name());
}

void OptionsCountry::ChangeLangue(const std::string& langue) {
  RecorderCenter::Instance().SetString(Consts::S_Language, langue);
  // Has to come before UpdateLangue, or texts that test this value would be built for the former
  // language.
  DataCenter::Instance().m_UserArgs.language = langue;
  eng::Log::Info("OptionsCountry: language " + langue);
  UpdateLangue();
}

void OptionsCountry::UpdateLangue() {
  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : texts) language.SetText(text);
  if (et) et->InitText();
  // The weapon panel may be there without its info card, so both are checked.
  if (swp && swp->weaponInfoUI) swp->weaponInfoUI->UpdateText();
  if (titles) titles->UpdateInfo();
  if (swp) swp->UpdateWeaponAllLangue();
  if (mc) mc->UpdateText();
}
