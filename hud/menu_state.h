// Which screens of the level root are open, and what they ask of the level
// together: the time scale, whether the battle HUD is slid in, and whether
// the full-screen input mask covers it. Each screen states its own demands;
// the level follows all open screens at once, so closing one screen never
// releases what another still holds (a shop closed under the level-up
// chooser leaves time stopped).
//
// Time scale: the lowest demand of the open screens, 1 when none demands
// one. In network play the shop, the pause menu and the results leave time
// running; the level-up chooser and the death stop it on every peer.
#pragma once

#include <cstdint>
#include <string_view>

enum class MenuScreen : std::uint8_t {
  Intro,         // a mode's intro: HUD out, mask, time runs
  Shop,          // the in-level shop
  Pause,         // the pause and options panel
  LevelUp,       // the level-up chooser
  Dying,         // the death's slow motion, HUD still in
  DyingHudOut,   // the death's slow motion, HUD slid out
  Revive,        // the revive offer
  Reviving,      // a revive under way, until the role is back: HUD out, mask
  FilmWin,       // a story win's slow motion (HUD stays, no mask)
  Results,       // the results panel
  TutorialMask,  // the tutorial's mask after its intro, until it lets go
};

class MenuState {
 public:
  static constexpr int kScreens = 11;

  void Open(MenuScreen screen) { open_ |= Bit(screen); }
  void Close(MenuScreen screen) { open_ &= ~Bit(screen); }
  bool IsOpen(MenuScreen screen) const { return (open_ & Bit(screen)) != 0; }
  bool AnyOpen() const { return open_ != 0; }

  float TimeScale(bool networked) const;
  bool HudIn() const;
  bool MaskShown() const;

  static std::string_view Name(MenuScreen screen);

 private:
  static std::uint32_t Bit(MenuScreen screen) { return 1u << static_cast<unsigned>(screen); }
  std::uint32_t open_ = 0;
};
