// Enemies of kind A on the hunting ground: built as their templates make
// them, with a controller that notes where it was sent to chase, and an
// animator that knows the parameters kind A sets. Sounds the actor was
// asked to play are written down.
#pragma once

#include <string>
#include <vector>

#include "enemies/ai_enemy_a.h"
#include "engine/core/time.h"
#include "tests/enemies/enemy_brain_fixture.h"

namespace enemyatest {

// Idle by default; "Show" is an ambusher's entrance.
constexpr const char* kAnimator = R"({
  "parameters": [{"name": "Move", "type": "Bool"}, {"name": "IsDead", "type": "Bool"},
                 {"name": "IsJinCi", "type": "Bool"}, {"name": "Attack", "type": "Trigger"},
                 {"name": "Attack1", "type": "Trigger"}, {"name": "Attack2", "type": "Trigger"},
                 {"name": "Dead", "type": "Trigger"}, {"name": "Hide", "type": "Trigger"},
                 {"name": "Show", "type": "Trigger"}, {"name": "Hurt", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
              "states": [{"name": "Idle", "loop": true}, {"name": "Show", "length": 2}]}]})";

class ChaseSpy : public AI_Enemy_A {
 public:
  void MoveToTarget(const eng::Vector3& sd) override {
    chaseFrames.push_back(eng::Time::frameCount());
    AI_Enemy_A::MoveToTarget(sd);
  }
  std::vector<int> chaseFrames;
};

struct Sound {
  std::string name;
  eng::Vector3 at;
};

class KindA : public braintest::Hunt {
 protected:
  // A spawned enemy of `row` named after it, standing at `at` facing +z.
  ChaseSpy& A(const eng::Vector3& at) {
    eng::Object& go = engine.CreateObject(row.Name + "(Clone)");
    go.SetLayer(fighttest::kEnemyLayer);
    go.transform().SetPosition(at);
    go.AddComponent<eng::Animator>().SetController(eng::AnimatorController::Parse(kAnimator, "enemyA"));
    go.AddComponent<eng::CharacterController>();
    go.AddComponent<eng::NavMeshAgent>();
    ChaseSpy& a = go.AddComponent<ChaseSpy>();
    EnemyBase& base = go.AddComponent<EnemyBase>();
    base._netId = 77;
    base.playSound.Add([this](std::string name, eng::Vector3 at) { sounds.push_back({name, at}); });
    base.OnSpawn(row);
    return a;
  }

  // A child object of `parent`, hidden or shown.
  eng::Object& Piece(eng::Object& parent, const std::string& name, bool active = false) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    o.SetActive(active);
    return o;
  }

  // An attack striking in `dic` metres around `centre` for `multiple` x power.
  static EnemySkillArgs Skill(eng::Transform& centre, float dic, float multiple, const std::string& boomAudio = "") {
    EnemySkillArgs s;
    s.skillPos = &centre;
    s.dic = dic;
    s.multiple = multiple;
    s.hitEffectIndex = 2;
    s.attactType = 3;
    s.boomAudio = boomAudio;
    return s;
  }

  std::vector<Sound> sounds;
};

}  // namespace enemyatest
