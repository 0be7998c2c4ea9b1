// The first-person player character. One RoleBase sits on each player's role
// object of a fight: the local role in single play; in network play one per
// room player on every device (the local player's own and a copy of each
// team-mate's). The main city's showcase roles are bound with Init alone and
// never tick.
//
// Every action of a player follows one convention: the local action acts on
// the role and calls NetSend<Action>, which raises the action's "net_" event
// in a network game; the network layer relays it, and every other device
// calls Net<Action> on its copy, which replays what shows without sending.
//
// Local role test: the game is not networked, or this role's object is
// FightingNetworking.MainRole. A value shown per player is raised first as
// its "netUI_" event with the role's network id (always), then as the plain
// event when the local role test holds.
//
// The sources are split by concern: role_setup.cpp (set-up, tick, animator),
// role_vitals.cpp (stamina, speed, hunger, recovery), role_damage.cpp
// (damage, death, revive), role_buffs.cpp (debuffs, perks, world events),
// role_fire.cpp (firing), role_reload.cpp (reload, weapon change, showing
// the weapon), role_items.cpp (consumables, pick-ups, grenades).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/abs_controller.h"
#include "app/data/game_enums.h"
#include "app/data/role_records.h"
#include "effects/base_buff.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/core/sequence.h"

namespace eng {
class Animator;
class Material;
class Object;
class Renderer;
class Transform;
}  // namespace eng

struct EffectArgs;
struct EftItem;
class WeaponBase;

class RoleBase : public AbsController, public IBuffOwner {
 public:
  RoleBase();
  ~RoleBase() override;

  // ---- set-up, tick and animator (role_setup.cpp) ----

  // Takes the animator and the night material, registers the world-event
  // listeners ("SunComing", "MoonComing", "RainComing", "RainEnd",
  // "RainQuickEnd", "GodKillYou", "AmmoFull", "BreakReloadByMoveRun").
  void Awake() override;
  // Removes them.
  void OnDestroy() override;
  // The tick, once per physics step of a role in a level.
  void FixedUpdate() override;

  // Binds the role to its role and feature rows; health and stamina full.
  // False, logged, with nothing changed, when either row is missing or a
  // row's Hp or Vit is not above 0.
  bool Init(std::string_view roleName);
  // Fight set-up of the local player's role, after Init; ends with
  // initWeapon. False, logged, when a weapon or a bone is missing.
  bool InitFightProps();
  // Fight set-up of a team-mate's copy: the two weapons by name and level
  // (names without a weapon row are refused and logged; levels clamped to
  // 1-5).
  bool Net_InitFightProps(std::string_view _currectWeaponName, std::string_view _otherWeaponName, int _currectWeaponLv,
                          int _otherWeaponLv);
  bool initWeapon();
  bool net_initWeapon(std::string_view _currectWeaponName, std::string_view _otherWeaponName, int _currectWeaponLv,
                      int _otherWeaponLv);
  // Makes `weapon` the one in hand.
  void setCurrectWeapon(WeaponBase& weapon);

  float HPScale() const;
  float VitScale() const;
  bool IsAlive() const { return currectHP > 0; }
  bool IsRun() const { return isRun_; }
  void SetIsRun(bool run) { isRun_ = run; }
  bool IsGrenadeOrWeapon() const { return isGrenadeOrWeapon_; }
  void SetIsGrenadeOrWeapon(bool set) { isGrenadeOrWeapon_ = set; }
  float MoveSpeed() const { return moveSpeed_; }
  void SetMoveSpeed(float speed) { moveSpeed_ = speed; }

  // True when the animator's current state on `layer` is `animtorName`.
  bool IsPlayAnimtor(int layer, std::string_view animtorName) const;
  // A reload pose on layer 1 jumps at once to the weapon's idle pose.
  void IsPlayerReloadAnimator();
  // Fades animator layer `level` towards weight `value` in ten steps of
  // 0.02 s of game time.
  void SetAnimatorWeight(int level, int value);
  // End of a level intro: layer 1 in, weapon shown.
  void WaitWar();
  eng::Sequence setLayerWeightIE(int i, int value);

  // The local role test.
  bool IsLocalRole() const;
  // The role's network id, carried by its "net_" events.
  eng::NetworkInstanceId roleNetworkId() const override { return _netId; }

  // ---- vitals (role_vitals.cpp) ----

  virtual void RunController();
  virtual void HungerController();
  virtual void HpRecovery();
  void updateMoveSpeed();
  void SetRunWalk(bool isRun);
  void NetSendRunWalk(bool _isRun);
  void NetSetRunWalk(bool isRun);
  void MaxVit();
  void HungerTeach();
  void SetNovice1();

  // ---- damage, death and revive (role_damage.cpp) ----

