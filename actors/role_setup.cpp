// The role's set-up (binding to its rows, the fight set-up of the local role
// and of a team-mate's copy, the two weapons), its tick and its animator.
//
// A fight set-up checks everything it will need before it changes anything:
// a role with a missing row, bone, animator layer, state or parameter, or a
// weapon without a row or template, is refused with one error that names the
// role and what is missing, and stays as it was (no weapon made, no tick).
#include <algorithm>
#include <array>
#include <cmath>

#include "actors/player_states.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/data/define.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "effects/effect_args.h"
#include "effects/effect_mgr.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

// FightSetUpFault and SetUpFightTail both look this path up, so a set-up that passed the check
// also finds the bone.
constexpr std::string_view kNeckBone = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck";
constexpr std::string_view kWeaponHolderTag = "FpsGun";
// Every rendered frame that is a multiple of this checks for an empty clip.
constexpr std::int64_t kAutoReloadFrames = 150;
// A joystick axis must pass this (strictly) to count as movement.
constexpr float kMoveDeadZone = 0.2f;
// Layers the role's animator must have: weapon poses, grenade pose, death pose.
constexpr int kWeaponLayer = 1;
// Layers count from 0, so this highest index means an animator needs at least four layers.
constexpr int kDeathLayer = 3;
// Parameters the role's own Parts set, whatever the weapons.
constexpr std::array<std::string_view, 5> kRoleParameters = {"Move", "Run", "BackorForwad", "Dead", "Reveiv"};

// The existence check and the load both build their path here, so the check answers for exactly
// what MakeWeapon loads.
std::string WeaponTemplatePath(std::string_view name) { return std::string(Define::P_WeaponPrefab) + std::string(name); }

}  // namespace

RoleBase::RoleBase() = default;
RoleBase::~RoleBase() = default;

void RoleBase::Awake() {
  if (smr) {
    // The role's own material: the night rim tint must not reach other roles
    // that share the body's material file.
    mat = std::make_shared<eng::Material>(*smr->sharedMaterial());
    smr->SetSharedMaterial(mat);
  }
  // May still be empty afterwards; Init looks again, and FightSetUpFault refuses a role without an
  // animator.
  myAnim = GetComponent<eng::Animator>();
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::SunComing, this, &RoleBase::eh_SunComing);
  hub.AddListener(ev::MoonComing, this, &RoleBase::eh_MoonComing);
  hub.AddListener(ev::RainComing, this, &RoleBase::eh_RainComing);
  hub.AddListener(ev::RainEnd, this, &RoleBase::eh_RainEnd);
  hub.AddListener(ev::RainQuickEnd, this, &RoleBase::eh_RainQuickEnd);
  hub.AddListener(ev::GodKillYou, this, &RoleBase::eh_GodKillYou);
  hub.AddListener(ev::AmmoFull, this, &RoleBase::eh_AmmoFull);
  hub.AddListener(ev::BreakReloadByMoveRun, this, &RoleBase::eh_BreakReloadByMoveRun);
}

// Mirrors Awake pair by pair: a listener added there needs its removal here, with the same event
// and the same method.
void RoleBase::OnDestroy() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::SunComing, this, &RoleBase::eh_SunComing);
  hub.RemoveListener(ev::MoonComing, this, &RoleBase::eh_MoonComing);
  hub.RemoveListener(ev::RainComing, this, &RoleBase::eh_RainComing);
  hub.RemoveListener(ev::RainEnd, this, &RoleBase::eh_RainEnd);
  hub.RemoveListener(ev::RainQuickEnd, this, &RoleBase::eh_RainQuickEnd);
  hub.RemoveListener(ev::GodKillYou, this, &RoleBase::eh_GodKillYou);
  hub.RemoveListener(ev::AmmoFull, this, &RoleBase::eh_AmmoFull);
  hub.RemoveListener(ev::BreakReloadByMoveRun, this, &RoleBase::eh_BreakReloadByMoveRun);
}

