/*
 * Drives an armed player: Create loads the weapon first, because the skill view and the firing
 * interval both come from its data, and Process then advances the current action and two timers
 * that pick a target and fire. HandleAction swaps the current action, and a move action calls back
 * into the player to fade animator layers and play steps. Fades run as sequences beside the tick,
 * so OnDead stops them before it sets the final weights.
 */
#include "actors/kv_player.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "actors/kv_weapon.h"
#include "actors/move_action.h"
#include "actors/weapon_mgr.h"
#include "app/data/data_center.h"
#include "app/data/define.h"
#include "effects/audio_mgr.h"
#include "effects/hp_bar.h"
#include "effects/skill_view.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/kv_random_util.h"

namespace {

// Pistols stay in the hand: they are never carried on the back.
bool IsPistol(const KvWeapon& weapon) {
  static constexpr std::array<std::string_view, 5> pistols{"M9", "P226", "MARK7", "M500", "WUZI"};
  for (std::string_view p : pistols) {
    // Either name is enough, but it must match in full: "M9 copy" would not count as "M9".
    if (weapon.object().name() == p || weapon.MyInfo.Name == p) return true;
  }
  return false;
}

}  // namespace

void KvPlayer::Create(const std::any& data) {
  IsMainPlayer = true;
  Camp = CampType::Justice;
  KvCharacter::Create(data);
  Vision = 100;
  // The pointer form of any_cast gives null on another type instead of throwing; the player then
  // has no record and stays unarmed.
  const PlayerCreateData* record = std::any_cast<PlayerCreateData>(&data);
  myCreateData = record ? std::optional<PlayerCreateData>(*record) : std::nullopt;
  IsInvincible = false;
  initWeapons();
  if (KvWeapon* weapon = MyWeapon.get()) {
    MakeSkillView({weapon->MyInfo.SkillId});
  } else {
    // Without a weapon there is no skill to shoot with.
    eng::Log::Error("KvPlayer " + object().name() + ": created without a weapon; it cannot shoot");
  }
  initHpHar(HpBarType::MainPlayer);
  hideWeaponPoint = transform().Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck");
  showWeaponPoint = transform().Find(Define::B_WeaponBone);
}

void KvPlayer::initWeapons() {
  if (!myCreateData || myCreateData->WeaponId == 0) return;
  const auto& configs = DataCenter::Instance().WeaponCfgDic;
  const WeaponCfg* config = nullptr;
  if (configs) {
    auto found = configs->find(myCreateData->WeaponId);
    if (found != configs->end()) config = &found->second;
  }
  if (!config) {
    eng::Log::Error("KvPlayer: no weapon configuration " + std::to_string(myCreateData->WeaponId));
    return;
  }
  KvWeapon* weapon = WeaponMgr::Instance().CreateWeapon(config->Name);
  if (!weapon) return;
  if (!weapon->Init(myCreateData->WeaponId, transform().Find(Define::B_WeaponBone), myCreateData->WeaponLvl)) {
    return;
  }
  weapon->object().SetActive(true);
  // Held only after Init succeeds, since MyInfo, and with it the firing interval, is filled there.
  MyWeapon = weapon;
  shotCd = weapon->MyInfo.Speed;
}

void KvPlayer::Process(float tick) {
  UpdateCurrentAction(tick);
  if (Hp() > 0) updateShot(tick);
}

void KvPlayer::updateShot(float tick) {
  checkEnemyDelta += tick;
  if (checkEnemyDelta > 1) {
    checkEnemyDelta -= 1;
    LockATarget();
  }
  shotDelta += tick;
  // At most one shot per call. With shotCd 0.5 and ticks of 0.3, the second tick reaches 0.6,
  // fires and keeps 0.1; the fourth reaches 0.7 and fires again.
  if (shotCd <= shotDelta) {
    shotDelta -= shotCd;
    Shot();
  }
}

