/*
 * Counts frames over a stretch of real time and writes the resulting rate to a text, which is
 * refreshed every frame even when the rate is unchanged.
 */
#include "hud/show_fps.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

std::string ShowFps::Format(float fps) {
  if (!std::isfinite(fps) || fps < 0) fps = 0;
  const long long hundredths = std::llround(static_cast<double>(fps) * 100);
  std::string whole = hundredths >= 100 ? std::to_string(hundredths / 100) : "";
  // Works from the right so that earlier positions stay valid: 1234.5 gives "1234", a comma at 1,
  // and "1,234.50" in the end.
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  const long long cents = hundredths % 100;
  return whole + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

void ShowFps::Start() {
  f_lastIntrval = static_cast<float>(eng::Time::realtimeSinceStartup());
  i_Frame = 0;
  eng::Log::Info(std::string("ShowFps: the frame counter shows") + (uil ? "" : ", with no text to write"));
}

void ShowFps::Update() {
  ++i_Frame;
  const float now = static_cast<float>(eng::Time::realtimeSinceStartup());
  // Dividing by the time really passed, not by f_UpdateInterval, keeps long frames from inflating
  // the rate.
  if (now > f_lastIntrval + f_UpdateInterval) {
    f_Fps = static_cast<float>(i_Frame) / (now - f_lastIntrval);
    i_Frame = 0;
    f_lastIntrval = now;
  }
  if (uil) uil->SetText("FPS:" + Format(f_Fps));
}
