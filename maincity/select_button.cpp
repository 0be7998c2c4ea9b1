/*
 * Shows the button's mark and colours its caption from the Selected flag, skipping unset ones.
 */
#include "maincity/select_button.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"

void SelectButton::updateView() {
  if (SelectedImg) SelectedImg->SetActive(Selected);
  if (BtnText) BtnText->color = Selected ? SelectedColor : UnSelectedColor;
}