// Nothing runs until SetUpFightBody sets isInLevel, nor once health is gone. States, timers and
// the three controllers also wait for isStart; the stamina bar and the empty-clip check below do
// not.
void RoleBase::FixedUpdate() {
  if (!isInLevel || currectHP <= 0) return;
  if (DataCenter::Instance().m_GameArgs.isStart) {
    OnUpdateState();
    // Asked again in every moving step: the stack re-enters the move state,
    // which is how the walk and run flags and the reload break repeat.
    if (std::abs(MoveWS) > kMoveDeadZone || std::abs(MoveAD) > kMoveDeadZone) {
      ChangeState(StateTypeEnum::RM, 0);
    } else if (GetCurrectType() != StateTypeEnum::RI) {
      // Idle is requested only on the change, unlike the move state, which is entered again in
      // every moving step.
      ChangeState(StateTypeEnum::RI, 0);
    }
    const float step = eng::Time::fixedDeltaTime();
    deltaShotTime += step;
    updateBuff(step);
    // Runs after the state change above because stamina is spent or regained by the current state.
    // HungerController comes before HpRecovery so that a role that starts starving in this step
    // regains no health in it.
    RunController();
    HungerController();
    HpRecovery();
  }
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::UpdateVit_0f, VitScale());
  // Outside the isStart branch, so with isNovice1 set the run and stamina logic also works before
  // the fight starts.
  if (isNovice1) RunController();
  if (eng::Time::frameCount() % kAutoReloadFrames == 0 && currectWeapon) {
    WeaponBase& weapon = *currectWeapon;
    // The reload pose on layer 1 marks a reload already under way, which must not be started
    // again. Running or holding a grenade also puts the reload off to a later check.
    if (!IsRun() && !IsPlayAnimtor(kWeaponLayer, weapon.staticInfo.aniType + "_Reload") && !weapon.HasClip() &&
        weapon.CanReload() && !IsUseGrenade) {
      NeedReload = true;
      StartReload(0);
    }
  }
}

// Binds the role to copies of its two table rows. All checks come before the first assignment, so
// a refused role keeps its former values. It must succeed before either fight set-up, which
// rejects a role whose Hp or Vit is not above 0.
bool RoleBase::Init(std::string_view roleName) {
  if (!myAnim) myAnim = GetComponent<eng::Animator>();
  const DataCenter& data = DataCenter::Instance();
  const std::optional<RoleArgs> role = data.GetRoleInfo(roleName);
  const std::optional<RoleFeatureData> feature = data.GetRoleFeatureData(roleName);
  std::string fault;
  if (!role) {
    fault = "it has no row in the role table";
  } else if (!feature) {
    fault = "it has no row in the role-feature table";
  } else if (role->Hp <= 0 || role->Vit <= 0) {
    fault = "its Hp (" + std::to_string(role->Hp) + ") and Vit (" + std::to_string(role->Vit) +
            ") must both be above 0";
  }
  if (!fault.empty()) {
    eng::Log::Error("RoleBase.Init: the role \"" + std::string(roleName) + "\" is refused: " + fault);
    return false;
  }
  // Multiplier of the starvation damage, which is 2 * HP100 * index. HungerController raises it by
  // one per hit up to 5, so with HP100 at 4 the hits are 8, 16, 24, 32, 40 and then stay at 40.
  hungerNumHpIndex = 1;
  roleArgs = *role;
  featureData = *feature;
  currectHP = roleArgs.Hp;
  currectVit = roleArgs.Vit;
  SetIsRun(false);
  // Keeps FixedUpdate idle until a fight set-up turns it on.
  isInLevel = false;
  isInvincible = false;
  noHurt = false;
  return true;
}

