// Draws without repeats, shared by the level's spot and anchor choices: each
// draw takes one of the entries left, so a draw always ends however the
// generator falls. The caller gives its own random source (the engine's or
// the game's), so each choice keeps the draws it has always made.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// min(number, left) entries of `left` in draw order; `range(n)` returns a
// whole number from 0 to n - 1.
template <class T, class Range>
std::vector<T> DrawDistinct(std::vector<T> left, std::size_t number, Range&& range) {
  std::vector<T> chosen;
  while (chosen.size() < number && !left.empty()) {
    const auto i = static_cast<std::size_t>(range(static_cast<int>(left.size())));
    chosen.push_back(std::move(left[i]));
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return chosen;
}

// A name a peer sends for a child object: one path segment, never a path.
inline bool IsPlainChildName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}
