/*
 * Switches the leading images on and the rest off, skipping unset slots in the count.
 */
#include "maincity/enemy_level_bar.h"

#include "engine/core/object.h"

void EnemyLevelBar::UpdateUI(int value) {
  lit_ = 0;
  for (std::size_t i = 0; i < objs.size(); ++i) {
    const bool on = static_cast<int>(i) < value;
    if (!objs[i]) continue;
    objs[i]->SetActive(on);
    if (on) ++lit_;
  }
}
