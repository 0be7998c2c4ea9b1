// Base of the event-driven interface panels. When the panel wakes it
// registers its hub listeners, binds its controls and localises the text
// widgets of Texts (each widget's text id is its object's name); when it is
// destroyed it removes its listeners. Every panel removes in
// removeEventListener exactly what it added in addEventListener.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

class BaseUI : public eng::Component {
 public:
  void Awake() final;
  void OnDestroy() override;

  // The text widgets localised on wake, set on the panel's template.
  std::vector<eng::Ref<eng::Text>> Texts;

 protected:
  virtual void bindUIListener() {}
  virtual void addEventListener() {}
  virtual void removeEventListener() {}
};
