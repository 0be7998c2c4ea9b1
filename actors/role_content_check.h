// Checks of the player role's content: what the role's code finds by name on
// a fight role's template (bones, the lamp, the animator, the physics layer)
// and in its animator controller (layers, states, parameters). A template
// edited by hand or a table row with a new aniType and no pose shows here as
// one logged error per missing piece, naming the file and the piece, instead
// of as a role that silently never reloads or never dies on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AnimatorController;
}

// The role template at `path` ("Role/Prefabs/C10001") and the controller its
// animator names. True when nothing is missing; otherwise each missing piece
// is logged as an error and false comes back. Nothing of the template stays
// in the scene.
bool CheckRoleTemplate(std::string_view path, const std::vector<std::string>& aniTypes);

// The layers, states and parameters the role sets on `controller`, for the
// weapons' `aniTypes`; `source` names the file in the errors.
bool CheckRoleController(const eng::AnimatorController& controller, const std::vector<std::string>& aniTypes,
                         std::string_view source);
