#include "app/shell/unused_assets.h"

#include "engine/core/engine.h"
#include "engine/resources/resources.h"

void ReleaseUnusedAssets() {
  // There is no collector to run first: whatever nothing owns is already gone,
  // only the caches still hold it.
  eng::Engine::Current().Module<eng::Resources>().ClearCache();
}
