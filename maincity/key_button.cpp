/*
 * Start resolves the key name once and finds the button; Update then polls that key and presses
 * the button if DesktopKeys allows it.
 */
#include "maincity/key_button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input_module.h"
#include "engine/input/key_names.h"
#include "engine/ui/button.h"
#include "hud/desktop_keys.h"

void KeyButton::Start() {
  key_ = eng::KeyFromName(key);
  if (!button) button = object().GetComponent<eng::Button>();
}

void KeyButton::Update() {
  // A key of None or a missing button leaves the component idle.
  if (key_ == eng::Key::None || !button) return;
  if (!eng::Engine::Current().Module<eng::InputModule>().GetKeyDown(key_)) return;
  if (DesktopKeys::Pressable(button->object())) button->Press();
}
