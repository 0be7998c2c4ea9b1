// The hub spy's lines of the weapon effects: the shakes, the hits on the
// enemies, the oil barrels' blasts, the pooled effect copies in use and the
// sounds played.
#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/hub_spy.h"
#include "effects/effect_base.h"
#include "enemies/enemy_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "level/enemy_mgr.h"
#include "level/oil_base.h"

void HubSpy::eh_Shake(float time, float strength, eng::Vector3 position) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "shake %.2f %.2f at (%.1f, %.1f, %.1f)", time, strength, position.x, position.y,
                position.z);
  Line(buf);
}

void HubSpy::OnSound(std::string_view audioId, const eng::Vector3& position) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " at (%.1f, %.1f, %.1f)", position.x, position.y, position.z);
  Line("sound " + std::string(audioId) + buf);
}

// A hit shows as the hp an enemy lost since the last frame: "hit NAME ID
// lost D hp H" (several hits in one frame add up).
void HubSpy::LogEnemyHits() {
  std::map<std::uint64_t, int> now;
  for (const eng::Ref<EnemyBase>& enemy : EnemyMgr::Instance().enemyList) {
    if (!enemy) continue;
    const std::uint64_t id = enemy->object().creationId();
    now[id] = enemy->currectHp;
    const auto before = enemyHp_.find(id);
    if (before == enemyHp_.end() || before->second <= enemy->currectHp) continue;
    Line("hit " + enemy->GetMonsterArgs().Name + " " + std::to_string(id) + " lost " +
         std::to_string(before->second - enemy->currectHp) + " hp " + std::to_string(enemy->currectHp));
  }
  enemyHp_ = std::move(now);
}

void HubSpy::LogBarrels() {
  for (const eng::Object* drum : engine().FindObjectsWithTag("T_Oil")) {
    const OilBase* oil = drum->GetComponent<OilBase>();
    if (!oil) continue;
    bool& blown = barrelsBlown_[drum->creationId()];
    if (oil->exploded() && !blown) Line("oil " + drum->name() + " blew up");
    blown = oil->exploded();
  }
}

// "effects POOL out K" when the count of a pool's active copies changed.
void HubSpy::LogEffects() {
  std::map<std::string, int, std::less<>> now;
  for (eng::Object* root : engine().RootObjects()) {
    for (const EffectBase* effect : root->GetComponentsInChildren<EffectBase>(true)) {
      int& out = now[effect->m_Name];
      if (effect->object().activeInHierarchy()) ++out;
    }
  }
  for (const auto& [pool, out] : now) {
    const auto before = effectsActive_.find(pool);
    if (before != effectsActive_.end() && before->second == out) continue;
    Line("effects " + (pool.empty() ? std::string("-") : pool) + " out " + std::to_string(out));
  }
  effectsActive_ = std::move(now);
}
