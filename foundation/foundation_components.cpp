/*
 * Binds the classes Sound, ScreenLog and FrameHelper to text names spelled like the classes, in
 * the registry the caller passes.
 */
#include "foundation/foundation_components.h"

#include "engine/resources/component_registry.h"
#include "foundation/frame_helper.h"
#include "foundation/screen_log.h"
#include "foundation/sound.h"

void RegisterFoundationComponents(eng::ComponentRegistry& registry) {
  registry.Register<Sound>("Sound");
  registry.Register<ScreenLog>("ScreenLog");
  registry.Register<FrameHelper>("FrameHelper");
}
