// Small helpers of the map, film and boss pickers: widgets set in the
// template may be missing (a damaged or cut-down block), so every write
// checks its target and a missing one is skipped, leaving that widget inert.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace eng {
class Component;
class Image;
}  // namespace eng
class UIAnimator;
class UIMainCity;

namespace maps {

inline void Show(const eng::Ref<eng::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}
inline void Write(const eng::Ref<eng::Text>& text, std::string words) {
  if (text) text->SetText(std::move(words));
}
// The localised text whose id is the widget's object name.
void Localise(const eng::Ref<eng::Text>& text);
// The picture at `path` when it exists; otherwise the image keeps the one it
// has and false is returned.
bool ShowPicture(const eng::Ref<eng::Image>& image, const std::string& path);
// Every "*" of `text` replaced by `value`.
std::string Fill(std::string text, std::string_view value);

// A picker's start once it has written its choice into UserArgs: the hub's
// start sound 6, the panel played out, then the hub's launch sequence on the
// picker itself. Without a hub view the panel still plays out and the start
// goes no further (logged).
void Launch(eng::Component& picker, UIMainCity* view, UIAnimator* panel);

// The hub view handed to the picker's Init, else the one its object belongs to.
UIMainCity* HubOf(const eng::Component& picker, UIMainCity* given);

}  // namespace maps
