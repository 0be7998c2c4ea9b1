/*
 * Drives a practice zombie that chases, gestures and dies. Init reads the monster row, makes the
 * sounds and finds the components; until it has run, FixedUpdate does nothing. Each fixed step
 * then looks for a target or, once it has one, either sends the agent after it or stands within
 * reach and swings on a timer. DoDamage lowers hp until isDead stops those steps and Die removes
 * the object.
 */
#include "level/teach_enemy.h"

#include <cmath>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "net/lobby_manager.h"

namespace {

// The monster row: the object's name without its first character ("Z30051"
// is 30051), up to a copy's "(Clone)".
std::string MonsterName(const std::string& objectName) {
  // substr(1) throws on an empty string, so names under two characters give an empty row name
  // instead.
  std::string name = objectName.size() > 1 ? objectName.substr(1) : std::string();
  if (const auto paren = name.find('('); paren != std::string::npos) name.erase(paren);
  return name;
}

float Distance(const eng::Vector3& a, const eng::Vector3& b) {
  const eng::Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

eng::Ref<eng::AudioSource> TeachEnemy::MakeSound(const std::string& name) {
  if (name.empty()) return {};
  const std::string path = std::string(Consts::P_EnemyAudio) + name;
  auto tmpl = eng::LoadTemplate(path);
  if (!tmpl) {
    eng::Log::Error("TeachEnemy \"" + object().name() + "\": no sound template \"" + path + "\"");
    return {};
  }
  eng::Object& go = eng::Instantiate(*tmpl, &transform());
  return eng::Ref<eng::AudioSource>(go.GetComponent<eng::AudioSource>());
}

void TeachEnemy::Init() {
  const std::string name = MonsterName(object().name());
  if (auto row = DataCenter::Instance().GetMonsterArgs(name)) {
    monsterArgs = *row;
  } else {
    eng::Log::Error("TeachEnemy \"" + object().name() + "\": no monster row \"" + name + "\"");
  }
  // Sounds are made on the first Init only, as another pass would instantiate a second set under
  // the zombie; the state below is reset every time.
  if (!inited_) {
    vixSound = MakeSound(vixSoundName);
    hurtSound = MakeSound(hurtSoundName);
    attackSound = MakeSound(attackSoundName);
  }
  inited_ = true;
  soundDi = engine().random().Range(100, 200);
  time = 0;
  isDead = false;
  hp = kHp;
  // The base's marker and death roads stay out: this zombie is not counted.
  currectHp = kHp;
  nav = eng::Ref<eng::NavMeshAgent>(GetComponent<eng::NavMeshAgent>());
  ani = eng::Ref<eng::Animator>(GetComponent<eng::Animator>());
  chara = eng::Ref<eng::CharacterController>(GetComponent<eng::CharacterController>());
}

void TeachEnemy::FindTarget() {
  // In a network game the lobby's mainGamePlayer is the target, not whichever object carries the
  // tag; while it is empty, a later step asks again.
  if (FightingNetworking::Instance().isUnet) {
    const auto& mine = LobbyManager::Instance().mainGamePlayer;
    if (mine) target = mine->go;
    return;
  }
  if (eng::Object* player = engine().FindWithTag("Player")) target = eng::Ref<eng::Object>(player);
}

void TeachEnemy::FixedUpdate() {
  if (!inited_ || isDead) return;
  if (!target) {
    FindTarget();
    return;
  }
  const eng::Vector3 to = target->transform().position();
  dic = Distance(transform().position(), to);
  const std::string state = ani ? std::string(ani->GetCurrentStateName(0)) : std::string();
  if (dic > kReach) {
    if (state == "Zombie_Idle") {
      if (nav) nav->isStopped = false;
      if (ani) ani->SetTrigger("Move");
    }
    if (nav && nav->isActiveAndEnabled()) nav->SetDestination(to);
    // With soundDi at 150 the chance comes only on frames that are multiples of 150, and about
    // half of those draws growl. Testing soundDi first keeps the remainder from dividing by zero.
    if (dic < kGrowlRange && soundDi > 0 && eng::Time::frameCount() % soundDi == 0 &&
        engine().random().Range(0, 2) == 0 && vixSound)
      vixSound->Play();
    return;
  }
  if (state == "Zombie_Walk") {
    if (nav) nav->isStopped = true;
    if (ani) ani->SetTrigger("Idle");
  }
  // The timer is not reset when the target leaves reach, so seconds already gathered count towards
  // the next swing.
  time += eng::Time::deltaTime();
  if (time > kAttackSeconds) {
    // The swing is for show: it hurts nobody.
    if (ani) ani->SetTrigger("Attack");
    if (attackSound) attackSound->Play();
    time = 0;
  }
}

bool TeachEnemy::InHurt() const {
  if (!ani) return false;
  const std::string state(ani->GetCurrentStateName(0));
  return state == "Hurt" || state == "Hurt1";
}

void TeachEnemy::DoDamage(int damage, int /*wallop*/, eng::Transform* /*pos*/, float /*shakeTime*/,
                          float /*shakeValue*/, bool /*isCrit*/, int /*AttackType*/) {
  if (isDead) return;
  hp -= damage;
  currectHp = hp;
  if (hp > 0) {
    // A hit during a hurt animation still takes its points but sets off no second flinch or sound.
    if (InHurt()) return;
    if (hurtSound && !hurtSound->isPlaying()) hurtSound->Play();
    if (ani) ani->SetTrigger(engine().random().Range(0, 2) == 0 ? "Hurt" : "Hurt1");
    return;
  }
  isDead = true;
  if (hurtSound && !hurtSound->isPlaying()) hurtSound->Play();
  if (chara) chara->SetEnabled(false);
  if (nav) nav->SetEnabled(false);
  eng::Log::Info("Tutorial zombie \"" + object().name() + "\" down");
  StartSequence(Die());
}

eng::Sequence TeachEnemy::Die() {
  if (ani) ani->SetTrigger(engine().random().Range(0, 2) == 0 ? "Dead" : "Dead1");
  co_await eng::Seconds(1);
  // The sinking starts 1 s after death and takes 2 s. The wait of 3 s outlasts it, so the object
  // goes a second after the tween ends, 4 s after death.
  eng::tween::MoveY(transform(), -1.5f, 2);
  co_await eng::Seconds(3);
  engine().Destroy(object());
}
