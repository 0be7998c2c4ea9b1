/*
 * Builds a story mission's surroundings: it places the supply crates, deals out their contents,
 * sets the fixed pick-ups and reports when the player reaches the goal. Init comes first, because
 * UpdateProp passes the stored controller to each crate. Contents follow a shared index, so
 * GetName must be called before GetNumber for the same crate. Entering the goal trigger ends in
 * the controller's VictoryFilm2, once per Init.
 */
#include "level/film_env.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/resources.h"
#include "level/prop_factory_manager.h"
#include "level/supply.h"
#include "level/ui_film_type.h"

namespace {

constexpr std::array<std::string_view, 6> kTypeWords = {"food", "battery", "drink", "grenade", "drug", "ammo"};

// The match is exact, so "Food" or an empty name is refused and SetProp leaves that pick-up out.
bool IsTypeWord(std::string_view name) {
  return std::find(kTypeWords.begin(), kTypeWords.end(), name) != kTypeWords.end();
}

}  // namespace

std::string FilmEnv::Who() const { return "FilmEnv \"" + object().name() + "\""; }

std::size_t FilmEnv::UsableCrates() const {
  // With 4 anchors, 3 names and 5 counts, 3 crates are usable, and an index below that is valid in
  // all three lists.
  return std::min({supply.size(), supplyString.size(), supplyNumber.size()});
}

void FilmEnv::Init(int type, UI_FilmType* film) {
  type_ = type;
  won_ = false;
  sphe = eng::Ref<eng::SphereCollider>(GetComponent<eng::SphereCollider>());
  uiFilm = eng::Ref<UI_FilmType>(film);
  for (std::size_t i = UsableCrates(); i < supply.size(); ++i)
    eng::Log::Error(Who() + ": crate anchor " + std::to_string(i) +
                    " has no supplyString/supplyNumber entry; that crate is left out");
}

void FilmEnv::UpdateProp() {
  // Contents go out in the order GetName is called, not by anchor. An empty anchor uses up no
  // entry, so the next crate asked still gets the next one.
  supplyStringIndex = 0;
  const std::size_t crates = UsableCrates();
  if (crates == 0) return;
  auto tmpl = eng::LoadTemplate("Prop/Prefabs/Supply");
  if (!tmpl) {
    eng::Log::Error(Who() + ": the crate template \"Prop/Prefabs/Supply\" cannot be loaded; no film crates");
    return;
  }
  for (std::size_t i = 0; i < crates; ++i) {
    if (!supply[i]) {
      eng::Log::Error(Who() + ": crate anchor " + std::to_string(i) + " is empty; that crate is left out");
      continue;
    }
    const eng::Transform& anchor = supply[i]->transform();
    eng::Object& crate = eng::Instantiate(*tmpl, anchor.position(), anchor.rotation());
    if (Supply* box = crate.GetComponent<Supply>()) {
      box->InitFilm(uiFilm.get(), this);
    } else {
      eng::Log::Error(Who() + ": the crate template has no Supply; crate " + std::to_string(i) + " cannot open");
    }
    eng::Log::Info(Who() + ": film crate " + std::to_string(i) + " placed");
  }
}

std::string FilmEnv::GetName() {
  // A crate opened beyond the list (more crates than contents) stays empty.
  if (supplyStringIndex < 0 || static_cast<std::size_t>(supplyStringIndex) >= supplyString.size()) {
    // The index moves on even past the end, so GetNumber does not repeat the last crate's count.
    // With 3 names and 3 counts, the fourth call leaves the index at 4, and GetNumber looks at
    // slot 3 and returns 0.
    ++supplyStringIndex;
    return "No";
  }
  return supplyString[static_cast<std::size_t>(supplyStringIndex++)];
}

int FilmEnv::GetNumber() {
  // GetName has already stepped past the current crate, hence the minus one. Before any GetName
  // call this is -1 and the count is 0; repeated calls give the same count.
  const int i = supplyStringIndex - 1;
  if (i < 0 || static_cast<std::size_t>(i) >= supplyNumber.size()) return 0;
  return supplyNumber[static_cast<std::size_t>(i)];
}

void FilmEnv::SetProp(PropFactoryManager* factory) {
  propf = eng::Ref<PropFactoryManager>(factory);
  if (!factory) {
    eng::Log::Error(Who() + ": no pick-up spawner; the fixed pick-ups are left out");
    return;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The size test must come first, as it guards the read of propName[i] when there are more
    // points than names.
    if (i >= propName.size() || !IsTypeWord(propName[i])) {
      const std::string name = i < propName.size() ? "\"" + propName[i] + "\"" : "no name";
      eng::Log::Error(Who() + ": pick-up point " + std::to_string(i) + " has " + name +
                      ", not a pick-up type word; that pick-up is left out");
      continue;
    }
    if (!points[i]) {
      eng::Log::Error(Who() + ": pick-up point " + std::to_string(i) + " is empty; that pick-up is left out");
      continue;
    }
    factory->InitFilm(propName[i], points[i]->transform());
  }
}

void FilmEnv::OnTriggerEnter(eng::Collider& other) {
  if (won_ || !sphe || !other.CompareTag("Player")) return;
  // Set before the controller is told, so a second contact cannot report the victory again.
  won_ = true;
  sphe->SetEnabled(false);
  eng::Log::Info(Who() + ": the player reached the goal");
  if (uiFilm) uiFilm->VictoryFilm2();
}
