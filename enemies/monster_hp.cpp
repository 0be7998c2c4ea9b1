/*
 * Runs one floating bar through its cycle: Init binds it to an enemy, Reast and SetHp show a hit,
 * Update follows the enemy and counts the time, and EndHp unbinds and hides it. The tweens write
 * to the images on their own, so each is killed before its replacement starts.
 */
#include "enemies/monster_hp.h"

#include "enemies/enemy_base.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void MonsterHp::Awake() { rect = GetComponent<eng::RectTransform>(); }

// Neither the timer nor the fill is reset here. A bar that timed out still holds more than 1.3 s,
// so without a SetHp the next Update would end it again.
void MonsterHp::Init(EnemyBase& m_Enemy) {
  enemy = &m_Enemy;
  enemyTarget = &m_Enemy.object();
  offset = {0, m_Enemy.monsterArgs.HpOffset, 0};
  bound_ = true;
}

void MonsterHp::StopTweens() {
  fillTween_.Kill();
  for (eng::Tween& t : colorTweens_) t.Kill();
}

void MonsterHp::Reast(float a) {
  // A fade or fill of the previous hit would go on writing over the reset.
  StopTweens();
  for (eng::Image* image : {hp.get(), bg1.get(), bg2.get()}) {
    if (image) image->color = restColor;
  }
  if (hp) hp->SetFillAmount(a);
}

void MonsterHp::EndColor() {
  eng::Image* images[] = {hp.get(), bg1.get(), bg2.get()};
  for (int i = 0; i < 3; ++i) {
    colorTweens_[i].Kill();
    eng::Image* image = images[i];
    if (!image) continue;
    eng::Ref<eng::Image> ref(image);
    colorTweens_[i] =
        eng::tween::To<eng::Color>(
            *image, [ref] { return ref->color; }, [ref](eng::Color c) { ref->color = c; }, endColor, kShowSeconds)
            .SetEase(eng::Ease::InExpo);
  }
}

// After Reast(0.8), SetHp(0.5) slides the fill from 0.8 to 0.5 in 0.3 s.
void MonsterHp::SetHp(float a) {
  time = 0;
  fillTween_.Kill();
  if (hp) {
    eng::Ref<eng::Image> ref(hp);
    fillTween_ = eng::tween::To<float>(
        *hp, [ref] { return ref->fillAmount; }, [ref](float v) { ref->SetFillAmount(v); }, a, kFillSeconds);
  }
  EndColor();
}

void MonsterHp::EndHp() {
  // The enemy may hold another bar by now; only the bar it still refers to may reset it.
  if (enemy && enemy->enemyHp.get() == this) enemy->HpRest();
  enemy = nullptr;
  enemyTarget = nullptr;
  bound_ = false;
  // Deactivating is what makes the bar free for EnemyHpManager::GetEnemyHP.
  object().SetActive(false);
}

void MonsterHp::Place() {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera || !rect || !enemyTarget) return;
  rect->transform().SetPosition(camera->WorldToScreenPoint(enemyTarget->transform().position() + offset));
}

void MonsterHp::Update() {
  if (!bound_) return;
  // Its enemy was destroyed (the handles read empty) or went back to the
  // pool: nothing to follow.
  if (!enemy || !enemyTarget || !enemyTarget->activeInHierarchy()) {
    EndHp();
    return;
  }
  Place();
  time += eng::Time::deltaTime();
  if (time > kShowSeconds) EndHp();
}
