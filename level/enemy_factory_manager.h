// The level's enemy spawner: the spawn lists of the level, one pool per
// enemy template, the spawn arguments of each monster and the live counts by
// kind and by name. The game clock calls its hourly enemy pass, the airdrop
// wave and the daily difficulty step; the defence controller its waves; the
// film controller its film spawns; the boss-challenge clock its batches. A
// spawn places the enemy at its born point's next position, turns it and
// subscribes to its death, drop and sound callbacks; a death lowers the
// counts, raises the kill score and rolls the loot.
//
// The set-up (enemy_factory_manager.cpp), the hourly passes and the daily
// step (enemy_spawn_pass.cpp), the spawns themselves (enemy_spawn_at.cpp),
// the defence, film and boss spawns (enemy_spawn_waves.cpp) and the deaths,
// drops and loot (enemy_deaths.cpp) are one class across those files.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/game_enums.h"
#include "app/data/level_records.h"
#include "app/data/monster_records.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/sequence.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class EnemyBase;
class EnemyBormPoint;

class EnemyFactoryManager : public eng::Component {
 public:
  // Survival, network survival, defence and network defence levels: caps by
  // mode and player count, the four spawn lists of the level, a pool per
  // monster they name, the spawn arguments of every template enemy (which
  // is deactivated) and the nine loot pools. Live counts start at 0.
  void Init(const LevelInfoArgs& ess);
  // Film missions: the mission's monster list (shuffled when enemyRandom is
  // 1), its pools, the template enemies and the loot pools.
  void Init(const std::string& filmString, int enemyRandom);
  // Boss challenges: the pools of the challenge's monster and boss, the
  // template enemies and the loot pools.
  void Init(const std::string& bossLevelName);

  // One pool per monster ("Enemy\Prefabs\" + name, one copy made ahead);
  // a template already registered keeps its pool.
  void InitPoolList(const std::vector<MonsterBornArgs>& list);
  void InitPoolList(const std::vector<std::string>& list);
  // The pool of path + name with `num` copies made ahead.
  void InitPool(const std::string& path, const std::string& name, int num);

  // Spawns `name` at the next position of born point `bornIndex` with the
  // player `player` to search (may be none). None, with one error naming
  // what is missing, when the name has no pool or no arguments, the born
  // point has no position, or the enemy refused the spawn.
  EnemyBase* spawnEnemy(int bornIndex, const std::string& name, eng::Object* player);
  // A spawn that counts: on success one more live enemy of its kind and,
  // except special enemies, of its name.
  EnemyBase* SpawnCounted(int bornIndex, const std::string& name, eng::Object* player);
  // The spawn of the hourly passes and boss batches: the enemy searches its
  // target by itself.
  EnemyBase* spawnEnemy(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info);
  // A network client's copy of the host's spawn: as the three-argument
  // spawn, but the copy keeps its pooled rotation until the host's pose
  // reaches it.
  EnemyBase* spawnEnemyCopy(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info);
  // The defence waves' spawn: the controller takes `player` at once (in the
  // defence modes as its target, elsewhere the nearest player).
  EnemyBase* spawnEnemy(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info,
                        eng::Object* player);
  // As the four-argument spawn, with the death going to EnemyFilmDead.
  EnemyBase* spawnFilmEnemy(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info,
                            eng::Object* player);
  // The network layer's spawn of a host's "net_CreateZombie" on this peer:
  // the next position of born point `bornIndex`, the network id, the usual
  // subscriptions; in network defence the host's player becomes the target.
  // An unknown born point or name is logged and nothing spawns.
  EnemyBase* NetCreateZombie(int bornIndex, const std::string& name, int netId);

  // The clock's hourly enemy pass and the airdrop wave pass.
  void CreateEnemy(int hours);
  void CreateEnemy2(int hours);
  // Ordinary, special and elite spawns at born point i; a boss attempt.
  void createEnemyFunc(int i, int hours);
  void UpdateEnemyBoss(int i);
  // The spawn odds roll: 1..99 (1..199 in network survival) at most Odds.
  bool isCreatEnemy(int Odds);
  bool isPlayerNear(EnemyBormPoint& point) const;
  bool isPlayerNearBoss(EnemyBormPoint& point) const;
  bool isPlayerNear2(EnemyBormPoint& point) const;
  // The daily difficulty step at the start of game day m_DayTime.
  void AddOdds(int m_DayTime);

  // Defence waves, film enemies and the boss challenge's batches.
  void CreateEnemyDef(int wave);
  eng::Sequence Net_CreateEnemyDef(int wave);
  void CreatFilmEnemy();
  void CreateBossLevelMonster(const std::string& monsterId, int num);
  void CreateBossLevelBoss(const std::string& bossid);

