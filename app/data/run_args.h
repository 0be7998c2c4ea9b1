// The two run-argument records the data centre holds for the whole process:
// the player's current choices and options, and the state of the running
// fight. Any subsystem reads and writes their fields directly.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/data/game_enums.h"

struct UserArgs {
  int exitSceneID = 0;         // build index active when the last stage change was asked for
  int selcetLevelSceneID = 0;  // build index of the level scene the fight stage loads
  int playTimes = 0;           // fights started in this run
  std::string language;        // the chosen language, named like a language column
  std::string levelXmlName;    // id of the chosen level, film mission or boss level
  int targetHour = 0;
  std::string currectRole;
  std::string currectGoodWeapon;
  std::vector<std::string> unLockRoles;
  std::vector<std::string> lockRolesR;
  std::vector<std::string> lockRolesSR;
  std::vector<std::string> lockRolesSSR;
  std::array<std::string, 2> equWeapon;  // first and second slot, written in place
  PlatformType country = PlatformType::IOS;
  int IsLockedFps = 0;  // 1: frame rate locked to 30
  bool IsUseDrug = false;
  int OptionSound = 0;  // 1: sound effects on
  int OptionMusic = 0;  // 1: music on
  int SetQuality = 0;   // graphics quality 0, 1 or 2
  int MoneyTaskRewardNum = 0;
  int PickupGold = 0;
  int PickupGem = 0;
};

struct GameArgs {
  bool isStart = false;  // play is running
  DayType dayOrNight = DayType::Sun;
  int GameDay = 0;  // in the defence modes: the current wave
  bool IsStart = false;
  GameMode Mode = GameMode::Film;
  int FightingMapId = 1001;
  int FightingLevelId = 1;

  bool IsFilmMode() const { return Mode == GameMode::Film; }
  bool IsSurvivalMode() const { return Mode == GameMode::Survival; }
  bool IsDefenseMode() const { return Mode == GameMode::Defense; }
  bool IsNetSurvivalMode() const { return Mode == GameMode::Wifi_Survival; }
  bool IsNetDefenseMode() const { return Mode == GameMode::Wifi_Defense; }
};
