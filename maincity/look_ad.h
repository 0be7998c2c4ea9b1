// The rewarded-video TV: a video for 1000 gold or 100 gold declined, ten views
// a day, a 60 s cool-down counted down on the TV. The TV is the scene's object
// tagged "T_MainCityTv" (a sphere collider, the tap target, and the children
// "liwu" the gift, "Snow" and "3DText" the countdown); the allowance and the
// cool-down are stored, so they outlive fights and restarts.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Collider;
class Object;
class Text;
class TextMesh;
class TweenAnimation;
}  // namespace eng

class LookAd : public eng::Component {
 public:
  static constexpr int kCoolDown = 60;  // seconds after each choice
  static constexpr int kVideoGold = 1000;
  static constexpr int kDeclineGold = 100;
  // The reachability line is checked again every this many frames.
  static constexpr int kReachabilityFrames = 500;

  void Init();
  void Open();
  // While a hub panel is open the gift is hidden; afterwards it returns only
  // on an open TV, else the countdown returns while views remain.
  void CloseTV2();
  void OpenTV2();

  void UpdateText();
  void IsInternet();
  // Controls: watch, decline (also the block's "Back").
  void Look();
  void NoLook();
  void VidoOpen();
  void FinshRewardAD();
  void FinshLookAD();
  void GetLookAdTime();
  void OpenTv();
  void CloseTv();
  void UpdateText3D(int seconds);
  void myFixedUpdate(float tick);
  // Brings the allowance and the cool-down up to date with the wall clock.
  void checkTime();
  // The app's pause notification: pausing notes the time, resuming catches up.
  void OnApplicationPause(bool paused);
  void AdFail(const std::string& id, const std::string& message);
  void FildRewadAd(const std::string& id, const std::string& message);
  void CloseADFaild();

  // "00:09", "00:60", "01:01", "10:00": the countdown text for `seconds`.
  static std::string CountdownText(int seconds);

  eng::Ref<eng::Object> tv, liwu, snowEffect;
  eng::Ref<eng::TextMesh> text3D;
  bool isTimeInCd = false;
  int lookAdTimeCd = 0;
  float cdTimeDelta = 0;
  std::string notNet, usewifi, langue;

  // Template.
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::TweenAnimation> dta;
  eng::Ref<eng::Object> bg, loading, adFaild;
  eng::Ref<eng::Text> timeText, message;

  void Update() override;
  void OnDestroy() override;

 private:
  void PanelHidden();
  void PaidChoice(int gold);
  bool ViewsLeft() const;
  void ShowText3D(bool shown);
  eng::Collider* TvCollider() const;
  bool registered_ = false;
};
