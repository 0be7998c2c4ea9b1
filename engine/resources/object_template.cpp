/*
 * Pairs a template's graph with its path and short name.
 */
#include "engine/resources/object_template.h"

namespace eng {

ObjectTemplate::ObjectTemplate(std::string path, TemplateGraph graph) : path_(std::move(path)), graph_(std::move(graph)) {
  // Searches path_ because the parameter has already been moved from.
  auto slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

}  // namespace eng
