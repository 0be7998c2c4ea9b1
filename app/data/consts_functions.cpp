/*
 * Takes date parts from the wall clock and wraps handlers that need an int as listeners of UI
 * events.
 */
#include "app/data/consts_functions.h"

#include <string>
#include <utility>

#include "engine/platform/wall_clock.h"

namespace {

eng::LocalDateTime Now() { return eng::WallClock::ToLocal(eng::WallClock::Now()); }

}  // namespace

int ConstsFunctions::GetHour() { return Now().hour; }
int ConstsFunctions::GetMinute() { return Now().minute; }
int ConstsFunctions::GetMonTh() { return Now().month; }
int ConstsFunctions::GetDayth() { return Now().day; }

int ConstsFunctions::GetNowDay() {
  // One reading serves both parts, so midnight cannot fall between month and day.
  const eng::LocalDateTime now = Now();
  return std::stoi(std::to_string(now.month) + std::to_string(now.day));
}

eng::UiEvent<> ConstsFunctions::HandlerClickEx(eng::Delegate<void(int)> handler, int param) {
  eng::UiEvent<> click;
  // The listener owns the handler and a copy of param, so it outlives this call. An empty handler
  // is skipped too.
  click.AddListener([handler = std::move(handler), param] {
    if (handler && handler.IsTargetAlive()) handler(param);
  });
  return click;
}

eng::UiEvent<bool> ConstsFunctions::ToggleEventDelegateEx(eng::Delegate<void(int, bool)> handler, int toggleId) {
  eng::UiEvent<bool> change;
  change.AddListener([handler = std::move(handler), toggleId](bool isOn) {
    if (handler && handler.IsTargetAlive()) handler(toggleId, isOn);
  });
  return change;
}
