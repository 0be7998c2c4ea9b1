// Small text helpers of the story missions' HUD.
#pragma once

#include <string>
#include <string_view>

namespace filmtext {

// Every "*" of a language text replaced by `value` ("Kill * zombies").
inline std::string ReplaceStars(std::string_view text, std::string_view value) {
  std::string out;
  for (char c : text) {
    if (c == '*')
      out += value;
    else
      out += c;
  }
  return out;
}

}  // namespace filmtext
