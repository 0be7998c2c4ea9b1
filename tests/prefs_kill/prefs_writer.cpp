// A writer of the preference store for the kill test
// (tests/engine/prefs_kill_test.cpp). Frame after frame it sets a counter
// that grows by one and a few keys that follow from it, and lets the engine's
// frame hand them to the store's writer. Every third frame it waits for the
// commit and prints the counter: that frame and all before it are in the file.
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "tests/prefs_kill/prefs_kill_keys.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer <store file>\n");
    return 2;
  }
  eng::Engine engine;
  engine.UsePrefs(eng::Prefs::Open(argv[1]));
  eng::Prefs& prefs = engine.prefs();
  if (!prefs.persistent()) return 1;
  for (int frame = prefs.GetInt(prefskill::kCounter) + 1; frame < prefskill::kLastFrame; ++frame) {
    prefskill::WriteFrame(prefs, frame);
    engine.RunFrame(1.0f / 60.0f);
    if (frame % 3 == 0) {
      if (!prefs.Flush()) return 1;
      std::printf("%d\n", frame);
      std::fflush(stdout);
    }
  }
  return 0;
}
