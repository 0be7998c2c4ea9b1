// The fight scene's lender of enemy health bars: one per fight scene, found
// through s_Singleton. A bar is free while its object is inactive; a new one
// is made from "Textures\UI\Prefabs\EnemyHP" only when none is free, so the
// list grows to the most enemies hurt within 1.3 s of each other.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class ObjectTemplate;
}
class EnemyBase;
class MonsterHp;

class EnemyHpManager : public eng::Component {
 public:
  static constexpr const char* kBarTemplate = "Textures\\UI\\Prefabs\\EnemyHP";

  void Awake() override;
  void OnDestroy() override;

  // A free or new bar bound to `enemy`; the caller shows it. Empty, logged,
  // when the bar template is missing or carries no MonsterHp.
  eng::Ref<MonsterHp> GetEnemyHP(EnemyBase& enemy);

  static eng::Ref<EnemyHpManager> s_Singleton;

  std::vector<eng::Ref<MonsterHp>> enemyHPs;  // template: bars the scene provides

 private:
  std::shared_ptr<const eng::ObjectTemplate> barTemplate_;  // read on wake
};
