// The enemy's configuration, its life in the pool, its callback lists, its
// sounds and its mini-map marker.
#include "enemies/enemy_base.h"

#include <functional>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "app/data/data_center.h"
#include "effects/audio_mgr.h"
#include "enemies/ai_enemy_abs.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"

namespace {

constexpr std::string_view kHunterRole = "C10006";
constexpr std::size_t kLevelNameChars = 5;
constexpr int kMarkerEveryFrames = 60;
// Kept squared so that the distance test needs no square root: 150 becomes 22500.
constexpr float kMarkerRangeSquared = 150.0f * 150.0f;
constexpr float kDisplayStepOffset = 0.1f;

void SetShown(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// An unknown kind is logged and gives no value, and each caller decides what to do without a row.
std::optional<MonsterArgs> LookUp(std::string_view monster, const eng::Object& go) {
  const DataCenter& data = DataCenter::Instance();
  if (!data.IsMonsterConfigured(monster)) {
    eng::Log::Error("EnemyBase on \"" + go.name() + "\": no monster row for \"" + std::string(monster) + "\"");
    return std::nullopt;
  }
  return data.GetMonsterArgs(monster);
}

}  // namespace

void EnemyBase::Awake() {
  if (!enemyController) enemyController = GetComponent<AI_EnemyAbs>();
}

// Looks for the controller itself, so the result does not depend on Awake having run. Only the
// first missing component is named.
bool EnemyBase::CheckTemplate() {
  if (!enemyController) enemyController = GetComponent<AI_EnemyAbs>();
  const char* missing = nullptr;
  if (!enemyController) {
    missing = "enemyController (AI_EnemyAbs)";
  } else if (!GetComponent<eng::Animator>()) {
    missing = "myAnim (Animator)";
  } else if (!GetComponent<eng::CharacterController>()) {
    missing = "myCharCtrl (CharacterController)";
  } else if (!GetComponent<eng::NavMeshAgent>()) {
    missing = "enemyNav (NavMeshAgent)";
  }
  if (!missing) return true;
  eng::Log::Error("EnemyBase on \"" + object().name() + "\": the template has no " + missing + "; spawn refused");
  return false;
}

void EnemyBase::OnSpawn(const std::any& args) {
  // The row is taken once. A pooled body, or one prepared by InitEnemy, keeps the row it has and
  // the argument is not read.
  if (monsterArgs.Name.empty()) {
    if (const auto* given = std::any_cast<MonsterArgs>(&args)) monsterArgs = *given;
  }
  const bool usable = !monsterArgs.Name.empty() && monsterArgs.Hp > 0;
  if (!usable) {
    eng::Log::Error("EnemyBase on \"" + object().name() +
                    "\": the spawn argument is not a configured MonsterArgs; spawn refused");
  }
  if (!usable || !CheckTemplate()) {
    // Never alive: nothing targets it, hurts it or counts it.
    currectHp = 0;
    object().SetActive(false);
    return;
  }
  // From here on the state of the body's last life is overwritten, before the controller starts.
  isHunther = DataCenter::Instance().m_UserArgs.currectRole == kHunterRole;
  isInvincible = false;
  currectHp = monsterArgs.Hp;
  enemyController->InitController(monsterArgs);
  // The hash of the object's address tells enemies of one kind apart. From now on the name begins
  // with "Enemy", so InitInfo(levelName) can no longer read the kind from it.
  object().SetName("Enemy_" + monsterArgs.Name + std::to_string(std::hash<const eng::Object*>{}(&object())));
}

void EnemyBase::OnUnSpawn() {
  playSound.Clear();
  // A buff of this life must not carry its effect and its slowness into the
  // next spawn of the pooled object.
  const auto running = buffList;
  // Walks a copy, so an End that takes its buff out of buffList cannot disturb the loop.
  for (const auto& buff : running) buff->End();
  buffList.clear();
  buffDic.clear();
  rmBuffList.clear();
}

// Takes the kind from the first five characters of the object's name: "50001_x" gives "50001". An
// unknown kind returns an empty record, which OnSpawn refuses.
MonsterArgs EnemyBase::InitInfo(std::string_view levelName) {
  const std::string monster = object().name().substr(0, kLevelNameChars);
  std::optional<MonsterArgs> args = LookUp(monster, object());
  if (!args) return {};
  // The lookup reads "Net2004" by the match's player count itself.
  int maxNumber = args->MaxNumber;
  // maxNumber goes in with the row's value and may come back changed; it is adopted only together
  // with an end day. Otherwise the row's own two values stand.
  if (const std::optional<int> endDay = DataCenter::Instance().GetLevelMonsterEndDay(levelName, monster, maxNumber)) {
    args->EndDay = *endDay;
    args->MaxNumber = maxNumber;
  }
  return *args;
}

// Uses the whole base name and applies no level values.
MonsterArgs EnemyBase::InitInfo() {
  return LookUp(object().baseName(), object()).value_or(MonsterArgs{});
}

// A failed lookup leaves the present row untouched.
void EnemyBase::InitEnemy(std::string_view name) {
  if (std::optional<MonsterArgs> args = LookUp(name, object())) monsterArgs = std::move(*args);
  if (auto* body = GetComponent<eng::CharacterController>()) body->SetStepOffset(kDisplayStepOffset);
}

void EnemyBase::SubNumber() {
  // Cleared before the subscribers run: one that removes the body again
  // cannot count this enemy twice.
  CallbackList<MonsterArgs, eng::Ref<eng::Object>> subscribers = std::move(Dead);
  // A moved-from list has no guaranteed content, so it is emptied explicitly.
  Dead.Clear();
  subscribers.Raise(monsterArgs, eng::Ref<eng::Object>(&object()));
}

void EnemyBase::PlayVoxSound() {
  AudioMgr::Instance().PlayAudioByRandom(monsterArgs.VoxAudioList, transform().position());
}

// Only raises the callback, so without a subscriber there is no sound. OnUnSpawn clears the list,
// and each new life needs its subscribers added again.
void EnemyBase::PlayReadyOrAttackSound(const std::string& name, const eng::Transform& pos) {
  playSound.Raise(name, pos.position());
}

void EnemyBase::CloseEye() {
  if (enemyController) SetShown(enemyController->eyeEffect, false);
}

eng::Animator* EnemyBase::Animator() const { return GetComponent<eng::Animator>(); }

void EnemyBase::Update() {
  // The marker is tested on every 60th frame only, so it can lag behind a death or a move by up to
  // 59 frames.
  if (eng::Time::frameCount() % kMarkerEveryFrames != 0 || !EnemyPoint) return;
  const eng::Ref<eng::Transform>& role = FightingObjectsManager::Instance().TheMainRoleTr;
  if (!role) return;
  const eng::Vector3 apart = transform().position() - role->position();
  const float squared = apart.x * apart.x + apart.y * apart.y + apart.z * apart.z;
  // A distance of exactly 150 still shows the marker; an enemy with less than 1 life does not.
  SetShown(EnemyPoint, squared <= kMarkerRangeSquared && currectHp >= 1);
}
