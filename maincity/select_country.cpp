/*
 * Switches the language on each tap and sends the scene change on confirmation. Start picks index
 * 0, so Sure has a language to confirm even without a tap. UpteLangue writes the choice to the
 * shared UserArgs, then rewrites the two captions and moves the cover.
 */
#include "maincity/select_country.h"

#include <iterator>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void SelectCountry::Start() { UpteLangue(0); }

void SelectCountry::UpteLangue(int langueIndex) {
  if (langueIndex < 0 || langueIndex >= static_cast<int>(std::size(kLanguages))) {
    eng::Log::Warning("SelectCountry: language index " + std::to_string(langueIndex) + " is not 0, 1 or 2; ignored");
    return;
  }
  currectLangue = kLanguages[langueIndex];
  DataCenter::Instance().m_UserArgs.language = currectLangue;
  const Language& language = Language::Instance();
  if (selectText) selectText->SetText(language.GetText("SelectLangueText"));
  if (sureText) sureText->SetText(language.GetText("SureText"));
  OpenOn(langueIndex);
  eng::Log::Info("SelectCountry: " + currectLangue);
}

// thisOns remembers the one hidden cover, which is put back before the next is hidden: going from
// 0 to 1 shows ons[0] and hides ons[1]. An index without a cover leaves none hidden.
void SelectCountry::OpenOn(int c) {
  if (thisOns) thisOns->SetActive(true);
  thisOns = nullptr;
  if (c < 0 || c >= static_cast<int>(ons.size())) return;
  thisOns = ons[static_cast<std::size_t>(c)];
  if (thisOns) thisOns->SetActive(false);
}

void SelectCountry::Sure() {
  DataCenter::Instance().m_UserArgs.language = currectLangue;
  eng::Log::Info("SelectCountry: confirmed " + currectLangue);
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 3);
}
