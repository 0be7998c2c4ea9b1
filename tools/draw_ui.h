// The battle HUD's pictures, drawn at build time by tools/draw_ui.cpp. Each
// group of widgets draws its own into the assets folder and says whether
// every picture was written.
#pragma once

#include <filesystem>

namespace gen {

inline constexpr const char* kDrawUiTool = "draw_ui";

// Weapon and prop icons, button faces, the cool-down disc.
bool DrawControlsPictures(const std::filesystem::path& assets);
// Crosshair arm, blotches, buff icons, map marker.
bool DrawOverlayPictures(const std::filesystem::path& assets);
// Results: stars, record badge, frames.
bool DrawResultsPictures(const std::filesystem::path& assets);
// Revive ring, shop and level-up frames.
bool DrawPanelPictures(const std::filesystem::path& assets);
// Bars, red vignette, hunger warning, the level root's own frames.
bool DrawRootPictures(const std::filesystem::path& assets);
// The options panel's faces.
bool DrawOptionsPictures(const std::filesystem::path& assets);
// The main city's hub view: button faces, purse bar and marks, window frame.
bool DrawHubPictures(const std::filesystem::path& assets);
// The role picker's frames, buttons, arrows, bars, lock and marks.
bool DrawRolePickerPictures(const std::filesystem::path& assets);
// The main city's weapon picker: card, list entries, lock, pips, buttons.
bool DrawWeaponPickerPictures(const std::filesystem::path& assets);
// The map, film and boss pickers' views, stills, cards and faces, one per table row.
bool DrawMapPickerPictures(const std::filesystem::path& content, const std::filesystem::path& assets);
// The main city's records panels and one icon per monster of the table.
bool DrawRecordsPictures(const std::filesystem::path& content, const std::filesystem::path& assets);
// The main city's reward panels: back arrow, gem, coin, TV, weapon, target.
bool DrawRewardsPictures(const std::filesystem::path& assets);

}  // namespace gen
