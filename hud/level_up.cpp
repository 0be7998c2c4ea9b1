/*
 * Offers upgrades, applies the one picked and keeps host and clients in step. The table of Upgrade
 * constants says what each pick does; the button methods and their Net replays both go through
 * Pick, which finds the button by slot, applies its next level and closes the chooser. The flag
 * shown_ links Show, Pick and CloseLevelUp: it decides whether a local pick counts and whether the
 * level root is told of the close. Init must run before Show, as it chooses the button set that
 * the slots index.
 */
#include "hud/level_up.h"

#include "actors/flashligh.h"
#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "effects/audio_mgr.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/grenade_ui.h"
#include "hud/levelup_btn.h"
#include "hud/min_map.h"
#include "hud/panel_net.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"
#include "level/supply_ui.h"
#include "level/ui_def_model_type.h"

namespace {

constexpr int kOpenSound = 9;
constexpr const char* kChinesePrefix = "等级.";
constexpr const char* kPrefix = "LV.";

// Calls one of three level operations of `target`, if it is there.
template <class T>
void Level(const eng::Ref<T>& target, int level, void (T::*lv1)(), void (T::*lv2)(), void (T::*lv3)()) {
  if (!target) {
    eng::Log::Warning("Level-up: the upgrade's target is missing; the level is counted, nothing changes");
    return;
  }
  T& t = *target;
  if (level == 1) (t.*lv1)();
  if (level == 2) (t.*lv2)();
  if (level == 3) (t.*lv3)();
}

}  // namespace

struct LevelUp::Upgrade {
  const char* name;
  int slot;
  int sound;
  void (*relay)();
  void (*apply)(LevelUp&, int level);
};

// Builds one constant per upgrade: AddBattery gives kAddBattery with slot 1 and sound 11, whose
// relay sends net_DefAddBattery and whose apply calls LV1, LV2 or LV3 of up.fls. Target is the
// name of a LevelUp member, so the object is looked up at the time of the pick.
#define DUSKFRONT_UPGRADE(Op, Slot, Sound, Target, L1, L2, L3, Type)                                        \
  const LevelUp::Upgrade k##Op{#Op, Slot, Sound, [] { KvEventCenter::Instance().SendEvent(ev::net_Def##Op); },                                  \
                               [](LevelUp& up, int level) { Level<Type>(up.Target, level, &Type::L1, &Type::L2, &Type::L3); }};

DUSKFRONT_UPGRADE(AddGps, 0, 10, mimp, LV1, LV2, LV3, MinMap)
DUSKFRONT_UPGRADE(AddDefTower, 0, 33, def, TowerPowerLv1, TowerPowerLv2, TowerPowerLv3, UIDefModelType)
DUSKFRONT_UPGRADE(AddBattery, 1, 11, fls, LV1, LV2, LV3, Flashligh)
DUSKFRONT_UPGRADE(AddShopTime, 2, 12, ambt, LV1, LV2, LV3, AutoMatBuyButton)
DUSKFRONT_UPGRADE(AddAmmoTime, 2, 14, def, GetAmmoTimeLv1, GetAmmoTimeLv2, GetAmmoTimeLv3, UIDefModelType)
DUSKFRONT_UPGRADE(AddHunger, 3, 13, role, LV1, LV2, LV3, RoleBase)
DUSKFRONT_UPGRADE(AddGreadePower, 4, 15, grenadeUI, LV1, LV2, LV3, GrenadeUI)
DUSKFRONT_UPGRADE(AddOpenSpeed, 5, 14, sup, LV1, LV2, LV3, SupplyUI)
DUSKFRONT_UPGRADE(AddRepairTowerSpeed, 5, 34, def, RepTowerTimeLv1, RepTowerTimeLv2, RepTowerTimeLv3, UIDefModelType)
#undef DUSKFRONT_UPGRADE

