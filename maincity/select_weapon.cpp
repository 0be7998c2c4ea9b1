/*
 * Runs the weapon panel of one slot. OpenPanel, the list and the browse buttons all lead to
 * UpdateShowWeapon, which puts a weapon on the stand and sets the current name, prices and button
 * states that the button handlers then work from. A purchase writes the new level first and then
 * shows the same weapon again, so the panel is redrawn from the stored record. Equipping and a
 * finished try-out both write the slot's key and the run's equWeapon, then start a delayed closing
 * that a new opening can cancel. Init has to run before OpenPanel, since it builds the stand.
 */
#include "maincity/select_weapon.h"

#include "actors/weapon_base.h"
#include "app/data/app_logger_agent.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "maincity/main_weapon_prefab.h"
#include "maincity/object_rotate.h"
#include "maincity/select_weapon_touch.h"
#include "maincity/ui_main_city.h"
#include "maincity/weapon_info_ui.h"

namespace {

constexpr const char* kPage = "UI_SelectWeapon";

void Show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}
void ShowText(const eng::Ref<eng::Text>& t, bool on) {
  if (t) t->object().SetActive(on);
}
// Sets number and colour together; UpdatePriceColor later recolours the same texts without
// touching the number.
void Price(const eng::Ref<eng::Text>& t, int amount, bool enough) {
  if (!t) return;
  t->SetText(std::to_string(amount));
  t->color = enough ? SelectWeapon::kAffordable : SelectWeapon::kTooDear;
}
// Slots count from 0 in code and from 1 in the log: slot 0 is logged as "slot 1".
std::string SlotName(int slot) { return "slot " + std::to_string(slot + 1); }

}  // namespace

// Any value but 1 gives the first slot's key, so a stray slot number still yields a usable key.
const char* SelectWeapon::SlotKey(int slot) { return slot == 1 ? "TwoWeapon" : "OneWeapon"; }
const char* SelectWeapon::TryUseKey(int slot) { return slot == 1 ? "TwoWeaponTryUse" : "OneWeaponTryUse"; }

// The template's reference wins, and the search from this object is the fallback. The result can
// be null, so callers test it.
UIMainCity* SelectWeapon::Hub() const { return uiMainCity ? uiMainCity.get() : UIMainCity::Of(object()); }

void SelectWeapon::CloseToHub() {
  if (UIMainCity* hub = Hub()) hub->ExitSelectWeaponClick();
}

void SelectWeapon::ShowButton(const eng::Ref<eng::Button>& button, bool on) {
  if (button) button->object().SetActive(on);
}

// The stand is built first because the list entries and the rotator both come from it. The panel
// ends up hidden until the hub opens it.
void SelectWeapon::Init(MainWeaponPrefab* showcase) {
  mwp = eng::Ref<MainWeaponPrefab>(showcase);
  stand_ = WeaponStand(showcase ? &showcase->object() : nullptr);
  if (selectTouch) {
    selectTouch->selectWeaponUI = eng::Ref<SelectWeapon>(this);
    selectTouch->Init(stand_.GetList());
  }
  ore = eng::Ref<ObjectRotate>(stand_.Rotate());
  if (weaponInfoUI) weaponInfoUI->UpdateText();
  object().SetActive(false);
}

// The try-use key outranks the normal one: with both TwoWeaponTryUse and TwoWeapon set, slot 1
// reports the tried weapon.
std::string SelectWeapon::SlotWeapon(int slot) {
  const std::string tried = WeaponStore::SlotWeapon(TryUseKey(slot));
  if (!tried.empty()) return tried;
  // A damaged key falls back on the slot's weapon of this run: the one the
  // hub shows for the slot.
  return WeaponStore::SlotWeapon(SlotKey(slot), DataCenter::Instance().m_UserArgs.equWeapon[slot == 1 ? 1 : 0]);
}

std::string SelectWeapon::OtherSlotWeapon(int slot) { return SlotWeapon(slot == 1 ? 0 : 1); }

