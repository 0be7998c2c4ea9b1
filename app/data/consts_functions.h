// The functions of Consts: parts of the device's local date and time, and two
// adapters that bind an int argument to a button or toggle handler. Consts
// takes them over from this base, so callers write Consts::GetHour().
#pragma once

#include "engine/base/delegate.h"
#include "engine/ui/ui_event.h"

struct ConstsFunctions {
  // Each reads the local clock at the moment of the call.
  static int GetHour();    // 0 to 23
  static int GetMinute();  // 0 to 59
  static int GetMonTh();   // 1 to 12
  static int GetDayth();   // 1 to 31
  // The month's decimal digits followed by the day's, no leading zeros, read
  // as one number: 5 December gives 125. 15 January and 5 November both give
  // 115, so it cannot tell every day apart; nothing calls it.
  static int GetNowDay();

  // A new click event with one listener that calls `handler` with `param`.
  // The listener is skipped once the handler's target is gone.
  static eng::UiEvent<> HandlerClickEx(eng::Delegate<void(int)> handler, int param);
  // A new change event with one listener that calls `handler` with
  // `toggleId` and the toggle's new state.
  static eng::UiEvent<bool> ToggleEventDelegateEx(eng::Delegate<void(int, bool)> handler, int toggleId);
};
