// The hunting ground of the brain tests, for the enemies that fight from
// afar: enemies of a given controller kind, looks made as children of the
// enemy, one attack record, and a count of the camera shakes and sounds.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "enemies/enemy_skill_args.h"
#include "engine/base/log.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/enemies/enemy_brain_fixture.h"

namespace rangedtest {

struct Sound {
  std::string name;
  eng::Vector3 at;
};

class RangedHunt : public braintest::Hunt {
 protected:
  RangedHunt() {
    row.Power = 7;
    KvEventCenter::Instance().AddListener(ev::ShakeCamera_0f_1f, [this](float, float, eng::Vector3) { ++shakes; });
  }

  // An enemy of controller kind T as its template makes it, handed out by
  // the pool with `row`; its sounds are written down in `sounds`.
  template <class T>
  T& Spawn(const eng::Vector3& at) {
    T& ai = EnemyOf<T>(at);
    ai.enemyBase->playSound.Add([this](const std::string& s, const eng::Vector3& p) { sounds.push_back({s, p}); });
    return ai;
  }

  // A look of `ai`: a child object at `local`, shown.
  eng::Object& Look(AI_EnemyAbs& ai, const std::string& name, const eng::Vector3& local = {}) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&ai.transform(), false);
    o.transform().SetLocalPosition(local);
    return o;
  }

  // An attack of `radius` metres, 2.5 × the row's power, with hit effect 3
  // and attack type 4.
  static EnemySkillArgs Skill(float radius) {
    EnemySkillArgs skill;
    skill.dic = radius;
    skill.multiple = 2.5f;
    skill.hitEffectIndex = 3;
    skill.attactType = 4;
    return skill;
  }

  // The log holds one error, and it names `ai`'s object and `field`.
  static void ExpectOneError(const eng::LogCapture& log, const AI_EnemyAbs& ai, const char* field) {
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(field, eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains(ai.object().name(), eng::LogLevel::Error));
  }

  // Takes a case's objects out before the next one.
  void Remove(std::initializer_list<eng::Object*> objects) {
    for (eng::Object* o : objects) {
      if (o) eng::Destroy(*o);
    }
    Steps(1);
  }

  int shakes = 0;
  std::vector<Sound> sounds;
};

}  // namespace rangedtest
