// The in-level shop a vending machine opens: each visit rolls a fresh offer
// (batteries and drinks in small stock, food on the defence maps or grenades
// elsewhere, one free lucky item) bought with the stored gold straight into
// the local player's inventory, and a few free full-ammunition refills per
// level (one per visit). While it is open the audio switches to the shop's
// mixer snapshot; the level root pauses the game offline.
//
// A purchase checks gold, stock and room again at the click: in network play
// the game runs on while the shop is open and the gold may fall meanwhile.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween.h"

namespace eng {
class Object;
class Text;
class Transform;
class TweenAnimation;
}  // namespace eng
class PropShop;
class UILevel;

class ShopUI : public eng::Component {
 public:
  static constexpr const char* kMixer = "Audio/Shop";
  static constexpr float kHideDelay = 0.5f;

  void Init(UILevel* ui);
  // A visit (the level root's OpenShop).
  void OpenShop();
  // Leaves the shop: the level root brings the HUD back; the panel hides 0.5 s later.
  void CloseShop();
  // After a purchase: 0 after a paid one (the gold counts to its new value), 1 otherwise.
  void UpdateBuy(int i);
  // Fills both weapons and types the refill line.
  void AmmoMax();
  void BuyAmooBGShow();
  void SureAmmoMax();
  void NoAmmoMax();
  void ShowExitPlane();
  void CloseExitPlane();
  // The desktop's Esc: cancels the open confirmation, else leaves the shop.
  void OnEscape();
  // A UI sound by index after `time` seconds.
  void PlaySound(int index, float time);
  void TextAni() {}
  void UpDateAll() {}
  void UpdateGold() {}

  // Refills a level allows: 3 on the defence maps, else 5.
  static int RefillsFor(const std::string& level);
  static bool DefenceMap(const std::string& level);
  // Between a visit and leaving it.
  bool open() const { return open_; }

  eng::Ref<eng::TweenAnimation> dta;
  eng::Ref<eng::Object> shopPlane;
  eng::Ref<eng::Object> exitPlane;
  eng::Ref<UILevel> uilevel;
  eng::Ref<eng::Transform> rec;
  bool isOpen = false;
  eng::Ref<eng::Text> ammoFull;
  std::string ammoFullText;
  std::vector<eng::Ref<eng::Text>> textLangue;
  eng::Ref<eng::Text> goldText;
  eng::Ref<PropShop> propShopSuiji;
  eng::Ref<PropShop> propShop1;
  eng::Ref<PropShop> propShop2;
  eng::Ref<PropShop> propShop5;
  eng::Ref<PropShop> ammoMax;
  // Loaded at Init from "Audio/Shop" unless one is set already.
  std::shared_ptr<eng::AudioMixer> shopAudio;
  std::array<eng::AudioMixerSnapshot, 2> snaphots;  // "Out", "Into"
  std::array<float, 2> openAidioWeight{0, 1};
  int maxAmmoNumber = 5;
  eng::Ref<eng::Text> maxAmmoNumberTimes;
  eng::Ref<eng::Object> buyAmmoBg;
  bool isUseShop = false;

 private:
  void Blend(float out, float into);
  void ShowRefills();
  eng::Sequence HideLater();

  eng::Tween goldTween_;
  eng::Tween ammoTween_;
  eng::SequenceHandle hide_;
  bool open_ = false;
};
