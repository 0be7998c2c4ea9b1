/*
 * Fills one entry of a mission list from its saved progress and hands clicks on. Init stores the
 * record and the progress that InitText then reads, so it has to run first. Open and Close only
 * switch the marker object `on`.
 */
#include "level/film_toogle.h"

#include <string>

#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"

void FilmToogle::Init(const FilmArgs& record, SelectFilm* picker, ClickOpen onClickOpen) {
  film = record;
  selectFilm = picker;
  onClickOpen_ = std::move(onClickOpen);
  filmLv = RecorderCenter::Instance().GetInt(film.Name, 0);
  const eng::Color colour = filmLv != 0 ? kOpenColor : kLockedColor;
  if (info1) info1->color = colour;
  if (info2) info2->color = colour;
  if (of1) of1->SetActive(filmLv != 0);
  // Values outside 0 to 4 leave the stars as they are.
  if (filmLv < 0 || filmLv > 4) return;
  // Progress 0 and 1 both give no star; progress 3 gives 3 - 1 = 2, so the loop lights lvs[0] and
  // lvs[1] and darkens lvs[2].
  const int stars = filmLv <= 1 ? 0 : filmLv - 1;
  for (std::size_t i = 0; i < lvs.size(); ++i)
    if (lvs[i]) lvs[i]->SetActive(static_cast<int>(i) < stars);
}

void FilmToogle::InitText() {
  const Language& language = Language::Instance();
  if (info1)
    info1->SetText(language.GetText("LevelNameText" + film.SceneName) + "-" + std::to_string(film.InnerIndex));
  if (info2) info2->SetText(filmLv != 0 ? language.GetText(film.Name + "Name") : "？？？？");
}

void FilmToogle::Open() {
  if (on) on->SetActive(true);
}

void FilmToogle::Close() {
  if (on) on->SetActive(false);
}

void FilmToogle::OnPointerClick(const eng::PointerEventData& /*eventData*/) {
  // The delegate's target can be gone by the time of the click, so it is tested here as well as at
  // Init.
  if (!selectFilm || !onClickOpen_ || !onClickOpen_.IsTargetAlive()) {
    eng::Log::Warning("FilmToogle " + film.Name + ": no film picker; the click does nothing");
    return;
  }
  onClickOpen_(*this);
}