// Returns the first thing missing as text for the caller's error, or an empty string when the
// fight can be set up. It changes nothing, so callers can run it ahead of their first change.
std::string RoleBase::FightSetUpFault(std::string_view first, std::string_view second, bool local) const {
  if (roleArgs.Hp <= 0 || roleArgs.Vit <= 0) return "the role is not bound to its rows (Init first)";
  const DataCenter& data = DataCenter::Instance();
  const std::array<std::string_view, 2> names = {first, second};
  std::vector<const WeaponStaticArgs*> rows;
  for (std::string_view name : names) {
    const WeaponStaticArgs* row = data.IsWeaponConfigured(name) ? data.GetWeaponStaticInfo(name) : nullptr;
    if (!row) return "the weapon \"" + std::string(name) + "\" has no row in the weapon table";
    if (!engine().Module<eng::Resources>().Exists(WeaponTemplatePath(name))) {
      return "the weapon \"" + std::string(name) + "\" has no template \"" + WeaponTemplatePath(name) + "\"";
    }
    rows.push_back(row);
  }
  for (std::string_view bone : {kNeckBone, Define::B_WeaponBone}) {
    if (!transform().Find(bone)) return "the template has no bone \"" + std::string(bone) + "\"";
  }
  // Only the local role hangs its weapons on the tagged holder; a team-mate's copy uses the weapon
  // bone checked above.
  if (local && !engine().FindWithTag(kWeaponHolderTag)) {
    return "the scene has no weapon holder tagged \"" + std::string(kWeaponHolderTag) + "\"";
  }
  if (!myAnim) return "the template has no Animator";
  if (!myAnim->controller()) return "its Animator has no controller";
  const std::string controller = "its animator controller";
  if (myAnim->layerCount() <= kDeathLayer) {
    return controller + " has " + std::to_string(myAnim->layerCount()) + " layers; the weapon, grenade and death " +
           "poses need layers 1 to 3";
  }
  // Besides the fixed five, each weapon's aniType must be a parameter, because setCurrectWeapon
  // fires it as a trigger.
  std::vector<std::string> parameters(kRoleParameters.begin(), kRoleParameters.end());
  for (const WeaponStaticArgs* row : rows) {
    // The reload state is what the tick looks for to detect a reload, and the idle state is what
    // IsPlayerReloadAnimator jumps to.
    for (const char* pose : {"_Idle", "_Reload"}) {
      if (!myAnim->HasState(row->aniType + pose, kWeaponLayer)) {
        return controller + " has no state \"" + row->aniType + pose + "\" on layer 1 (weapon \"" + row->name + "\")";
      }
    }
    parameters.push_back(row->aniType);
  }
  for (const std::string& parameter : parameters) {
    if (!myAnim->HasParameter(parameter)) return controller + " has no parameter \"" + parameter + "\"";
  }
  return {};
}

// First half of both set-ups, to be called only after FightSetUpFault returned empty, since it
// repeats none of those checks.
void RoleBase::SetUpFightBody() {
  // Drops the first character of the name. The empty case is split off because substr(1) throws on
  // an empty string.
  roleCode = roleArgs.Name.empty() ? std::string() : roleArgs.Name.substr(1);
  std::vector<std::unique_ptr<AbsState>> states;
  states.push_back(std::make_unique<RoleIdleState>());
  states.push_back(std::make_unique<RoleMoveState>());
  SetUpStates(std::move(states), StateTypeEnum::RI, myAnim.get());
  // Both layers set, or nothing: the pair meets again when the fight is left.
  IgnoreLayersForFight(featureData.IgnoreLayer1, featureData.IgnoreLayer2);
  // Seconds per stamina point while walking and while standing, then seconds per health step while
  // standing: rest restores stamina twice as fast as walking.
  walkVitTime = 0.6f;
  idleVitTime = 0.3f;
  idleHpTime = 1.6f;
  SetGrenadeNum(featureData.Grenade);
  SetDrugNum(featureData.Drug);
  SetDrinkNum(featureData.Drink);
  BatteryNum = featureData.Battery;
  SetFoodNum(featureData.Food);
  InReloading = false;
  // Set before the weapons exist; MakeWeapons takes it back if they cannot be made.
  isInLevel = true;
}

