// The weapon picker for one slot: shows the slot's weapon on the weapon
// showcase with its stats card and a list of every weapon, and lets the
// player upgrade the shown weapon with gold (levels 1 to 5), equip it into
// the slot, unlock a locked one with gems or try a try-first one after a
// rewarded video. Purchases check the purse first: a refusal plays sound 36
// and changes nothing. The hub calls Init while it is built and OpenPanel
// from the slot's opening sequence; the panel's buttons call the rest.
#pragma once

#include <string>
#include <vector>

#include "app/data/weapon_records.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "maincity/weapon_stand.h"
#include "maincity/weapon_store.h"

namespace eng {
class Button;
class Object;
class RewardedVideo;
class Text;
}  // namespace eng
class MainWeaponPrefab;
class ObjectRotate;
class SelectWeaponTouch;
class UIMainCity;
class WeaponBase;
class WeaponInfoUI;

class SelectWeapon : public eng::Component {
 public:
  static constexpr float kCloseDelay = 0.5f;  // before the models go
  // Main-city sound indexes.
  static constexpr int kSoundEntry = 10, kSoundExit = 25, kSoundLevelUp = 27, kSoundUnlock = 28, kSoundRefused = 36;
  static constexpr eng::Color kAffordable = eng::Color::White();
  static constexpr eng::Color kTooDear{1, 0.25f, 0.25f, 1};

  // The normal and try-use keys of slot 0 ("OneWeapon") and slot 1 ("TwoWeapon").
  static const char* SlotKey(int slot);
  static const char* TryUseKey(int slot);

  void Init(MainWeaponPrefab* showcase);
  void OpenPanel(int slot);
  void UpdateShowWeapon(int i, int slot);
  void SelectUpdate(const std::string& name);
  void LeveUP();
  void EquiOnClick();
  void UnLockGem();
  void UnGoldLock();
  void TryUseOnClick();
  void VidoOpen();
  void TryUseAdSuccess();
  // The list's browse buttons (and the arrow keys): the weapon before or
  // after the shown one, round the ends, scrolled into view.
  void PreviousWeapon();
  void NextWeapon();
  void Exit();
  // The "Back" button: Exit, then the hub's closing of the picker.
  void OnBack();
  void playSound(int index);
  void UpdatePriceColor();
  void HideEequiBtn();
  void UpdateWeaponAllLangue();

  // The weapon that sits in the other slot than `slot`: its try-use key when
  // set, else its normal key, as OpenPanel reads slots ("" for none).
  std::string OtherSlotWeapon(int slot);
  // The weapon of `slot` (0 or 1) the same way.
  std::string SlotWeapon(int slot);
  WeaponStore& store() { return store_; }
  const WeaponStand& stand() const { return stand_; }

  void OnDisable() override;

  // Template.
  eng::Ref<UIMainCity> uiMainCity;
  eng::Ref<eng::Button> leveUpBtn, unLockGoldBtn, unLockGemBtn, equiBtn, tryUseBtn;
  eng::Ref<WeaponInfoUI> weaponInfoUI;
  eng::Ref<SelectWeaponTouch> selectTouch;
  eng::Ref<eng::Text> unLocGemkPriceText, nextLvPriceText, EquiText, TryUseText, unlockWeaponTypeText;
  eng::Ref<eng::Object> locked;
  std::vector<eng::Ref<eng::Object>> unLockEffect, upLevelEffect;
  eng::Ref<eng::Object> loading;

  // State.
  int ChangeID = 0;
  int index = 0;
  eng::Ref<WeaponBase> currectWeapon;
  std::string currectName;
  WeaponStaticArgs selectedWSA;
  WeaponDynamicArgs selectedWDA;
  int unLockType = 0;
  int price = 0;
  int nextLvPrice = 0;
  eng::Ref<MainWeaponPrefab> mwp;
  eng::Ref<ObjectRotate> ore;

 private:
  UIMainCity* Hub() const;
  void CloseToHub();
  // Pays `price` for the shown locked weapon and stores it owned at level 1.
  void Unlock(bool withGems);
  eng::Sequence HideLoadingAfter(const eng::RewardedVideo* shown);
  void Browse(int step);
  void StartClosing();
  eng::Sequence Close();
  int ShownLevel();
  bool Tried() const;
  void ShowButton(const eng::Ref<eng::Button>& button, bool on);

  WeaponStand stand_;
  WeaponStore store_;
  std::string tryName_;  // the weapon a video was offered for
  bool closing_ = false;  // the models go once the closing wait is over
  eng::SequenceHandle closingSequence_;
};
