// What the kill test's writer stores in each frame, and the check that a
// store holds one whole frame of it: the keys of a frame are committed
// together or not at all.
#pragma once

#include <string>

#include "engine/platform/prefs.h"

namespace prefskill {

inline constexpr const char* kCounter = "Frame";
inline constexpr int kLastFrame = 1000000;

// Text that grows and shrinks with the frame, so commits span several pages
// and the journal is checkpointed now and then.
inline std::string Padding(int frame) {
  const auto size = static_cast<std::size_t>(100 + frame * 37 % 6000);
  return std::string(size, static_cast<char>('a' + frame % 26));
}

inline void WriteFrame(eng::Prefs& prefs, int frame) {
  prefs.SetInt(kCounter, frame);
  prefs.SetInt("Gold", frame * 3);
  prefs.SetFloat("Volume", static_cast<float>(frame % 100) / 100.0f);
  prefs.SetString("Name", "frame-" + std::to_string(frame));
  prefs.SetString("Padding", Padding(frame));
  if (frame % 7 == 0) {
    prefs.DeleteKey("Odd");
  } else {
    prefs.SetInt("Odd", frame);
  }
}

// Empty when the store holds exactly what WriteFrame(frame) left, else what differs.
inline std::string CheckFrame(const eng::Prefs& prefs, int frame) {
  std::string wrong;
  if (frame == 0) return prefs.HasKey("Gold") ? "keys without a frame counter" : "";
  if (prefs.GetInt("Gold") != frame * 3) wrong += "Gold; ";
  if (prefs.GetFloat("Volume", -1.0f) != static_cast<float>(frame % 100) / 100.0f) wrong += "Volume; ";
  if (prefs.GetString("Name") != "frame-" + std::to_string(frame)) wrong += "Name; ";
  if (prefs.GetString("Padding") != Padding(frame)) wrong += "Padding; ";
  if (prefs.HasKey("Odd") != (frame % 7 != 0) || (frame % 7 != 0 && prefs.GetInt("Odd") != frame)) wrong += "Odd; ";
  return wrong;
}

}  // namespace prefskill
