// A story mission's environment: crate anchors and contents, fixed
// pick-ups and the goal trigger.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class SphereCollider;
}
class PropFactoryManager;
class Supply;
class UI_FilmType;

class FilmEnv : public eng::Component {
 public:
  // Takes the goal trigger from the same object and stores the controller;
  // entries that cannot be used (a crate list shorter than its anchors, a
  // pick-up name that is no type word) are logged once here and left out.
  void Init(int type, UI_FilmType* film);
  // Makes one film crate per anchor.
  void UpdateProp();
  // The next crate's content: a pool name or "No", and its count.
  std::string GetName();
  int GetNumber();
  void SetProp(PropFactoryManager* factory);

  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<UI_FilmType> uiFilm;
  eng::Ref<PropFactoryManager> propf;
  std::vector<eng::Ref<eng::Object>> supply;  // template
  std::vector<std::string> supplyString;      // template
  std::vector<int> supplyNumber;              // template
  int supplyStringIndex = 0;
  std::vector<eng::Ref<Supply>> suplys;
  eng::Ref<eng::SphereCollider> sphe;
  std::vector<eng::Ref<eng::Object>> points;  // template
  std::vector<std::string> propName;          // template

 private:
  // Crates beyond the content list: no crate is made for them.
  std::size_t UsableCrates() const;
  std::string Who() const;

  int type_ = 0;
  bool won_ = false;
};