void KvPlayer::Shot() {
  KvWeapon* weapon = MyWeapon.get();
  SkillView* skills = MySkillAction.get();
  if (weapon && skills) skills->CastSkill(weapon->MyInfo.SkillId);
  Trigger("Shot");
}

void KvPlayer::HandleAction(ActionType actionType, std::function<void(bool)> callback, const std::any&) {
  if (curAction && curAction->Type == actionType) return;
  auto stored = actionDic.find(actionType);
  std::shared_ptr<BaseAction> action = stored != actionDic.end() ? stored->second : createAction(actionType);
  if (actionType == ActionType::Idle) {
    // The cast comes before the division to keep the fraction: a draw of 850 passes 0.85.
    action->Start(std::move(callback), static_cast<float>(KvRandomUtil::Instance().Range(500, 1300)) / 1000);
    SetLayerWeight(1, 0);
    SetLayerWeight(2, 0);
  } else {
    action->Start(std::move(callback), std::any());
  }
  // The old action moves to prevAction only after the new one has started, so during Start
  // curAction is still the old one.
  prevAction = std::move(curAction);
  curAction = std::move(action);
}

void KvPlayer::SetLayerWeight(int layer, float weight) { StartSequence(FadeLayer(layer, weight)); }

eng::Sequence KvPlayer::FadeLayer(int layer, float weight) {
  eng::Animator* animator = MyAnim.get();
  if (!animator) co_return;
  // From 0.2 to 1 the step is 0.08. It is fixed here and added to whatever weight the layer has at
  // each wake-up.
  const float step = (weight - animator->GetLayerWeight(layer)) / 10;
  for (int i = 0; i < 10; ++i) {
    co_await eng::Seconds(0.02);
    // Looked up again after each wait, as the animator may have been destroyed while this sequence
    // slept.
    animator = MyAnim.get();
    if (!animator) co_return;
    animator->SetLayerWeight(layer, animator->GetLayerWeight(layer) + step);
  }
  // Lands on the exact weight, clearing the rounding left by ten additions.
  animator->SetLayerWeight(layer, weight);
}

void KvPlayer::WalkSound() {
  if (!roleArgs) return;  // no role row, so no walking sounds
  if (!roleArgs->WalkAudioList.empty()) AudioMgr::Instance().PlayAudioByRandom(roleArgs->WalkAudioList, GetPosition());
}

void KvPlayer::HiedWeapon() {
  KvWeapon* weapon = curWeapon.get();
  if (!weapon) return;
  if (!IsPistol(*weapon) && hideWeaponPoint) {
    weapon->transform().SetParent(hideWeaponPoint.get(), true);
    weapon->transform().SetLocalPosition({0, -0.5f, -0.5f});
    weapon->transform().SetLocalEulerAngles({0, 45, 90});
  }
  AudioMgr::Instance().StopAudio(weapon->MyInfo.Name);
}

void KvPlayer::ShowWeapon() {
  KvWeapon* weapon = curWeapon.get();
  if (!weapon || IsPistol(*weapon) || !showWeaponPoint) return;
  if (weapon->transform().parent() == showWeaponPoint.get()) return;
  weapon->transform().SetParent(showWeaponPoint.get(), true);
  weapon->transform().SetLocalPosition(weapon->MyInfo.Pos);
  weapon->transform().SetLocalEulerAngles(weapon->MyInfo.Rot);
}

void KvPlayer::OnDead() {
  CurState = ObjectLifeCycle::Dead;
  StopAllSequences();
  if (eng::Animator* animator = MyAnim.get()) {
    // Written directly, as SetLayerWeight would start a new fade.
    animator->SetLayerWeight(1, 0);
    animator->SetLayerWeight(2, 0);
  }
  Trigger("Dead");
  if (HpBar* bar = myHpBar.get()) bar->Hide();
}

std::shared_ptr<BaseAction> KvPlayer::CreateMoveAction() { return std::make_shared<MoveAction>(ActionType::Move, this); }
