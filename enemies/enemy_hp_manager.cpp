/*
 * Lends health bars from one shared list, reusing an inactive bar before it builds a new one from
 * the template. Awake publishes the manager and preloads the template, GetEnemyHP picks or makes a
 * bar and binds it with Init. Nothing is handed back explicitly: a bar rejoins the pool when its
 * object turns inactive.
 */
#include "enemies/enemy_hp_manager.h"

#include "enemies/enemy_base.h"
#include "enemies/monster_hp.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"

eng::Ref<EnemyHpManager> EnemyHpManager::s_Singleton;

void EnemyHpManager::Awake() {
  s_Singleton = this;
  // Read the bar now, while the scene loads, so that the first hit of the
  // fight does not wait for the disk. A missing bar is reported when one is
  // needed.
  eng::Resources& resources = engine().Module<eng::Resources>();
  if (resources.Exists(kBarTemplate)) barTemplate_ = resources.LoadTemplate(kBarTemplate);
}

void EnemyHpManager::OnDestroy() {
  // The check matters when another manager woke before this one is destroyed: its registration
  // must survive.
  if (s_Singleton.get() == this) s_Singleton = nullptr;
}

eng::Ref<MonsterHp> EnemyHpManager::GetEnemyHP(EnemyBase& enemy) {
  for (const eng::Ref<MonsterHp>& bar : enemyHPs) {
    // Init does not activate the bar. Until the caller does, this test still sees it as free and
    // would lend it to a second enemy.
    if (bar && !bar->object().activeSelf()) {
      bar->Init(enemy);
      return bar;
    }
  }
  if (!barTemplate_) barTemplate_ = eng::LoadTemplate(kBarTemplate);
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = barTemplate_;
  if (!tmpl) {
    eng::Log::Error(std::string("EnemyHpManager: the bar template \"") + kBarTemplate + "\" is missing");
    return nullptr;
  }
  eng::Object& made = eng::Instantiate(*tmpl, &transform());
  MonsterHp* bar = made.GetComponent<MonsterHp>();
  if (!bar) {
    eng::Log::Error(std::string("EnemyHpManager: the bar template \"") + kBarTemplate + "\" has no MonsterHp");
    eng::Destroy(made);
    return nullptr;
  }
  // A new bar starts over its enemy instead of at the template's own position.
  const eng::Vector3 above = enemy.transform().position() + eng::Vector3{0, enemy.monsterArgs.HpOffset, 0};
  if (const eng::Camera* camera = eng::Camera::main()) made.transform().SetPosition(camera->WorldToScreenPoint(above));
  enemyHPs.emplace_back(bar);
  bar->Init(enemy);
  return bar;
}
