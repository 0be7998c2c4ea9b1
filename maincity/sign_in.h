// The daily sign-in: seven rewards, one a calendar day by the time server's
// date, claimed in order: gems, a weapon, gold, gems, gold, gems, a second
// weapon. Nothing in the hub opens it; a host calls Init when the main city
// loads and IntoCity to ask the time server for today.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/platform/wall_clock.h"

namespace eng {
class Button;
class Object;
class Text;
class TweenAnimation;
}  // namespace eng
class MainWeaponPrefab;

class SignIn : public eng::Component {
 public:
  static constexpr int kSteps = 7;
  static constexpr const char* kNoDay = "1970101";

  // What each step pays.
  enum class Kind { Gems, Gold, Weapon };
  struct Step {
    Kind kind;
    int amount;          // gems or gold
    const char* weapon;  // for a weapon step
    const char* reason;  // analytics
  };
  static const Step& StepOf(int n);  // n 1 to 7

  void Init();
  void IntoCity();
  void GetTimeSD(const std::string& respTxt);

  void OpenSignIn();
  void CloseSignIn();
  void BtnOpenSgin();
  void BtnCloseSgin();
  void SignInOnClick();
  void SignInSuccess1();
  void SignInSuccess2();
  void SignInSuccess3();
  void SignInSuccess4();
  void SignInSuccess5();
  void SignInSuccess6();
  void SignInSuccess7();
  void FinshSingn();
  void isSgin();
  void SplitTime(const std::string& dateTime);

  // The time server's reply "yyyy-MM-dd HH:mm:ss" (blanks around it allowed);
  // nothing for any other text or an impossible date.
  static std::optional<eng::LocalDateTime> ParseReply(const std::string& reply);
  // yyyyMMdd with leading zeros, so that no two days share a key.
  static std::string DayKey(int year, int month, int day);

  std::string singDay = kNoDay;
  int singTimes = 0;
  std::string currectDay;
  int year = 0, mouth = 0, day = 0, hour = 0, min = 0, sec = 0;
  eng::Ref<MainWeaponPrefab> mwp;

  // Template.
  std::vector<eng::Ref<eng::Button>> signInBtns;
  std::vector<eng::Ref<eng::Object>> oks, nos, GetText;
  eng::Ref<eng::Object> singinPlane, signinOnClick, effect;
  eng::Ref<eng::TweenAnimation> plane;
  std::vector<eng::Ref<eng::Text>> texts;

 private:
  void Claim(int n);
  void ShowClaimed(int index);
  eng::Sequence HideLater();

  // The index of the step just claimed, for isSgin.
  int claimed_ = 0;
  // A step is offered (a reply named a new day) and not yet claimed.
  bool offered_ = false;
};
