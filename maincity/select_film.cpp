/*
 * Builds one list entry per film and keeps the detail side in step with the chosen one. Init makes
 * the entries, finds the newest reached film and hides the panel; Open scrolls to that film and
 * chooses it. Open and a tap on an entry both end in Choose, which copies the film to currectArgs,
 * writes its scene and level name to the shared UserArgs and redraws. The stored progress of the
 * film decides which widgets and words the redraw shows.
 */
#include "maincity/select_film.h"

#include <algorithm>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "level/film_toogle.h"
#include "maincity/map_picker_widgets.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"

namespace {

constexpr int kChooseSound = 10;
// What a locked mission shows in place of its words (full-width marks).
std::string Marks(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "？";
  return out;
}

}  // namespace

// The stored value counts from 1 and the index from 0: with 35 films, 3 gives index 2 and 36 gives
// 34. An empty list also gives 0, so the result must still be checked against the list.
int SelectFilm::NewestIndex(int maxFilm, int count) {
  if (count <= 0 || maxFilm < 1) return 0;
  return std::min(maxFilm - 1, count - 1);
}

// Position 1 is the top of the list and 0 the bottom, so the share of the list down to the entry
// is taken from 1. Of 10 entries, index 4 gives 1 - 5/10 = 0.5 and the last gives 0. Results above
// 0.8 snap to the top: of 20 entries, index 2 gives 0.85 and so 1.
float SelectFilm::ScrollPosition(int index, int count) {
  const float x = index <= 0 || count <= 0 ? 0.0f : static_cast<float>(index + 1) / static_cast<float>(count);
  const float y = 1 - x;
  return y > 0.8f ? 1.0f : y;
}

void SelectFilm::Init(UIMainCity* view) {
  uiMain = maps::HubOf(*this, view);
  uia = GetComponent<UIAnimator>();
  films = DataCenter::Instance().GetFilmArges();
  // The content must be as tall as all its entries for the list to scroll to the last one: 35
  // films need 2800 units.
  if (glg) glg->sizeDelta = {0, kEntryHeight * static_cast<float>(films.size())};
  filmToggles.clear();
  // Without the template the loop is skipped and Init carries on, so the other methods have to
  // cope with an empty filmToggles.
  const auto entryTemplate = eng::LoadTemplate(kEntryTemplate);
  if (!entryTemplate) eng::Log::Error(std::string("Maps: the film entry template ") + kEntryTemplate + " is missing");
  for (std::size_t i = 0; entryTemplate && i < films.size(); ++i) {
    eng::Object& made = eng::Instantiate(*entryTemplate, glg ? &glg->transform() : &transform());
    made.transform().SetLocalScale(1);
    // The grid stacks the entries downwards from its top, one per 80 units.
    if (auto* rect = made.GetComponent<eng::RectTransform>())
      rect->SetAnchoredPosition({0, -kEntryHeight * (static_cast<float>(i) + 0.5f)});
    FilmToogle* entry = made.GetComponent<FilmToogle>();
    // Each further copy would lack the component too, so this one is destroyed and the loop ends.
    if (!entry) {
      eng::Log::Error("Maps: the film entry template has no FilmToogle");
      eng::Destroy(made);
      break;
    }
    entry->Init(films[i], this, FilmToogle::ClickOpen::Bind(this, &SelectFilm::OnClickOpen));
    filmToggles.emplace_back(entry);
  }
  // Comes after the loop because it also writes the words of the entries just made.
  InitText();
  const int stored = RecorderCenter::Instance().GetInt(Consts::S_MaxFilm, 1);
  // Limited by the entries made, not by the films, since there are fewer entries when the template
  // fails.
  maxlv = NewestIndex(stored, static_cast<int>(filmToggles.size()));
  // The results screen raises the count once per first clear, so at most
  // one past the last film; more, or less than 1, is a damaged store.
  if (stored < 1 || stored > static_cast<int>(films.size()) + 1)
    eng::Log::Warning("Maps: stored S_MaxFilm " + std::to_string(stored) + " is outside 1 to " +
                      std::to_string(films.size() + 1) + "; the film picker opens on film " + std::to_string(maxlv + 1));
  Highlight(maxlv);
  object().SetActive(false);
}

// Notes the language it writes for, so that Open repeats this only after a change.
void SelectFilm::InitText() {
  langue = RecorderCenter::Instance().GetString(Consts::S_Language, "");
  for (const eng::Ref<eng::Text>& text : texts) maps::Localise(text);
  for (const eng::Ref<FilmToogle>& entry : filmToggles)
    if (entry) entry->InitText();
}

// An index outside the list closes every entry.
void SelectFilm::Highlight(int index) {
  for (std::size_t i = 0; i < filmToggles.size(); ++i) {
    if (!filmToggles[i]) continue;
    if (static_cast<int>(i) == index)
      filmToggles[i]->Open();
    else
      filmToggles[i]->Close();
  }
}

// A locked film is written to UserArgs as well; UpdateInfo then hides the start button for it.
void SelectFilm::Choose(const FilmArgs& film) {
  currectArgs = film;
  UserArgs& args = DataCenter::Instance().m_UserArgs;
  args.selcetLevelSceneID = film.SceneId;
  args.levelXmlName = film.Name;
  UpdateInfo();
}

void SelectFilm::Open() {
  if (langue != RecorderCenter::Instance().GetString(Consts::S_Language, "")) InitText();
  OpenAutoSelect(maxlv);
  // With no entries maxlv is 0, which is already past the end, so nothing is chosen then.
  if (maxlv >= 0 && maxlv < static_cast<int>(filmToggles.size()) && filmToggles[static_cast<std::size_t>(maxlv)])
    Choose(filmToggles[static_cast<std::size_t>(maxlv)]->GetArgs());
  eng::Log::Info("Maps: film picker opened on " + currectArgs.Name);
}

