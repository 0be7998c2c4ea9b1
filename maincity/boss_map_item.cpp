/*
 * Fills a boss card with texts and a picture looked up from its level id, and passes a click up to
 * the SelectChallenge above it.
 */
#include "maincity/boss_map_item.h"

#include "app/data/language.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "maincity/map_picker_widgets.h"
#include "maincity/select_challenge.h"

void BossMapItem::Init(const std::string& id, const std::string& imgPath) {
  Id = id;
  const Language& language = Language::Instance();
  // Text ids are the level id plus a suffix, so each boss needs all four entries.
  maps::Write(Title, language.GetText(id + "Title"));
  maps::Write(Desc, language.GetText(id + "Desc"));
  maps::Write(Skill1, language.GetText(id + "Skill1"));
  maps::Write(Skill2, language.GetText(id + "Skill2"));
  maps::Show(SelectedImg, false);
  maps::ShowPicture(Icon, imgPath);
}

void BossMapItem::OnClick() {
  if (SelectChallenge* picker = GetComponentInParent<SelectChallenge>()) picker->OnItemClick(*this);
}
