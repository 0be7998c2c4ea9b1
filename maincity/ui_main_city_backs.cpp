// A sub-panel's "Back" button is bound by its own block to the block's exit,
// which ends in the hub's close handler. A block whose "Back" carries no
// binding and no listener of its own would trap the player in the panel:
// the hub binds such a button to the panel's close handler itself, and gives
// it the Esc key when it has none.
#include <string>
#include <utility>

#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "maincity/enemy_title.h"
#include "maincity/key_button.h"
#include "maincity/title.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"

namespace {

eng::Button* BackOf(eng::Object* block) {
  eng::Transform* back = block ? block->transform().Find("Back") : nullptr;
  return back ? back->object().GetComponent<eng::Button>() : nullptr;
}

template <class T>
eng::Object* ObjectOf(const eng::Ref<T>& holder) {
  return holder ? &holder->object() : nullptr;
}

}  // namespace

void UIMainCity::BindUnboundBacks() {
  const std::pair<eng::Object*, void (UIMainCity::*)()> closes[] = {
      {ObjectOf(selectRoleUIPanel), &UIMainCity::ExitSecltRole},
      {ObjectOf(selectWeaponPanel), &UIMainCity::ExitSelectWeaponClick},
      {ObjectOf(selectMapPanel), &UIMainCity::ExitSelectMapOnClick},
      {ObjectOf(selectDefMapPanel), &UIMainCity::ExitSelectDefMapOnClick},
      {ObjectOf(slecetFilmPlane), &UIMainCity::ExitSelectFilmOnClick},
      {ObjectOf(bossChallengePanel), &UIMainCity::ExitBossChallengeIeOnClick},
      {ObjectOf(moneyTaskPanel), &UIMainCity::ExitMoeyTaskOnClick},
      {ObjectOf(title), &UIMainCity::CloseTitlOnClick},
      {ObjectOf(enemytitle), &UIMainCity::CloseEnemyOnClick},
      {optionsUIPanel.get(), &UIMainCity::ExitOptionOnClick},
  };
  for (const auto& [block, close] : closes) {
    eng::Button* back = BackOf(block);
    if (!back || !back->onClickBindings.empty() || back->onClick.listenerCount() > 0) continue;
    eng::Log::Info("UIMainCity: the back button of " + block->name() + " had no binding; bound to its close");
    back->onClick.AddListener(eng::Delegate<void()>::Bind(this, close));
    if (!back->object().GetComponent<KeyButton>()) back->object().AddComponent<KeyButton>().key = "Escape";
  }
}
