#include "hud/base_ui.h"

#include "app/data/language.h"

void BaseUI::Awake() {
  addEventListener();
  bindUIListener();
  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : Texts) language.SetText(text);
}

void BaseUI::OnDestroy() { removeEventListener(); }
