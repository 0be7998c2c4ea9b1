// A testing aid (--fight LEVEL): once the stage flow has reached the main
// city, the program goes into the fight through the fight stage, as a
// chosen level does, with the role and the two weapons of the command line.
// LEVEL is a level id ("1001", "2001", "F10011", "B1", "1000", "Net1004"),
// whose row gives the scene and the game mode and whose set-up the level
// root runs (app/shell/fight_level.h), or a build-table scene ("RoleYard"). When the fight scene is
// over its load, and nothing made the player role yet, the level root makes
// it at the birth point ("T_PlayerBirthPoint") as in single play
// (UILevel::InitRolePrefabs); then the fight starts and the intro ends
// (WaitWar). An
// input script given with --input starts then, so that its frame 1 is the
// first frame with the role standing; the hub spy (HubSpy) logs what the
// role raises. The game's random source (KvRandomUtil) is seeded with a
// fixed number as the fight scene's load is over, so that a fight replayed
// from a script repeats to the frame.
//
// With enemies (--fight-enemies), the game mode (--fight-mode, Survival by
// default) is set before the role is made, and once it stands FightWaves
// sends the waves (app/shell/fight_waves.h). A mode named alone applies
// too; without either the scene keeps the mode its level name gives.
//
// With --seed both random sources are seeded with its number before the
// level root's set-up and again where the fixed seed goes; with --god the
// role is invincible once made; with --hour the clock starts at that hour.
//
// Everything it cannot do is logged ("FightAid: ..."), and the run goes on.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/fight_level.h"
#include "app/shell/fight_waves.h"

#include "engine/core/component.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_notification.h"

class UILevel;

class FightAid : public eng::Component {
 public:
  std::string scene;
  std::string role = "C10001";
  std::array<std::string, 2> weapons{"WUZI", "DBS"};
  std::optional<eng::InputScript> script;
  std::vector<FightWaves::Entry> enemies;
  int waves = 1;
  std::string born;  // the one born point of the waves; empty: every one
  std::string mode;  // a game mode name; empty: see above
  bool trace = false;  // the spy's trace of where everyone stands
  std::optional<int> seed;
  bool god = false;
  std::optional<int> hour;

  // The aid of this run, or empty.
  static eng::Ref<FightAid> Active() { return s_active; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The player role it made, or none yet.
  bool roleMade() const { return roleMade_; }

  // Called by the application root right before the level root's InitLevel:
  // the level's mode, the tutorial's record, the seed and the start hour.
  void BeforeInitLevel(UILevel& level);

 private:
  void OnSceneLoaded(const eng::SceneInfo& info);
  void eh_FightLoaded();
  void EnterFight();
  void MakeRole();
  void SetMode();
  void StartWaves();

  static eng::Ref<FightAid> s_active;
  FightLevel level_;
  bool cityReached_ = false;
  bool entered_ = false;
  bool roleMade_ = false;
};
