#include "app/shell/ui_logo.h"

#include "engine/tween/value_tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void UILogo::HandleEvent(std::string_view, const std::any&) {}

void UILogo::Start() {
  if (logo2) logo2->SetActive(false);
  if (logo1) logo1->SetActive(true);
  StartSequence(LodoGradient());
}

eng::Sequence UILogo::LodoGradient() {
  co_await eng::Seconds(1.5);
  eng::tween::To<eng::Color>(
      *this, [this] { return logo1Color; }, [this](eng::Color c) { logo1Color = c; }, endColor, 1.0f);
  co_await eng::Seconds(1.0);
  co_await eng::Seconds(0.5);
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 3);
}
