/*
 * Fills a role's stats card from the RoleArgs of the given model's RoleBase, skipping each widget
 * that is unset.
 */
#include "maincity/role_info_ui.h"

#include <iterator>

#include "actors/role_base.h"
#include "app/data/language.h"
#include "engine/core/object.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "maincity/role_texts.h"

void RoleInfoUI::UpdateInfo(eng::Object* roleModel) {
  const RoleBase* role = roleModel ? roleModel->GetComponent<RoleBase>() : nullptr;
  if (!role) return;
  const RoleArgs& a = role->roleArgs;
  // The -1 keeps slot 3 free, so Luk lands on scrollbar 4.
  const int stats[] = {a.Hp, a.Speed, a.Vit, -1, a.Luk};
  for (std::size_t i = 0; i < scrollbars.size() && i < std::size(stats); ++i) {
    // A stat of 55 gives size 0.55; a negative one leaves its bar alone.
    if (stats[i] >= 0 && scrollbars[i]) scrollbars[i]->SetSize(static_cast<float>(stats[i]) * 0.01f);
  }
  if (weight) weight->SetText(roletexts::PlainNumber(a.Weight) + "KG");
  if (m_Text) m_Text->SetText(Language::Instance().GetText(a.Name + "Introduce"));
}
