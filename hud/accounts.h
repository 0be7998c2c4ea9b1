// The results panel that closes every level but the tutorial: survival and
// boss (kill score and hours), defence (waves and gold) and story films
// (stars, time, health, kills); rewards, the double-reward video, and the
// way back to the main city. It opens once per level: the first of
// ShowLevel, ShowDefType and ShowFilm holds, later calls are logged and pay
// nothing.
//
// The panel usually opens at time scale 0, so its count-up and its entry
// animation run on real time; only the defence variant's last step (the
// leave button coming back after 1 s) waits in game time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class Button;
class Object;
class Text;
class TweenAnimation;
}  // namespace eng
struct FilmArgs;
class UILevel;

// The platform's leaderboard, screenshot and share sheet, as far as the
// results use them. There is no leaderboard or share sheet on this
// platform: the default one logs each request ("Leaderboard <board>:
// <score>", "Share <file>: <subject>") and writes the screenshot through the
// renderer; tests put their own in its place.
class ResultsPlatform {
 public:
  virtual ~ResultsPlatform() = default;
  virtual void ReportScore(const std::string& board, std::int64_t score);
  // Writes the latest frame as a PNG; false when nothing could be written.
  virtual bool CaptureScreen(const std::string& file);
  virtual void Share(const std::string& file, const std::string& subject, const std::string& text);
};

class Accounts : public eng::Component {
 public:
  // The best survival score above which a run counts as cheated.
  static constexpr int kCheatScore = 2'100'000'000;
  // A survival score pays gold only above this.
  static constexpr int kRewardScore = 4999;
  static constexpr int kMaxLevelReward = 10'000;
  static constexpr float kCountUpSeconds = 2;

  void Init(UILevel* ui);
  void ShowLevel(int killScore, int sumTime, int rewardNum);
  void ShowDefType(int wave, int goldNumber);
  void ShowFilm(bool isFinsh, bool isDead, bool isBuy, int sumTime, float roleHp, int killNumber);
  // The leave button.
  void GotoMainCity();
  // True once a variant has opened the panel in this level.
  bool shown() const { return shown_; }

  // --- Bound in the template.
  void OnComple();
  void GetDoubleRewardVido();
  void AdFail1();
  void Sure();
  void SetIosLiank();
  void FaceBookShare();
  void UnLockDef(int) {}
  void UnLockLevel() {}

  // --- Callbacks.
  void VidoOpen();
  void GetDoubleSuccess();
  void LastFun();
  void HandleScoreReported1(bool) {}

  void Update() override;

  // The gold a survival or boss score pays on `level`, before the double reward.
  static int LevelReward(const std::string& level, int score);
  // killScore + 100 per hour, in 64 bits, kept within 0 to the largest int.
  static int SurvivalScore(int killScore, int hours);

  eng::Ref<UILevel> uilevel;
  std::string hightScoreText;
  std::string leftTimeText;
  std::string hourText;
  int S = 0;
  int hs = 0;
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::Text> levelNameTextUI;
  eng::Ref<eng::Text> hightScoreTextUI;
  eng::Ref<eng::Text> lefeTimeTextUI;
  eng::Ref<eng::Text> scoreUI;
  int l = 0;
  bool iss = false;
  int cs = 0;
  eng::Ref<eng::Button> GoManCityBtn;
  eng::Ref<eng::TweenAnimation> newAni;
  eng::Ref<eng::Object> newReChina;
  eng::Ref<eng::Object> newReEnglish;
  eng::Ref<eng::TweenAnimation> dta;
  eng::Ref<eng::Object> rewardGo;
  int rewardMoney = 0;
  eng::Ref<eng::Text> rewardMoneyText;
  eng::Ref<eng::Object> niubi;
  bool isNew = false;
  eng::Ref<eng::Text> newDateText;
  eng::Ref<eng::Text> leftText;
  eng::Ref<eng::Text> killScoreText;
  eng::Ref<eng::Object> doubleReverd;
  eng::Ref<eng::Object> levelModel;
  eng::Ref<eng::Object> defModel;
  eng::Ref<eng::Object> rescueModel;
  eng::Ref<eng::Object> filmMode;
  eng::Ref<eng::Object> levelReward;
  eng::Ref<eng::Text> defwaveText;
  eng::Ref<eng::Text> rewardText;
  eng::Ref<eng::Object> loading;
  eng::Ref<eng::Object> adFail;
  // Film variant.
  eng::Ref<eng::Text> taskType;
  std::vector<eng::Ref<eng::Object>> lvs;
  std::vector<eng::Ref<eng::Text>> threeStartText;
  eng::Color filmGreen{0.3f, 0.9f, 0.3f, 1};
  eng::Ref<eng::Object> filmReward;
  eng::Ref<eng::Text> filmRewardText;
  int goldOrGem = 1;
  eng::Ref<eng::Text> filmunLockText;
  eng::Ref<eng::Object> gemFilmImage;
  eng::Ref<eng::Object> goldFilmImage;

  // Where the leaderboard and share requests go.
  std::shared_ptr<ResultsPlatform> platform = std::make_shared<ResultsPlatform>();
  // The share sequence writes here: the device's temporary folder + "shared img.png".
  std::string sharedImagePath() const;

 private:
  static void SetText(const eng::Ref<eng::Text>& widget, std::string text);
  static void Show(const eng::Ref<eng::Object>& go, bool shown);
  bool Open(const char* variant);
  void SetModels(bool level, bool def, bool film);
  void PayReward(const std::string& item);
  void Pay(int amount, const std::string& item);
  void FilmRating(const FilmArgs& fa, bool isDead, bool isBuy, int sumTime, float roleHp, int killNumber);
  int FilmProgress(const FilmArgs& fa, int stars);
  void LineColour(std::size_t line, bool met, int& count);
  std::string LevelId() const;
  eng::Sequence defModeIE(int wave, int best);
  eng::Sequence TakeSSAndShare();

  bool shown_ = false;
  bool doublePaid_ = false;
  eng::Tween countUp_;
};
