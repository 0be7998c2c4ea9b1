// The text asset "LogCfg" that switches the diagnostic log's channels: read
// by a fresh log host, which then writes on a few channels.
#include <cstddef>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "foundation/kv_global_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Engine& engine = fuzz::TheEngine();
  eng::Resources& resources = engine.Module<eng::Resources>();
  fuzz::WriteFile(resources.root() / "LogCfg.txt", fuzz::Text(data, size));
  resources.ClearCache();
  KvGlobalScript& host = KvGlobalScript::s_Singleton();
  for (int channel : {-1, 0, 1, 7, 1000}) host.PrintLog("fuzz", channel);
  // The next input gets a host of its own, which reads the file again.
  engine.DestroyImmediate(host.object());
  return 0;
}