void LevelUp::Init(UILevel* ui, RoleBase* m_Role, MinMap* mpMap, Flashligh* m_fls, AutoMatBuyButton* mab,
                   GrenadeUI* M_greandeUI, UIDefModelType* M_def) {
  uilevel = ui;
  role = m_Role;
  mimp = mpMap;
  fls = m_fls;
  ambt = mab;
  grenadeUI = M_greandeUI;
  // The crate panel lives in the level root, outside this block.
  if (!sup && ui) sup = ui->supplyUI;
  // Whether M_def is given decides the mode. The other set and the rescue buttons are hidden, and
  // btns becomes the set that Show and Pick work on.
  const bool defence = M_def != nullptr;
  def = M_def;
  btns = defence ? btns2 : btns1;
  for (const eng::Ref<LevelupBtn>& b : defence ? btns1 : btns2)
    if (b) b->object().SetActive(false);
  for (const eng::Ref<LevelupBtn>& b : rescueBtns)
    if (b) b->object().SetActive(false);

  const Language& language = Language::Instance();
  for (const eng::Ref<eng::Text>& text : texts) language.SetText(text);
  if (hudnet::NetClient()) {
    if (textR) textR->object().SetActive(false);
    if (netTextR) {
      netTextR->object().SetActive(true);
      netTextR->SetText(language.GetText("NetUI_LeftRewardClientText"));
    }
  } else {
    if (netTextR) netTextR->object().SetActive(false);
    if (textR) textR->object().SetActive(true);
    if (textR) textR->SetText(language.GetText(hudnet::NetHost() ? "NetUI_LeftRewardServerText" : "LeftRewardText"));
  }
  const std::string prefix = DataCenter::Instance().m_UserArgs.language == "Chinese" ? kChinesePrefix : kPrefix;
  for (std::size_t i = 0; i < btns.size(); ++i)
    if (btns[i]) btns[i]->Init(prefix, static_cast<int>(i));
  if (bg) bg->transform().SetLocalScale({0, 0, 0});
  shown_ = false;
  object().SetActive(false);
}

void LevelUp::Grow(float to) {
  // The earlier tween is stopped first, or two would set the scale of bg at once. The new one runs
  // on unscaled time because the game is paused while the chooser is open.
  grow_.Kill(false);
  if (!bg) return;
  grow_ = eng::tween::Scale(bg->transform(), to, kOpenSeconds).SetEase(eng::Ease::InOutQuad).SetUnscaled();
}

void LevelUp::Show() {
  object().SetActive(true);
  // Set before the exit for full upgrades below: CloseLevelUp tells uilevel only when this flag is
  // set.
  shown_ = true;
  offered_.clear();
  AudioMgr::Instance().PlayUISound(kOpenSound, 0);
  if (hudnet::NetClient()) {
    // The host picks; this peer waits for its replay.
    for (const eng::Ref<LevelupBtn>& b : btns)
      if (b) b->Close();
    Grow(1);
    eng::Log::Info("Level-up shown: waiting for the host's pick");
    return;
  }
  std::vector<int> open;
  for (std::size_t i = 0; i < btns.size(); ++i) {
    if (!btns[i]) continue;
    btns[i]->object().SetActive(false);
    if (!btns[i]->full()) open.push_back(static_cast<int>(i));
  }
  if (open.empty()) {
    // Every upgrade is full: nothing could be clicked and the game would stay paused.
    eng::Log::Warning("Level-up: every upgrade is at its last level; nothing offered");
    CloseLevelUp();
    return;
  }
  auto place = [this](int slot, const eng::Ref<eng::Object>& at) {
    eng::Transform& t = btns[static_cast<std::size_t>(slot)]->object().transform();
    t.object().SetActive(true);
    if (at) t.SetLocalPosition(at->transform().localPosition());
    offered_.push_back(slot);
  };
  if (open.size() < 2) {
    place(open.front(), mp);
  } else {
    // open holds slot numbers, while a and b are positions in it. With slots 1 and 4 of six full
    // it is {0, 2, 3, 5}, so a = 1 and b = 3 offer slots 2 and 5. The redraw for b can end because
    // this branch has at least two entries.
    KvRandomUtil& random = KvRandomUtil::Instance();
    const int n = static_cast<int>(open.size());
    const int a = random.Range(0, n);
    int b = random.Range(0, n);
    while (b == a) b = random.Range(0, n);
    place(open[static_cast<std::size_t>(a)], lp);
    place(open[static_cast<std::size_t>(b)], rp);
  }
  for (const eng::Ref<LevelupBtn>& b : btns)
    if (b) b->Open();
  // The buttons stay closed while the panel grows; ShowComple opens them when the tween ends.
  CloseAllBtn();
  Grow(1);
  grow_.OnComplete(eng::Delegate<void()>::Bind(this, &LevelUp::ShowComple));
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
  std::string slots;
  for (int s : offered_) slots += (slots.empty() ? "" : ", ") + std::to_string(s);
  eng::Log::Info("Level-up shown: slots " + slots);
}

