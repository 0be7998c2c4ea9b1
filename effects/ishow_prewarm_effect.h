// A weapon's warm-up effect ("<weapon>PrewarmEffect"): shown when the weapon
// starts warming up. The pools are made for every weapon that warms up, but
// nothing in a level takes a copy out or shows one yet.
#pragma once

class IshowPrewarmEffect {
 public:
  virtual ~IshowPrewarmEffect() = default;
  virtual void OnShow() = 0;

 protected:
  IshowPrewarmEffect() = default;
  IshowPrewarmEffect(const IshowPrewarmEffect&) = default;
  IshowPrewarmEffect& operator=(const IshowPrewarmEffect&) = default;
};