// Switches off the purchase effects of the last opening before anything else; Unlock depends on
// that, as it lights the first effect that is still off. Without a showcase it stops before any
// weapon is chosen.
void SelectWeapon::OpenPanel(int slot) {
  AppLoggerAgent::Instance().OnSubStart(kPage);
  for (const auto& o : unLockEffect) Show(o, false);
  for (const auto& o : upLevelEffect) Show(o, false);
  Show(loading, false);
  // A closing still under way would hide the weapon this opening shows.
  if (closing_) StopSequence(closingSequence_);
  // Reset by hand, because a stopped Close never reaches its own reset after the wait.
  closing_ = false;
  if (!stand_.valid() || stand_.Count() == 0) {
    eng::Log::Warning("WeaponPicker: no weapon showcase; the picker shows nothing");
    return;
  }
  if (ore) ore->OpenRotate();
  Language::Instance().SetText(EquiText);
  Language::Instance().SetText(TryUseText);
  store_.CheckPurse();
  if (slot != 0 && slot != 1) {
    eng::Log::Warning("WeaponPicker: slot " + std::to_string(slot) + " is not 0 or 1; slot 1 opened");
    slot = 0;
  }
  // Equipping, trying and browsing read ChangeID, not the argument, so the corrected slot has to
  // be stored here.
  ChangeID = slot;
  const std::string weapon = SlotWeapon(slot);
  index = stand_.Getindex(weapon);
  eng::Log::Info("WeaponPicker: opened for " + SlotName(slot) + " on " +
                 (weapon.empty() ? std::string("the first weapon") : weapon));
  UpdateShowWeapon(index, slot);
  if (selectTouch) selectTouch->OpenAutoSelect(index);
}

// Returns 0 when no weapon has been shown yet, which the handlers treat the same as locked.
int SelectWeapon::ShownLevel() { return currectName.empty() ? 0 : store_.Level(currectName); }

bool SelectWeapon::Tried() const { return RecorderCenter::Instance().IsInTryUse(currectName); }

// Redraws the whole panel for weapon i. A level of 0 or less takes the locked branch, anything
// higher the owned one, and each branch sets every button so that nothing stays over from the
// weapon shown before. When the stand returns no weapon, the earlier selection stays untouched.
void SelectWeapon::UpdateShowWeapon(int i, int slot) {
  WeaponBase* weapon = stand_.OpenSelectWapon(i);
  if (!weapon) return;
  index = i;
  currectWeapon = eng::Ref<WeaponBase>(weapon);
  currectName = weapon->staticInfo.name;
  selectedWSA = weapon->staticInfo;
  const int lv = ShownLevel();
  RecorderCenter& purse = RecorderCenter::Instance();
  if (lv <= 0) {
    ShowButton(equiBtn, false);
    ShowButton(leveUpBtn, false);
    ShowText(nextLvPriceText, false);
    Show(locked, true);
    unLockType = selectedWSA.unlockType;
    price = selectedWSA.price;
    ShowButton(unLockGoldBtn, false);
    // A locked weapon cannot be tried: a try button left from the weapon
    // shown before would try (and equip) it.
    ShowButton(tryUseBtn, false);
    // Type 0 is unlocked by a condition, so a text takes the place of the gem button and its
    // price.
    if (unLockType != 0) {
      ShowButton(unLockGemBtn, true);
      ShowText(unlockWeaponTypeText, false);
      ShowText(unLocGemkPriceText, true);
      Price(unLocGemkPriceText, price, purse.IsGemEngouh(price));
    } else {
      ShowButton(unLockGemBtn, false);
      ShowText(unLocGemkPriceText, false);
      ShowText(unlockWeaponTypeText, true);
      // One weapon on one platform gets a shared coming-soon text. Elsewhere the text key is the
      // weapon's name plus "UnLock", so UTS15 reads "UTS15UnLock".
      const bool comingSoon =
          currectName == "UTS15" && DataCenter::Instance().m_UserArgs.country == PlatformType::TapTap;
      const std::string condition = comingSoon ? "WeaponComingSoonText" : currectName + "UnLock";
      if (unlockWeaponTypeText) unlockWeaponTypeText->SetText(Language::Instance().GetText(condition));
    }
  } else {
    if (const WeaponDynamicArgs* row = DataCenter::Instance().GetWeaponDynamicInfo(currectName, lv)) selectedWDA = *row;
    ShowButton(unLockGoldBtn, false);
    ShowButton(unLockGemBtn, false);
    ShowText(unLocGemkPriceText, false);
    Show(locked, false);
    // The top level has no next price: nextLvPrice is left as it was, and the button and text that
    // would use it are hidden.
    if (lv != WeaponStore::kMaxLevel) {
      nextLvPrice = selectedWDA.NextLvPrice;
      ShowText(nextLvPriceText, true);
      Price(nextLvPriceText, nextLvPrice, purse.IsGoldEnough(nextLvPrice));
      ShowButton(leveUpBtn, true);
    } else {
      ShowButton(leveUpBtn, false);
      ShowText(nextLvPriceText, false);
    }
    ShowText(unlockWeaponTypeText, false);
    // A try-first weapon stays locked even at level 1 or above until the recorder lists it as
    // tried; then the equip button replaces the try button.
    if (selectedWSA.useType == 2) {
      const bool tried = Tried();
      Show(locked, !tried);
      ShowButton(equiBtn, tried);
      ShowButton(tryUseBtn, !tried);
    } else {
      ShowButton(equiBtn, true);
      ShowButton(tryUseBtn, false);
    }
  }
  eng::Log::Info("WeaponPicker: shows " + currectName + " level " + std::to_string(lv) + " for " + SlotName(slot));
  // Comes after the buttons are set, so that a HideEequiBtn call made during the list update is
  // not undone by the equip button shown above.
  if (selectTouch) selectTouch->UpdateSelectPanel(slot, *weapon);
  if (weaponInfoUI) weaponInfoUI->UpdateInfo(*weapon, lv);
}

