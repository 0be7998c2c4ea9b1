// Builds the objects of a TemplateGraph: copies of templates and the objects
// of a scene. Engine-only; game code calls Instantiate.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/template_graph.h"

namespace eng {

class Engine;
class Object;
class Transform;

struct BuildOptions {
  Transform* parent = nullptr;      // for the graph's roots
  std::string rootName;             // replaces the first root's name when not empty
  std::optional<Vector3> position;  // world pose of the first root
  std::optional<Quaternion> rotation;
};

// Builds every node inside one construction, so the wake calls run before
// this returns, in graph order. Returns the objects by node index.
std::vector<Object*> BuildGraph(Engine& engine, const TemplateGraph& graph, const BuildOptions& options);

}  // namespace eng