  virtual bool DoDamage(int damage, std::string_view enemyName, int hitEffectType, int AttackType, int type);
  virtual void Dead();
  void NetSendDoDamage(eng::NetworkInstanceId _roleNetId, int _nowHp, std::string_view _enemyName, bool _lucky,
                       int _hitEffectType, int _attackType, int type);
  void NetDoDamage(int _nowHp, std::string_view _enemyName, bool _lucky, int _hitEffectType, int _attackType,
                   int _type);
  void PlayEffectAndSound(int c);
  void UpdateIsAllDie();
  void Revive();
  void C10022Revive();
  eng::Sequence NetTreatment();
  eng::Sequence RevivePash();
  eng::Sequence ReviveNet();
  eng::Sequence DoDamageIe();
  void StartInvincible();
  void OnBossKilled();
  // Switches collisions between two physics layers off until the fight is
  // left ("OnLeaveFightingScene" switches them on again). Pairs are counted:
  // a pair switched off by the set-up and by a revive meets again only when
  // both are over. Layers of 0 ask for nothing.
  static void IgnoreLayersForFight(int layer1, int layer2);
  // Told of each hit DoDamage applies (the damage and the attacker's name)
  // once the health has dropped; testing aids watch the role through it and
  // nothing of the hit depends on it.
  eng::Delegate<void(int, std::string_view)> damageWatcher;

  // ---- buffs, perks and world events (role_buffs.cpp) ----

  void addBuff(BuffType type);
  bool HasBuff(BuffType type) const;
  void updateBuff(float tick);
  void CloseAllBuff();
  void OnAddBuff(BaseBuff& buff) override;
  void OnRemoveBuff(BaseBuff& buff) override;
  void OnBuffMakeEffect(BaseBuff& buff) override;
  void LV1();
  void LV2();
  void LV3();
  void eh_SunComing();
  void eh_MoonComing();
  void eh_RainComing();
  void eh_RainEnd();
  void eh_RainQuickEnd();
  void eh_GodKillYou();
  void eh_AmmoFull();

  // ---- firing (role_fire.cpp) ----

  void Shot();
  eng::Sequence mtShotWaite(float i);
  void createSelfEffect();
  eng::Sequence startCreateEffectIE(float time);
  EffectArgs getEffectArgs() const;
  void NetSendShot();
  void NetShot();
  void NetcreateSelfEffect();
  eng::Sequence Net_startCreateEffectIE(float time);
  EffectArgs NetgetEffectArgs() const;
  void NetRoleSetFlamethrower(bool set);

  // ---- reload, weapon change, showing the weapon (role_reload.cpp) ----

  void StartReload(float timeReload);
  eng::Sequence waitReloadIE(float timeReload);
  void FinshReload();
  void NetSendStartReload(float timeReload);
  void NetStartReload(float timeReload);
  eng::Sequence Net_waitReloadIE(float timeReload);
  void eh_BreakReloadByMoveRun(eng::Ref<RoleBase> thisRole);
  void ReloadError();
  void breakReloadAnimator();
  bool IsAmmoMax() const;
  void AmmoMax();
  void ChangeWeapon(WeaponBase& weapon);
  void NetSendChangeWeapon(std::string_view changeWeaponName);
  void NetChangeWeapon(std::string_view changeWeaponName);
  eng::Sequence ChangeWeaponIng(std::string aniType);
  void HideWeapon();
  void ShowWeapon();
  eng::Ref<eng::Object> GetWeapon() const;
  std::string GetCurrectWeaponAniType() const;
  float enterTriggerofName(std::string_view triggerName);
  void WalkSound();
  void RunSound();

  // ---- consumables, pick-ups and grenades (role_items.cpp) ----

  int GrenadeNum() const { return grenadeNum; }
  void SetGrenadeNum(int value);
  int DrugNum() const { return drugNum; }
  void SetDrugNum(int value);
  int DrinkNum() const { return drinkNum; }
  void SetDrinkNum(int value);
  int FoodNum() const { return foodNum; }
  void SetFoodNum(int value);
  int LightPower() const { return m_LightPower; }
  void SetLightPower(int value);
  bool IsPickProp(propType type);
  bool PickPropNumber(propType type);
  void propMax();
  bool isPropEnough(propType type) const;
  void AddBattery();
  void UseBattery();
  int InitFlashlight();
  void SubLightPower();
  void UseDrink();
  void UseFood();
  void UseDrug();
  void OnUseFood(float hungerValue);
  void NetUseDrink();
  void NetUseFood();
  void NetUseDrug();
  void NetSendThrowProp(propType type, float x, float y);
  void NetThrowProp(propType netPropType, int netPropID, const eng::Vector3& position);
  void ReadyGrenade();
  void UseGrenade(const eng::Vector3& target, int prower);
  void StopGrenade();
  eng::Sequence Grenadeing();
  void NetReadyGrenade();
  void NetStopGrenade();
  void NetUseGrenade(const eng::Vector3& target, int prower);

