// One entry of the main city's story-mission list: its title, its lock state
// and 0 to 3 stars from the stored progress value (0 locked, 1 open, 2 to 4
// cleared with one to three stars). A click hands the entry to the film
// picker, which the main city builds; an entry without a picker ignores it.
#pragma once

#include <vector>

#include "app/data/film_records.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {
class Text;
}
class SelectFilm;

class FilmToogle : public eng::Component, public eng::IPointerClickHandler {
 public:
  // The picker's answer to a click on this entry (its OnClickOpen).
  using ClickOpen = eng::Delegate<void(FilmToogle&)>;

  static constexpr eng::Color kOpenColor{1, 1, 1, 1};
  static constexpr eng::Color kLockedColor{0.5f, 0.5f, 0.5f, 1};

  void Init(const FilmArgs& record, SelectFilm* picker, ClickOpen onClickOpen = {});
  void InitText();
  void Open();
  void Close();
  const FilmArgs& GetArgs() const { return film; }
  void updateInfo() {}

  void OnPointerClick(const eng::PointerEventData& eventData) override;

  eng::Ref<eng::Object> on;                // template
  eng::Ref<eng::Object> of1;               // template
  eng::Ref<eng::Text> info1, info2;        // template
  std::vector<eng::Ref<eng::Object>> lvs;  // template: the three stars
  int filmLv = 0;
  FilmArgs film;
  SelectFilm* selectFilm = nullptr;

 private:
  ClickOpen onClickOpen_;
};
