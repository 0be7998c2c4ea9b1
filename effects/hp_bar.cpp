#include "effects/hp_bar.h"

#include "engine/core/object.h"

void HpBar::Show() { object().SetActive(true); }
void HpBar::Hide() { object().SetActive(false); }
