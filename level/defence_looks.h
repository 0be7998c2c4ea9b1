// Small things the defence yard's towers, station and crates share: showing
// and hiding optional scene parts, and placing a HUD ring over a world point.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/math.h"

namespace eng {
class Object;
class RectTransform;
}  // namespace eng

namespace defence {

// Shows or hides `part`; an empty part (left out of its template) is skipped.
void Show(const eng::Ref<eng::Object>& part, bool on);
bool Shown(const eng::Ref<eng::Object>& part);
// Puts `ring` over the screen point of `world` seen by the main camera;
// without a main camera the ring stays where it is.
void PlaceOver(const eng::Ref<eng::RectTransform>& ring, const eng::Vector3& world);
// Offline, or the host of a network game: the peer that decides outcomes.
bool Decides();
bool Network();
// Makes the HUD template at `path` under `parent`, hidden; empty (logged,
// naming `owner`) when the template is missing.
eng::Ref<eng::Object> MakeHidden(const std::string& path, eng::Object& parent, const std::string& owner);

}  // namespace defence
