/*
 * Attaches a pooled look to a character and counts its time down in physics steps. Open starts the
 * ride and FixedUpdate ends it, handing the look back to SkillEffectMgr under the id Open was
 * given; OnHitEffect adds the choice of a child.
 */
#include "effects/skill_riding_effects.h"

#include "effects/skill_effect_mgr.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/kv_random_util.h"

void DeathEffect::Open(const std::string& theEftId, eng::Transform& charTr, float theShotTime) {
  eftId = theEftId;
  shotTime = theShotTime;
  transform().SetParent(&charTr, false);
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalEulerAngles({0, 0, 0});
  transform().SetLocalScale(1);
  riding_ = true;
}

void DeathEffect::FixedUpdate() {
  if (!riding_) return;
  shotTime -= eng::Time::deltaTime();
  if (shotTime > 1e-4f) return;
  riding_ = false;
  // An idle look left as a child would keep following the character.
  transform().SetParent(nullptr, true);
  SkillEffectMgr::Instance().RecycleObject(eftId, object());
}

void OnHitEffect::Awake() {
  subEfts.clear();
  for (int i = 0; i < transform().childCount(); ++i) subEfts.emplace_back(&transform().GetChild(i).object());
}

void OnHitEffect::Open(const std::string& theEftId, eng::Transform& charTr, float theShotTime) {
  DeathEffect::Open(theEftId, charTr, theShotTime);
  for (const auto& variant : subEfts) {
    if (eng::Object* o = variant.get()) o->SetActive(false);
  }
  if (subEfts.empty()) return;
  // The pick is an index, so this relies on Range leaving out its upper bound: three children give
  // 0, 1 or 2.
  const int pick = KvRandomUtil::Instance().Range(0, static_cast<int>(subEfts.size()));
  if (eng::Object* o = subEfts[static_cast<std::size_t>(pick)].get()) o->SetActive(true);
}