void SelectWeapon::SelectUpdate(const std::string& name) { UpdateShowWeapon(stand_.Getindex(name), ChangeID); }

// Works from the price UpdateShowWeapon left in nextLvPrice. The last level that can be raised is
// kMaxLevel - 1.
void SelectWeapon::LeveUP() {
  if (!currectWeapon || ShownLevel() <= 0) return;
  const int level = currectWeapon->dynamicInfo.Level;
  if (level > WeaponStore::kMaxLevel - 1) return;
  RecorderCenter& purse = RecorderCenter::Instance();
  // A copy, since SelectUpdate below assigns currectName again.
  const std::string name = currectName;
  if (!purse.IsGoldEnough(nextLvPrice)) {
    playSound(kSoundRefused);
    eng::Log::Info("WeaponPicker: level-up of " + name + " refused: " + std::to_string(nextLvPrice) + " gold needed, " +
                   std::to_string(purse.GetGold()) + " held (sound 36)");
    return;
  }
  playSound(kSoundLevelUp);
  AppLoggerAgent& report = AppLoggerAgent::Instance();
  report.OnExchange("Exch_UpgradeWeapon_" + name, 1);
  purse.SubGold(nextLvPrice);
  report.OnBalance("-Gold", "UpgradeWeapon_" + name, nextLvPrice);
  report.OnLevelUp("UpgradeWeapon_" + name, std::to_string(level), std::to_string(level + 1));
  // Effects are indexed by the level being left: going from 2 to 3 lights upLevelEffect[1]. The
  // size test allows for a template with fewer effects.
  if (level >= 1 && level <= static_cast<int>(upLevelEffect.size()))
    Show(upLevelEffect[static_cast<std::size_t>(level - 1)], true);
  // The record and the model both get the new level before SelectUpdate, which reads the level
  // again to pick the next price and the buttons.
  purse.SetInt(name, level + 1);
  currectWeapon->InitLv(level + 1);
  eng::Log::Info("WeaponPicker: levelled up " + name + " " + std::to_string(level) + " -> " +
                 std::to_string(level + 1) + " for " + std::to_string(nextLvPrice) + " gold");
  SelectUpdate(name);
  if (UIMainCity* hub = Hub()) hub->UpdateGold();
}

void SelectWeapon::EquiOnClick() {
  if (!currectWeapon || ShownLevel() <= 0) return;
  const std::string name = currectName;
  const bool tried = Tried();
  if (selectedWSA.useType == 2 && !tried) return;
  // The list hides the equip button of the weapon in the other slot; the
  // check here keeps one weapon out of both slots whatever presses it.
  if (name == OtherSlotWeapon(ChangeID)) {
    eng::Log::Info("WeaponPicker: " + name + " already sits in the other slot");
    return;
  }
  // A tried weapon goes under the try-use key, so the weapon stored under the slot's normal key is
  // not overwritten.
  const char* key = tried ? TryUseKey(ChangeID) : SlotKey(ChangeID);
  RecorderCenter::Instance().SetString(key, name);
  DataCenter::Instance().m_UserArgs.equWeapon[static_cast<std::size_t>(ChangeID)] = name;
  AppLoggerAgent::Instance().OnUse("UseWeapon_" + name, 1);
  stand_.playEquWeaponSound(name);
  eng::Log::Info("WeaponPicker: equipped " + name + " in " + SlotName(ChangeID) + " (" + key + ")");
  // Goes before CloseToHub, which may hide the panel: OnDisable removes the models only while
  // closing_ is set.
  StartClosing();
  if (UIMainCity* hub = Hub()) hub->UpdateWeaponName();
  CloseToHub();
}

