// A template: an object tree read once from a ".prefab" file, from which
// Instantiate builds copies (see engine/resources/resources.h).
#pragma once

#include <cstddef>
#include <string>

#include "engine/resources/template_graph.h"

namespace eng {

class ObjectTemplate {
 public:
  // `graph` has at least one node, its root.
  ObjectTemplate(std::string path, TemplateGraph graph);

  // The last segment of its path: copies and object pools go by this name.
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }  // normalised
  // Whether a copy starts active (an inactive one wakes at its first activation).
  bool rootActive() const { return graph_.nodes.front().active; }
  std::size_t objectCount() const { return graph_.nodes.size(); }
  const TemplateGraph& graph() const { return graph_; }

 private:
  std::string path_;
  std::string name_;
  TemplateGraph graph_;
};

}  // namespace eng
