// The life states and sides of the actor layer's characters.
#pragma once

enum class ObjectLifeCycle : int {
  None = 0,
  Create = 1,
  EnterScene = 2,  // no operation assigns it: a placed actor stays at Create
  Holdon = 3,
  Running = 4,
  Dead = 5,
  Revive = 6,
  InPool = 7,
};

enum class CampType : int { None = 0, Evil = 1, Justice = 2 };
