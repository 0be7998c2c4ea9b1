/*
 * Drives one upgrade slot. Init puts it at level 0 and unclickable; Open redraws it from the
 * current lv, so it has to run again after AddLv.
 */
#include "hud/levelup_btn.h"

#include <algorithm>

#include "app/data/language.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

void LevelupBtn::Init(const std::string& lvs, int i) {
  index = i;
  lvString = lvs;
  if (lvText) lvText->SetText(lvs + "1");
  Close();
  lv = 0;
  if (no) no->SetActive(false);
}

void LevelupBtn::Open() {
  // At lv 2 this offers 3; at lv 3 the clamp still gives 3.
  const int shown = std::min(lv + 1, kMaxLevel);
  if (info) info->SetText(Language::Instance().GetText(info->object().name() + std::to_string(shown)));
  if (lvText) lvText->SetText(lvString + std::to_string(shown));
  if (btn) btn->interactable = !full();
  if (no) no->SetActive(full());
}

void LevelupBtn::Close() {
  if (btn) btn->interactable = false;
}
