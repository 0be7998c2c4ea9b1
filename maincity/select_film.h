// The film mission picker: every story mission as a scrolling column of
// entries, opened on the newest one reached; shows the chosen mission's lock
// state, stars, picture, objective and star conditions, and starts it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/data/film_records.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng
class FilmToogle;
class UIAnimator;
class UIMainCity;

class SelectFilm : public eng::Component {
 public:
  static constexpr const char* kEntryTemplate = "Textures\\UI\\Prefabs\\FilmToogle";
  static constexpr float kEntryHeight = 80;
  // The picture shown for a mission without one of its own.
  static constexpr const char* kFallbackPicture = "Textures/Film/F10011";

  void Init(UIMainCity* view);
  void Open();
  void Exit();

  void InitText();
  void OpenAutoSelect(int index);
  void OnClickOpen(FilmToogle& entry);
  void UpdateInfo();
  void LvManager(int c);
  void StartGame();
  // The "Back" button: Exit, then the hub's close handler.
  void BackOnClick();

  // The newest reached film's index for a stored "S_MaxFilm" over `count`
  // films: one less, at most the last; below 1 (a damaged store) the first.
  static int NewestIndex(int maxFilm, int count);
  // The list's vertical position that shows the entry at `index` of `count`.
  static float ScrollPosition(int index, int count);

  std::vector<FilmArgs> films;
  std::vector<eng::Ref<FilmToogle>> filmToggles;
  int maxlv = 0;
  FilmArgs currectArgs;
  std::string langue;
  eng::Ref<UIMainCity> uiMain;
  eng::Ref<UIAnimator> uia;

  // Template.
  eng::Ref<eng::RectTransform> glg;
  eng::Ref<eng::ScrollRect> sr;
  std::vector<eng::Ref<eng::Text>> texts;
  eng::Ref<eng::Text> filmName, filmInfo, filmTarget;
  std::vector<eng::Ref<eng::Text>> threeStartText;
  eng::Ref<eng::Image> filmImage, bgFilm;
  std::vector<eng::Ref<eng::Object>> lvs;
  eng::Ref<eng::Object> fireLV, threeLV, threeLvReward;
  eng::Ref<eng::Text> threeLvRewardText;
  eng::Ref<eng::Object> startGame, unLockGame;

 private:
  void Choose(const FilmArgs& film);
  void Highlight(int index);
  void ShowTexts(int progress);
  // The stored progress of the shown film, a value outside 0 to 4 read as 0.
  int Progress();

  std::set<std::string> reportedValues_;
};