void SelectFilm::OpenAutoSelect(int index) {
  if (!sr) return;
  // The hub opens the panel in the frame it shows it, before the canvas is
  // laid out: the list's sizes are those of the hidden panel until then.
  engine().Module<eng::UiSystem>().Layout();
  sr->SetVerticalNormalizedPosition(ScrollPosition(index, static_cast<int>(filmToggles.size())));
}

void SelectFilm::OnClickOpen(FilmToogle& entry) {
  for (const eng::Ref<FilmToogle>& other : filmToggles)
    if (other && other.get() != &entry) other->Close();
  entry.Open();
  Choose(entry.GetArgs());
  if (uiMain) uiMain->PlaySound(kChooseSound);
  eng::Log::Info("Maps: film " + currectArgs.Name + " chosen");
}

int SelectFilm::Progress() {
  const int value = RecorderCenter::Instance().GetInt(currectArgs.Name, 0);
  if (value >= 0 && value <= 4) return value;
  // insert tells whether the name is new, so a bad value is logged once per film, however often
  // the panel is redrawn.
  if (reportedValues_.insert(currectArgs.Name).second)
    eng::Log::Warning("Maps: stored " + currectArgs.Name + " " + std::to_string(value) +
                      " is no film progress (0 to 4); shown as locked");
  return 0;
}

// Progress 0 shows the lock. 1 to 3 show the threeLV block, with fireLV added at 1 only, and 4
// swaps that block for the reward.
void SelectFilm::UpdateInfo() {
  const int progress = Progress();
  const bool open = progress != 0;
  maps::Show(startGame, open);
  maps::Show(unLockGame, !open);
  maps::Show(fireLV, progress == 1);
  maps::Show(threeLV, progress >= 1 && progress <= 3);
  maps::Show(threeLvReward, progress == 4);
  if (progress == 4) maps::Write(threeLvRewardText, "x" + std::to_string(currectArgs.Reward));
  // The marks lag the progress by one: 0 and 1 light none, 2 lights one, 3 two and 4 three.
  LvManager(progress <= 1 ? 0 : progress - 1);

  if (!maps::ShowPicture(filmImage, "Textures/Film/" + currectArgs.Name)) maps::ShowPicture(filmImage, kFallbackPicture);
  maps::ShowPicture(bgFilm, "Textures/Level/" + currectArgs.SceneName);
  ShowTexts(progress);
}

// A locked film gets marks in every field and returns before any of its real words are looked up.
void SelectFilm::ShowTexts(int progress) {
  if (progress == 0) {
    maps::Write(filmName, Marks(5));
    maps::Write(filmInfo, Marks(33));
    maps::Write(filmTarget, Marks(5));
    for (const eng::Ref<eng::Text>& text : threeStartText) maps::Write(text, Marks(10));
    return;
  }
  const Language& language = Language::Instance();
  maps::Write(filmName, language.GetText(currectArgs.Name + "Name"));
  maps::Write(filmInfo, language.GetText(currectArgs.Name + "Info"));
  const std::string objective = language.GetText("filmType" + std::to_string(currectArgs.Type));
  const std::string number = std::to_string(currectArgs.AccountNumber);
  const std::string time = std::to_string(currectArgs.AccountTime);
  switch (currectArgs.Type) {
    case 1:
    case 5: maps::Write(filmTarget, objective); break;
    case 2:
    case 3: maps::Write(filmTarget, maps::Fill(objective, number)); break;
    case 4: maps::Write(filmTarget, maps::Fill(objective, time)); break;
    default: break;  // an objective without a text keeps the one shown before
  }
  // The template may hold fewer than four star lines; words for a missing line are dropped.
  const auto star = [&](std::size_t i, std::string words) {
    if (i < threeStartText.size()) maps::Write(threeStartText[i], std::move(words));
  };
  star(0, language.GetText("threeStat1"));
  star(1, language.GetText("threeStat2"));
  const std::string withinTime = maps::Fill(language.GetText("threeStat3"), time);
  const std::string kills = maps::Fill(language.GetText("threeStat4"), number);
  // The first two star conditions are the same for every film, and AccountType picks the other
  // two. Type 2 writes an empty third line, which clears the words of the film shown before; an
  // unlisted type leaves both lines as they are.
  switch (currectArgs.AccountType) {
    case 1: star(2, language.GetText("threeStat6")); star(3, withinTime); break;
    case 2: star(2, ""); star(3, withinTime); break;
    case 3: star(2, kills); star(3, language.GetText("threeStat5")); break;
    case 4: star(2, kills); star(3, withinTime); break;
    default: break;
  }
}

// Shows the first c marks and hides the rest: 2 shows lvs[0] and lvs[1]. A count outside 0 to 3
// changes nothing.
void SelectFilm::LvManager(int c) {
  if (c < 0 || c > 3) return;
  for (std::size_t i = 0; i < lvs.size(); ++i) maps::Show(lvs[i], static_cast<int>(i) < c);
}

// Open scrolls to the newest film and chooses it but does not move the highlight, so it is put
// back here on leaving.
void SelectFilm::Exit() { Highlight(maxlv); }

void SelectFilm::StartGame() {
  AppLoggerAgent::Instance().OnSubEnd("UI_FilmLevel");
  AppLoggerAgent::Instance().OnSubStart(AppLoggerKey::GetFilmLevelKey());
  // The choice was written by Open or by a tap on an entry.
  maps::Launch(*this, uiMain.get(), uia.get());
}

void SelectFilm::BackOnClick() {
  Exit();
  eng::Log::Info("Maps: film picker closed");
  if (uiMain) uiMain->ExitSelectFilmOnClick();
}
