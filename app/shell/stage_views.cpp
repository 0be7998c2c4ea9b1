/*
 * Builds a view from a template and returns its tagged object, turning either failure into a
 * logged null that the caller has to test for.
 */
#include "app/shell/stage_views.h"

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"

eng::Object* InstantiateTaggedView(std::string_view templatePath, std::string_view tag, std::string_view what) {
  std::shared_ptr<const eng::ObjectTemplate> view = eng::LoadTemplate(templatePath);
  if (!view) {
    eng::Log::Error("Game_Ruvo: the " + std::string(what) + " template \"" + std::string(templatePath) +
                    "\" cannot be loaded; the stage runs without its view");
    return nullptr;
  }
  eng::Instantiate(*view);
  // The tag is looked up through the engine, not within the new instance, so it has to be unique
  // for the view's own object to come back.
  eng::Object* tagged = eng::Engine::Current().FindWithTag(tag);
  if (!tagged) {
    eng::Log::Error("Game_Ruvo: no object tagged \"" + std::string(tag) + "\" after building the " +
                    std::string(what) + " from \"" + std::string(templatePath) + "\"; the view is not initialised");
  }
  // When only the tag is missing, the instantiated object is not removed.
  return tagged;
}
