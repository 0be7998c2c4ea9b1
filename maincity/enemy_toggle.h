// One entry of the bestiary's list: the monster's icon, white once the
// player has killed it, else black under a question mark. A click opens it
// unless it is open already.
#pragma once

#include "app/data/monster_records.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {
class Image;
class Object;
}  // namespace eng
class EnemyBase;
class EnemyTitle;

class EnemyToggle : public eng::Component, public eng::IPointerClickHandler {
 public:
  // The monsters whose bodies show in a plain diffuse material while the
  // player has not killed them.
  static constexpr const char* kPlainWhileUnknown[] = {"40009", "30021", "40012", "30047", "30020", "40015"};
  static constexpr int kClickSound = 10;

  void Init(EnemyBase& model, EnemyTitle& panel, int position);
  void Open();
  void Close();
  bool isOpen() const;
  void OnPointerClick(const eng::PointerEventData& eventData) override;

  eng::Ref<eng::Object> On;
  eng::Ref<eng::Object> wenhao;
  eng::Ref<eng::Image> enemyTou;

  MonsterArgs eb;
  eng::Ref<EnemyTitle> et;
  int indexa = 0;
};
