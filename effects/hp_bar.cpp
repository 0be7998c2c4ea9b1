/*
 * Binds a bar to a world object and on each Update projects that object's position plus an offset
 * to a screen position. Init has to come first, since Update does nothing while the bar is
 * unbound, and Init itself neither shows nor hides the bar. Fill and colour changes run as tweens
 * kept in members, so that a later call can kill the one still running before it starts its own.
 */
#include "effects/hp_bar.h"

#include <string>

#include "actors/kv_character.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void HpBar::Awake() { rect = GetComponent<eng::RectTransform>(); }

void HpBar::Init(KvCharacter& character) {
  // Without a controller the height counts as 0 and HpOffset alone lifts the bar. A height of 2
  // with an HpOffset of (0, 0.5, 0) puts it 2.5 above the character's position.
  const float height = character.MyCharCtrl ? character.MyCharCtrl->height() : 0;
  Init(character.transform(), eng::Vector3{0, height, 0} + character.HpOffset());
}

void HpBar::Init(eng::Transform& target, const eng::Vector3& above) {
  ownerGo = &target.object();
  owner = target.object().GetComponent<KvCharacter>();
  offset = above;
  bound_ = true;
}

void HpBar::Show() { object().SetActive(true); }
void HpBar::Hide() { object().SetActive(false); }

void HpBar::StopTweens() {
  fillTween_.Kill();
  for (eng::Tween& t : colorTweens_) t.Kill();
}

void HpBar::Reast(float a) {
  // A fill or fade still running from the last hit would write over the reset.
  StopTweens();
  fill = a;
  for (eng::Image* image : {hp.get(), bg1.get(), bg2.get()}) {
    if (image) image->color = restColor;
  }
  if (hp) hp->SetFillAmount(a);
}

void HpBar::SetHp(float a) {
  fill = a;
  // Killed before the early return, so that a skipped tween does not leave an older one running
  // toward a former value.
  fillTween_.Kill();
  if (!hp || !eng::Camera::main()) return;
  eng::Ref<eng::Image> image(hp);
  fillTween_ = eng::tween::To<float>(
      *hp, [image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); }, a, kFillSeconds);
}

void HpBar::SetHpValue(int num) {
  if (hpText) hpText->SetText(std::to_string(num));
}

void HpBar::showEndColor() {
  eng::Image* images[] = {hp.get(), bg1.get(), bg2.get()};
  for (int i = 0; i < 3; ++i) {
    colorTweens_[i].Kill();
    if (!images[i]) continue;
    eng::Ref<eng::Image> image(images[i]);
    colorTweens_[i] = eng::tween::To<eng::Color>(
                          *images[i], [image] { return image->color; }, [image](eng::Color c) { image->color = c; },
                          endColor, kEndColorSeconds)
                          .SetEase(eng::Ease::InExpo);
  }
}

void HpBar::Update() {
  if (!bound_) return;
  // Tested before the camera, so a bar whose owner is gone is freed even while there is no main
  // camera.
  if (!ownerGo) {
    bound_ = false;
    Hide();
    return;
  }
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  const eng::Vector3 screen = camera->WorldToScreenPoint(ownerGo->transform().position() + offset);
  transform().SetPosition({screen.x, screen.y, 0});
}
