// The views the application root builds when a stage's scene has loaded: an
// object template instantiated into the new scene, then its tagged object
// found and handed control. A missing template, tag or component is logged
// and the stage goes on without its view.
#pragma once

#include <string_view>

namespace eng {
class Object;
}

// The object tagged `tag` after instantiating the template at `templatePath`,
// or nullptr (with the error logged, naming `what`).
eng::Object* InstantiateTaggedView(std::string_view templatePath, std::string_view tag, std::string_view what);