// Must run before the weapons are made: MakeWeapons hangs a team-mate's weapons on
// showWeaponPoint, and setCurrectWeapon flips the index set here.
void RoleBase::SetUpFightTail() {
  isHunger = false;
  hungerNum = 100;
  hungerTime = 0;
  timeHpAdd = 0;
  // Seconds per hunger step. A Stomach of 150 gives 1.5, and a fed role loses 1 of 100 per step,
  // so it starts to starve after roughly 150 seconds.
  hungerRate = static_cast<float>(roleArgs.Stomach) / 100.0f;
  dodge = roleArgs.Luk / 2;
  hideWeaponPoint = transform().Find(kNeckBone);
  showWeaponPoint = transform().Find(Define::B_WeaponBone);
  // Health regained per recovery step, also a factor of the starvation damage: an Hp of 100 gives
  // 2, 101 to 200 gives 4, and 201 gives 6.
  HP100 = roleArgs.Hp <= 100 ? 2 : roleArgs.Hp <= 200 ? 4 : 6;
  isNovice1 = false;
  SetIsGrenadeOrWeapon(false);
  // Starts at 1 because setCurrectWeapon toggles it, which leaves the first weapon with index 0.
  currectWeaponIndex = 1;
  IsUseGrenade = false;
}

bool RoleBase::InitFightProps() {
  UserArgs& user = DataCenter::Instance().m_UserArgs;
  // Checked before the user's pickup and drug values are reset, so a refusal leaves those as they
  // were too.
  const std::string fault = FightSetUpFault(user.equWeapon[0], user.equWeapon[1], true);
  if (!fault.empty()) {
    eng::Log::Error("RoleBase.InitFightProps: the role \"" + roleArgs.Name + "\" (object \"" + object().name() +
                    "\") cannot fight: " + fault);
    return false;
  }
  user.PickupGold = 0;
  user.IsUseDrug = false;
  SetUpFightBody();
  // Only the local role gets a listener, and a repeated set-up does not add a second one.
  if (!GetComponent<eng::AudioListener>()) object().AddComponent<eng::AudioListener>();
  SetUpFightTail();
  return initWeapon();
}

// Same steps as InitFightProps, but the weapons and levels come as arguments, the user's data is
// untouched, and no audio listener is added.
bool RoleBase::Net_InitFightProps(std::string_view _currectWeaponName, std::string_view _otherWeaponName,
                                  int _currectWeaponLv, int _otherWeaponLv) {
  const std::string fault = FightSetUpFault(_currectWeaponName, _otherWeaponName, false);
  if (!fault.empty()) {
    eng::Log::Error("RoleBase.Net_InitFightProps: the team-mate's role \"" + roleArgs.Name + "\" (object \"" +
                    object().name() + "\") cannot fight: " + fault);
    return false;
  }
  SetUpFightBody();
  SetUpFightTail();
  return net_initWeapon(_currectWeaponName, _otherWeaponName, _currectWeaponLv, _otherWeaponLv);
}

// Returns a weapon that is initialised and hung on the holder, or null. After a failure no
// half-made copy is left in the scene.
WeaponBase* RoleBase::MakeWeapon(std::string_view name, int lv, bool local, eng::Transform& holder) {
  const DataCenter& data = DataCenter::Instance();
  const std::shared_ptr<const eng::ObjectTemplate> tmpl = eng::LoadTemplate(WeaponTemplatePath(name));
  if (!tmpl) return nullptr;
  eng::Object& copy = eng::Instantiate(*tmpl, eng::vec3::zero, eng::kIdentity);
  WeaponBase* weapon = copy.GetComponent<WeaponBase>();
  const bool ready = weapon && (local ? weapon->Init(name) : weapon->Init(name, lv)) && weapon->InitLv(lv);
  if (!ready) {
    eng::Log::Error("RoleBase: the weapon \"" + std::string(name) + "\" of the role \"" + roleArgs.Name +
                    "\" could not be made (" + (weapon ? "its rows were refused" : "its template has no WeaponBase") +
                    ")");
    engine().Destroy(copy);
    return nullptr;
  }
  // Needs the rows that Init has just stored, as the effect paths are built from the weapon's
  // name. Missing effect templates are logged there and do not stop the weapon from being made.
  weapon->InitEffects(*this);
  copy.transform().SetParent(&holder, true);
  // Set after the parent because the table's offsets are relative to the holder; a weapon without
  // an offset sits at its origin.
  copy.transform().SetLocalPosition(data.GetWeaponTranform(name, "Pos").value_or(eng::vec3::zero));
  copy.transform().SetLocalEulerAngles(data.GetWeaponTranform(name, "Rot").value_or(eng::vec3::zero));
  // A team-mate's weapons hang in the body's hand at the hand's scale.
  if (local) copy.transform().SetLocalScale(data.GetWeaponScale(name).value_or(1.0f));
  return weapon;
}

