// One airdrop crate (also the film missions' supply box): its drop area, the
// opening zone and ring, the opening sequence and its pick-ups.
#pragma once

#include "app/data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

class FilmEnv;
class UI_FilmType;

class Supply : public eng::Component {
 public:
  // Film crates: no ring of their own; the film controller times the opening.
  void InitFilm(UI_FilmType* film, FilmEnv* env) { (void)film, (void)env; }
  void OpenFilm() {}
  // A client's side of the host's opening and of a placed pick-up.
  void NetOpen() {}
  eng::Sequence NetInstProp(propType type, int netId, eng::Vector3 position) {
    (void)type, (void)netId, (void)position;
    co_return;
  }
};
