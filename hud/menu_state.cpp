/*
 * Keeps every screen's demands in one table and folds the rows of the open ones into a single
 * answer for time scale, HUD and mask. The queries rescan the open bits on each call, so nothing
 * has to be undone when a screen closes.
 */
#include "hud/menu_state.h"

#include <algorithm>
#include <array>

namespace {

// Negative, so that it can't be confused with 0, which is a real demand: time stopped.
constexpr float kNone = -1;  // no demand on the time scale

struct Demand {
  std::string_view name;
  float single;   // time scale in single play, or kNone
  float network;  // time scale in network play, or kNone
  bool hudOut;
  bool mask;
};

// One row per MenuScreen, in its order.
constexpr std::array<Demand, MenuState::kScreens> kDemands = {{
    {"intro", kNone, kNone, true, true},
    {"shop", 0, kNone, true, true},
    {"pause", 0, kNone, true, true},
    {"level-up", 0, 0, true, true},
    {"dying", 0.2f, 0.2f, false, true},
    {"dying, HUD out", 0.2f, 0.2f, true, true},
    {"revive", 0, 0, true, true},
    {"reviving", kNone, kNone, true, true},
    {"film win", 0.2f, kNone, false, false},
    {"results", 0, kNone, true, true},
    {"tutorial mask", kNone, kNone, false, true},
}};

const Demand& Of(int i) { return kDemands[static_cast<std::size_t>(i)]; }

}  // namespace

float MenuState::TimeScale(bool networked) const {
  float scale = 1;
  for (int i = 0; i < kScreens; ++i) {
    if (!IsOpen(static_cast<MenuScreen>(i))) continue;
    const float wanted = networked ? Of(i).network : Of(i).single;
    // With the shop (0) and dying (0.2) open in single play the result is 0; in network play the
    // shop demands nothing, so 0.2 wins.
    if (wanted != kNone) scale = std::min(scale, wanted);
  }
  return scale;
}

bool MenuState::HudIn() const {
  for (int i = 0; i < kScreens; ++i)
    if (IsOpen(static_cast<MenuScreen>(i)) && Of(i).hudOut) return false;
  return true;
}

bool MenuState::MaskShown() const {
  for (int i = 0; i < kScreens; ++i)
    if (IsOpen(static_cast<MenuScreen>(i)) && Of(i).mask) return true;
  return false;
}

std::string_view MenuState::Name(MenuScreen screen) { return Of(static_cast<int>(screen)).name; }
