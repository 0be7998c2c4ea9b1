#include "actors/base_action.h"

#include <utility>

void BaseAction::Start(std::function<void(bool)> callback, const std::any&) {
  theCallback = std::move(callback);
  inRunning = true;
  isSuccess = false;
}

void BaseAction::End() {
  inRunning = false;
  if (!theCallback) return;
  // Taken out first: the callback may start this action again.
  std::function<void(bool)> callback = std::move(theCallback);
  theCallback = nullptr;
  callback(isSuccess);
}