bool RoleBase::MakeWeapons(std::string_view first, std::string_view second, int firstLv, int secondLv, bool local) {
  eng::Object* holderObject = local ? engine().FindWithTag(kWeaponHolderTag) : nullptr;
  eng::Transform* holder = local ? (holderObject ? &holderObject->transform() : nullptr) : showWeaponPoint.get();
  if (!holder) {
    eng::Log::Error("RoleBase: the role \"" + roleArgs.Name + "\" has nowhere to hang its weapons");
    isInLevel = false;
    return false;
  }
  WeaponBase* one = MakeWeapon(first, firstLv, local, *holder);
  // The second weapon is tried only if the first was made, so a null here covers both failures,
  // and a lone first weapon is destroyed below.
  WeaponBase* two = one ? MakeWeapon(second, secondLv, local, *holder) : nullptr;
  if (!two) {
    if (one) engine().Destroy(one->object());
    // Without its weapons the role would tick with nothing in hand.
    isInLevel = false;
    return false;
  }
  weaponDic.clear();
  // Stored under name(), the same value kept in weapon1Name and weapon2Name, which initWeapon uses
  // to look the weapons up again.
  weaponDic[one->name()] = eng::Ref<WeaponBase>(one);
  weaponDic[two->name()] = eng::Ref<WeaponBase>(two);
  weapon1Name = one->name();
  currectWeaponName = one->name();
  weapon2Name = two->name();
  currectWeapon = eng::Ref<WeaponBase>(one);
  NeedReload = false;
  setCurrectWeapon(*one);
  one->object().SetActive(true);
  // Being inactive also keeps the spare weapon from firing, since Shot refuses an inactive object.
  two->object().SetActive(false);
  return true;
}

bool RoleBase::initWeapon() {
  const UserArgs& user = DataCenter::Instance().m_UserArgs;
  const RecorderCenter& records = RecorderCenter::Instance();
  const std::string first = user.equWeapon[0];
  const std::string second = user.equWeapon[1];
  // Levels are stored under the weapon's own name; 0 stands for a weapon with no stored level.
  if (!MakeWeapons(first, second, records.GetInt(first, 0), records.GetInt(second, 0), true)) return false;
  // Sent only once both weapons are registered; a team-mate's set-up sends no such event.
  KvEventCenter::Instance().SendEvent(ev::InitWeaponUI_0o_1o, weaponDic[weapon1Name], weaponDic[weapon2Name]);
  return true;
}

bool RoleBase::net_initWeapon(std::string_view _currectWeaponName, std::string_view _otherWeaponName,
                              int _currectWeaponLv, int _otherWeaponLv) {
  // Levels come from another device: a level outside the table's 1 to 5
  // would find no level row.
  return MakeWeapons(_currectWeaponName, _otherWeaponName, std::clamp(_currectWeaponLv, 1, 5),
                     std::clamp(_otherWeaponLv, 1, 5), false);
}