// Only unlock type 1 can be bought here; another type is refused just like a purse that is too
// small, and nothing is spent.
void SelectWeapon::UnLockGem() {
  if (!currectWeapon || ShownLevel() > 0) return;
  RecorderCenter& purse = RecorderCenter::Instance();
  const std::string name = currectName;
  if (unLockType != 1 || !purse.IsGemEngouh(price)) {
    playSound(kSoundRefused);
    eng::Log::Info("WeaponPicker: gem unlock of " + name + " refused: " + std::to_string(price) + " gems needed, " +
                   std::to_string(purse.GetGem()) + " held (sound 36)");
    return;
  }
  playSound(kSoundUnlock);
  Unlock(true);
}

// Handles type 0 at a gold price. Any other type, or too little gold, leads to the hub's shop and
// leaves the purse as it is.
void SelectWeapon::UnGoldLock() {
  if (!currectWeapon || ShownLevel() > 0) return;
  playSound(kSoundUnlock);
  RecorderCenter& purse = RecorderCenter::Instance();
  if (unLockType != 0 || !purse.IsGoldEnough(price)) {
    if (UIMainCity* hub = Hub()) hub->OpenShop();
    return;
  }
  Unlock(false);
}

// Does not check the purse itself, so callers must have done so. Level 1 is stored before
// SelectUpdate, which then takes the owned branch and hides the unlock buttons.
void SelectWeapon::Unlock(bool withGems) {
  RecorderCenter& purse = RecorderCenter::Instance();
  AppLoggerAgent& report = AppLoggerAgent::Instance();
  const std::string name = currectName;
  report.OnExchange((withGems ? "Exch_UnlockWeapon_Gem_" : "Exch_UnlockWeapon_") + name, 1);
  if (withGems)
    purse.SubGem(price);
  else
    purse.SubGold(price);
  report.OnBalance(withGems ? "-Gem" : "-Gold", "UnlockWeapon_" + name, price);
  purse.SetInt(name, 1);
  eng::Log::Info("WeaponPicker: unlocked " + name + " for " + std::to_string(price) + (withGems ? " gems" : " gold"));
  SelectUpdate(name);
  if (UIMainCity* hub = Hub()) withGems ? hub->UpdateGem() : hub->UpdateGold();
  // Lights one effect per unlock: a second unlock while the first effect is still on uses the next
  // one, and with all of them on nothing more is lit.
  for (const auto& o : unLockEffect)
    if (o && !o->activeSelf()) {
      o->SetActive(true);
      break;
    }
}

void SelectWeapon::TryUseOnClick() {
  if (!currectWeapon || selectedWSA.useType != 2 || ShownLevel() <= 0 || Tried()) return;
  Show(loading, true);
  Example& ads = Example::Inst();
  if (!ads.isRewardReady()) {
    // Asks for a video so that a later press may find one ready; this press grants nothing.
    ads.LoadRewardAd();
    Show(loading, false);
    eng::Log::Info("WeaponPicker: no video ready for " + currectName);
    return;
  }
  // The reward goes to the weapon the video was offered for, even when the
  // list shows another one by the time the video ends.
  tryName_ = currectName;
  // Callbacks from an earlier press are dropped first; otherwise one viewing could report its
  // reward more than once.
  ads.RemoveAllCallBack();
  ads.AddshowOpen(eng::Delegate<void()>::Bind(this, &SelectWeapon::VidoOpen));
  ads.AddShowCallBack(eng::Delegate<void()>::Bind(this, &SelectWeapon::TryUseAdSuccess));
  eng::Log::Info("WeaponPicker: video shown to try " + tryName_);
  // Taken before the showing starts, as the wrapper may change its video afterwards.
  // HideLoadingAfter only compares this pointer and never reads through it.
  const eng::RewardedVideo* shown = ads.rewardAd.get();
  ads.ShowRewardAd();
  // A video that fails before it opens never calls VidoOpen: the wait goes
  // once the wrapper has let go of the video, however the viewing ended.
  if (loading && loading->activeSelf()) StartSequence(HideLoadingAfter(shown));
}

