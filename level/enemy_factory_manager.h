// The level's enemy spawner: the spawn lists of the level, one pool per
// enemy template, the spawn arguments of each monster and the live counts by
// kind and by name. A spawn places the enemy at its born point's next
// position, turns it, gives it its target and subscribes to its death, drop
// and sound callbacks. The level subsystem's own spawner (its odds, caps,
// waves, film and boss set-ups, network relays) replaces this stand-in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/level_records.h"
#include "app/data/monster_records.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class EnemyBase;
class EnemyBormPoint;

class EnemyFactoryManager : public eng::Component {
 public:
  // The four spawn lists of the level, a pool per monster they name, then
  // the spawn arguments of every pooled enemy (which is deactivated). Live
  // counts start at 0.
  void Init(const LevelInfoArgs& ess);

  // Spawns `name` at the next position of born point `bornIndex` with the
  // player `player` to search (may be none). None, with one error naming
  // what is missing, when the name has no pool or no arguments, the born
  // point has no position, or the enemy refused the spawn.
  EnemyBase* spawnEnemy(int bornIndex, const std::string& name, eng::Object* player);
  // A spawn that counts: on success one more live enemy of its kind and,
  // except special enemies, of its name.
  EnemyBase* SpawnCounted(int bornIndex, const std::string& name, eng::Object* player);

  // Film missions and boss challenges.
  void Init(const std::string& filmString, int enemyRandom) { (void)filmString, (void)enemyRandom; }
  void Init(const std::string& bossLevelName) { (void)bossLevelName; }

  // The clock's hourly enemy pass, the airdrop wave and the daily step.
  void CreateEnemy(int hours) { (void)hours; }
  void CreateEnemy2(int hours) { (void)hours; }
  void AddOdds(int m_DayTime) { (void)m_DayTime; }
  // Defence waves, film enemies and the boss challenge's batches.
  void CreateEnemyDef(int wave) { (void)wave; }
  eng::Sequence Net_CreateEnemyDef(int wave) { (void)wave; co_return; }
  void CreatFilmEnemy() {}
  void CreateBossLevelMonster(const std::string& monsterId, int num) { (void)monsterId, (void)num; }
  void CreateBossLevelBoss(const std::string& bossid) { (void)bossid; }

  // Callbacks of a spawned enemy.
  void enemyDead(const MonsterArgs& args, const eng::Ref<eng::Object>& go);
  void EnemyFilmDead(const MonsterArgs& args, const eng::Ref<eng::Object>& go);
  void enemyDrop(const eng::Ref<eng::Transform>& at, const MonsterArgs& args);

  // The live count of one kind.
  int& LiveCount(MonsterType type);

  std::vector<eng::Ref<EnemyBormPoint>> enemyBormPoint;  // template: the born points
  LevelInfoArgs levelInfoArgs;
  int currectOrdinaryEnemyNumber = 0;
  int currectEliteEnemyNumber = 0;
  int currectBossEnemyNumber = 0;
  int currectSpeciaEnemyNumber = 0;
  std::vector<MonsterBornArgs> ordinaryEnemyNameList;
  std::vector<MonsterBornArgs> eliteEnemyNameList;
  std::vector<MonsterBornArgs> boosEnemyNameList;
  std::vector<MonsterBornArgs> speciaEnemyNameList;
  std::map<std::string, MonsterArgs> enemyInitInfoDic;
  std::map<std::string, int> enemyMaxNumberDic;
  std::map<std::string, int> enemyCurrectNumberDic;

 private:
  void InitPoolList(const std::vector<MonsterBornArgs>& list);
  void ReadPooledEnemies(const std::string& levelName);
  eng::Object* BornPosition(int bornIndex);
  static bool OnTheMesh(const eng::Vector3& at);
  // How far from a born point the mesh may lie (the agent's own reach).
  static constexpr float kMeshReach = 3;
  void Subscribe(EnemyBase& enemy);
};