 private:
  // One of a kind less; false, logged, with nothing changed, when none is left.
  bool SpendItem(propType type, std::string_view action);
  // Food, drinks, drugs or grenades carried; 0 for other kinds.
  int ItemCount(propType type) const;
  float HealthRatio() const;
  // What a throw shows on every device: the sound, the trigger, the end of grenade mode 1 s later.
  void ThrowGrenade();

 public:
  // ---- fields ----

  eng::NetworkInstanceId _netId{};  // the owning network player's id; 0 until set
  bool netDie = false;              // down: health reached 0
  RoleArgs roleArgs;
  eng::Vector3 effectAngle{0, 0, 0};       // template
  RoleFeatureData featureData;
  eng::Ref<eng::Object> effect;           // template: shown at night and in rain
  eng::Ref<eng::Object> eyeEffect;        // template: shown at night
  eng::Ref<eng::Renderer> smr;            // template: the body renderer
  std::shared_ptr<eng::Material> mat;     // the body's own material, rim-tinted at night
  eng::Color red{1, 0, 0, 1};             // template: the night rim colour
  bool isRevive = false;                  // revives itself at its next death
  eng::Ref<eng::Animator> myAnim;
  int currectHP = 0;
  int currectVit = 0;
  bool isRunOrWalk = false;  // the run button is held
  bool isInLevel = false;
  bool isInvincible = false;
  float timeVit = 0;
  float timeHpAdd = 0;
  bool isHunger = false;
  float hungerNum = 0;
  float hungerTime = 0;
  float hungerRate = 0;
  float walkVitTime = 0;
  float idleVitTime = 0;
  float idleHpTime = 0;
  std::string poisoningName;
  bool noHurt = false;
  eng::Ref<eng::Transform> hideWeaponPoint;  // the neck bone
  eng::Ref<eng::Transform> showWeaponPoint;  // the right hand: a team-mate's weapons hang there
  int dodge = 0;                             // percent
  int HP100 = 0;                             // health step: 2, 4 or 6
  int currectWeaponIndex = 0;
  bool isNovice1 = false;
  int hungerNumHpIndex = 1;
  std::string roleCode;
  std::map<std::string, eng::Ref<WeaponBase>, std::less<>> weaponDic;
  eng::Ref<WeaponBase> currectWeapon;
  std::string currectWeaponName;
  std::string weapon1Name;
  std::string weapon2Name;
  bool NeedReload = false;
  int moveType = 0;  // 0 idle, 1 walk, 2 run
  bool IsUseGrenade = false;
  float MoveWS = 0;
  float MoveAD = 0;
  float GrenadeWS = 0;
  float GrenadeAD = 0;
  bool repeatIsRunWalk = false;
  int grenadeNum = 0;
  int drinkNum = 0;
  int foodNum = 0;
  int BatteryNum = 0;
  int m_LightPower = 0;
  int drugNum = 0;
  float deltaShotTime = 0;
  bool InReloading = false;
  bool reloadBroken = false;
  bool fpsInReloading = false;
  int buffLevel = 0;
  std::vector<std::shared_ptr<BaseBuff>> buffList;  // in start order
  std::map<BuffType, std::shared_ptr<BaseBuff>> buffDic;
  std::vector<std::shared_ptr<BaseBuff>> rmBuffList;  // empty between ticks
  std::map<BuffType, std::shared_ptr<EftItem>> buffPreDic;

 private:
  // ---- private to role_setup.cpp and role_vitals.cpp ----

  // Why a fight set-up with these two weapons cannot go ahead (the role's
  // rows, the weapon rows and templates, the bones, the animator's layers,
  // states and parameters, the weapon holder), or empty when it can. Checked
  // before anything changes, so a refused set-up leaves the role as it was.
  std::string FightSetUpFault(std::string_view first, std::string_view second, bool local) const;
  // Steps of the fight set-up both the local role and a team-mate's copy run.
  void SetUpFightBody();
  void SetUpFightTail();
  // One carried weapon made from its template and hung under `holder`;
  // nullptr (logged, the copy destroyed) when the weapon refuses its rows.
  WeaponBase* MakeWeapon(std::string_view name, int lv, bool local, eng::Transform& holder);
  // The two weapons made, or none (the first destroyed when the second fails).
  bool MakeWeapons(std::string_view first, std::string_view second, int firstLv, int secondLv, bool local);
  // A red floating message of the vitals, only for the local role.
  void ShowRoleMessage(std::string_view txtId, float time, int type) const;
  void RaiseHunger() const;
  void RaiseHungerColor(const eng::Color& color) const;

  // ---- damage, death and revive: private (role_damage.cpp) ----
  enum class ReviveKind { Pash, SelfRevive, Treatment };
  eng::Sequence reviveSequence(ReviveKind kind);
  void raiseHealth();
  void dieNetworked(int type);
  void countDeath(std::string_view enemyName);
  void applyHit(std::string_view enemyName, int AttackType);
  void handleDeath(std::string_view enemyName, int type);

  bool isRun_ = false;
  bool isGrenadeOrWeapon_ = false;
  float moveSpeed_ = 0;
};