eng::Sequence SelectWeapon::HideLoadingAfter(const eng::RewardedVideo* shown) {
  co_await eng::Until([shown] { return Example::Inst().rewardAd.get() != shown; });
  Show(loading, false);
}

void SelectWeapon::VidoOpen() { Show(loading, false); }

// Grants the try-out and equips at once: the slot's try-use key, the run's equWeapon and the tried
// list are all written, so Tried() holds when this weapon is next shown. It then closes the way
// EquiOnClick does.
void SelectWeapon::TryUseAdSuccess() {
  const std::string name = tryName_.empty() ? currectName : tryName_;
  tryName_.clear();
  if (name.empty()) return;
  RecorderCenter::Instance().SetString(TryUseKey(ChangeID), name);
  DataCenter::Instance().m_UserArgs.equWeapon[static_cast<std::size_t>(ChangeID)] = name;
  RecorderCenter::Instance().AddTryUse(name);
  stand_.playEquWeaponSound(name);
  eng::Log::Info(std::string("WeaponPicker: trying ") + name + " in " + SlotName(ChangeID) + " (" +
                 TryUseKey(ChangeID) + ")");
  StartClosing();
  if (UIMainCity* hub = Hub()) hub->UpdateWeaponName();
  CloseToHub();
}

void SelectWeapon::PreviousWeapon() { Browse(-1); }
void SelectWeapon::NextWeapon() { Browse(1); }

// The remainder keeps the sign of a negative number in C++, hence the added count: with 5 weapons,
// stepping back from 0 gives (-1 + 5) % 5 = 4, and forward from 4 gives 0. The test for an empty
// stand also prevents a division by zero.
void SelectWeapon::Browse(int step) {
  const int count = stand_.Count();
  if (count == 0 || !currectWeapon) return;
  const int next = ((index + step) % count + count) % count;
  UpdateShowWeapon(next, ChangeID);
  if (selectTouch) selectTouch->OpenAutoSelect(next);
  playSound(kSoundEntry);
}

void SelectWeapon::Exit() {
  playSound(kSoundExit);
  StartClosing();
}

void SelectWeapon::OnBack() {
  eng::Log::Info("WeaponPicker: closed");
  Exit();
  CloseToHub();
}

// Stops a wait already running, so only one closing is pending and the full delay starts afresh.
void SelectWeapon::StartClosing() {
  if (closing_) StopSequence(closingSequence_);
  closingSequence_ = StartSequence(Close());
}

// closing_ is true just for the length of the wait. That is how OpenPanel knows to cancel the
// removal of the models, and OnDisable to do it early.
eng::Sequence SelectWeapon::Close() {
  AppLoggerAgent::Instance().OnSubEnd(kPage);
  if (ore) ore->RestStartAngle();
  Show(locked, false);
  closing_ = true;
  co_await eng::Seconds(kCloseDelay);
  closing_ = false;
  stand_.CloseAllWeapon();
}

void SelectWeapon::OnDisable() {
  // The hub may hide the panel before the closing wait is over: the models
  // go with it rather than stay on the stand.
  if (closing_) stand_.CloseAllWeapon();
  closing_ = false;
}

void SelectWeapon::playSound(int index) {
  if (UIMainCity* hub = Hub()) hub->PlaySound(index);
}

// Recolours the prices already on show when the purse changes. A hidden panel is skipped, as
// UpdateShowWeapon colours the prices it shows on the next opening.
void SelectWeapon::UpdatePriceColor() {
  if (!object().activeInHierarchy()) return;
  RecorderCenter& purse = RecorderCenter::Instance();
  if (nextLvPriceText) nextLvPriceText->color = purse.IsGoldEnough(nextLvPrice) ? kAffordable : kTooDear;
  if (unLocGemkPriceText) unLocGemkPriceText->color = purse.IsGemEngouh(price) ? kAffordable : kTooDear;
}

// Holds only until the next UpdateShowWeapon, which decides on the button again.
void SelectWeapon::HideEequiBtn() { ShowButton(equiBtn, false); }

void SelectWeapon::UpdateWeaponAllLangue() {
  if (selectTouch) selectTouch->UpdateAllWeaponLangue();
}
