// The death and revive panel. When the player dies the level root's death
// sequence calls Dead with the cause: the cause line is set and its stored
// counter raised, and in single play, while a revive is left and the story
// objective is still open, the panel offers one revive for 100 gems or a
// rewarded video during a 10-second countdown on unscaled time; when it runs
// out (or the player gives up, or no revive is allowed) the panel closes and
// the level root opens the results. It also arms the automatic revive of the
// role "C10022".
//
// A revive happens at most once per offer and only while revives are left:
// a video's reward arriving after a gem revive, or after the offer closed,
// does nothing. With no video ready the ad-failure notice shows; its button
// gives a fresh 10-s countdown.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
class Transform;
class TweenAnimation;
}  // namespace eng
class RoleBase;
class UILevel;
class UI_FilmType;

class ReviveDead : public eng::Component {
 public:
  static constexpr int kGemPrice = 100;
  static constexpr float kCountdown = 10;

  void Update() override;

  void Init(UILevel* ui, RoleBase* role);
  // Arms the role's automatic revive again; in network play the owner
  // announces it ("net_RoleSetRevie").
  void ReviveC10022();
  // Once per death, from the level root's death sequence.
  void Dead(int cause);
  // Closes the panel and opens the results; also the countdown's end and the
  // "give up" button.
  void ExitToBalance();
  void NetSend(bool setRevie);

  // Bound in the template.
  void MoneyRevei();
  void LookAdRevei();
  void AdFaild();
  void CloseDeposit();
  // The rewarded video's open and reward call-backs.
  void VidoOpen();
  void Revie();

  // True while the revive offer is open (counting, or waiting for a video).
  bool offerOpen() const { return offerOpen_; }
  // The countdown text of `seconds` left: its first character ("1" at 10).
  static std::string CountdownDigit(float seconds);

  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<RoleBase> role;
  int moneyReviePrice = kGemPrice;
  int revieNumber = 1;
  eng::Ref<eng::Transform> rect;
  eng::Ref<eng::TweenAnimation> doAni;
  eng::Ref<eng::Text> price;
  eng::Ref<eng::Button> moneyRevieBtn;
  eng::Ref<eng::Image> reviveCd;
  eng::Ref<eng::Text> reveiNumber;
  float reveTime = 0;
  bool isTime = false;
  eng::Ref<eng::Object> noMoney;
  eng::Ref<eng::Object> Deposit;
  eng::Ref<UILevel> uiLevel;
  eng::Ref<eng::Text> deadTypeText;
  std::string deadtype1, deadtype2, deadtype3, deadtype4, deadtype5;
  eng::Ref<eng::Object> adFaild;
  eng::Ref<eng::Object> loading;
  eng::Ref<UI_FilmType> uiFilm;
  bool isDead = false;
  eng::Tween tween;

 private:
  void StartCountdown();
  void KillCountdown();
  void SetShown(bool shown);
  static void Show(const eng::Ref<eng::Object>& go, bool shown);

  bool offerOpen_ = false;
  bool exiting_ = false;
};
