// Copies of sound templates for the ambient sound managers, which place
// each copy themselves. A template that is missing, or carries no audio
// source, is reported once per owner and gives no copy: that one sound is
// left out and the rest of the ambience is made.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

class AmbientSoundCopies {
 public:
  // `owner` names the component in the error lines.
  explicit AmbientSoundCopies(std::string owner) : owner_(std::move(owner)) {}

  // A copy of the template at `path` (folders by / or \) under `parent`
  // (none: the scene root), and its audio source; null when there is none.
  eng::AudioSource* Make(std::string_view path, eng::Transform* parent);

 private:
  std::string owner_;
  std::set<std::string, std::less<>> refused_;
};