  // Callbacks of a spawned enemy.
  void enemyDead(const MonsterArgs& args, const eng::Ref<eng::Object>& go);
  void EnemyFilmDead(const MonsterArgs& args, const eng::Ref<eng::Object>& go);
  void OnBossKilled(const MonsterArgs& args, const eng::Ref<eng::Object>& go);
  // The enemies of this spawner that died, in every mode (the modes' own
  // kill events differ: a boss challenge's score event counts damage too).
  int deaths() const { return deaths_; }
  void SubEenemyCurrectNumber(const std::string& enemyName);
  void enemyDrop(const eng::Ref<eng::Transform>& at, const MonsterArgs& args);
  void KillNumber(int i, MonsterType eType, const std::string& name);
  // The loot roll 0.5 s after a death, at the dead enemy's place then.
  eng::Sequence dropGold(int lv, eng::Ref<eng::Transform> m_Pos);
  void creatGold(GoldType type, const eng::Transform& m_Pos);
  void pickupGold(int number, GoldType gt, const eng::Ref<eng::Transform>& pos, int indexSound);

  // Each lowers one live count by 1, not below 0. Deaths are counted by the
  // death callback; these stay for callers that count by hand.
  void DeadOrdinaryEnemy();
  void DeadEliteEnemyr();
  void DeadBossEnemy();
  void DeadSwpeciaEnemy();

  // The live count of one kind.
  int& LiveCount(MonsterType type);

  std::vector<eng::Ref<EnemyBormPoint>> enemyBormPoint;  // template: the born points
  LevelInfoArgs levelInfoArgs;
  int dayTime = 0;
  int ordinaryOdds = 5;  // template
  int eliteOdds = 5;     // template
  int bossOdds = 0;      // template
  int speciaOdds = 5;    // template
  int currectOrdinaryEnemyNumber = 0;
  int currectEliteEnemyNumber = 0;
  int currectBossEnemyNumber = 0;
  int currectSpeciaEnemyNumber = 0;
  std::vector<MonsterBornArgs> ordinaryEnemyNameList;
  std::vector<MonsterBornArgs> eliteEnemyNameList;
  std::vector<MonsterBornArgs> boosEnemyNameList;
  std::vector<MonsterBornArgs> speciaEnemyNameList;
  std::map<std::string, MonsterArgs> enemyInitInfoDic;
  eng::Ref<eng::Object> role;
  int ordinaryEnemyMaxNumber = 30;  // template
  int eliteEnemyMaxNumber = 3;      // template
  int boosEnemyMaxNumber = 0;       // template
  std::map<std::string, int> enemyMaxNumberDic;
  std::map<std::string, int> enemyCurrectNumberDic;
  std::vector<std::string> filmEnemyName;
  int filmIndex = 0;
  // The values of the coins this spawner drops. A generator of its own: a
  // coin dropped between two spawns would otherwise shift the engine's
  // draws that give each new enemy its pace and turn.
  eng::Random lootRandom;

  // Player exclusion radii of the born points.
  static constexpr float kPlayerNear = 60;
  static constexpr float kPlayerNearWave = 100;
  static constexpr float kSupplyNear = 150;
  static constexpr float kPlayerNearFilm = 50;

 private:
  void InitGoldPools();
  void ReadPooledEnemies(const std::string& levelName, bool withLevel);
  void CheckRowsAgainstTemplates(const std::string& key);
  std::set<std::string> refusedTemplates_;  // template enemies the set-up reported
  int deaths_ = 0;
  eng::Object* LocalPlayer() const;

  // The passes.
  void Pass(int hours, bool airdropWave, const char* what);
  const MonsterBornArgs* PickRow(const std::vector<MonsterBornArgs>& list);
  void SpawnAttempt(int i, const MonsterBornArgs& row, MonsterType kind);
  void SocialSpawns(int i, const MonsterBornArgs& row, MonsterType kind);
  // Single play spawns at born point i, a network host relays the spawn;
  // true when it did.
  bool SpawnOrRelay(int i, const std::string& name);
  int passSpawned_ = 0;  // spawns of the running pass
  int Cap(MonsterType kind) const;

  // The spawns.
  enum class Turn { Random, Keep };
  // A placed enemy that searches its target by itself, subscribed and listed.
  EnemyBase* SpawnListed(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info, Turn turn);
  EnemyBase* Place(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info, Turn turn = Turn::Random);
  // The copy out of the pool of `name` at `at` with a whole random yaw (or
  // its pooled rotation); none, logged, when there is no pool or the copy
  // refused its spawn.
  EnemyBase* TakeFromPool(const std::string& name, const MonsterArgs& info, const eng::Transform& at,
                          Turn turn = Turn::Random);
  eng::Object* BornPosition(int bornIndex);
  EnemyBormPoint* BornPoint(int bornIndex);
  static bool OnTheMesh(const eng::Vector3& at);
  // How far from a born point the mesh may lie (the agent's own reach).
  static constexpr float kMeshReach = 3;
  enum class DeadGoesTo { Survival, Film, Boss };
  void Subscribe(EnemyBase& enemy, DeadGoesTo dead);

  // The defence waves.
  std::vector<std::string> DefenceWave(int wave) const;
  std::vector<std::string> Shuffled(std::vector<std::string> list) const;
  bool Deal(const std::string& name, int bornIndex);
  std::vector<std::pair<std::string, int>> Dealing(int wave) const;
  bool DealOne(const std::pair<std::string, int>& dealt);
  EnemyBase* SpawnWithTarget(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info,
                             eng::Object* player, DeadGoesTo dead);
};
