// Small helpers of the reward panels for widgets a template may leave unset:
// an empty reference leaves its widget inert instead of failing.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace rewards {

inline void Show(const eng::Ref<eng::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}
inline bool Shown(const eng::Ref<eng::Object>& object) { return object && object->activeSelf(); }
inline void Write(const eng::Ref<eng::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}
inline void Tint(const eng::Ref<eng::Text>& text, const eng::Color& color) {
  if (text) text->color = color;
}
inline void Enable(const eng::Ref<eng::Button>& button, bool on) {
  if (button) button->interactable = on;
}

// The hub's sound and purse displays through its events, which reach the
// view of the main city whichever object raises them.
inline void PlaySound(int index) { KvEventCenter::Instance().SendEvent(ev::MainCity_PlaySound_0i, index); }
inline void UpdateGold() { KvEventCenter::Instance().SendEvent(ev::MainCity_UpdateMoney); }
inline void UpdateGem() { KvEventCenter::Instance().SendEvent(ev::MainCity_UpdateGem); }

// Reward captions' colours: a refusal red, a finished task green.
constexpr eng::Color kRefused{0.95f, 0.25f, 0.2f, 1};
constexpr eng::Color kDone{0.35f, 0.9f, 0.35f, 1};

}  // namespace rewards
