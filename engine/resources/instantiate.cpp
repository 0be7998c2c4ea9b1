// Instantiate: copies of templates.
#include "engine/core/engine.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/resources/template_builder.h"

namespace eng {
namespace {

// A copy is built in its parent's engine; the current engine serves only when parent is null.
Engine& EngineFor(Transform* parent) { return parent ? parent->engine() : Engine::Current(); }

}  // namespace

Object& Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
  BuildOptions options;
  options.parent = parent;
  options.rootName = tmpl.name() + "(Clone)";
  // The front object is the copy's root; a template's graph has at least one node. Path
  // "Effect/Blast" gives a root named "Blast(Clone)".
  return *BuildGraph(EngineFor(parent), tmpl.graph(), options).front();
}

Object& Instantiate(const ObjectTemplate& tmpl, const Vector3& position, const Quaternion& rotation,
                    Transform* parent) {
  BuildOptions options;
  options.parent = parent;
  options.rootName = tmpl.name() + "(Clone)";
  // Only this overload sets a pose; the other leaves both options at their defaults.
  options.position = position;
  options.rotation = rotation;
  return *BuildGraph(EngineFor(parent), tmpl.graph(), options).front();
}

}  // namespace eng