void LevelUp::ShowComple() {
  for (const eng::Ref<LevelupBtn>& b : btns)
    if (b) b->Open();
}

void LevelUp::CloseAllBtn() {
  for (const eng::Ref<LevelupBtn>& b : btns)
    if (b) b->Close();
}

void LevelUp::CloseLevelUp() {
  grow_.Kill(false);
  if (bg) bg->transform().SetLocalScale({0, 0, 0});
  object().SetActive(false);
  // Only a chooser that was open hands the menu back: the level root may
  // call here while closing it, and a closed chooser must not restart time.
  if (!shown_) return;
  // Cleared before uilevel is called, so a call back into this method returns at the test above.
  shown_ = false;
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
  if (uilevel) uilevel->CloseLevelUp();
}

void LevelUp::Pick(const Upgrade& upgrade, bool replay) {
  // A replay skips this test, since the host's pick has to count even if this peer's chooser is
  // closed.
  if (!replay && !shown_) {
    eng::Log::Warning(std::string("Level-up: ") + upgrade.name + " ignored, the chooser is not open");
    return;
  }
  const std::size_t slot = static_cast<std::size_t>(upgrade.slot);
  if (slot >= btns.size() || !btns[slot]) {
    eng::Log::Error(std::string("Level-up: no slot ") + std::to_string(upgrade.slot) + " for " + upgrade.name);
    if (shown_) CloseLevelUp();
    return;
  }
  // Only a direct pick on the host is relayed; a replay came from a relay and must not start
  // another.
  if (!replay && hudnet::NetHost()) upgrade.relay();
  AudioMgr::Instance().PlayUISound(upgrade.sound, 0);
  if (!replay) CloseAllBtn();
  LevelupBtn& b = *btns[slot];
  // apply gets the level being reached: with lv 0 it runs the first operation and lv becomes 1.
  // For a full button the operation is skipped, and the clamp below keeps the raised lv from
  // passing kMaxLevel.
  if (!b.full()) upgrade.apply(*this, b.lv + 1);
  ++b.lv;
  if (b.lv > LevelupBtn::kMaxLevel) b.lv = LevelupBtn::kMaxLevel;
  eng::Log::Info(std::string("Level-up: ") + upgrade.name + " to level " + std::to_string(b.lv));
  // A replay arriving while this peer's chooser is closed changes no menu.
  if (!replay || shown_) CloseLevelUp();
}

// Makes three methods per upgrade: Op for the button, NetSendOp for the relay alone and NetOp for
// the replay. A new upgrade needs a line in the list below, one in the table above and the three
// declarations in the class.
#define DUSKFRONT_UPGRADE_OPS(Op)                           \
  void LevelUp::Op() { Pick(k##Op, false); }                \
  void LevelUp::NetSend##Op() {                             \
    if (hudnet::NetHost()) k##Op.relay();                   \
  }                                                         \
  void LevelUp::Net##Op() { Pick(k##Op, true); }

DUSKFRONT_UPGRADE_OPS(AddGps)
DUSKFRONT_UPGRADE_OPS(AddDefTower)
DUSKFRONT_UPGRADE_OPS(AddBattery)
DUSKFRONT_UPGRADE_OPS(AddShopTime)
DUSKFRONT_UPGRADE_OPS(AddAmmoTime)
DUSKFRONT_UPGRADE_OPS(AddHunger)
DUSKFRONT_UPGRADE_OPS(AddGreadePower)
DUSKFRONT_UPGRADE_OPS(AddOpenSpeed)
DUSKFRONT_UPGRADE_OPS(AddRepairTowerSpeed)
#undef DUSKFRONT_UPGRADE_OPS
