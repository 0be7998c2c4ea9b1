// One reset of every singleton the game made, for tests: each test starts
// from what a fresh process has, whatever an earlier test left behind.
#pragma once

namespace kv {

// Called by a singleton once its instance is made; `destroy` drops that
// instance, so that the next access makes a fresh one.
void RegisterLiveSingleton(void (*destroy)());

// Destroys every live singleton, newest first (a manager may still use the
// ones made before it while it goes), then empties the event hub, the
// registry of models and views and the screen log. For tests only, between
// engines: nothing may keep a reference to an instance across the call.
void ResetAllSingletons();

}  // namespace kv
