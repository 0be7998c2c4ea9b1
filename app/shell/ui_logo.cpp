/*
 * Shows the first logo, fades it and then asks for the main city. Start records each widget's
 * authored colour before the first tint, and SetLogo1Color works from that record, so repeated
 * tints do not compound.
 */
#include "app/shell/ui_logo.h"

#include "engine/tween/value_tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void UILogo::HandleEvent(std::string_view, const std::any&) {}

void UILogo::Start() {
  if (logo2) logo2->SetActive(false);
  if (logo1) {
    logo1->SetActive(true);
    for (eng::Graphic* widget : logo1->GetComponentsInChildren<eng::Graphic>(true)) {
      tinted_.push_back({eng::Ref<eng::Graphic>(widget), widget->color});
    }
  }
  SetLogo1Color(logo1Color);
  StartSequence(LodoGradient());
}

void UILogo::SetLogo1Color(const eng::Color& color) {
  logo1Color = color;
  for (const Tinted& t : tinted_) {
    if (eng::Graphic* widget = t.widget.get()) {
      // An authored red of 0.8 under a tint of 0.5 gives 0.4, whatever the widget shows now.
      widget->color = {t.authored.r * color.r, t.authored.g * color.g, t.authored.b * color.b,
                       t.authored.a * color.a};
    }
  }
}

eng::Sequence UILogo::LodoGradient() {
  co_await eng::Seconds(1.5);
  eng::tween::To<eng::Color>(
      *this, [this] { return logo1Color; }, [this](eng::Color c) { SetLogo1Color(c); }, endColor, 1.0f);
  // The tween runs beside this sequence, so its one second is waited out here.
  co_await eng::Seconds(1.0);
  co_await eng::Seconds(0.5);
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 3);
}
