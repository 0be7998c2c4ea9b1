/*
 * Runs the common life of a skill effect: openBase resets a pooled copy and shows its flying part,
 * FixedUpdate drives Step while isOpend holds, and a touch that counts swaps in a hit part. Both
 * ways out, close at once and StartRecycle after a wait, switch the trigger off, play the
 * disappear sound and end in ReturnToPool. A derived Open has to call openBase first, since it
 * sets the myParams that the rest of Open reads.
 */
#include "effects/skill_base_effect.h"

#include <utility>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "app/data/data_center.h"
#include "effects/audio_mgr.h"
#include "effects/pooled_copy.h"
#include "effects/skill_effect_mgr.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"

namespace {

// A template with fewer children gives an empty ref, which ShowPart passes over.
eng::Ref<eng::Object> Child(eng::Transform& t, int i) {
  if (i >= t.childCount()) return {};
  return eng::Ref<eng::Object>(&t.GetChild(i).object());
}

void Play(const std::string& audioId, const eng::Vector3& at) {
  if (!audioId.empty()) AudioMgr::Instance().PlayAudio(audioId, at);
}

}  // namespace

void SkillBaseEffect::Awake() {
  // What the template names is kept; the rest is found by place.
  if (!sphere) {
    // Sphere, then box, then whatever collider there is: the order settles which one is used when
    // the object has several.
    eng::Collider* trigger = GetComponent<eng::SphereCollider>();
    if (!trigger) trigger = GetComponent<eng::BoxCollider>();
    if (!trigger) trigger = GetComponent<eng::Collider>();
    sphere = trigger;
  }
  if (!flyEft) flyEft = Child(transform(), 0);
  if (!hitTargetEft) hitTargetEft = Child(transform(), 1);
  if (!hitWallEft) hitWallEft = Child(transform(), 2);
  if (!hitFloorEft) hitFloorEft = Child(transform(), 3);
}

void SkillBaseEffect::FixedUpdate() {
  if (isOpend && myParams) Step(StepTime());
}

float SkillBaseEffect::StepTime() { return eng::Time::deltaTime(); }

void SkillBaseEffect::openBase(std::shared_ptr<EftParams> params) {
  myParams = std::move(params);
  // Null params become defaults, so the code after this can read myParams freely.
  if (!myParams) myParams = std::make_shared<EftParams>();
  // Kept apart from the shared params, so the copy goes back under the id it opened with.
  poolId_ = myParams->eftId;
  myCfg = DataCenter::Instance().GetEffectCfg(myParams->eftId);
  if (myCfg) Play(myCfg->GetStartAudio(), myParams->startPos);
  transform().SetPosition(myParams->startPos);
  object().SetActive(true);
  // A pooled copy may still carry the part states of its last use, so all four are set.
  ShowPart(flyEft, true);
  ShowPart(hitTargetEft, false);
  ShowPart(hitWallEft, false);
  ShowPart(hitFloorEft, false);
  flyDeltaTime = 0;
  SetTrigger(true);
  isOpend = true;
}

void SkillBaseEffect::SetTrigger(bool on) {
  if (eng::Collider* c = sphere.get()) c->SetEnabled(on);
}

void SkillBaseEffect::playOnHitAudio() {
  if (myCfg) Play(myCfg->GetHitAudio(), transform().position());
}

void SkillBaseEffect::playOnDisapAudio() {
  if (myCfg) Play(myCfg->GetDisappearAudio(), transform().position());
}

void SkillBaseEffect::close() {
  ShowPart(flyEft, false);
  isOpend = false;
  SetTrigger(false);
  playOnDisapAudio();
  ReturnToPool();
}

void SkillBaseEffect::StartRecycle(const eng::Ref<eng::Object>& hitEftGo, float recycleTime) {
  StartSequence(IRecycle(hitEftGo, recycleTime));
}

// hitEftGo is taken by value: the sequence outlives the reference StartRecycle was given.
eng::Sequence SkillBaseEffect::IRecycle(eng::Ref<eng::Object> hitEftGo, float recycleTime) {
  // Dropped before the wait, so that neither Step nor another touch acts while the hit part shows.
  isOpend = false;
  ShowPart(flyEft, false);
  ShowPart(hitEftGo, true);
  SetTrigger(false);
  co_await eng::Seconds(recycleTime);
  ShowPart(hitEftGo, false);
  playOnDisapAudio();
  ReturnToPool();
}

void SkillBaseEffect::ReturnToPool() {
  // Back at the root: an effect left riding on a character would go with it.
  if (transform().parent()) transform().SetParent(nullptr, true);
  SkillEffectMgr::Instance().RecycleObject(poolId_, object());
}

// The dead are not hit, nor is the attacker, even with SkillEftAtkType::All. Once atkGuid names no
// character, nobody can be hit.
bool SkillBaseEffect::CanHit(const KvCharacter& c) const {
  if (!myParams || c.Hp() <= 0) return false;
  const KvCharacter* attacker = FightingObjectsManager::Instance().GetCharacterByGuid(myParams->atkGuid);
  if (!attacker || attacker == &c) return false;
  return myParams->atkType == SkillEftAtkType::All || attacker->Camp != c.Camp;
}

bool SkillBaseEffect::IsWall(const eng::Collider& other) {
  return other.CompareTag("T_Collider") || other.CompareTag("SceneWall");
}

// The out parameter is written only for Touch::Character and may be null.
SkillBaseEffect::Touch SkillBaseEffect::Classify(eng::Collider& other, KvCharacter** character) const {
  if (other.CompareTag("Player") || other.CompareTag("T_Enemy")) {
    KvCharacter* c = other.object().GetComponentInParent<KvCharacter>();
    // A character that cannot be hit counts as Nothing, so the effect flies on through it.
    if (!c || !CanHit(*c)) return Touch::Nothing;
    if (character) *character = c;
    return Touch::Character;
  }
  if (IsWall(other)) return Touch::Wall;
  if (other.CompareTag("Floor")) return Touch::Floor;
  return Touch::Nothing;
}

void SkillBaseEffect::OnTriggerEnter(eng::Collider& other) {
  if (!isOpend) return;
  const Touch touch = Classify(other);
  if (touch == Touch::Character) {
    playOnHitAudio();
    StartRecycle(hitTargetEft, RecycleTime2());
  } else {
    ShowSurfaceHit(touch);
  }
}

void SkillBaseEffect::ShowSurfaceHit(Touch touch) {
  // Other touches end here, so OnTriggerEnter can pass on Nothing without sorting it out first.
  if (touch != Touch::Wall && touch != Touch::Floor) return;
  playOnHitAudio();
  if (touch == Touch::Wall) {
    StartRecycle(hitWallEft, RecycleTime3());
  } else {
    StartRecycle(hitFloorEft, RecycleTime4());
  }
}

// Without a config the recycle times are 0, so a hit part is put away with no real wait.
float SkillBaseEffect::RecycleTime() const { return myCfg ? myCfg->RecycleTime : 0; }
float SkillBaseEffect::RecycleTime2() const { return myCfg ? myCfg->RecycleTime2 : 0; }
float SkillBaseEffect::RecycleTime3() const { return myCfg ? myCfg->RecycleTime3 : 0; }
float SkillBaseEffect::RecycleTime4() const { return myCfg ? myCfg->RecycleTime4 : 0; }