void RoleBase::setCurrectWeapon(WeaponBase& weapon) {
  currectWeapon = eng::Ref<WeaponBase>(&weapon);
  // A plain toggle between 0 and 1, not derived from the weapon passed in, so every call moves it,
  // even one with the weapon already in hand.
  currectWeaponIndex = currectWeaponIndex == 1 ? 0 : 1;
  AudioMgr::Instance().PlayWeaponEquipSound(weapon.name(), transform().position());
  if (myAnim) myAnim->SetTrigger(weapon.staticInfo.aniType);
  // Must follow the change of currectWeapon, whose weight it reads. With Speed 50 and Weight 60, a
  // weapon of 15 exceeds 60 / 6, so the walking speed is 50 * 60 / 90 / 10, about 3.3 instead of
  // 5.
  updateMoveSpeed();
  NeedReload = false;
  currectWeaponName = weapon.name();
  // A weapon drawn with an empty clip and spare ammo starts reloading at once, with its weaponHide
  // part hidden until FishReload shows it again.
  if (!weapon.HasClip() && weapon.HasAmmo()) {
    NeedReload = true;
    StartReload(0);
    weapon.HideWeapon();
  }
}

// Both scales are shown on bars: a role that was never bound reads 0, not NaN.
float RoleBase::HPScale() const {
  // Can read slightly above 1, because HpRecovery does not clamp: 99 of 100 plus a step of 2 gives
  // 1.01.
  return roleArgs.Hp > 0 ? static_cast<float>(currectHP) / static_cast<float>(roleArgs.Hp) : 0.0f;
}

float RoleBase::VitScale() const {
  // The casts keep the fraction that integer division would lose: 45 of 60 reads 0.75, not 0.
  return roleArgs.Vit > 0 ? static_cast<float>(currectVit) / static_cast<float>(roleArgs.Vit) : 0.0f;
}

// A missing animator or a layer out of range answers false, so callers need no check of their own.
bool RoleBase::IsPlayAnimtor(int layer, std::string_view animtorName) const {
  return myAnim && layer >= 0 && layer < myAnim->layerCount() && myAnim->IsName(animtorName, layer);
}

// Layer 1 jumps to the weapon's idle pose at once (no fade): a run or the
// grenade stick must not wait for the reload clip to end.
void RoleBase::IsPlayerReloadAnimator() {
  if (!currectWeapon || !myAnim) return;
  const std::string& aniType = currectWeapon->staticInfo.aniType;
  if (IsPlayAnimtor(kWeaponLayer, aniType + "_Reload")) myAnim->Play(aniType + "_Idle", kWeaponLayer);
}

void RoleBase::SetAnimatorWeight(int level, int value) {
  if (!myAnim) return;
  // Returns at once; the weight changes over the following frames.
  StartSequence(setLayerWeightIE(level, value));
}

void RoleBase::WaitWar() {
  SetAnimatorWeight(kWeaponLayer, 1);
  ShowWeapon();
}

eng::Sequence RoleBase::setLayerWeightIE(int i, int value) {
  // The ramp starts at the opposite end whatever the layer's present weight, so asking for 1 on a
  // layer already at 1 first drops it to 0.
  const float start = value != 0 ? 0.0f : 1.0f;
  const float step = value != 0 ? 0.1f : -0.1f;
  for (int k = 0; k < 10; ++k) {
    co_await eng::Seconds(0.02);
    // Counted from the start rather than summed, so the weights read 0.1,
    // 0.2, ... exactly as far as floats allow.
    if (myAnim) myAnim->SetLayerWeight(i, start + step * static_cast<float>(k));
  }
  // The loop stops one step short: towards 1 it sets 0.0 to 0.9, towards 0 it sets 1.0 to 0.1.
  // This sets the exact end value, about 0.2 seconds after the start.
  if (myAnim) myAnim->SetLayerWeight(i, static_cast<float>(value));
}

// Outside a network game every role counts as local; in one, only the object registered as
// MainRole does. The vitals code uses this to keep team-mates' values off this player's own bars
// and messages.
bool RoleBase::IsLocalRole() const {
  const FightingNetworking& net = FightingNetworking::Instance();
  return !net.isUnet || net.MainRole.get() == &object();
}
