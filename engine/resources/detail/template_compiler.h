// Reads the JSON of a template or a scene into a TemplateGraph. Engine-only
// (it speaks the JSON library's types); game code loads through Resources.
//
// Every fault in the content is logged with the file, the object and the
// field it concerns, and that part alone is left out: the rest still loads.
// Only a file whose overall shape is wrong yields nothing.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/template_graph.h"

namespace eng {

class Resources;

// `root` is the template's root object node; `path` is the template's
// normalised path, whose last segment names the root.
std::optional<TemplateGraph> CompileTemplateGraph(Resources& resources, const nlohmann::ordered_json& root,
                                                  const std::string& path);

// `document` is a whole scene file: {"objects": [...]}.
std::optional<TemplateGraph> CompileSceneGraph(Resources& resources, const nlohmann::ordered_json& document,
                                               const std::string& path);

}  // namespace eng
