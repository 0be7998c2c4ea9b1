// A testing aid of --fight (--fight-enemies, --fight-waves, --fight-born):
// waves of enemies in the fight scene. Once the role stands, the scene's
// spawner (EnemyFactoryManager) is set up as for a level whose spawn rows are
// the list (each monster in the list of its kind: ordinary, elite, boss or
// special), then each wave spawns the list in order, each enemy at the next
// born point (or always at the one born point named), two a frame, counted
// as the level's spawner counts them. The
// next wave starts once every enemy of the wave has died and every body is
// back, inactive, in its pool, and the live list (EnemyMgr) is empty again.
// When the role falls, the aid revives it (RoleBase::Revive), so that a run
// goes on to its last wave.
//
// Each step is one hub spy line (HubSpy::Line): a wave's start and end, a
// spawn (where, and whether the pool made a new copy or reused one), the
// first time each enemy takes the role as its target, a death (Drop), the start of a body's removal (Dead), each stored kill
// record "<monster>Num", the live count, a body back in its pool with the
// seconds since its death, and a revive.
//
// Everything it cannot do is logged ("FightAid: ...") and the run goes on.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/monster_records.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class EnemyFactoryManager;
struct LevelInfoArgs;

class FightWaves : public eng::Component {
 public:
  struct Entry {
    std::string name;  // a monster name
    int count = 0;     // how many of it each wave
  };

  std::string scene;           // the fight scene's name: the spawn rows' level
  std::vector<Entry> enemies;  // in spawn order
  int waves = 1;
  // The one born point (its object's name) every enemy is born at, its
  // spots in turn, so that a wave comes as one group; empty: every born
  // point in turn.
  std::string born;

  // The game mode of a mode name ("Survival", "Wifi_Defense"), or none.
  static std::optional<GameMode> ModeNamed(std::string_view name);
  // The name of a mode, and every name ModeNamed knows ("Film, Survival, ...").
  static std::string ModeName(GameMode mode);
  static std::string ModeNames();
  // The spawn list a monster of this kind (MonsterArgs.Type) goes in, as
  // the level rows name them ("ordinary", "elite", "boss", "specia"), and
  // the level's cap of that list.
  static std::string_view ListOf(int monsterKind);
  static int& MaxOf(LevelInfoArgs& level, std::string_view list);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Sets the scene's spawner up with the list and starts the first wave;
  // logs why not when it cannot.
  void Begin();

 private:
  struct Body {
    eng::Ref<eng::Object> go;
    std::string name;
    float diedAt = -1;  // game time of its death; below 0 while alive
    bool found = false;    // it took the role as its target
    bool removed = false;  // Dead came: its removal began
    bool done = false;     // back in its pool, or destroyed
  };

  bool SetUpSpawner();
  void StartWave();
  void SpawnSome();
  void Spawn(const std::string& name, int bornIndex);
  void WatchBodies();
  void WatchCounts();
  bool WaveOver() const;
  Body* BodyOf(const eng::Object* go);
  void OnDead(const MonsterArgs& args, const eng::Ref<eng::Object>& go);
  void OnDrop(const eng::Ref<eng::Transform>& at, const MonsterArgs& args);
  void eh_RoleFell(int cause);
  void ReviveRole();

  eng::Ref<EnemyFactoryManager> factory_;
  std::vector<int> bornPoints_;           // usable born points, in order
  std::vector<Entry> rows_;               // the entries that have a monster row
  std::vector<std::pair<std::string, int>> due_;  // this wave's spawns: name, born point
  std::size_t next_ = 0;                  // the next of due_ to spawn
  std::vector<Body> bodies_;              // this wave's spawned enemies
  std::map<std::string, std::vector<eng::Ref<eng::Object>>> copies_;  // every copy seen, per pool
  std::map<std::string, int> kills_;      // the last stored "<monster>Num" seen
  int wave_ = 0;                          // the running wave, from 1; 0 before the first
  bool running_ = false;
  int liveCount_ = -1;
  bool reviveDue_ = false;
};
