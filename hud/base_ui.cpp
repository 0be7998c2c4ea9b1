/*
 * Starts a panel in a fixed order through the hooks it overrides: listeners first, then controls,
 * then texts.
 */
#include "hud/base_ui.h"

#include "app/data/language.h"

void BaseUI::Awake() {
  addEventListener();
  bindUIListener();
  setText();
}

void BaseUI::OnDestroy() { removeEventListener(); }

void BaseUI::setText() {
  if (Texts.empty()) return;
  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : Texts) language.SetText(text);
}
