// Base of the event-driven interface panels. When the panel wakes it
// registers its hub listeners, binds its controls and localises the text
// widgets of Texts (each widget's text id is its object's name); when it is
// destroyed it removes its listeners. Every panel removes in
// removeEventListener exactly what it added in addEventListener, so a
// listener lives exactly as long as the panel's object.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

class BaseUI : public eng::Component {
 public:
  void Awake() final;
  void OnDestroy() override;

  // Localises every widget of Texts again, in order (after a change of
  // language); empty entries are skipped, an empty list changes nothing.
  void setText();

  // The text widgets localised on wake, set on the panel's template.
  std::vector<eng::Ref<eng::Text>> Texts;
  // Left to the panels: the base never sets or reads it.
  bool isInited = false;

 protected:
  virtual void bindUIListener() {}
  virtual void addEventListener() {}
  virtual void removeEventListener() {}
};
