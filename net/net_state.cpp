/*
 * Publishes the first NetState to wake as instan, and withdraws it on destruction.
 */
#include "net/net_state.h"

#include "engine/core/object.h"

eng::Ref<NetState> NetState::instan;

void NetState::Awake() {
  if (!instan) instan = this;
  object().MarkPersistent();
}

void NetState::OnDestroy() {
  if (instan.get() == this) instan.reset();
}
